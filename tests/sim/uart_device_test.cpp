// The UART device against PASM that bit-bangs the serial line at 115200 baud: a transmitter on
// pin 30 and a receiver on pin 31, both timed with WAITCNT.
#include "sim/uart_device.h"

#include <gtest/gtest.h>

#include "chip_test_util.h"

namespace zt {

namespace {

using sim_test::kCogStartClocks;
using sim_test::TRig;

constexpr std::uint32_t kBaud = 115200;

// Sends the zero-terminated string at PAR, then stops.
const std::vector<std::string> kTransmitter = {
    "        jmp #start",
    "bittime long 694",
    "txmask  long $4000_0000",
    "ch      long 0",
    "bits    long 0",
    "t       long 0",
    "ptr     long 0",
    "start   or outa, txmask",
    "        or dira, txmask",
    "        mov ptr, par",
    "nextch  rdbyte ch, ptr wz",
    "  if_z  jmp #done",
    "        add ptr, #1",
    "        or ch, #$100",
    "        shl ch, #1",
    "        mov bits, #10",
    "        mov t, cnt",
    "        add t, bittime",
    "bit     shr ch, #1 wc",
    "        muxc outa, txmask",
    "        waitcnt t, bittime",
    "        djnz bits, #bit",
    "        jmp #nextch",
    "done    jmp #done",
};

// Stores each byte received on pin 31 at PAR, PAR+1, ...
const std::vector<std::string> kReceiver = {
    "        jmp #start",
    "bittime long 694",
    "first   long 1041",  // 1.5 bits: the middle of data bit 0
    "rxmask  long $8000_0000",
    "zero    long 0",
    "ch      long 0",
    "bits    long 0",
    "t       long 0",
    "ptr     long 0",
    "start   mov ptr, par",
    "idle    waitpeq rxmask, rxmask",
    "        waitpeq zero, rxmask",
    "        mov t, cnt",
    "        add t, first",
    "        mov bits, #8",
    "rbit    waitcnt t, bittime",
    "        test rxmask, ina wc",
    "        rcr ch, #1",
    "        djnz bits, #rbit",
    "        shr ch, #24",
    "        wrbyte ch, ptr",
    "        add ptr, #1",
    "        jmp #idle",
};

}  // namespace

TEST(UartDevice, ReceivesWhatPasmTransmits) {
    TRig rig(kTransmitter);
    rig.Chip.Hub().WriteWord(TRig::kMailbox, 'H' | 'i' << 8);
    TUartDevice uart(kBaud);
    rig.Chip.Attach(uart);
    EXPECT_EQ(uart.ClocksPerBit(), 694u);
    rig.Chip.Run(kCogStartClocks + 2 * 10 * 694 + 2000);  // one call: the device's samples fall inside
    EXPECT_EQ(uart.TakeReceived(), "Hi");
    EXPECT_EQ(uart.FramingErrors(), 0);
    EXPECT_EQ(uart.TakeReceived(), "");
}

TEST(UartDevice, SendsWhatPasmReceivesAtTheLineRate) {
    TRig rig(kReceiver);
    TUartDevice uart(kBaud);
    rig.Chip.Attach(uart);
    rig.Chip.Run(kCogStartClocks + 100);
    const std::string text = "OK\x00\xA5";
    uart.Send(std::string_view(text.data(), 4));
    EXPECT_EQ(uart.PendingToChip(), 4u);
    rig.Chip.Run(3 * 10 * 694 + 500);  // three frames and a bit: the fourth is not done
    EXPECT_EQ(rig.Chip.Hub().ReadByte(TRig::kMailbox + 3), 0);
    rig.Chip.Run(10 * 694);
    EXPECT_EQ(uart.PendingToChip(), 0u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rig.Chip.Hub().ReadByte(TRig::kMailbox + static_cast<std::uint32_t>(i)),
                  static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]))
            << i;
}

}  // namespace zt
