#include "window/mends/applicationfontwhilebuilding.h"

#include <QApplication>

ApplicationFontWhileBuilding::ApplicationFontWhileBuilding(const QFont &font)
    : m_previous(QApplication::font())
{
    QApplication::setFont(font);
}

ApplicationFontWhileBuilding::~ApplicationFontWhileBuilding()
{
    QApplication::setFont(m_previous);
}
