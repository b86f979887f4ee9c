// The pair shown at the caret: comments and their ")", definitions and their ";", and what the
// scan must not take for one.
#include "editor/bracket_match.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// In each text, "|" marks the caret and "<" ">" the expected ends' first characters (taken out
// before the search); no marks: no pair.
struct TCase {
    const char* Text;
    std::size_t OpenLength;
    std::size_t CloseLength;
};

TEST(MatchAtCaret, FindsThePartnerAsTheCompilerReads) {
    const TCase cases[] = {
        {"|<( n -- n >) DUP", 1, 1},
        {"<( n -- n >)| DUP", 1, 1},  // caret just after the ")"
        {"<.( hello >)|", 2, 1},      // the printing comment
        {"<( one\ntwo >)|", 1, 1},    // a comment over two lines
        {"|<: Sq DUP * >;", 1, 1},
        {"<: Sq ( n -- n*n ) DUP * >|;", 1, 1},              // a ";" after a comment
        {": A 1 ; : B |2 ;", 0, 0},                          // the caret on neither end
        {"<: A \\ not the end ; here\n  1 >|;", 1, 1},       // a ";" in a "\" comment
        {"<: A .\" ; ( \" >|;", 1, 1},                       // ";" and "(" in a string
        {"<: A ( ; ) 1 >;|", 1, 1},                          // ";" in a comment; caret after
        {"<CORE:| Fast\n  mov t1, #1 ' ; ( x\n>;\n", 5, 1},  // assembly lines are not tokens
        {"CORE: Fast\n  mov t1, #1 ' |( x\n;\n", 0, 0},
        {"|: Open 1 2", 0, 0},  // no ";" follows
        {"DUP |; DROP", 0, 0},  // no ":" before
        {"|(.\") DUP", 0, 0},   // a word's name, no comment
        {"( open and never |closed", 0, 0},
        {"|", 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string text;
        std::size_t caret = 0, open = 0, close = 0;
        for (const char* p = c.Text; *p; ++p) {
            if (*p == '|')
                caret = text.size();
            else if (*p == '<')
                open = text.size();
            else if (*p == '>')
                close = text.size();
            else
                text += *p;
        }
        auto found = MatchAtCaret(text, caret);
        if (c.OpenLength == 0) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, (TMatchedPair{open, c.OpenLength, close, c.CloseLength}));
        // The same pair from the other end.
        EXPECT_EQ(MatchAtCaret(text, close), found);
        EXPECT_EQ(MatchAtCaret(text, open + c.OpenLength - 1), found);
    }
}

}  // namespace
}  // namespace zt
