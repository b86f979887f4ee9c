// The ROM half of hub memory: the log, anti-log and sine tables computed from their definitions,
// and the names of the areas that are not modelled.
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "sim/hub.h"

namespace zt {

namespace {

constexpr std::uint32_t kRomBase = THub::kRamBytes;
constexpr std::uint32_t kLogTable = 0xC000;      // 2,048 words: log2(1 + i/2048), 16-bit fraction
constexpr std::uint32_t kAntiLogTable = 0xD000;  // 2,048 words: 2^(i/2048), its 16 fraction bits
constexpr std::uint32_t kSineTable = 0xE000;     // 2,049 words: sin(i/2048 * 90 degrees) * $FFFF
constexpr int kTableWords = 2048;

using TRomImage = std::array<std::uint8_t, 0x10000 - kRomBase>;

void PutWord(TRomImage& rom, std::uint32_t address, long value) {
    rom[address - kRomBase] = static_cast<std::uint8_t>(value);
    rom[address - kRomBase + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Each entry rounded to the nearest integer; no entry lies within 10^-6 of a half, so the rounding
// does not depend on the last bits of the library's functions.
TRomImage BuildRom() {
    TRomImage rom{};
    for (int i = 0; i < kTableWords; ++i) {
        const double x = i / double{kTableWords};
        PutWord(rom, kLogTable + 2 * i, std::lround(std::log2(1 + x) * 65536));
        PutWord(rom, kAntiLogTable + 2 * i, std::lround(std::exp2(x) * 65536) - 65536);
    }
    for (int i = 0; i <= kTableWords; ++i)
        PutWord(rom, kSineTable + 2 * i,
                std::lround(std::sin(i * std::numbers::pi / 2 / kTableWords) * 65535));
    return rom;
}

// The area of ROM byte `address` that is not modelled, or nullptr.
const char* UnmodelledArea(std::uint32_t address) {
    if (address < kRomBase) return nullptr;
    if (address < kLogTable) return "the character font";
    if (address < kSineTable + 2 * kTableWords + 2) return nullptr;
    if (address < 0xF004) return "after the sine table";
    return "the Spin interpreter and boot loader";
}

}  // namespace

const std::uint8_t* THub::Rom() {
    static const TRomImage rom = BuildRom();
    return rom.data();
}

std::string THub::UnmodelledRead(std::uint32_t address, int bytes) {
    const std::uint32_t first = address & 0xFFFF & ~static_cast<std::uint32_t>(bytes - 1);
    for (std::uint32_t at = first; at < first + static_cast<std::uint32_t>(bytes); ++at) {
        if (const char* area = UnmodelledArea(at)) {
            char text[120];
            std::snprintf(text, sizeof text,
                          "Read of ROM at $%04X (%s), which the simulator does not model",
                          static_cast<unsigned>(at), area);
            return text;
        }
    }
    return {};
}

}  // namespace zt
