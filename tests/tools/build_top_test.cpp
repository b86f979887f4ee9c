// The build's top object: the shipped top object's object "Forth" renamed to the Spin file the
// compile wrote, and nothing else changed.
#include "tools/build_top.h"

#include <gtest/gtest.h>

#include "sim/spin_names.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {

namespace {

// Reads the shipped top object two folders above the fixtures folder; a missing file gives an
// empty text, which the first test's ASSERT then rejects.
std::string ShippedTop() {
    return ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/../../lib/Spin/ZenthraTop.spin")
        .value_or("");
}

}  // namespace

TEST(BuildTop, TheShippedTopNamesTheGeneratedObject) {
    std::string top = ShippedTop();
    ASSERT_NE(top.find("forth  : \"Forth\""), std::string::npos);
    TBuildTopText built = MakeBuildTop(top, "Blink Demo");
    EXPECT_EQ(built.Error, "");
    std::string expected = top;
    // The 7 is the length of "\"Forth\"" with its quotes, so only the first quoted occurrence is
    // replaced by the quoted program name, blank included.
    expected.replace(expected.find("\"Forth\""), 7, "\"Blink Demo\"");
    EXPECT_EQ(built.Text, expected);
    // It passes the Spin name rules as the shipped file does.
    EXPECT_FALSE(FindSpinNameError(built.Text));
}

// The cases show that the rename keeps the entry name and the other objects, leaves brace
// comments, quote comments and DAT strings alone, matches OBJ and "Forth" in any case, and also
// renames an entry whose file is "forth.spin".
TEST(BuildTop, OnlyObjectEntriesAreRenamed) {
    struct Case {
        std::string Top;
        std::string Built;
    } cases[] = {
        {"OBJ\r\n  f : \"forth.spin\"\r\n  s : \"ZenthraSerial\"\r\n",
         "OBJ\r\n  f : \"Out\"\r\n  s : \"ZenthraSerial\"\r\n"},
        // A string in DAT, a comment and a brace comment that mention "Forth" stay.
        {"{ OBJ x : \"Forth\" }\nOBJ\n  a : \"Forth\" ' not \"Forth\"\nDAT\n  byte \"Forth\"\n",
         "{ OBJ x : \"Forth\" }\nOBJ\n  a : \"Out\" ' not \"Forth\"\nDAT\n  byte \"Forth\"\n"},
        {"obj a : \"FORTH\"\nPUB Main\n", "obj a : \"Out\"\nPUB Main\n"},
    };
    for (const Case& c : cases) {
        TBuildTopText built = MakeBuildTop(c.Top, "Out");
        EXPECT_EQ(built.Error, "") << c.Top;
        EXPECT_EQ(built.Text, c.Built) << c.Top;
    }
}

// None of these texts has an OBJ entry naming Forth outside a comment, so all three get the same
// refusal.
TEST(BuildTop, ATopWithoutTheObjectIsRefused) {
    for (const char* top : {"PUB Main\n", "DAT\n  byte \"Forth\"\n", "{ OBJ a : \"Forth\" }\n"})
        EXPECT_EQ(MakeBuildTop(top, "Out").Error,
                  "the top object has no object \"Forth\" for the generated Spin file")
            << top;
}

TEST(BuildTop, WrittenBesideTheSpinFileOnlyWhenItChanges) {
    test::TTempFolder folder;
    std::string top = folder.Write("tops/Top.spin", "OBJ\n  f : \"Forth\"\n");
    std::string buildTop = folder / "out/MainTop.spin";
    ForceFolder(folder / "out");
    EXPECT_EQ(WriteBuildTop(top, folder / "out/Main.spin", buildTop), "");
    EXPECT_EQ(ReadFileBytes(buildTop), "OBJ\n  f : \"Main\"\n");
    // A second write with the same input must leave the stamp unchanged, showing the file was not
    // rewritten; a missing top object then yields an error ending in "no such file".
    auto stamp = FileStampOf(buildTop);
    EXPECT_EQ(WriteBuildTop(top, folder / "out/Main.spin", buildTop), "");
    EXPECT_EQ(FileStampOf(buildTop), stamp);
    EXPECT_EQ(WriteBuildTop(folder / "none.spin", folder / "out/Main.spin", buildTop),
              "cannot read the top object " + folder / "none.spin" + ": no such file");
}

}  // namespace zt
