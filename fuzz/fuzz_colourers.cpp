// libFuzzer target: the Forth and assembly colourers. Every pass ends with runs that cover
// the text exactly, and a complete RTF document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"

namespace {

void CheckPass(zt::TztRTFSyntax& colourer, const std::string& text) {
    std::size_t at = 0;
    auto runs = colourer.Colour(text);
    for (const zt::TColourRun& run : runs) {
        if (run.Start != at || run.Length == 0) std::abort();
        at += run.Length;
    }
    if (at != text.size()) std::abort();
    std::string rtf = colourer.DocumentOf(text, runs);
    if (rtf.size() < 6 || rtf.compare(rtf.size() - 6, 6, "\\par }") != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    zt::TztZT4RTF forth;
    forth.OnIncludeFile = [](const std::string&, zt::TWordList& known) { known.Add("X"); };
    forth.OnDefinition = [](const std::string&, const std::string&) {};
    zt::TztPasmRTF pasm;
    CheckPass(forth, text);
    CheckPass(pasm, text);
    return 0;
}
