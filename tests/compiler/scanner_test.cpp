// The scanner: tokens, line counting, comments, quoted strings and assembly lines.
#include <gtest/gtest.h>

#include "compiler/words.h"

namespace zt {

namespace {
// Each member is built from the one declared before it (folders, context, project, file), so this
// declaration order must stay as it is.
struct TScan {
    TLibraryFolders folders;
    TCompileContext context{folders};
    TZT4Project project{context};
    TZT4File file{project, "/x/a.zt4", {}};
    explicit TScan(const std::string& text) { file.Text = text + '\0'; }
    // Drains the scanner and tags each token with its line as "token@line", counting lines from 0.
    std::vector<std::string> Tokens() {
        std::vector<std::string> out;
        while (file.NextToken()) out.push_back(file.Token + "@" + std::to_string(file.Line));
        return out;
    }
};
}  // namespace

TEST(Scanner, TokensAreRunsOfBytesAbove32) {
    TScan s("  DUP\tswap\x01(x)\r\n\xE9t\xE9 .\"a\" \r\n\r\n  +! \\");
    EXPECT_EQ(s.Tokens(), (std::vector<std::string>{"DUP@0", "swap@0", "(x)@0", "\xE9t\xE9@1",
                                                    ".\"a\"@1", "+!@3", "\\@3"}));
}

TEST(Scanner, EmptyTextHasNoTokens) {
    // One CRLF and no tokens still leave Line at 1 after the scan.
    TScan s("  \r\n\t ");
    EXPECT_TRUE(s.Tokens().empty());
    EXPECT_EQ(s.file.Line, 1);
}

TEST(Scanner, CommentsSkipTextAndCountLines) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    // An unclosed "(" swallows everything to the end, so B is never returned.
    for (const auto& c : std::vector<Case>{
             {"A ( one\r\ntwo\r\nthree ) B", {"A@0", "B@2"}},
             {"A .( shown? no ) B", {"A@0", "B@0"}},
             {"A \\ rest of line\r\nB", {"A@0", "B@1"}},
             {"A \\\r\nB", {"A@0", "B@1"}},  // \ at the line end comments nothing away
             {"A ( never closed\r\nB", {"A@0"}},
         }) {
        TScan s(c.text);
        std::vector<std::string> got;
        while (s.file.NextToken()) {
            // The test decides which tokens open a comment and hands the rest of the comment to
            // SkipComment.
            if (s.file.Token == "(" || s.file.Token == ".(" || s.file.Token == "\\")
                s.file.SkipComment();
            else
                got.push_back(s.file.Token + "@" + std::to_string(s.file.Line));
        }
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

TEST(Scanner, QuotedStrings) {
    struct Case {
        std::string text;
        std::optional<std::string> body;
        int line;
    };
    // The unterminated string keeps its CRLF and drops only the final "d" of "end".
    for (const auto& c : std::vector<Case>{
             {".\" Hello world\" X", "Hello world", 0},
             {".\"\r\nnext line\"", "\nnext line", 1},
             {".\" open\r\nend", "open\r\nen", 1},  // unterminated: all but the last character
             {".\"", std::nullopt, 0},
         }) {
        TScan s(c.text);
        ASSERT_TRUE(s.file.NextToken());
        EXPECT_EQ(s.file.ReadQuoted(), c.body) << c.text;
        EXPECT_EQ(s.file.Line, c.line) << c.text;
    }
}

// After the two NextToken calls have read "CORE:" and "X", NextLine starts on the following line.
// It returns the blank line as " ", and Line stays 0 however many lines it reads.
TEST(Scanner, NextLineReadsWholeLines) {
    TScan s("CORE: X rest\r\n  mov a, b\r\n\r\n;\r\nlast");
    ASSERT_TRUE(s.file.NextToken());
    ASSERT_TRUE(s.file.NextToken());
    std::vector<std::string> lines;
    while (s.file.NextLine()) lines.push_back(s.file.Token);
    EXPECT_EQ(lines, (std::vector<std::string>{"  mov a, b", " ", ";"}));  // "last" has no end
    EXPECT_EQ(s.file.Line, 0);
}

}  // namespace zt
