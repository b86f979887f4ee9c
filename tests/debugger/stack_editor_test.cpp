// The stack editor: literals in every form, display forms, moving entries and the
// write-back of changed entries, deepest first.
#include "debugger/stack_editor.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// value is nullopt exactly when parsing must fail; a successful parse expects an empty error text.
struct TLiteralCase {
    const char* text;
    std::optional<std::int32_t> value;
    const char* error;
};

TEST(StackLiterals, ParsesEveryFormOrSaysWhyNot) {
    // Characters fill the value from the high byte down: "AB" is 0x4142, and more than 4
    // characters is an error. Quotes inside the error text are doubled. Numbers wrap to 32 bits,
    // so 4294967295 is -1, and a number with a decimal point gives its single-precision bits: 1.0
    // is 0x3F800000, 1.5 is 0x3FC00000.
    const TLiteralCase cases[] = {
        {"\"A\"", 65, ""},
        {"\"AB\"", 0x4142, ""},
        {"\"\"", 0, ""},
        {"\"ABCD\"", 0x41424344, ""},
        {"\"ABCDE\"", std::nullopt, "'\"ABCDE\"' is not a valid string literal."},
        {"\"AB", std::nullopt, "'\"AB' is not a valid string literal."},
        {"\"it's\"", 0x69742773, ""},
        {"\"don't\"", std::nullopt, "'\"don''t\"' is not a valid string literal."},
        {"$1_0", 16, ""},
        {"$ffffFFFF", -1, ""},
        {"$000000001", 1, ""},  // leading zeros do not count
        {"$1FFFFFFFF", std::nullopt, "$1FFFFFFFF is not a valid hexadecimal literal."},
        {"$", std::nullopt, "$ is not a valid hexadecimal literal."},
        {"$12G", std::nullopt, "$12G is not a valid hexadecimal literal."},
        {"%1010", 10, ""},
        {"%12", std::nullopt, "%12 is not a valid boolean literal."},
        {"  -1\t", -1, ""},
        {"1_000", 1000, ""},
        {"+7", 7, ""},
        {"4294967295", -1, ""},
        {"1.0", 1065353216, ""},
        {"1.5", 1069547520, ""},
        {"-2.5e1", static_cast<std::int32_t>(0xC1C80000u), ""},
        {"12x", std::nullopt, "12x is not a valid number."},
        {"", std::nullopt, " is not a valid number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TLiteral got = ParseLiteral(c.text);
        EXPECT_EQ(got.Value, c.value);
        EXPECT_EQ(got.Error, c.error);
    }
}

// Chars form keeps only bytes that are not blanks or zero: 0x41204200 gives 'A', ' ', 'B' and 0,
// shown as "AB". Float form shows the single widened to a double, so 0x3F8CCCCD, the single
// nearest 1.1, shows as 1.10000002384186.
TEST(StackLiterals, DisplayForms) {
    EXPECT_EQ(FormatEntry(-1, TEntryForm::Decimal), "-1");
    EXPECT_EQ(FormatEntry(-1, TEntryForm::Hex), "$FFFFFFFF");
    EXPECT_EQ(FormatEntry(-1, TEntryForm::Chars), "\"\xFF\xFF\xFF\xFF\"");
    EXPECT_EQ(FormatEntry(0x41204200, TEntryForm::Chars), "\"AB\"");  // blanks and 0 left out
    EXPECT_EQ(FormatEntry(1069547520, TEntryForm::Float), "1.5");
    EXPECT_EQ(FormatEntry(0x3F8CCCCD, TEntryForm::Float), "1.10000002384186");
    EXPECT_EQ(FormatEntry(0x7FC00000, TEntryForm::Float), "NAN");
}

// Each stack kind has a fixed caption; Aux is captioned Algorithm Stack.
TEST(StackEditor, CaptionsNameTheStack) {
    EXPECT_EQ(StackEditorCaption(TStackKind::Param), "Stack Editor - Paramter Stack");
    EXPECT_EQ(StackEditorCaption(TStackKind::Return), "Stack Editor - Return Stack");
    EXPECT_EQ(StackEditorCaption(TStackKind::Aux), "Stack Editor - Algorithm Stack");
}

// Before anything is selected, Update is ignored and returns no error, and both moves do nothing.
TEST(StackEditor, UpdateAndMovesNeedASelectionAndStayInside) {
    TStackEditor editor(TStackKind::Param, {1, 2, 3});
    EXPECT_EQ(editor.Update("9"), std::nullopt);
    editor.MoveUp();
    editor.MoveDown();
    EXPECT_EQ(editor.Edited(), (std::vector<std::int32_t>{1, 2, 3}));

    editor.Form = TEntryForm::Hex;
    // Select returns the selected entry in the current form, here Hex.
    EXPECT_EQ(editor.Select(2), "$00000003");
    editor.MoveDown();  // already the deepest
    // MoveUp moves the 3 from index 2 to index 1 and the selection goes with it, giving {1, 3, 2}
    // before the update replaces it with 255.
    editor.MoveUp();
    EXPECT_EQ(editor.Selected(), 1u);
    EXPECT_EQ(editor.Update("%12"), "%12 is not a valid boolean literal.");
    EXPECT_EQ(editor.Update("$FF"), std::nullopt);
    editor.Select(0);
    editor.MoveUp();  // already the top
    EXPECT_EQ(editor.Edited(), (std::vector<std::int32_t>{1, 255, 2}));
    // Original keeps the values the editor was opened with, whatever the edits.
    EXPECT_EQ(editor.Original(), (std::vector<std::int32_t>{1, 2, 3}));
}

// One write as WriteBackStack reports it: the hub address and the 32-bit value.
struct TWrite {
    std::uint16_t address;
    std::uint32_t value;
    bool operator==(const TWrite&) const = default;
};

// Collects the writes for base 0x7000 with a callback that always succeeds.
std::vector<TWrite> WriteBack(const std::vector<std::int32_t>& current,
                              const std::vector<std::int32_t>& edited) {
    std::vector<TWrite> writes;
    WriteBackStack(current, edited, 0x7000, [&](std::uint16_t a, std::uint32_t v) {
        writes.push_back({a, v});
        return true;
    });
    return writes;
}

// Entry i of n goes to base + 4(n - i): the top entry is at the highest address and the deepest at
// base + 4, so {-1} to {-2} writes 0x7004.
TEST(StackEditor, WriteBackWritesOnlyChangedEntriesDeepestFirst) {
    EXPECT_EQ(WriteBack({10, 20, 30}, {10, 20, 30}), std::vector<TWrite>{});
    // The two top entries swapped: the old top goes to base + 8, the old second to base + 12.
    EXPECT_EQ(WriteBack({10, 20, 30}, {20, 10, 30}),
              (std::vector<TWrite>{{0x7008, 10}, {0x700C, 20}}));
    EXPECT_EQ(WriteBack({-1}, {-2}), (std::vector<TWrite>{{0x7004, 0xFFFFFFFE}}));
}

// The first failed write stops the write-back at once and makes it return false.
TEST(StackEditor, FailedWriteEndsTheWriteBack) {
    int calls = 0;
    EXPECT_FALSE(WriteBackStack({1, 2}, {3, 4}, 0, [&](std::uint16_t, std::uint32_t) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zt
