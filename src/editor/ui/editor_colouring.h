// Shows a colourer's runs in a text widget. The whole text is coloured on every change (the
// colourer learns words across the text), but only the blocks whose runs changed, and the
// blocks the edit touched, get new formats, so typing stays fluid in large files. Formats are
// layout formats of the blocks: they are not part of the text, never mark it modified and
// never reach the clipboard.
#pragma once

#include <QTextCharFormat>
#include <QVector>
#include <cstdint>
#include <vector>

#include "editor/rtf_syntax.h"

class QTextDocument;

namespace zt {

class TEditorColouring {
  public:
    // The colours of the colourer's classes (index 0 is black).
    void SetPalette(const std::vector<TColour>& colours);

    // Applies the runs (over the widget's text) of a new pass. `editFrom`..`editTo` is the
    // stretch of the new text the edits since the last pass touched (empty: none).
    void Apply(QTextDocument& document, std::vector<TColourRun> runs, int editFrom, int editTo);
    // Removes every format (a plain text) and forgets the runs.
    void Clear(QTextDocument& document);
    // The next Apply formats every block (the document was replaced).
    void Forget() { runs_.clear(), textSize_ = 0, formatAll_ = true; }

    // The format shown at a position (from the block's layout), for tests and checks.
    static QTextCharFormat FormatAt(const QTextDocument& document, int position);
    // The runs shown, over the widget's text.
    const std::vector<TColourRun>& Runs() const { return runs_; }
    // The number of blocks the last Apply formatted.
    int LastBlocksFormatted() const { return lastBlocks_; }

  private:
    std::vector<TColourRun> runs_;
    std::size_t textSize_ = 0;
    bool formatAll_ = true;
    int lastBlocks_ = 0;
    std::vector<QColor> palette_;

    QTextCharFormat FormatOf(const TColourRun& run) const;
    void FormatBlocks(QTextDocument& document, int fromBlock, int toBlock);
};

}  // namespace zt
