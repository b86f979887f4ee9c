// INI text: reads, in-place writes and what stays of a hand-edited file.
#include "util/ini_text.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(IniText, WritesKeepCommentsUnknownKeysAndOrder) {
    TIniText ini("; my notes\r\n[Files]\r\n1=a.zt4\r\nMine=keep\r\n\r\n[Other]\r\nX=1\r\n");
    ini.Write("files", "1", "b.zt4");  // in place, the file's spelling of the section stays
    ini.Write("Files", "2", "");       // appended after the section's last entry
    ini.Write("Memory", "TIBSize", "16");
    EXPECT_EQ(ini.Text(),
              "; my notes\r\n[Files]\r\n1=b.zt4\r\nMine=keep\r\n2=\r\n\r\n[Other]\r\nX=1\r\n"
              "[Memory]\r\nTIBSize=16\r\n");
}

TEST(IniText, ReadsWithDefaults) {
    TIniText ini("[A]\nN=12\nBad=1x\nEmpty=\nB=0\n;C=5\n");
    EXPECT_EQ(ini.ReadInteger("a", "n", 3), 12);
    EXPECT_EQ(ini.ReadInteger("A", "Bad", 3), 3);
    EXPECT_EQ(ini.ReadInteger("A", "Empty", 3), 3);
    EXPECT_EQ(ini.ReadInteger("A", "C", 3), 3);  // a comment is no key
    EXPECT_FALSE(ini.ReadBool("A", "B", true));
    EXPECT_TRUE(ini.ReadBool("A", "N", false));
    EXPECT_EQ(ini.ReadString("B", "N", "d"), "d");
    EXPECT_EQ(ini.ReadString("A", "Empty", "d"), "");
}

}  // namespace
}  // namespace zt
