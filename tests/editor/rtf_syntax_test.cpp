// Colouring framework: document layout, tables, escaping, paragraph breaks, runs.
#include <gtest/gtest.h>

#include <sstream>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"

namespace zt {
namespace {

// This is the document before any text for the assembly colourer: Courier New as font 0, its ten
// colours, and \fs20, which RTF counts in half points. The \f0 that ends it is where the pasm
// tests cut the body.
const std::string kPasmHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier "
    "New;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue0;"
    "\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
    "\\red0\\green0\\blue128;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\r\n"
    "\\deflang1033\\pard\\plain\\f0\\fs20\\f0 ";

TEST(RTFDocument, EmptyTextIsHeadAndClose) {
    TztPasmRTF c;
    EXPECT_EQ(c.GetRTF(""), kPasmHead + "\\par }");
}

TEST(RTFDocument, ParagraphBreaksComeBeforeCrLfAndLoneCrOnly) {
    TztPasmRTF c;
    // A paragraph break goes before CR LF and before a lone CR, but not before a lone LF; every
    // line end is written in the blank class 5.
    EXPECT_EQ(c.GetRTF("a\r\nb\rc\nd"), kPasmHead +
                                            "\\cf2 a\\par \\cf5 \r\n\\cf2 b\\par \\cf5 \r"
                                            "\\cf2 c\\cf5 \n\\cf2 d\\par }");
    // A text that ends in CR LF gets two breaks: one before the line end and the closing one.
    EXPECT_EQ(c.GetRTF("a\r\n"), kPasmHead + "\\cf2 a\\par \\cf5 \r\n\\par }");
}

TEST(RTFDocument, ForthColourTableHasBlackAndTenColours) {
    TztZT4RTF c;
    ASSERT_EQ(c.ColourTable().size(), 11u);
    EXPECT_EQ(c.ColourTable()[0], RGBColour(0, 0, 0));
    EXPECT_EQ(c.ColourTable()[3], RGBColour(0, 128, 0));
    // The table is written in index order, one entry per colour.
    EXPECT_NE(c.GetRTF("").find("{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                                "\\red0\\green0\\blue0;\\red0\\green128\\blue0;"
                                "\\red0\\green0\\blue255;\\red0\\green0\\blue0;"
                                "\\red0\\green0\\blue255;\\red0\\green0\\blue0;"
                                "\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
                                "\\red0\\green0\\blue0;}\r\n"),
              std::string::npos);
    EXPECT_EQ(TztPasmRTF().ColourTable().size(), 10u);
}

TEST(RTFDocument, EscapingDoublesBackslashesBeforeEscapingBraces) {
    std::string t = "\\{a}";
    TztRTFSyntax::EscapeText(t);
    // Backslashes are doubled first, so the backslashes added before the braces are not doubled
    // again.
    EXPECT_EQ(t, "\\\\\\{a\\}");
    TztPasmRTF c;
    // The backslash is a symbol in class 7 and the unclosed brace an italic comment in class 1.
    EXPECT_EQ(c.GetRTF("\\{"), kPasmHead + "\\cf7 \\\\\\cf1 \\i \\{\\i0 \\par }");
}

TEST(RTFDocument, FontAndColourEntries) {
    TztPasmRTF c;
    c.MakeFontTable({{"Arial", 0x22, 0}, {"Sym", 0x50, 2}, {"Odd", 0x90, 77}, {"No", 0, 1}}, 2);
    std::string rtf = c.GetRTF("");
    // Only the first three entries appear, numbered \f0 to \f2 in the order given.
    EXPECT_EQ(rtf.substr(0, rtf.find("{\\colortbl")),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss\\fcharset0 "
              "Arial;}{\\f1\\fdecorative\\fcharset2 Sym;}{\\f2\\froman\\ Odd;}}\r\n");
    EXPECT_EQ(TztRTFSyntax::ColourEntry(RGBColour(1, 128, 255)), "\\red1\\green128\\blue255;");
    // Styles open bold first and close in reverse order.
    EXPECT_EQ(TztRTFSyntax::FormatToken(8, rsBold | rsUnderline, "x"),
              "\\cf8 \\b \\ul x\\ul0 \\b0 ");
}

TEST(RTFDocument, StreamAndRunsGiveTheSameDocument) {
    const std::string text = ": A ( x\r\n y ) \\ c\r\nCORE: B\r\n mov x,#1\r\n;\r\n,\"s\" {}";
    TztZT4RTF forth;
    auto runs = forth.Colour(text);
    std::string fromRuns = forth.DocumentOf(text, runs);
    forth.SetText(text);
    std::ostringstream stream;
    forth.SaveToStream(stream);
    // Saving a set text, and GetRTF, give the same bytes as building the document from the runs.
    EXPECT_EQ(stream.str(), fromRuns);
    EXPECT_EQ(forth.GetRTF(text), fromRuns);

    std::size_t at = 0;
    for (const TColourRun& r : runs) {
        EXPECT_EQ(r.Start, at);
        EXPECT_GT(r.Length, 0u);
        at += r.Length;
    }
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(runs[0], (TColourRun{0, 1, 3, rsBold}));
    // The colon is a bold class 3 run; the paren that opens the stack comment is an italic class 1
    // run of one byte at offset 4.
    EXPECT_EQ(runs[4], (TColourRun{4, 1, 1, rsItalic}));
}

}  // namespace
}  // namespace zt
