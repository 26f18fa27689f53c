#pragma once

#include <QFont>

// While it lives, the application's font is the given one; then the one it
// had before comes back.
//
// Qt lays a new line edit's text out once as the edit is made, in the
// application's font, before the edit takes the font of its window. Where that
// font is one the window shows nowhere, this costs a font of its own: on a
// desktop without a theme its family is the generic "Sans Serif", and finding
// a stand-in for it searches every installed font, which on a desktop's
// thousands of fonts delays the window by tens of milliseconds.
class ApplicationFontWhileBuilding
{
public:
    explicit ApplicationFontWhileBuilding(const QFont &font);
    ~ApplicationFontWhileBuilding();

    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding &) = delete;
    ApplicationFontWhileBuilding &operator=(const ApplicationFontWhileBuilding &) = delete;

private:
    const QFont m_previous;
};
