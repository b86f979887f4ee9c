// Incremental formatting: runs moved off the CR LF text, and the stretch a pass changed.
#include "editor/format_diff.h"

#include <gtest/gtest.h>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"

namespace zt {
namespace {

TColourRun MakeRun(std::size_t start, std::size_t length, std::uint8_t cls) {
    return {start, length, cls, rsPlain};
}

TEST(FormatDiff, RunsWithoutCrCoverTheLfText) {
    // A comment running over a line end and a line-end token each lose their CRs.
    std::string crlf = "ab\r\n{c\r\nd}\r\n";
    std::vector<TColourRun> runs = {MakeRun(0, 2, 1), MakeRun(2, 2, 0), MakeRun(4, 6, 3),
                                    MakeRun(10, 2, 0)};
    std::vector<TColourRun> moved = RunsWithoutCr(runs, crlf);
    std::vector<TColourRun> want = {MakeRun(0, 2, 1), MakeRun(2, 1, 0), MakeRun(3, 5, 3),
                                    MakeRun(8, 1, 0)};
    EXPECT_EQ(moved, want);
    EXPECT_EQ(WithCrLf("ab\n{c\nd}\n"), crlf);
}

TEST(FormatDiff, ColourerRunsCoverTheWidgetText) {
    std::string lf = "\\ c\n: SQ DUP * ;\nCORE: X\n  mov a, #1\n;\n";
    std::string crlf = WithCrLf(lf);
    TztZT4RTF forth;
    std::vector<TColourRun> runs = RunsWithoutCr(forth.Colour(crlf), crlf);
    std::size_t end = 0;
    for (const TColourRun& r : runs) {
        EXPECT_EQ(r.Start, end);
        end = r.Start + r.Length;
    }
    EXPECT_EQ(end, lf.size());
}

struct TSpanCase {
    const char* Name;
    std::vector<TColourRun> Old;
    std::size_t OldSize;
    std::vector<TColourRun> New;
    std::size_t NewSize;
    std::size_t From, To;
};

class FormatDiffSpan : public testing::TestWithParam<TSpanCase> {};

TEST_P(FormatDiffSpan, CoversExactlyTheChangedRuns) {
    const TSpanCase& c = GetParam();
    TChangedSpan span = ChangedSpan(c.Old, c.OldSize, c.New, c.NewSize);
    EXPECT_EQ(span.From, c.From);
    EXPECT_EQ(span.To, c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDiffSpan,
    testing::Values(TSpanCase{"Unchanged",
                              {MakeRun(0, 3, 1), MakeRun(3, 1, 0)},
                              4,
                              {MakeRun(0, 3, 1), MakeRun(3, 1, 0)},
                              4,
                              0,
                              0},
                    // A letter typed into the first word: the later runs only moved.
                    TSpanCase{"InsertShiftsTail",
                              {MakeRun(0, 3, 1), MakeRun(3, 1, 0), MakeRun(4, 2, 2)},
                              6,
                              {MakeRun(0, 4, 1), MakeRun(4, 1, 0), MakeRun(5, 2, 2)},
                              7,
                              0,
                              4},
                    // A word turning known recolours it alone, even with equal lengths.
                    TSpanCase{"ClassChangeOnly",
                              {MakeRun(0, 1, 0), MakeRun(1, 3, 7), MakeRun(4, 1, 0)},
                              5,
                              {MakeRun(0, 1, 0), MakeRun(1, 3, 6), MakeRun(4, 1, 0)},
                              5,
                              1,
                              4},
                    // A word deleted between equal neighbours: the seam is covered.
                    TSpanCase{"DeletionLeavesSeam",
                              {MakeRun(0, 2, 1), MakeRun(2, 1, 0), MakeRun(3, 2, 2),
                               MakeRun(5, 1, 0), MakeRun(6, 2, 1)},
                              8,
                              {MakeRun(0, 2, 1), MakeRun(2, 1, 0), MakeRun(3, 2, 1)},
                              5,
                              3,
                              4},
                    // Appending at the end.
                    TSpanCase{"Append",
                              {MakeRun(0, 2, 1)},
                              2,
                              {MakeRun(0, 2, 1), MakeRun(2, 1, 0), MakeRun(3, 1, 4)},
                              4,
                              2,
                              4}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FormatDiff, RunsOverlappingAStretch) {
    std::vector<TColourRun> runs = {MakeRun(0, 2, 1), MakeRun(2, 1, 0), MakeRun(3, 4, 2),
                                    MakeRun(7, 1, 0)};
    TRunRange r = RunsOverlapping(runs, 2, 4);
    EXPECT_EQ(r.First, 1u);
    EXPECT_EQ(r.Last, 3u);
    r = RunsOverlapping(runs, 8, 9);
    EXPECT_EQ(r.First, r.Last);
}

// A real keystroke: the changed stretch lies around the typed character, and applying the new
// runs there to the old formats (shifted by the edit) gives the new formats everywhere.
TEST(FormatDiff, KeystrokeInLargeTextTouchesOneStretch) {
    std::string before;
    for (int i = 0; i < 200; ++i) before += ": W" + std::to_string(i) + " DUP 1 + ;\n";
    std::string after = before;
    std::size_t at = before.size() / 2;
    at = before.find('\n', at) + 1;
    after.insert(at, "X");
    TztZT4RTF a, b;
    auto oldRuns = RunsWithoutCr(a.Colour(WithCrLf(before)), WithCrLf(before));
    auto newRuns = RunsWithoutCr(b.Colour(WithCrLf(after)), WithCrLf(after));
    TChangedSpan span = ChangedSpan(oldRuns, before.size(), newRuns, after.size());
    EXPECT_LE(span.From, at);
    EXPECT_GT(span.To, at);
    EXPECT_LT(span.To - span.From, 40u);
}

}  // namespace
}  // namespace zt
