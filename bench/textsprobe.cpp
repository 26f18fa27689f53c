// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#include "facts/windowtitle.h"
#include "firstframe.h"

#include <QApplication>
#include <QLabel>

#include <array>

// What the program's words alone cost: a window of the program's size and
// title holding its eleven texts, each in its place and its font, as plain
// captions, without pictures, fields, list or button. Ended as soon as its
// first frame is on screen.

namespace {

struct Caption
{
    const char16_t *text;
    QRect geometry;
    qreal pointSize;
    bool bold;
    bool wrapped = false;
};

// Positions in twips, as the layout gives them; a pixel is 15 twips.
constexpr QRect fromTwips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

const std::array captions{
    Caption{u"FORMULE PER CALCOLARE IL TUO VELMORA  ", fromTwips(330, 0, 9075, 495), 18, true},
    Caption{u"Introduci il tuo peso  in Kg", fromTwips(120, 1200, 3855, 495), 13.5, true},
    Caption{u"Introduci la tua altezza in cm", fromTwips(4080, 1200, 4095, 495), 13.5, true},
    Caption{u"Sesso", fromTwips(8400, 1200, 1005, 480), 13.5, true},
    Caption{u"60", fromTwips(1200, 1800, 1095, 615), 18, false},
    Caption{u"170", fromTwips(5400, 1800, 1095, 615), 18, false},
    Caption{u"Formula  di Broca", fromTwips(4560, 3000, 2655, 615), 13.5, true},
    Caption{u"Cliccami per stabilire le tue condizioni attuali", fromTwips(7440, 3120, 2055, 1935),
            13.5, false, true},
    Caption{u"Formula di Lorenz", fromTwips(4560, 4560, 2655, 615), 13.5, true},
    Caption{u"Indice di massa corporea", fromTwips(2280, 6000, 6495, 735), 24, false},
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    FirstFrame firstFrame(sinceMain);

    QWidget window;
    window.setWindowTitle(QStringLiteral(VELMORA_WINDOW_TITLE));
    window.setFixedSize(637, 479);
    // The window's own font, which the sex selector's text takes.
    window.setFont(QFont(QStringLiteral("Liberation Sans Narrow"), 8));
    QLabel selector(QStringLiteral("sesso"), &window);
    selector.setGeometry(fromTwips(8400, 1800, 975, 315));
    for (const Caption &caption : captions) {
        auto *label = new QLabel(QString::fromUtf16(caption.text), &window);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(caption.pointSize);
        font.setBold(caption.bold);
        label->setFont(font);
        label->setGeometry(caption.geometry);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(caption.wrapped);
    }
    window.show();
    return QApplication::exec();
}
