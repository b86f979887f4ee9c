// The bounds-checked code image of the debugger's map.
#include "debugger/code_image.h"

#include <algorithm>

namespace zt {

// Rebuilds the cells from scratch on every call: byte 2i is the low half and byte 2i+1 the high
// half, so the bytes 0x34 0x12 become the cell 0x1234.
bool TCodeImage::SetHubBytes(std::string_view bytes) {
    // Halving drops an odd last byte, so five bytes give two cells, and the check at the end
    // answers false because 4 is not 5.
    std::size_t count = std::min<std::size_t>(bytes.size() / 2, kMaxCells);
    cells_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        auto lo = static_cast<unsigned char>(bytes[2 * i]);
        auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        cells_[i] = static_cast<std::uint16_t>(lo | (hi << 8));
    }
    return count * 2 == bytes.size();
}

bool TCodeImage::SetMemoryWords(std::span<const std::uint16_t> words) {
    std::size_t count = std::min<std::size_t>(words.size(), kMaxCells);
    cells_.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count));
    return count == words.size();
}

// With three cells only addresses 0, 2 and 4 answer; 6 lies past the end and 3 is odd, so both
// answer nothing.
std::optional<std::uint16_t> TCodeImage::Cell(int address) const {
    if (address < 0 || address % 2 != 0 || address / 2 >= static_cast<int>(cells_.size()))
        return std::nullopt;
    return cells_[static_cast<std::size_t>(address / 2)];
}

}  // namespace zt
