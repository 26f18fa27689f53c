#include "window/accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

// Qt 6.4's interface for line edits, which the library does not export, with
// text attributes that cover the text: one run, from its start to its end,
// with no attributes in it.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override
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

    void setText(QAccessible::Text t, const QString &text) override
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

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = lineEdit()->isReadOnly();
        if (lineEdit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = lineEdit()->selectionStart();
        *endOffset = *startOffset + lineEdit()->selectedText().size();
    }

    int selectionCount() const override { return lineEdit()->hasSelectedText() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            lineEdit()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return lineEdit()->cursorPosition(); }

    void setCursorPosition(int position) override { lineEdit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || lineEdit()->echoMode() != QLineEdit::Normal)
            return QString();
        return lineEdit()->text().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        if (hidesText(startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), boundaryType,
                                                          startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        if (hidesText(startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), boundaryType, startOffset,
                                                         endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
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

    int characterCount() const override { return int(lineEdit()->text().size()); }

    QRect characterRect(int offset) const override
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
        const int x = caret.x() + caret.width() / 2 +
                      metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
        return QRect(edit->mapToGlobal(QPoint(x, caret.y())),
                     QSize(metrics.horizontalAdvance(character), metrics.height()));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        lineEdit()->setCursorPosition(endIndex);
        lineEdit()->setCursorPosition(startIndex);
    }

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // QAccessibleEditableTextInterface

    void deleteText(int startOffset, int endOffset) override
    {
        lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
    }

    void insertText(int offset, const QString &text) override
    {
        lineEdit()->setText(lineEdit()->text().insert(offset, text));
    }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *lineEdit() const { return static_cast<QLineEdit *>(widget()); }

    // A password is not read out, not even in pieces.
    bool hidesText(int *startOffset, int *endOffset) const
    {
        if (lineEdit()->echoMode() == QLineEdit::Normal)
            return false;
        *startOffset = *endOffset = -1;
        return true;
    }

    // AT-SPI asks for the text at the caret with the offset -2.
    int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface *accessibleInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A spin box reads its own edit area.
    if (className == u"QLineEdit" && widget->objectName() != u"qt_spinbox_lineedit")
        return new LineEditAccessible(widget);
    if (className == u"QWidget" && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void reportStartingCaret(QLineEdit *field)
{
    field->setCursorPosition(field->cursorPosition());
}
