// The editor's text helpers: line ends, find with wrap, templates, locations and tab slots.
#include <gtest/gtest.h>

#include "editor/editor_slots.h"
#include "editor/file_kind.h"
#include "editor/find_text.h"
#include "editor/line_ends.h"
#include "editor/location.h"

namespace zt {
namespace {

// The first line end in the bytes decides the kind, so "a\nb\r\n" is Lf. Text with no line end,
// including empty text, counts as CrLf.
TEST(LineEnds, FileKeepsItsOwnLineEnds) {
    struct {
        const char* Bytes;
        TLineEnd End;
    } cases[] = {{"a\r\nb\r\n", TLineEnd::CrLf},
                 {"a\nb\r\n", TLineEnd::Lf},
                 {"a\rb\r", TLineEnd::Cr},
                 {"one line", TLineEnd::CrLf},
                 {"", TLineEnd::CrLf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(DetectLineEnd(c.Bytes), c.End);
        // ToLfText must drop every CR, whichever kind of line end the file uses.
        std::string lf = ToLfText(c.Bytes);
        EXPECT_EQ(lf.find('\r'), std::string::npos);
        // The round trip is checked only for text that has a CR and no LF, which here is the Cr
        // case. Mixed or line-end-free texts cannot rebuild their bytes from one line-end kind.
        // The CrLf and Lf round trips are checked after the loop.
        if (std::string(c.Bytes).find('\n') != std::string::npos ||
            std::string(c.Bytes).find('\r') == std::string::npos)
            continue;
        EXPECT_EQ(WithLineEnds(lf, c.End), c.Bytes);
    }
    EXPECT_EQ(WithLineEnds(ToLfText("a\r\nb\r\n"), TLineEnd::CrLf), "a\r\nb\r\n");
    EXPECT_EQ(WithLineEnds(ToLfText("a\nb"), TLineEnd::Lf), "a\nb");
}

// FindWrapped ignores case. "dup" from 1 skips the match at 0 and lands on "DUP" at 9. From 10
// nothing lies ahead, so it wraps to 0. From text.size() (17) it wraps to "over" at 13. An empty
// needle finds nothing.
TEST(FindText, WrapsAndIgnoresCase) {
    std::string text = "dup\nSWAP DUP\nover";
    EXPECT_EQ(FindWrapped(text, "dup", 1), 9u);
    EXPECT_EQ(FindWrapped(text, "DUP", 10), 0u);  // only occurrence before: wraps to it
    EXPECT_EQ(FindWrapped(text, "rot", 0), std::nullopt);
    EXPECT_EQ(FindWrapped(text, "", 0), std::nullopt);
    EXPECT_EQ(FindWrapped(text, "over", text.size()), 13u);
    // Lines count from zero: position 9 is on the second line.
    EXPECT_EQ(LineOfPosition(text, 9), 1);
    EXPECT_EQ(FirstVisibleLineFor(3), 0);
    EXPECT_EQ(FirstVisibleLineFor(12), 7);
}

// Positions in the text: DUP 0, dup 4, DUPS 8, x 15, DUP 17. Wrapped is true when the hit lies
// before From. For example, case-sensitive "dup" from 5 wraps back to 4. Without WholeWord, "DUP"
// from 5 matches the prefix of DUPS at 8. With it, the search goes on to 17, and "UP" never
// matches because it only occurs inside words.
TEST(FindText, CaseWholeWordsAndWrap) {
    const std::string text = "DUP dup DUPS\n: x DUP ;";
    struct {
        const char* Needle;
        std::size_t From;
        bool MatchCase;
        bool WholeWord;
        std::optional<std::size_t> At;
        bool Wrapped;
    } cases[] = {
        {"dup", 0, false, false, 0, false},          {"dup", 1, false, false, 4, false},
        {"dup", 1, true, false, 4, false},           {"dup", 5, true, false, 4, true},
        {"DUP", 5, true, false, 8, false},           {"DUP", 5, true, true, 17, false},
        {"dup", 18, false, true, 0, true},           {"DUPS", 0, true, true, 8, false},
        {"UP", 0, false, true, std::nullopt, false}, {"x", 0, false, true, 15, false},
        {"", 0, false, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Needle) + " from " + std::to_string(c.From));
        auto hit = FindNextHit(text, c.Needle, c.From, {c.MatchCase, c.WholeWord});
        // A hit must exist exactly when the case expects one; only then are its place and wrap
        // flag compared.
        ASSERT_EQ(hit.has_value(), c.At.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->At, *c.At);
        EXPECT_EQ(hit->Wrapped, c.Wrapped);
    }
}

// Whole-word matching keeps DUPS, giving 2 replacements instead of 3. "a a" becoming "aa aa" with
// count 2 shows the scan resumes after each inserted replacement. An empty needle changes nothing
// and counts 0.
TEST(FindText, ReplaceAllOnceOverTheText) {
    struct {
        const char* Text;
        const char* Needle;
        const char* Replacement;
        bool MatchCase;
        bool WholeWord;
        const char* Result;
        int Count;
    } cases[] = {
        {"DUP dup DUPS", "dup", "OVER", false, false, "OVER OVER OVERS", 3},
        {"DUP dup DUPS", "dup", "OVER", true, false, "DUP OVER DUPS", 1},
        {"DUP dup DUPS", "dup", "OVER", false, true, "OVER OVER DUPS", 2},
        {"a a", "a", "aa", false, false, "aa aa", 2},  // replacements are not searched again
        {"abc", "x", "y", false, false, "abc", 0},
        {"abc", "", "y", false, false, "abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TReplaceAllResult r =
            ReplaceAll(c.Text, c.Needle, c.Replacement, {c.MatchCase, c.WholeWord});
        EXPECT_EQ(r.Text, c.Result);
        EXPECT_EQ(r.Count, c.Count);
    }
}

// The kind comes from the extension, whatever the folder or letter case. ".Kernel" counts as
// assembly; an unknown extension is Other.
TEST(FileKind, TemplatesAndUntitledNames) {
    EXPECT_EQ(UntitledName(TFileKind::Pasm), "untitled.pasm");
    EXPECT_EQ(UntitledName(TFileKind::Forth), "untitled.zt4");
    EXPECT_EQ(TemplateText(TFileKind::Pasm), "\n' Propeller Assembly File");
    EXPECT_EQ(TemplateText(TFileKind::Forth), "\\ Zenthra File");
    EXPECT_EQ(FileKindOf("a/B.Kernel"), TFileKind::Pasm);
    EXPECT_EQ(FileKindOf("notes.txt"), TFileKind::Other);
}

// Any text before "Line N" is ignored. The colon may have blanks around it or none. A missing
// colon, a non-digit line or a negative line gives no location.
TEST(Location, ParsesMessageAndDefinitionForms) {
    auto loc = ParseLocation("Error: Unknown word Line 12 : {Zenthra}\\Lib\\Core.zt4");
    ASSERT_TRUE(loc);
    EXPECT_EQ(loc->Line, 12);
    EXPECT_EQ(loc->File, "{Zenthra}\\Lib\\Core.zt4");
    loc = ParseLocation("Line 9:/tmp/k.pasm");
    ASSERT_TRUE(loc);
    EXPECT_EQ(loc->Line, 9);
    EXPECT_EQ(loc->File, "/tmp/k.pasm");
    for (const char* bad : {"Line ", "no location", "Line 12 file", "Line x1 : f", "Line -3 : f"})
        EXPECT_FALSE(ParseLocation(bad)) << bad;
    // FetchStoreBase strips a trailing "!" or "@". A word with neither suffix, or one that is only
    // the suffix, gives "".
    EXPECT_EQ(FetchStoreBase("COUNT!"), "COUNT");
    EXPECT_EQ(FetchStoreBase("X@"), "X");
    EXPECT_EQ(FetchStoreBase("!"), "");
    EXPECT_EQ(FetchStoreBase("DUP"), "");
}

// A slot already holding the exact path is reused without Create. The path comparison is
// case-sensitive, so "/B.zt4" takes the first slot not in use (2). When all slots are taken, the
// result is -1.
TEST(EditorSlots, ChoosesOpenThenFreeThenNewSlot) {
    std::vector<TSlotView> slots(kEditorSlots);
    slots[0] = {true, true, "/a.zt4"};
    slots[1] = {true, true, "/b.zt4"};
    EXPECT_EQ(ChooseSlot(slots, "/b.zt4").Slot, 1);
    EXPECT_FALSE(ChooseSlot(slots, "/b.zt4").Create);
    EXPECT_EQ(ChooseSlot(slots, "/B.zt4").Slot, 2);  // case-sensitive: a new slot
    EXPECT_TRUE(ChooseSlot(slots, "/c.zt4").Create);
    // Freeing slot 1 makes it the choice ahead of slot 2: free slots are taken lowest first.
    slots[1].InUse = false;  // a closed tab is reused before a new one is made
    EXPECT_EQ(ChooseSlot(slots, "/c.zt4").Slot, 1);
    for (auto& s : slots) s = {true, true, "/x"};
    EXPECT_EQ(ChooseSlot(slots, "/c.zt4").Slot, -1);
}

// The previous visible tab is preferred: closing 2 skips hidden tab 1 and gives 0. Closing tab 0
// has none before it, so the next visible tab, 2, is used. A lone tab leaves -1.
TEST(EditorSlots, TabAfterCloseIsThePreviousVisibleTab) {
    std::vector<bool> visible = {true, false, true, true};
    EXPECT_EQ(TabAfterClose(visible, 3), 2);
    EXPECT_EQ(TabAfterClose(visible, 2), 0);
    EXPECT_EQ(TabAfterClose(visible, 0), 2);
    EXPECT_EQ(TabAfterClose({true}, 0), -1);
}

}  // namespace
}  // namespace zt
