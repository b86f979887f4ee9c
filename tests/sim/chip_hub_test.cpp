// Hub memory: 16-bit addresses, word and long alignment, little-endian, and the ROM half (not
// shipped) reading as zero and ignoring writes.
#include <gtest/gtest.h>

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

TEST(ChipHub, TheRomHalfReadsZeroAndIgnoresWrites) {
    THub hub;
    hub.WriteLong(0xF000, 0xFFFFFFFF);
    hub.WriteByte(0x8000, 1);
    hub.WriteWord(0xFFFE, 1);
    EXPECT_EQ(hub.ReadLong(0xF000), 0u);
    EXPECT_EQ(hub.ReadByte(0x8000), 0);
    EXPECT_EQ(hub.ReadWord(0xFFFF), 0);
    hub.WriteLong(0x7FFC, 0x01020304);
    EXPECT_EQ(hub.ReadLong(0xFFFC), 0u);
    EXPECT_EQ(hub.ReadLong(0x7FFF), 0x01020304u);
}

}  // namespace zt
