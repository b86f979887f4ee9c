// Golden RTF documents for a Forth file and an assembly file that use every token kind.
// Set ZENTHRA_UPDATE_GOLDEN=1 to rewrite the .rtf files after a deliberate format change.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(ZENTHRA_FIXTURES) + "/editor/" + name;
}

// Compares line by line (CR LF inside runs splits the document) so a failure names the line.
void ExpectGolden(const std::string& rtf, const std::string& goldenName) {
    const std::string path = Fixture(goldenName);
    if (const char* update = std::getenv("ZENTHRA_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(WriteFileBytes(path, rtf));
    }
    auto golden = ReadFileBytes(path);
    ASSERT_TRUE(golden) << "missing golden file " << path;
    auto want = SplitLines(*golden);
    auto got = SplitLines(rtf);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string w = i < want.size() ? want[i] : "<none>";
        std::string g = i < got.size() ? got[i] : "<none>";
        ASSERT_EQ(g, w) << goldenName << " differs at line " << i + 1;
    }
    EXPECT_EQ(rtf, *golden);
}

TEST(GoldenRTF, ForthFile) {
    auto text = ReadFileBytes(Fixture("all_tokens.zt4"));
    ASSERT_TRUE(text);
    TztZT4RTF c;
    // The include brings the words a library would; the file defines the rest itself.
    c.OnIncludeFile = [](const std::string& name, TWordList& known) {
        if (name == "CORE.ZT4")
            for (const char* w : {"DUP", "DROP", "SWAP", "+", "*", "EMIT", "CR"}) known.Add(w);
    };
    ExpectGolden(c.GetRTF(*text), "all_tokens.zt4.rtf");
}

TEST(GoldenRTF, AssemblyFile) {
    auto text = ReadFileBytes(Fixture("all_tokens.pasm"));
    ASSERT_TRUE(text);
    TztPasmRTF c;
    ExpectGolden(c.GetRTF(*text), "all_tokens.pasm.rtf");
}

}  // namespace
}  // namespace zt
