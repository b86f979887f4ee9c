// Hub memory: 16-bit addresses, word and long alignment, little-endian, and the ROM half: its
// tables, the areas not modelled, and writes ignored.
#include <gtest/gtest.h>

#include <utility>

#include "sim/hub.h"

namespace zt {

TEST(ChipHub, AddressesAreMaskedAndAligned) {
    THub hub;
    hub.WriteLong(0x0100, 0x12345678);
    EXPECT_EQ(hub.ReadByte(0x0100), 0x78);
    EXPECT_EQ(hub.ReadByte(0x0103), 0x12);
    EXPECT_EQ(hub.ReadWord(0x0103), 0x1234);        // bit 0 ignored
    EXPECT_EQ(hub.ReadLong(0x0102), 0x12345678u);   // bits 1:0 ignored
    EXPECT_EQ(hub.ReadLong(0x10100), 0x12345678u);  // bits above 15 ignored
    hub.WriteWord(0x10101, 0xABCD);
    EXPECT_EQ(hub.ReadLong(0x0100), 0x1234ABCDu);
    hub.WriteByte(0x0102, 0xEF);
    EXPECT_EQ(hub.ReadLong(0x0100), 0x12EFABCDu);
    EXPECT_EQ(hub.Ram()[0x0101], 0xAB);
}

// The tables at their ends, at the fact checked on the chip ($C800 = $95C0, $F000 = $FFFF) and at
// points computed by hand: log2(1.25) = 0.32193, 2^0.5 - 1 = 0.41421, sin 45 degrees = 0.70711.
TEST(ChipHub, TheRomHalfHoldsTheLogAntiLogAndSineTablesAndIgnoresWrites) {
    THub hub;
    const std::pair<std::uint32_t, std::uint16_t> kWords[] = {
        {0xC000, 0},  {0xC002, 46},    {0xC400, 21098}, {0xC800, 0x95C0}, {0xCFFE, 65513},
        {0xD000, 0},  {0xD002, 22},    {0xD800, 27146}, {0xDFFE, 65492},  {0xE000, 0},
        {0xE002, 50}, {0xE800, 46340}, {0xEFFE, 65535}, {0xF000, 0xFFFF}};
    for (const auto& [address, value] : kWords) {
        EXPECT_EQ(hub.ReadWord(address), value) << std::hex << address;
        EXPECT_EQ(hub.ReadByte(address + 1), value >> 8) << std::hex << address;
    }
    EXPECT_EQ(hub.ReadLong(0xC802), 0x95C0u | hub.ReadWord(0xC802) << 16);
    hub.WriteLong(0xE800, 0xFFFFFFFF);
    hub.WriteByte(0xC800, 1);
    hub.WriteWord(0xF000, 1);
    EXPECT_EQ(hub.ReadWord(0xE800), 46340);
    EXPECT_EQ(hub.ReadWord(0xC800), 0x95C0);
    EXPECT_EQ(hub.ReadWord(0xF000), 0xFFFF);
    hub.WriteLong(0x7FFC, 0x01020304);
    EXPECT_EQ(hub.ReadLong(0x7FFF), 0x01020304u);
    EXPECT_EQ(hub.ReadLong(0xFFFC), 0u) << "not modelled: reads 0 here, and a run stops on it";
}

TEST(ChipHub, AReadOfRomThatIsNotModelledIsNamedByItsFirstSuchByte) {
    const struct {
        std::uint32_t Address;
        int Bytes;
        const char* Named;  // "" when the read is modelled
    } kReads[] = {
        {0x7FFC, 4, ""},
        {0x8000, 1, "$8000 (the character font)"},
        {0x18001, 2, "$8000 (the character font)"},
        {0xBFFF, 4, "$BFFC (the character font)"},
        {0xC000, 4, ""},
        {0xF001, 2, ""},
        {0xF000, 4, "$F002 (after the sine table)"},
        {0xF003, 1, "$F003 (after the sine table)"},
        {0xF004, 4, "$F004 (the Spin interpreter and boot loader)"},
        {0xFFFF, 1, "$FFFF (the Spin interpreter and boot loader)"},
    };
    for (const auto& read : kReads) {
        std::string expected = *read.Named ? std::string("Read of ROM at ") + read.Named +
                                                 ", which the simulator does not model"
                                           : "";
        EXPECT_EQ(THub::UnmodelledRead(read.Address, read.Bytes), expected)
            << std::hex << read.Address << " " << read.Bytes;
    }
}

}  // namespace zt
