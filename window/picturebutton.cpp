// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picturebutton.h"

#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int pictureSpacing = 4;
constexpr int captionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

PictureButton::PictureButton(QWidget *parent)
    : QPushButton(parent)
{
    // The button wears its own colour, which Fusion paints from the palette;
    // Windows' own style draws every button in the theme's colours instead.
    // A Qt built without Fusion has none to give: the button keeps the
    // application's style.
    if (QStyle *ownColours = QStyleFactory::create(QStringLiteral("Fusion"))) {
        ownColours->setParent(this);
        setStyle(ownColours);
    }
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QRect caption =
        fontMetrics().boundingRect(contents, captionFlags, text()).intersected(contents);
    const int blockHeight = iconSize().height() + pictureSpacing + caption.height();
    const int top = contents.top() + qMax(0, (contents.height() - blockHeight) / 2);

    QRect picture(QPoint(), iconSize());
    picture.moveTo(contents.left() + (contents.width() - picture.width()) / 2, top);
    painter.drawPixmap(picture, icon().pixmap(iconSize(), devicePixelRatio()));

    const QRect captionArea(contents.left(), picture.bottom() + 1 + pictureSpacing,
                            contents.width(), caption.height());
    painter.drawItemText(captionArea, captionFlags, option.palette, isEnabled(), text(),
                         QPalette::ButtonText);
}
