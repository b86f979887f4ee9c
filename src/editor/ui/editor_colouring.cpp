// Block-wise formatting from runs.
#include "editor/ui/editor_colouring.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "editor/format_diff.h"

namespace zt {

// Bytes are taken as in ColourEntry, red lowest. A new palette makes the next Apply reformat the
// whole document.
void TEditorColouring::SetPalette(const std::vector<TColour>& colours) {
    palette_.clear();
    for (TColour c : colours)
        palette_.emplace_back(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                              static_cast<int>((c >> 16) & 0xFF));
    formatAll_ = true;
}

QTextCharFormat TEditorColouring::FormatOf(const TColourRun& run) const {
    QTextCharFormat format;
    // A class beyond the palette keeps the default text colour, but its style still applies.
    if (run.ColourClass < palette_.size()) format.setForeground(palette_[run.ColourClass]);
    if (run.Style & rsBold) format.setFontWeight(QFont::Bold);
    if (run.Style & rsItalic) format.setFontItalic(true);
    if (run.Style & rsUnderline) format.setFontUnderline(true);
    return format;
}

// The block's length minus one leaves out its paragraph separator. Runs are clipped to the block
// and given offsets from its start. Black, plain runs add no range, so that text keeps the default
// format. lastBlocks_ counts the blocks formatted since the last Apply began.
void TEditorColouring::FormatBlocks(QTextDocument& document, int fromBlock, int toBlock) {
    for (QTextBlock block = document.findBlockByNumber(fromBlock);
         block.isValid() && block.blockNumber() <= toBlock; block = block.next()) {
        std::size_t from = static_cast<std::size_t>(block.position());
        std::size_t to = from + static_cast<std::size_t>(block.length() - 1);
        TRunRange range = RunsOverlapping(runs_, from, to);
        QList<QTextLayout::FormatRange> formats;
        formats.reserve(static_cast<qsizetype>(range.Last - range.First));
        for (std::size_t i = range.First; i < range.Last; ++i) {
            const TColourRun& run = runs_[i];
            if (run.ColourClass == 0 && run.Style == rsPlain) continue;
            std::size_t start = std::max(run.Start, from);
            std::size_t end = std::min(run.Start + run.Length, to);
            if (end <= start) continue;
            formats.append(
                {static_cast<int>(start - from), static_cast<int>(end - start), FormatOf(run)});
        }
        block.layout()->setFormats(formats);
        document.markContentsDirty(block.position(), block.length());
        ++lastBlocks_;
    }
}

void TEditorColouring::Apply(QTextDocument& document, std::vector<TColourRun> runs, int editFrom,
                             int editTo) {
    // The document's character count includes a final paragraph separator, so one is taken off; an
    // empty document gives 0.
    std::size_t size = static_cast<std::size_t>(std::max(0, document.characterCount() - 1));
    // Only the span where the new runs differ from the old ones is reformatted, unless a new
    // palette or a Clear asks for the whole text.
    TChangedSpan span =
        formatAll_ ? TChangedSpan{0, size} : ChangedSpan(runs_, textSize_, runs, size);
    runs_ = std::move(runs);
    textSize_ = size;
    formatAll_ = false;
    lastBlocks_ = 0;
    // Positions are clamped to the text size so that a span end or an edit end past the text still
    // maps to the last block. span.To is exclusive, so To - 1 gives its last block.
    auto blockOf = [&](std::size_t pos) {
        return document.findBlock(static_cast<int>(std::min(pos, size))).blockNumber();
    };
    if (!span.Empty()) FormatBlocks(document, blockOf(span.From), blockOf(span.To - 1));
    // The edited blocks are formatted as well, because their layouts may have lost their formats
    // even where the runs did not change. This is skipped when the changed span already covered
    // them, and when the edit range is negative or reversed.
    if (editTo >= editFrom && editFrom >= 0) {
        int first = blockOf(static_cast<std::size_t>(editFrom));
        int last = blockOf(static_cast<std::size_t>(editTo));
        // Blocks the span already covered keep their fresh formats.
        if (span.Empty() || first < blockOf(span.From) || last > blockOf(span.To - 1))
            FormatBlocks(document, first, last);
    }
}

void TEditorColouring::Clear(QTextDocument& document) {
    // Only blocks that carry formats are cleared. Forgetting the runs and setting formatAll_ makes
    // the next Apply format everything.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (!block.layout()->formats().isEmpty()) block.layout()->clearFormats();
    document.markContentsDirty(0, document.characterCount());
    runs_.clear();
    textSize_ = 0;
    formatAll_ = true;
}

QTextCharFormat TEditorColouring::FormatAt(const QTextDocument& document, int position) {
    QTextBlock block = document.findBlock(position);
    if (!block.isValid()) return {};
    int offset = position - block.position();
    // The format is taken from the first range of the block that contains the position; text
    // between ranges gets a default format.
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (offset >= range.start && offset < range.start + range.length) return range.format;
    return {};
}

}  // namespace zt
