// TCodeImage: the code image a map describes, as 16-bit cells at even relative byte
// addresses. Filled from the bytes read out of the target or from the compiler's memory
// words; every read is bounds-checked, so a short or corrupt image never reads past it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zt {

class TCodeImage {
  public:
    // The target's hub holds at most 32768 bytes of image; one more cell carries the
    // memory word the compiler keeps at `Here`, just past the image.
    static constexpr int kMaxCells = 32768 / 2 + 1;

    void Clear() { cells_.clear(); }
    // Bytes in hub order, the low byte of each cell first. Answers false when bytes had
    // to be dropped: an odd last byte, or bytes beyond kMaxCells cells.
    bool SetHubBytes(std::string_view bytes);
    // Memory words from index 0 on. Answers false when words beyond kMaxCells were dropped.
    bool SetMemoryWords(std::span<const std::uint16_t> words);

    int SizeBytes() const { return static_cast<int>(cells_.size()) * 2; }
    // The cell at an even address inside the image; nothing for any other address.
    std::optional<std::uint16_t> Cell(int address) const;
    // The cell at `address`, or 0 where Cell answers nothing.
    std::uint16_t ValueAt(int address) const { return Cell(address).value_or(0); }

  private:
    std::vector<std::uint16_t> cells_;
};

}  // namespace zt
