// Applying a colouring pass to a text widget cheaply: the runs are moved from the colourer's
// CR LF text to the widget's one-character line ends, and compared with the runs of the last
// pass so that only the changed stretch of text gets new formats.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/rtf_syntax.h"

namespace zt {

// The widget's text (line ends "\n") with CR LF line ends, as the colourers count lines.
std::string WithCrLf(std::string_view text);

// Runs over `crlfText` moved to the same text without its CR characters.
std::vector<TColourRun> RunsWithoutCr(const std::vector<TColourRun>& runs,
                                      std::string_view crlfText);

// The stretch [From, To) of the new text whose runs differ from the old ones: runs before it
// are equal at equal positions, runs after it are equal at equal distances from the end (an
// edit shifts them). Empty (From == To) when nothing changed.
struct TChangedSpan {
    std::size_t From = 0;
    std::size_t To = 0;
    bool Empty() const { return From >= To; }
};

TChangedSpan ChangedSpan(const std::vector<TColourRun>& oldRuns, std::size_t oldSize,
                         const std::vector<TColourRun>& newRuns, std::size_t newSize);

// The runs of `runs` that overlap [from, to), as indices [first, last).
struct TRunRange {
    std::size_t First = 0;
    std::size_t Last = 0;
};
TRunRange RunsOverlapping(const std::vector<TColourRun>& runs, std::size_t from, std::size_t to);

}  // namespace zt
