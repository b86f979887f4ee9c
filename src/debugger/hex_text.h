// Hexadecimal texts of the debugger's views: fixed-width upper-case groups and the
// "$%x" form without leading zeros.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

std::string Hex4(std::uint32_t value);     // low 16 bits, 4 upper-case digits
std::string Hex8(std::uint32_t value);     // 8 upper-case digits
std::string HexBare(std::uint32_t value);  // upper case, no leading zeros ("0" for 0)

}  // namespace zt
