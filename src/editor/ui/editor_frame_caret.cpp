// The editor frame's caret, line and search operations, its clipboard and undo commands, and
// the undo ring's view of the text widget.
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "editor/bracket_match.h"
#include "editor/find_text.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/find_bar.h"
#include "editor/word_at_caret.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Maps a key to the undo ring's kinds of editing key. SnapshotBefore decides from this kind
// whether a snapshot comes first, and every other key counts as Other.
TEditKey EditKeyOf(int key) {
    switch (key) {
        case Qt::Key_Space:
            return TEditKey::Space;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TEditKey::Enter;
        case Qt::Key_Backspace:
            return TEditKey::Backspace;
        case Qt::Key_Clear:
            return TEditKey::Clear;
        case Qt::Key_Delete:
            return TEditKey::Delete;
        default:
            return TEditKey::Other;
    }
}

}  // namespace

// ---- Caret, lines, search -----------------------------------------------------------------

void TEditorFrame::RichEditLineColChange() {
    // The status panel and the pair marks both follow the caret.
    ShowCaretPosition();
    ShowMatchedPair();
}

// Both ends of the comment or definition whose end the caret is at. The caret's own line
// tells cheaply whether it is at one; only then is the whole text read.
void TEditorFrame::ShowMatchedPair() {
    QList<QTextEdit::ExtraSelection> marks;
    QTextCursor caret = RichEdit->textCursor();
    QString line = caret.block().text();
    int at = caret.positionInBlock();
    // Indices outside the line are false, so at = 0 checking at - 1 is harmless. For example, with
    // "( x )" and the caret after ")", at = 5 and endChar(4) is true.
    auto endChar = [&line](int i) {
        return i >= 0 && i < line.size() && QString("():;").contains(line[i]);
    };
    if (kind_ == TFileKind::Forth && !caret.hasSelection() && (endChar(at) || endChar(at - 1))) {
        auto pair = MatchAtCaret(PlainText(), static_cast<std::size_t>(caret.position()));
        if (pair) {
            for (auto [from, length] : {std::pair{pair->OpenAt, pair->OpenLength},
                                        std::pair{pair->CloseAt, pair->CloseLength}}) {
                QTextEdit::ExtraSelection mark;
                mark.format.setBackground(TCodeEdit::MatchColour());
                mark.cursor = QTextCursor(RichEdit->document());
                mark.cursor.setPosition(static_cast<int>(from));
                mark.cursor.setPosition(static_cast<int>(from + length), QTextCursor::KeepAnchor);
                marks << mark;
            }
        }
    }
    // This is called even with an empty list, so old marks vanish when the caret leaves a pair.
    RichEdit->SetMarks(marks);
}

void TEditorFrame::ShowCaretPosition() {
    QTextCursor cursor = RichEdit->textCursor();
    // Block number and in-block position are 0-based, so both are shown plus one.
    statusPanel0_->setText(QString("Line : %1  Col : %2")
                               .arg(cursor.blockNumber() + 1)
                               .arg(cursor.positionInBlock() + 1));
}

QString TEditorFrame::StatusText(int panel) const {
    // Any panel other than 0 reads panel 1.
    return panel == 0 ? statusPanel0_->text() : statusPanel1_->text();
}

std::string TEditorFrame::WordAtCaret() const {
    // A word never crosses a line end, so the caret's line is all the text needed.
    QTextCursor cursor = RichEdit->textCursor();
    return zt::WordAtCaret(FromQString(cursor.block().text()),
                           static_cast<std::size_t>(cursor.positionInBlock()));
}

void TEditorFrame::ShowLine(int line) {
    RichEdit->verticalScrollBar()->setValue(FirstVisibleLineFor(line));
}

void TEditorFrame::GotoLine(int line, int column) {
    (void)column;  // only shown, as the caret's own column
    RichEdit->setFocus();
    QTextDocument* doc = RichEdit->document();
    // A line below 1 gives the first block, and one past the end gives the last block.
    QTextBlock block = doc->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid()) block = doc->lastBlock();
    // Selected from its end, so that the caret stands at the start of the line shown.
    QTextCursor cursor(doc);
    // block.length() counts the line's separator, so the anchor is the next line's start. For
    // example, a block at 10 of length 6 gives 16. The anchor is clamped to characterCount() - 1,
    // the last position, for the final line.
    cursor.setPosition(std::min(block.position() + block.length(), doc->characterCount() - 1));
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(cursor);
    ShowLine(block.blockNumber() + 1);
    ShowCaretPosition();
}

