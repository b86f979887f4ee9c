// libFuzzer target: the LZHUF codec. Any blob decodes or raises ELZError; any data survives
// a round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "library/lz_comp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string in(reinterpret_cast<const char*>(data), size);
    zt::TLZ lz;
    std::string out;
    try {
        lz.Decompress(in, out);
        if (out.size() != zt::TLZ::StatedLength(in)) std::abort();
    } catch (const zt::ELZError&) {
    }
    std::string blob, back;
    lz.Compress(in, blob);
    lz.Decompress(blob, back);
    if (back != in) std::abort();
    return 0;
}
