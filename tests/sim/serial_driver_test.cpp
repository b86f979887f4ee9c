// The serial driver of the shipped Spin top object (lib/Spin/ZenthraSerial.spin): its DAT
// section assembles with our assembler and, run in a cog with the UART device on pins 30 and 31
// at 115200 baud, carries bytes both ways between the line and the kernel's two mailboxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chip_test_util.h"
#include "sim/uart_device.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {
namespace {

using sim_test::kCogStartClocks;
using sim_test::TRig;

constexpr std::uint32_t kEmitBox = 0x0200;
constexpr std::uint32_t kKeyBox = 0x0202;
constexpr std::uint64_t kFrame = 10 * 694;  // clocks of one 8N1 frame at 115200 baud

// The assembly lines of the driver: the DAT section after its "org".
std::vector<std::string> DriverLines() {
    auto lines =
        ReadTextLines(std::string(ZENTHRA_FIXTURES) + "/../../lib/Spin/ZenthraSerial.spin");
    EXPECT_TRUE(lines);
    std::vector<std::string> pasm;
    bool inDat = false;
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        if (Trim(line) == "DAT")
            inDat = true;
        else if (inDat && Trim(line).rfind("org", 0) != 0)
            pasm.push_back(line);
    }
    return pasm;
}

// Gives the driver started in `rig` its parameters: pins 31 and 30, 115200 baud, the mailboxes.
void StartDriver(TRig& rig) {
    const std::uint32_t params[] = {1u << 31, 1u << 30, 80000000 / (115200 * 4), kEmitBox, kKeyBox};
    for (int i = 0; i < 5; ++i) rig.Chip.Hub().WriteLong(TRig::kMailbox + 4 * i, params[i]);
    rig.Chip.Run(kCogStartClocks + 2000);
}

class SerialDriver : public testing::Test {
  protected:
    SerialDriver() : rig_(DriverLines()), uart_(115200) {
        rig_.Chip.Attach(uart_);
        StartDriver(rig_);
    }
    // Plays the kernel's KEY: waits for the key mailbox, takes the byte and empties it.
    int Key(std::uint64_t budget) {
        for (std::uint64_t spent = 0; spent < budget; spent += 500) {
            std::uint16_t box = rig_.Chip.Hub().ReadWord(kKeyBox);
            if (box) {
                rig_.Chip.Hub().WriteWord(kKeyBox, 0);
                return box;
            }
            rig_.Chip.Run(500);
        }
        return -1;
    }
    TRig rig_;
    TUartDevice uart_;
};

TEST_F(SerialDriver, SendsWhatTheEmitMailboxHolds) {
    ASSERT_TRUE(rig_.Program.Ok());
    std::string sent;
    for (unsigned char c : std::string("Hi\x00\xFF", 4)) {
        rig_.Chip.Hub().WriteWord(kEmitBox, std::uint16_t(c | 0x100));
        for (int i = 0; i < 40 && rig_.Chip.Hub().ReadWord(kEmitBox); ++i) rig_.Chip.Run(500);
        EXPECT_EQ(rig_.Chip.Hub().ReadWord(kEmitBox), 0) << "taken";
    }
    rig_.Chip.Run(3 * kFrame);
    EXPECT_EQ(uart_.TakeReceived(), std::string("Hi\x00\xFF", 4));
    EXPECT_EQ(uart_.FramingErrors(), 0);
}

TEST_F(SerialDriver, DeliversReceivedBytesToTheKeyMailboxWhileSending) {
    const std::string text("OK\x00\xA5", 4);
    uart_.Send(text);
    // Full duplex: a byte goes out while the bytes come in.
    rig_.Chip.Hub().WriteWord(kEmitBox, '!' | 0x100);
    for (unsigned char c : text) EXPECT_EQ(Key(3 * kFrame), c | 0x100);
    rig_.Chip.Run(2 * kFrame);
    EXPECT_EQ(uart_.TakeReceived(), "!");
    EXPECT_EQ(rig_.Chip.Hub().ReadWord(kKeyBox), 0) << "nothing more";
}

// A byte that comes while the kernel has not yet taken the previous one waits in the driver.
TEST_F(SerialDriver, HoldsOneByteWhileTheKeyMailboxIsFull) {
    uart_.Send("ab");
    rig_.Chip.Run(3 * kFrame);
    EXPECT_EQ(rig_.Chip.Hub().ReadWord(kKeyBox), 'a' | 0x100);
    EXPECT_EQ(Key(kFrame), 'a' | 0x100);
    EXPECT_EQ(Key(kFrame), 'b' | 0x100);
}

// Drives one frame into pin 31 by hand: start bit, `byte` low bit first, the stop bit.
void DriveFrame(TRig& rig, int byte, bool stopHigh) {
    const std::uint32_t rx = 1u << 31;
    for (int bit = 0; bit < 10; ++bit) {
        bool high = bit == 9 ? stopHigh : bit > 0 && (byte >> (bit - 1)) & 1;
        rig.Chip.SetInputs(rx, high ? rx : 0);
        rig.Chip.Run(694);
    }
    rig.Chip.SetInputs(rx, rx);
    rig.Chip.Run(kFrame);
}

// A frame whose stop bit is low, or a line held low, delivers nothing; the next good frame does.
TEST(SerialDriverLine, IgnoresALowStopBitAndALineHeldLow) {
    TRig rig(DriverLines());
    StartDriver(rig);
    // A line held low for three frames' time gives at most one frame, which is dropped.
    rig.Chip.SetInputs(1u << 31, 0);
    rig.Chip.Run(3 * kFrame);
    rig.Chip.SetInputs(1u << 31, 1u << 31);
    rig.Chip.Run(kFrame);
    EXPECT_EQ(rig.Chip.Hub().ReadWord(kKeyBox), 0);
    DriveFrame(rig, 0x55, false);
    EXPECT_EQ(rig.Chip.Hub().ReadWord(kKeyBox), 0);
    DriveFrame(rig, 0x55, true);
    EXPECT_EQ(rig.Chip.Hub().ReadWord(kKeyBox), 0x155);
}

}  // namespace
}  // namespace zt
