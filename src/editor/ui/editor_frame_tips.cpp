// The editor frame's word tooltips: the word under the mouse and its documentation.
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "editor/ui/code_edit.h"
#include "editor/ui/editor_frame.h"
#include "editor/word_at_caret.h"
#include "editor/word_tip.h"
#include "editor/zt4_rtf.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// The tooltip as rich text: the name and stack comment on one unbroken line, the description,
// and where the word is defined.
QString TipHtml(const TWordDoc& doc) {
    QString html = "<p style='white-space:pre'><b>" + ToQString(doc.Name).toHtmlEscaped() +
                   "</b>&nbsp;&nbsp;" + ToQString(doc.StackEffect).toHtmlEscaped() + "</p>";
    if (!doc.Description.empty())
        html += "<p>" + ToQString(doc.Description).toHtmlEscaped() + "</p>";
    std::string where = doc.Kind == "compiler" ? "compiler word" : doc.Source;
    if (!where.empty()) html += "<p><i>" + ToQString(where).toHtmlEscaped() + "</i></p>";
    return html;
}

}  // namespace

// The position of the character under a point of the viewport; -1 over a blank, past a
// line's end or below the text.
int TEditorFrame::CharAtPoint(const QPoint& pos) const {
    QTextCursor cursor = RichEdit->cursorForPosition(pos);
    QRect caret = RichEdit->cursorRect(cursor);
    if (pos.y() < caret.top() || pos.y() > caret.bottom()) return -1;
    // The nearest caret position stands before or after the character under the point.
    QString line = cursor.block().text();
    int at = cursor.positionInBlock() - (pos.x() < caret.x() ? 1 : 0);
    if (at < 0 || at >= line.size() || line[at].unicode() <= 32) return -1;
    return cursor.block().position() + at;
}

std::string TEditorFrame::WordAtPoint(const QPoint& pos) const {
    int at = CharAtPoint(pos);
    if (at < 0) return {};
    QTextBlock block = RichEdit->document()->findBlock(at);
    return zt::WordAtCaret(FromQString(block.text()),
                           static_cast<std::size_t>(at - block.position()));
}

// The colours shown tell a comment or a string from words, as the user sees them.
bool TEditorFrame::InCommentOrString(int position) const {
    const std::vector<TColourRun>& runs = colouring_.Runs();
    auto after =
        std::upper_bound(runs.begin(), runs.end(), static_cast<std::size_t>(position),
                         [](std::size_t at, const TColourRun& run) { return at < run.Start; });
    if (after == runs.begin()) return false;
    const TColourRun& run = *(after - 1);
    return static_cast<std::size_t>(position) < run.Start + run.Length &&
           TztZT4RTF::IsTextClass(run.ColourClass);
}

void TEditorFrame::ShowWordTip(const QHelpEvent& help) {
    std::optional<TWordDoc> doc;
    int at = CharAtPoint(help.pos());
    if (wordDocs_ && kind_ == TFileKind::Forth && at >= 0 && !InCommentOrString(at)) {
        // The file's own text as it is now; the files it includes as the scanner read them.
        auto textOf = [this](const std::string& path) -> std::optional<std::string> {
            if (SameText(path, filePath_)) return PlainText();
            return DiskText(path);
        };
        doc = WordTip(WordAtPoint(help.pos()), scanner_, *wordDocs_, textOf);
    }
    if (doc)
        QToolTip::showText(help.globalPos(), TipHtml(*doc), RichEdit->viewport());
    else
        QToolTip::hideText();
}

}  // namespace zt
