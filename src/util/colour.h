// A colour as 24 bits, the form the colourers' tables and the colour schemes share.
#pragma once

#include <cstdint>

namespace zt {

// Red in the low byte, green in the middle, blue in the high byte.
using TColour = std::uint32_t;
constexpr TColour RGBColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColour>(r) | (static_cast<TColour>(g) << 8) |
           (static_cast<TColour>(b) << 16);
}
constexpr std::uint8_t RedOf(TColour c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(TColour c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(TColour c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

}  // namespace zt
