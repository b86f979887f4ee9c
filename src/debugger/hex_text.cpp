// Hexadecimal texts of the debugger's views.
#include "debugger/hex_text.h"

namespace zt {

namespace {
std::string HexDigits(std::uint32_t value, int width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The do-while gives "0" for 0 rather than an empty text.
    do {
        out.insert(out.begin(), kDigits[value & 15u]);
        value >>= 4;
    } while (value != 0);
    // Only pads, never cuts: Hex4 masks to 16 bits first, so Hex4(0x12345) gives "2345".
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), '0');
    return out;
}
}  // namespace

std::string Hex4(std::uint32_t value) {
    return HexDigits(value & 0xFFFFu, 4);
}
std::string Hex8(std::uint32_t value) {
    return HexDigits(value, 8);
}
std::string HexBare(std::uint32_t value) {
    return HexDigits(value, 1);
}

}  // namespace zt
