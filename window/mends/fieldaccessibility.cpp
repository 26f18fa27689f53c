// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// A line edit's accessible text, caret and attribute runs as screen readers
// need them, where Qt reports them wrong (fieldaccessibility.h).

#include "window/mends/fieldaccessibility.h"

#include "window/mends/mendguard.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <optional>

namespace {

bool mendWorks()
{
    static const bool works = mendApplies(Mend::FieldAccessibility);
    return works;
}

struct Span
{
    int start = 0;
    int end = 0;
};

// A field holds one line: one sentence, one paragraph. Characters and words
// are found as Unicode finds them; the blanks between words make pieces of
// their own. Calls visit(index, span) for each piece in order until it
// returns false. (Walked afresh, kept in no growing list: the texts are a few
// characters, and the program holds no unchecked memory moves.)
template <typename Visit>
void visitPieces(const QString &text, QAccessible::TextBoundaryType boundary, Visit visit)
{
    const bool split =
        boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary;
    if (!split || text.isEmpty()) {
        visit(0, Span{0, int(text.size())});
        return;
    }
    QTextBoundaryFinder finder(boundary == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                                                     : QTextBoundaryFinder::Word,
                               text);
    qsizetype index = 0;
    for (int start = 0, end = finder.toNextBoundary(); end > 0;
         start = end, end = finder.toNextBoundary()) {
        if (!visit(index++, Span{start, end}))
            return;
    }
}

// The index of the piece the offset stands in. At the end of the text there
// is no character, but a word that ends there.
qsizetype pieceAt(const QString &text, int offset, QAccessible::TextBoundaryType boundary)
{
    qsizetype found = -1;
    qsizetype count = 0;
    visitPieces(text, boundary, [&](qsizetype index, Span span) {
        ++count;
        if (offset >= span.end)
            return true;
        found = index;
        return false;
    });
    if (found >= 0)
        return found;
    return boundary == QAccessible::CharBoundary ? count : count - 1;
}

// The piece of that index, if the text has one.
std::optional<Span> pieceNumber(const QString &text, QAccessible::TextBoundaryType boundary,
                                qsizetype wanted)
{
    std::optional<Span> found;
    visitPieces(text, boundary, [&](qsizetype index, Span span) {
        if (index != wanted)
            return true;
        found = span;
        return false;
    });
    return found;
}

class PlainFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit PlainFieldAccessible(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? field()->text() : QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text and the caret.

    int characterCount() const override { return int(field()->text().size()); }

    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    // One run of the field's own look covers the whole text.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        const QString whole = field()->text();
        return piece(whole, boundary, pieceAt(whole, offset, boundary), startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        const QString whole = field()->text();
        return piece(whole, boundary, pieceAt(whole, offset, boundary) - 1, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        const QString whole = field()->text();
        return piece(whole, boundary, pieceAt(whole, offset, boundary) + 1, startOffset, endOffset);
    }

    // The selection: a line edit has at most one.

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const bool selected = selectionIndex == 0 && field()->hasSelectedText();
        *startOffset = selected ? field()->selectionStart() : 0;
        *endOffset = selected ? field()->selectionEnd() : 0;
    }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void setSelection(int, int startOffset, int endOffset) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
    }

    void removeSelection(int) override { field()->deselect(); }

    // Where the characters are drawn, on the screen.

    QRect characterRect(int offset) const override
    {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(field()->font());
        const QRect line = textLine(metrics);
        const QRect character(line.left() + metrics.horizontalAdvance(text.left(offset)),
                              line.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                              line.height());
        return character.translated(field()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }

    // A field is wide enough to show all of its three characters.
    void scrollToSubstring(int, int) override {}

    // Editing, as typing would.

    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }

    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QString whole = field()->text();
        if (field()->isReadOnly() || startOffset < 0 || startOffset > endOffset ||
            endOffset > whole.size())
            return;
        field()->setText(whole.replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    QString piece(const QString &whole, QAccessible::TextBoundaryType boundary, qsizetype index,
                  int *startOffset, int *endOffset) const
    {
        // Before the first piece or after the last there is nothing.
        const int edge = index < 0 ? 0 : characterCount();
        const Span span = pieceNumber(whole, boundary, index).value_or(Span{edge, edge});
        *startOffset = span.start;
        *endOffset = span.end;
        return text(span.start, span.end);
    }

    // The box the field draws its text in, within its frame and margins.
    QRect textLine(const QFontMetrics &metrics) const
    {
        const int frame =
            field()->hasFrame() ? field()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QRect inside = field()
                                 ->rect()
                                 .marginsRemoved(field()->textMargins())
                                 .adjusted(frame, frame, -frame, -frame);
        const QSize size(metrics.horizontalAdvance(field()->text()), metrics.height());
        return QStyle::alignedRect(field()->layoutDirection(), field()->alignment(), size, inside);
    }
};

bool isPlain(const QLineEdit *field)
{
    return field->echoMode() == QLineEdit::Normal && !field->validator() &&
           field->inputMask().isEmpty();
}

} // namespace

QAccessibleInterface *mendedFieldInterface(const QString &className, QObject *object)
{
    auto *field =
        className == u"QLineEdit" && mendWorks() ? qobject_cast<QLineEdit *>(object) : nullptr;
    return field && isPlain(field) ? new PlainFieldAccessible(field) : nullptr;
}

void settleStartingCaret(QLineEdit *field)
{
    if (mendWorks())
        field->setCursorPosition(field->cursorPosition());
}
