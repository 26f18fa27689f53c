#include "window/lineeditaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

LineEditAccessible::LineEditAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString result;
    if (t == QAccessible::Value) {
        if (lineEdit()->echoMode() == QLineEdit::Normal)
            result = lineEdit()->text();
        else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
            result = QString(lineEdit()->text().size(), u'*');
    }
    if (result.isEmpty())
        result = QAccessibleWidget::text(t);
    if (result.isEmpty() && t == QAccessible::Description)
        result = lineEdit()->placeholderText();
    return result;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString newText = text;
    if (const QValidator *validator = lineEdit()->validator()) {
        int position = 0;
        if (validator->validate(newText, position) != QValidator::Acceptable)
            return;
    }
    lineEdit()->setText(newText);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = lineEdit()->isReadOnly();
    if (lineEdit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + lineEdit()->selectedText().size();
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset || lineEdit()->echoMode() != QLineEdit::Normal)
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    if (hidesText(startOffset, endOffset))
        return QString();
    return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (hidesText(startOffset, endOffset))
        return QString();
    return QAccessibleTextInterface::textAfterOffset(atCaret(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    if (hidesText(startOffset, endOffset))
        return QString();
    // Qt 6.4 looks for the end of a word or sentence past the end of the
    // text forever. The end belongs to the last one, as to the last line.
    offset = atCaret(offset);
    const int count = characterCount();
    if (offset == count && count > 0 && boundaryType != QAccessible::CharBoundary)
        --offset;
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    return int(lineEdit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return QRect();
    // The caret's rectangle is where Qt tells a text position lies, the
    // caret in its middle; any other position lies as far from the caret
    // as the text between them is wide.
    const QLineEdit *edit = lineEdit();
    const QFontMetrics metrics(edit->font());
    const QString shown = edit->text();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.x() + caret.width() / 2 + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    return QRect(edit->mapToGlobal(QPoint(x, caret.y())),
                 QSize(metrics.horizontalAdvance(character), metrics.height()));
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    lineEdit()->setText(lineEdit()->text().insert(offset, text));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

QLineEdit *LineEditAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

// A password is not read out, not even in pieces.
bool LineEditAccessible::hidesText(int *startOffset, int *endOffset) const
{
    if (lineEdit()->echoMode() == QLineEdit::Normal)
        return false;
    *startOffset = *endOffset = -1;
    return true;
}

// AT-SPI asks for the text at the caret with the offset -2.
int LineEditAccessible::atCaret(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}
