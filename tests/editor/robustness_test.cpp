// No input breaks a colourer: every pass ends, its runs cover the text exactly, and the
// document is complete.
#include <gtest/gtest.h>

#include <random>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"

namespace zt {
namespace {

// A pass is sound when its runs start where the last one ended and none is empty. No run may use
// colour entry 0 or an index past the table. The lengths must add up to the whole text. The
// document must be at least as long as the text and end with \par }.
void ExpectSoundPass(TztRTFSyntax& colourer, const std::string& text, const std::string& what) {
    auto runs = colourer.Colour(text);
    std::size_t at = 0;
    for (const TColourRun& r : runs) {
        ASSERT_EQ(r.Start, at) << what;
        ASSERT_GT(r.Length, 0u) << what;
        ASSERT_GE(r.ColourClass, 1) << what;
        ASSERT_LT(r.ColourClass, colourer.ColourTable().size()) << what;
        at += r.Length;
    }
    ASSERT_EQ(at, text.size()) << what;
    std::string rtf = colourer.DocumentOf(text, runs);
    ASSERT_GE(rtf.size(), text.size()) << what;
    ASSERT_EQ(rtf.substr(rtf.size() - 6), "\\par }") << what;
}

std::vector<std::string> HostileTexts() {
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) {
        std::string t(static_cast<std::size_t>(random() % 4000), '\0');
        // Any byte value can occur, NUL and high bytes included, in texts of 0 to 3999 bytes.
        for (char& c : t) c = static_cast<char>(random() & 0xFF);
        texts.push_back(t);
        // The same bytes inside an assembly body and after each opener.
        texts.push_back("CORE: X\r\n" + t);
        texts.push_back("( " + t);
        texts.push_back("{" + t);
        texts.push_back(",\"" + t);
    }
    // The length is given so the NULs stay in; the pointer-only constructor would stop at the
    // first one.
    texts.push_back(std::string("A\0B\0\0C ;\0", 9));
    texts.push_back(std::string("CORE: X\r\n\0mov\0;\0", 16));
    texts.push_back(std::string(5000, '\r'));
    texts.push_back(std::string(5000, '\n'));
    // Openers and keywords cut off by the end of the text.
    texts.push_back("NEEDS");
    texts.push_back("CORE:");
    texts.push_back(":");
    texts.push_back(".\"");
    texts.push_back("\"");
    texts.push_back("'");
    texts.push_back(",\"");
    return texts;
}

TEST(ColourerRobustness, HostileBytesGiveCompletePasses) {
    TztZT4RTF forth;
    TztPasmRTF pasm;
    // The include hook adds X to the known words for any name, and the definition hook ignores
    // what it gets.
    forth.OnIncludeFile = [](const std::string&, TWordList& known) { known.Add("X"); };
    forth.OnDefinition = [](const std::string&, const std::string&) {};
    auto texts = HostileTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ExpectSoundPass(forth, texts[i], "forth text " + std::to_string(i));
        ExpectSoundPass(pasm, texts[i], "pasm text " + std::to_string(i));
    }
}

TEST(ColourerRobustness, NulBytesDoNotEndThePass) {
    TztZT4RTF forth;
    std::string text("IF\0THEN", 7);
    auto runs = forth.Colour(text);
    ASSERT_EQ(runs.size(), 3u);
    // The NUL is a plain run of its own at offset 2 in class 5. THEN at offset 3 still gets its
    // bold class 2 run of 4 bytes.
    EXPECT_EQ(runs[1], (TColourRun{2, 1, 5, rsPlain}));
    EXPECT_EQ(runs[2], (TColourRun{3, 4, 2, rsBold}));
    TztPasmRTF pasm;
    // In assembly the two NULs make one run between mov and jmp.
    EXPECT_EQ(pasm.Colour(std::string("mov\0\0jmp", 8)).size(), 3u);
}

TEST(ColourerRobustness, OneMegabyteLines) {
    const std::size_t mb = 1 << 20;
    TztZT4RTF forth;
    TztPasmRTF pasm;
    std::string commas;
    // Half a million a, pairs make a line of exactly 1 MB.
    for (std::size_t i = 0; i < mb / 2; ++i) commas += "a,";
    for (const std::string& line :
         {std::string(mb, 'x'), std::string(mb, ' '), "CORE: X\r\n" + commas, commas,
          "( " + std::string(mb, 'c'), std::string(mb, '{'), std::string(mb, '"'),
          std::string(mb, '.'), std::string(mb, '1')}) {
        ExpectSoundPass(forth, line, "forth line of " + line.substr(0, 10));
        ExpectSoundPass(pasm, line, "pasm line of " + line.substr(0, 10));
    }
}

}  // namespace
}  // namespace zt
