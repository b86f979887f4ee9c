// Run conversion and comparison for the editor's incremental formatting.
#include "editor/format_diff.h"

#include <algorithm>

namespace zt {

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::vector<TColourRun> RunsWithoutCr(const std::vector<TColourRun>& runs,
                                      std::string_view crlfText) {
    std::vector<TColourRun> out;
    out.reserve(runs.size());
    std::size_t pos = 0;      // position in the CR LF text
    std::size_t removed = 0;  // CRs before pos
    for (const TColourRun& run : runs) {
        for (; pos < run.Start; ++pos)
            if (crlfText[pos] == '\r') ++removed;
        std::size_t start = run.Start - removed;
        std::size_t end = run.Start + run.Length;
        for (; pos < end; ++pos)
            if (crlfText[pos] == '\r') ++removed;
        TColourRun moved = run;
        moved.Start = start;
        moved.Length = end - removed - start;
        if (moved.Length > 0) out.push_back(moved);
    }
    return out;
}

namespace {

bool SameLook(const TColourRun& a, const TColourRun& b) {
    return a.Length == b.Length && a.ColourClass == b.ColourClass && a.Style == b.Style;
}

}  // namespace

TChangedSpan ChangedSpan(const std::vector<TColourRun>& oldRuns, std::size_t oldSize,
                         const std::vector<TColourRun>& newRuns, std::size_t newSize) {
    std::size_t common = std::min(oldRuns.size(), newRuns.size());
    std::size_t head = 0;
    while (head < common && oldRuns[head] == newRuns[head]) ++head;
    if (head == oldRuns.size() && head == newRuns.size() && oldSize == newSize) return {};

    // From the end: equal look at equal distance from the end, not reaching into the head.
    std::size_t tail = 0;
    while (tail < common - head) {
        const TColourRun& o = oldRuns[oldRuns.size() - 1 - tail];
        const TColourRun& n = newRuns[newRuns.size() - 1 - tail];
        if (!SameLook(o, n) || oldSize - o.Start != newSize - n.Start) break;
        ++tail;
    }
    TChangedSpan span;
    span.From = head < newRuns.size()
                    ? newRuns[head].Start
                    : (head > 0 ? newRuns[head - 1].Start + newRuns[head - 1].Length : 0);
    std::size_t lastNew = newRuns.size() - tail;  // first run of the equal tail
    span.To = lastNew < newRuns.size() ? newRuns[lastNew].Start : newSize;
    // The text itself may have changed where no run changed (a removed stretch): cover the
    // seam so that the widget's formats there are set again.
    if (span.To <= span.From) span.To = std::min(newSize, span.From + 1);
    if (span.From > span.To) span.From = span.To;
    return span;
}

TRunRange RunsOverlapping(const std::vector<TColourRun>& runs, std::size_t from, std::size_t to) {
    auto first = std::partition_point(
        runs.begin(), runs.end(), [&](const TColourRun& r) { return r.Start + r.Length <= from; });
    auto last =
        std::partition_point(first, runs.end(), [&](const TColourRun& r) { return r.Start < to; });
    return {static_cast<std::size_t>(first - runs.begin()),
            static_cast<std::size_t>(last - runs.begin())};
}

}  // namespace zt
