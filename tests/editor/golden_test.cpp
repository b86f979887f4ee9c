// Golden RTF documents for a Forth file and an assembly file that use every token kind.
#include "support/golden.h"

#include <gtest/gtest.h>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(ZENTHRA_FIXTURES) + "/editor/" + name;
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
    test::ExpectGolden("editor/all_tokens.zt4.rtf", c.GetRTF(*text));
}

TEST(GoldenRTF, AssemblyFile) {
    auto text = ReadFileBytes(Fixture("all_tokens.pasm"));
    ASSERT_TRUE(text);
    TztPasmRTF c;
    test::ExpectGolden("editor/all_tokens.pasm.rtf", c.GetRTF(*text));
}

}  // namespace
}  // namespace zt
