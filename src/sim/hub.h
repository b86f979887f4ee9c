// The P8X32A's hub memory: 32 KB of RAM at $0000-$7FFF shared by all cogs.
// The ROM half ($8000-$FFFF) is not shipped: reads there give 0 and writes are ignored.
#pragma once

#include <array>
#include <cstdint>

namespace zt {

class THub {
  public:
    static constexpr std::uint32_t kRamBytes = 32768;  // $0000-$7FFF; $8000-$FFFF (ROM) reads as 0

    // Hub addresses are 16 bits; word and long accesses ignore the low address bits.
    std::uint8_t ReadByte(std::uint32_t address) const {
        address &= 0xFFFF;
        return address < kRamBytes ? ram_[address] : 0;
    }
    std::uint16_t ReadWord(std::uint32_t address) const {
        address &= 0xFFFE;
        if (address >= kRamBytes) return 0;
        return static_cast<std::uint16_t>(ram_[address] | (ram_[address + 1] << 8));
    }
    std::uint32_t ReadLong(std::uint32_t address) const {
        address &= 0xFFFC;
        if (address >= kRamBytes) return 0;
        return static_cast<std::uint32_t>(ram_[address]) | (ram_[address + 1] << 8) |
               (ram_[address + 2] << 16) | (static_cast<std::uint32_t>(ram_[address + 3]) << 24);
    }
    void WriteByte(std::uint32_t address, std::uint8_t value) {
        address &= 0xFFFF;
        if (address < kRamBytes) ram_[address] = value;
    }
    void WriteWord(std::uint32_t address, std::uint16_t value) {
        address &= 0xFFFE;
        if (address >= kRamBytes) return;
        ram_[address] = static_cast<std::uint8_t>(value);
        ram_[address + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void WriteLong(std::uint32_t address, std::uint32_t value) {
        address &= 0xFFFC;
        if (address >= kRamBytes) return;
        for (int i = 0; i < 4; ++i) ram_[address + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    std::uint8_t* Ram() { return ram_.data(); }  // the 32 KB of RAM, for loading images
    const std::uint8_t* Ram() const { return ram_.data(); }

  private:
    std::array<std::uint8_t, kRamBytes> ram_{};
};

}  // namespace zt