void TEditorFrame::SelectInLine(int line, int column, int length) {
    RichEdit->setFocus();
    QTextBlock block = RichEdit->document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid()) return;
    // block.length() - 1 is the line's text length. The end is clamped there too, so the selection
    // never crosses into the next line. For example, on "abc" at 20, column 2 and length 5 select
    // 22..23.
    int from = block.position() + std::clamp(column, 0, block.length() - 1);
    QTextCursor cursor(RichEdit->document());
    cursor.setPosition(from);
    cursor.setPosition(std::min(from + std::max(0, length), block.position() + block.length() - 1),
                       QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(cursor);
    ShowLine(block.blockNumber() + 1);
    ShowCaretPosition();
}

void TEditorFrame::FindNext(const std::string& text) {
    // A blank needle is ignored, and no notice is shown.
    if (IsBlank(text)) return;
    std::string whole = PlainText();
    QTextCursor cursor = RichEdit->textCursor();
    // The search starts at the selection's end, so repeated calls step past the current hit.
    auto found = FindNextHit(whole, text, static_cast<std::size_t>(cursor.selectionEnd()),
                             findBar_->Options());
    if (!found) {
        findBar_->SetNotice("Not found");
        return;
    }
    findBar_->SetNotice(found->Wrapped ? "Passed the end, continued from the top" : "");
    cursor.setPosition(static_cast<int>(found->At));
    cursor.setPosition(static_cast<int>(found->At + text.size()), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(cursor);
    // LineOfPosition is 0-based, while ShowLine takes a 1-based line.
    ShowLine(LineOfPosition(whole, found->At) + 1);
    ShowCaretPosition();
}

void TEditorFrame::ShowFindBar() {
    QTextCursor cursor = RichEdit->textCursor();
    QString selected = cursor.selectedText();
    // selectedText marks line breaks with U+2029, so a selection that spans lines is not used as
    // the needle, and the trimmed word at the caret is used instead.
    bool oneLine = !selected.contains(QChar::ParagraphSeparator);
    findBar_->Open(cursor.hasSelection() && oneLine ? selected : ToQString(Trim(WordAtCaret())));
}

void TEditorFrame::FindAgain() {
    FindNext(FromQString(findBar_->Needle()));
}

void TEditorFrame::ReplaceOne() {
    std::string needle = FromQString(findBar_->Needle());
    if (needle.empty()) return;
    // Only a selection that is an occurrence is replaced; otherwise this finds the next one.
    QTextCursor cursor = RichEdit->textCursor();
    std::string selected = FromQString(cursor.selectedText());
    // The selection is searched from 0 with the bar's options, so a hit at 0 of the same size
    // means it is an occurrence. For example, "DUP" counts for "dup" when case is ignored.
    auto hit = FindNextHit(selected, needle, 0, findBar_->Options());
    if (cursor.hasSelection() && selected.size() == needle.size() && hit && hit->At == 0) {
        undo_.Snapshot();
        // insertText replaces the selection and leaves the caret after the inserted text, so the
        // FindNext below searches from there.
        cursor.insertText(findBar_->Replacement());
        RichEdit->setTextCursor(cursor);
    }
    FindNext(needle);
}

void TEditorFrame::ReplaceEvery() {
    std::string needle = FromQString(findBar_->Needle());
    if (needle.empty()) return;
    TReplaceAllResult result =
        ReplaceAll(PlainText(), needle, FromQString(findBar_->Replacement()), findBar_->Options());
    if (result.Count > 0) {
        // One snapshot before: a single undo takes every replacement back.
        undo_.Snapshot();
        // SetPlainText changes only the stretch that differs, so colouring treats the replacement
        // like an edit.
        SetPlainText(result.Text);
    }
    findBar_->SetNotice(result.Count == 0 ? QString("Not found")
                                          : QString("Replaced %1").arg(result.Count));
}

// ---- Clipboard and undo -------------------------------------------------------------------

void TEditorFrame::CopyText() {
    // Copy snapshots too, like every clipboard command.
    undo_.Snapshot();
    RichEdit->copy();
}

void TEditorFrame::CutText() {
    undo_.Snapshot();
    RichEdit->cut();
}

void TEditorFrame::PasteText() {
    undo_.Snapshot();
    RichEdit->paste();
}

void TEditorFrame::DeleteSelection() {
    undo_.Snapshot();
    RichEdit->textCursor().removeSelectedText();
}

void TEditorFrame::Undo() {
    undo_.Undo();
}

void TEditorFrame::Redo() {
    undo_.Redo();
}

void TEditorFrame::SelectAll() {
    RichEdit->selectAll();
}

bool TEditorFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RichEdit->viewport() && event->type() == QEvent::ToolTip) {
        ShowWordTip(*static_cast<QHelpEvent*>(event));
        // Returning true keeps the widget's default tooltip handling from running.
        return true;
    }
    if (watched == RichEdit) {
        if (event->type() == QEvent::ShortcutOverride) {
            // Unaccepted, the key goes to the main window's command instead of the widget.
            auto* key = static_cast<QKeyEvent*>(event);
            if (commandKeys_.contains(QKeySequence(key->keyCombination()))) return true;
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The snapshot is taken before the key reaches the widget, so undo returns to the text
            // as it was before the key.
            if (SnapshotBefore(EditKeyOf(key->key()))) undo_.Snapshot();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The undo ring's view of the widget ----------------------------------------------------

std::string TEditorFrame::PlainText() const {
    // toPlainText gives paragraph breaks as "\n", which matches Text() and the line-end
    // conversions.
    return FromQString(RichEdit->toPlainText());
}

void TEditorFrame::SetPlainText(const std::string& text) {
    // Replace only the stretch that differs, so the change is coloured like an edit.
    QString now = RichEdit->toPlainText();
    QString target = ToQString(text);
    // For example, "abcXdef" to "abcYYdef" gives head 3 and tail 3, so "X" is replaced by "YY".
    // The tail is bounded by common - head, so head and tail never overlap: "aa" to "aaa" gives
    // head 2 and tail 0, and "a" is inserted at 2.
    qsizetype head = 0, common = std::min(now.size(), target.size());
    while (head < common && now[head] == target[head]) ++head;
    qsizetype tail = 0;
    while (tail < common - head && now[now.size() - 1 - tail] == target[target.size() - 1 - tail])
        ++tail;
    QTextCursor cursor(RichEdit->document());
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(now.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(target.mid(head, target.size() - head - tail));
}

int TEditorFrame::FirstVisibleLine() const {
    // The undo ring stores this scroll bar value and restores it through ScrollToFirstVisibleLine.
    return RichEdit->verticalScrollBar()->value();
}

void TEditorFrame::ScrollToFirstVisibleLine(int line) {
    RichEdit->verticalScrollBar()->setValue(line);
}

int TEditorFrame::SelectionStart() const {
    return RichEdit->textCursor().selectionStart();
}

int TEditorFrame::SelectionLength() const {
    QTextCursor cursor = RichEdit->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TEditorFrame::SetSelection(int start, int length) {
    QTextCursor cursor(RichEdit->document());
    // characterCount() - 1 is the last position, and both ends are clamped to it. For example, on
    // "abc" (count 4, end 3), SetSelection(2, 5) selects 2..3.
    int end = RichEdit->document()->characterCount() - 1;
    cursor.setPosition(std::min(start, end));
    cursor.setPosition(std::min(start + length, end), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(cursor);
}

void TEditorFrame::SuspendRedraw() {
    // The undo ring brackets its text replacement with SuspendRedraw and ResumeRedraw, so the
    // widget does not repaint midway.
    RichEdit->setUpdatesEnabled(false);
}

void TEditorFrame::ResumeRedraw() {
    RichEdit->setUpdatesEnabled(true);
}

}  // namespace zt
