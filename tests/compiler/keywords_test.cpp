// Keyword tables and the message sink.
#include "compiler/keywords.h"

#include <gtest/gtest.h>

#include "util/comp_status.h"

namespace zt {

// Each Is…Word check matches regardless of letter case. NEEDS is not in the compiler-word table,
// and a backslash is not in the text-word table. Both the control-word and compiler-word tables
// hold 13 members.
TEST(Keywords, MembershipIgnoresCase) {
    EXPECT_TRUE(IsControlWord("if"));
    EXPECT_TRUE(IsControlWord("If"));
    EXPECT_TRUE(IsControlWord("+loop"));
    EXPECT_TRUE(IsControlWord("?do"));
    EXPECT_TRUE(IsControlWord("Leave"));
    EXPECT_TRUE(IsCompilerWord("recurse"));
    EXPECT_TRUE(IsCompilerWord("[char]"));
    EXPECT_TRUE(IsTextWord(".\""));
    EXPECT_TRUE(IsDefiningWord("pasm:"));
    EXPECT_TRUE(IsDefiningWord("Variable"));
    EXPECT_TRUE(IsCompilerWord("<private"));
    EXPECT_FALSE(IsCompilerWord("NEEDS"));
    EXPECT_FALSE(IsTextWord("\\"));
    EXPECT_EQ(KeywordMembers(TKeywordTable::ControlWords).size(), 13u);
    EXPECT_EQ(KeywordMembers(TKeywordTable::CompilerWords).size(), 13u);
}

TEST(StatusSink, FallsBackToOnMessageAndAlwaysCounts) {
    TStatus s;
    std::vector<std::string> got;
    // With no handler set, this progress text is dropped and nothing is recorded.
    s.Progress("nobody listens");
    s.OnMessage = [&](const std::string& t) { got.push_back(t); };
    s.Hint("h");
    s.NewWord("W");
    s.Progress("p");
    s.OnError = [&](const std::string& t) { got.push_back("E:" + t); };
    s.Error("e");
    // A fatal error still goes to OnMessage after OnError is set, as the expected "Fatal Error: f"
    // without the "E:" prefix shows.
    s.FatalError("f");
    s.Warning("w");
    EXPECT_EQ(got, (std::vector<std::string>{"Hint: h", "New Word: W", "Progress: p", "E:Error: e",
                                             "Fatal Error: f", "Warning: w"}));
    EXPECT_EQ(s.HintCount, 1);
    // ErrorCount is 2 because the fatal error is counted with the plain error; progress and
    // new-word texts are not counted.
    EXPECT_EQ(s.ErrorCount, 2);
    EXPECT_EQ(s.WarningCount, 1);
    // Located appends " Line <n> : <path>" to a message.
    EXPECT_EQ(Located("FOO is not defined!", 12, "{Zenthra}\\Lib\\Core.zt4"),
              "FOO is not defined! Line 12 : {Zenthra}\\Lib\\Core.zt4");
}

}  // namespace zt
