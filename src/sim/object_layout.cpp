// Where each part of a Zenthra object goes in hub memory (the layout is described in
// object_host.h), and writing the program header, method table and data there.
#include "sim/object_host.h"
#include "util/text.h"

namespace zt {

namespace {

std::uint32_t RoundUpToLong(std::uint32_t n) {
    return (n + 3) & ~3u;
}

// The Spin tool's VAR rule: longs, then words, then bytes, each in declaration order. Returns
// their end, counted in 64 bits: a file may declare far more than the 4 GB 32 bits count.
std::uint64_t PlaceVars(const TSpinObject& object, std::uint32_t base, THubLayout& layout) {
    std::uint64_t at = base;
    for (int size : {4, 2, 1})
        for (const TSpinVar& v : object.Vars)
            if (v.Size == size) {
                layout.VarAddress[UpperCase(v.Name)] = static_cast<std::uint32_t>(at);
                at += static_cast<std::uint64_t>(v.Size) * static_cast<std::uint64_t>(v.Count);
            }
    return (at + 3) & ~std::uint64_t{3};
}

std::uint32_t MethodTableBytes(const TSpinObject& object) {
    return 4 + 4 * static_cast<std::uint32_t>(object.Methods.size());
}

}  // namespace

THubLayout LayOut(const TSpinObject& object) {
    THubLayout layout;
    std::uint32_t base = THubLayout::kProgramBase;
    layout.Data = base + MethodTableBytes(object);
    std::uint64_t objectEnd = layout.Data + RoundUpToLong(object.Data.Bytes.size());
    std::uint64_t needed = objectEnd + 4 + THubLayout::kMinStackBytes;
    if (needed <= THub::kRamBytes) {
        layout.Vars = static_cast<std::uint32_t>(objectEnd);
        std::uint64_t stack = PlaceVars(object, layout.Vars + 4, layout);
        layout.Stack = static_cast<std::uint32_t>(stack);
        needed = stack + THubLayout::kMinStackBytes;
    }
    if (needed > THub::kRamBytes)
        throw ESpinObject("the object needs " + std::to_string(needed) +
                          " bytes of hub memory (image, variables and stack); the chip has " +
                          std::to_string(THub::kRamBytes));
    return layout;
}

namespace {

// The boot header the Spin tool writes at $0000: the boot loader reads the clock and the
// addresses of the program, its variables and its stack from here.
void WriteProgramHeader(THub& hub, const THubLayout& layout) {
    constexpr std::uint8_t kClockModeXtal1Pll16 = 0x6F;
    hub.WriteLong(0, TChip::kClockHz);
    hub.WriteByte(4, kClockModeXtal1Pll16);
    hub.WriteWord(6, static_cast<std::uint16_t>(THubLayout::kProgramBase));
    hub.WriteWord(8, static_cast<std::uint16_t>(layout.Vars));
    hub.WriteWord(10, static_cast<std::uint16_t>(layout.FirstFrame()));
    hub.WriteWord(14, static_cast<std::uint16_t>(layout.FirstFrame() + 4));
    // The boot loader's stack marker below dbase: where the top object's Spin code would return.
    constexpr std::uint32_t kStackMarker = 0xFFF9FFFF;
    hub.WriteLong(layout.Stack, kStackMarker);
    hub.WriteLong(layout.Stack + 4, kStackMarker);
}

}  // namespace

// Places the object in hub memory: header, object header and (empty) method table, the data.
void WriteObject(THub& hub, const TSpinObject& object, const THubLayout& layout) {
    WriteProgramHeader(hub, layout);
    std::uint32_t size = layout.Vars - THubLayout::kProgramBase;
    hub.WriteWord(THubLayout::kProgramBase, static_cast<std::uint16_t>(size));
    hub.WriteByte(THubLayout::kProgramBase + 2,
                  static_cast<std::uint8_t>(object.Methods.size() + 1));
    const std::vector<std::uint8_t>& bytes = object.Data.Bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        hub.WriteByte(layout.Data + static_cast<std::uint32_t>(i), bytes[i]);
}

}  // namespace zt
