#pragma once

// The toolkit's fault: a new line edit lays its (empty) text out once as it
// is made, in the application's font, before it takes the font of its
// window. Where that font is one the window shows nowhere, this costs a font
// of its own: on a desktop whose font is a generic name, as Qt's own themes
// give ("Sans Serif"), finding a stand-in for it searches every installed
// font (fontconfig's FcFontSort).
// Seen on: Qt 6.4.2 (Debian 12) and 6.8.2 (Debian 13), Linux;
// tst_applicationfont shows it on the Qt it runs on.
// How to see it: QT_LOGGING_RULES=qt.text.font.match.debug=true; the first
// line edit made asks for the application's family, "Sans Serif", and then
// for its stand-in.
// Why: on a desktop's 2,500 fonts the search is 66 M of the 415 M
// instructions to the first frame (bench/README.md). So the fields are made
// while the application's font is the window's own.
//
// Qt takes any application font the program sets for the program's own
// choice and stops following the desktop's from then on; so once the window
// stands, this gives the application the desktop's font back and follows it
// in Qt's stead: each time the desktop's theme changes, the application takes
// the font the theme gives. With the mend off (mendswitch.h), on another
// Qt, or where fonts do not come from fontconfig, it does nothing.

#include <QFont>

class QWidget;

// While it lives, the application's font is the given one.
class ApplicationFontWhileBuilding
{
public:
    ApplicationFontWhileBuilding(QWidget *window, const QFont &font);
    ~ApplicationFontWhileBuilding();

    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding &) = delete;
    ApplicationFontWhileBuilding &operator=(const ApplicationFontWhileBuilding &) = delete;

private:
    QWidget *m_window = nullptr;
};
