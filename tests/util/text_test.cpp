// Text helpers and the field splitter.
#include <gtest/gtest.h>

#include "util/awk_parser.h"
#include "util/text.h"

namespace zt {

// TextBefore gives "" when the separator is missing, while TextAfter gives the whole text.
// PadRight only lengthens and never cuts.
TEST(TextHelpers, SplitPadAndBlank) {
    EXPECT_EQ(TextBefore("abc", "="), "");
    EXPECT_EQ(TextBefore("a=b=c", "="), "a");
    EXPECT_EQ(TextAfter("a=b=c", "="), "b=c");
    EXPECT_EQ(TextAfter("abc", "="), "abc");
    EXPECT_EQ(TextAfter("abc", "=="), "bc");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
    EXPECT_TRUE(IsBlank(" \t\r\n "));
    EXPECT_TRUE(IsBlank(""));
    EXPECT_FALSE(IsBlank(" x "));
}

// The extension comes only from the last name, so the dot in the folder "/a.b" gives none. Both
// slash kinds separate names. ChangeFileExt adds an extension where there is none.
TEST(TextHelpers, FileNameParts) {
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("dir\\Top.ZT4"), ".ZT4");
    EXPECT_EQ(ChangeFileExt("/x/Top.zt4", ".map"), "/x/Top.map");
    EXPECT_EQ(ChangeFileExt("/x/Top", ".map"), "/x/Top.map");
    EXPECT_EQ(ExtractFileName("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(ExtractFileDir("a\\b/c.txt"), "a\\b");
}

// An empty sep splits on runs of spaces only, so a tab stays inside a field. Any other sep splits
// at each occurrence, so empty fields count, a trailing one included. The case with "^I" splits at
// a tab.
struct SplitCase {
    const char* sep;
    const char* line;
    std::vector<std::string> fields;
};

TEST(AwkParser, SplitsFieldsAsAwkDoes) {
    const SplitCase cases[] = {
        {"", "  MOV  a, b ", {"MOV", "a,", "b"}},
        {",", "a,,b,", {"a", "", "b", ""}},
        {"\\", "C:\\x\\y.txt", {"C:", "x", "y.txt"}},
        {",", ",a", {"", "a"}},
        {"", "", {}},
        {",", "", {}},
        {"", "    ", {}},
        {"", "a\tb c", {"a\tb", "c"}},
        {"^I", "a\tb", {"a", "b"}},
        {"^1", "a^1", {"a", "1"}},
    };
    for (const auto& c : cases) {
        TAwkParser p(c.sep, c.line);
        ASSERT_EQ(p.FieldCount(), static_cast<int>(c.fields.size())) << c.line;
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(p.Field(static_cast<int>(i + 1)), c.fields[i]) << c.line << " #" << i;
        // Field 0 is the whole line, and any field past the last is "".
        EXPECT_EQ(p.Field(0), c.line);
        EXPECT_EQ(p.Field(static_cast<int>(c.fields.size()) + 1), "");
    }
}

// 1000 fields are capped at 256. 3000 leading spaces still yield just one field.
TEST(AwkParser, ManyFieldsStayInsideTheTable) {
    std::string line;
    for (int i = 0; i < 1000; ++i) line += "x,";
    TAwkParser p(",", line);
    EXPECT_EQ(p.FieldCount(), 256);
    EXPECT_EQ(p.Field(255), "x");
    TAwkParser w("", std::string(3000, ' ') + "a");
    EXPECT_EQ(w.FieldCount(), 1);
}

}  // namespace zt
