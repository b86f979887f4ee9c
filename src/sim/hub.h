// The P8X32A's hub memory: 32 KB of RAM at $0000-$7FFF shared by all cogs, and the ROM half
// ($8000-$FFFF) with the tables a program may read: the log table ($C000-$CFFF), the anti-log
// table ($D000-$DFFF) and the sine table ($E000-$F001), computed from their definitions. The rest
// of the ROM (the character font $8000-$BFFF, $F002-$F003, the Spin interpreter and boot loader
// $F004-$FFFF) is not modelled: it reads as 0 here, and the chip and the Spin side stop a run that
// reads it (UnmodelledRead). Writes to the ROM half are ignored, as on the chip.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class THub {
  public:
    static constexpr std::uint32_t kRamBytes = 32768;  // $0000-$7FFF; the ROM half follows

    // Hub addresses are 16 bits; word and long accesses ignore the low address bits.
    std::uint8_t ReadByte(std::uint32_t address) const { return *At(address & 0xFFFF); }
    std::uint16_t ReadWord(std::uint32_t address) const {
        const std::uint8_t* p = At(address & 0xFFFE);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t ReadLong(std::uint32_t address) const {
        const std::uint8_t* p = At(address & 0xFFFC);
        return static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
               (static_cast<std::uint32_t>(p[3]) << 24);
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

    // Empty when a read of `bytes` (1, 2 or 4) at `address` gives what the chip would give;
    // otherwise why not: "Read of ROM at $8000 (the character font), which the simulator does not
    // model", naming the first byte of the access that is not modelled.
    static std::string UnmodelledRead(std::uint32_t address, int bytes);

    std::uint8_t* Ram() { return ram_.data(); }  // the 32 KB of RAM, for loading images
    const std::uint8_t* Ram() const { return ram_.data(); }

  private:
    // The ROM half's bytes ($8000 at index 0), built at first use; 0 where not modelled.
    static const std::uint8_t* Rom();
    const std::uint8_t* At(std::uint32_t address) const {
        return address < kRamBytes ? &ram_[address] : Rom() + (address - kRamBytes);
    }

    std::array<std::uint8_t, kRamBytes> ram_{};
};

}  // namespace zt
