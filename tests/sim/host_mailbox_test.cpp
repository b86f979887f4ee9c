// The top object's side of the emit and key mailboxes: the protocol of mailbox.h and the pacing
// of the line, on hub memory alone.
#include <gtest/gtest.h>

#include "sim/mailbox.h"

namespace zt {

namespace {

constexpr std::uint32_t kEmit = 0x100, kKey = 0x102;

struct TMailboxRig {
    THub Hub;
    TQueueLine Line;
    TMailboxes Boxes{kEmit, kKey};
    TMailboxRig() { Boxes.Connect(&Line); }
};

}  // namespace

TEST(Mailbox, ClocksPerByteAreTheFramesBitTimesAt80MHz) {
    EXPECT_EQ(ClocksPerByte(115200, 10), 6945u);  // 6944.4 rounded up
    EXPECT_EQ(ClocksPerByte(115200, 11), 7639u);  // 7638.9
    EXPECT_EQ(ClocksPerByte(9600, 10), 83334u);
    EXPECT_EQ(ClocksPerByte(0, 10), ClocksPerByte(kDefaultBaud, 10));
}

// The shipped driver sends two stop bits: an emitted byte holds the line for 11 bit times.
TEST(Mailbox, EmitTakesTheLowByteAndEmptiesTheMailboxOncePerSentFrame) {
    TMailboxRig r;
    r.Boxes.Service(r.Hub, 0);
    EXPECT_EQ(r.Line.Output, "");  // an empty mailbox sends nothing
    r.Hub.WriteWord(kEmit, 'A' + kMailboxFull);
    r.Boxes.Service(r.Hub, 10);
    EXPECT_EQ(r.Line.Output, "A");
    EXPECT_EQ(r.Hub.ReadWord(kEmit), 0);
    r.Hub.WriteWord(kEmit, 0 + kMailboxFull);  // a NUL character is still a full mailbox
    r.Boxes.Service(r.Hub, 10 + ClocksPerByte(kDefaultBaud, kDriverSendBits) - 1);
    EXPECT_EQ(r.Hub.ReadWord(kEmit), kMailboxFull) << "the line is still busy with 'A'";
    r.Boxes.Service(r.Hub, 10 + ClocksPerByte(kDefaultBaud, kDriverSendBits));
    EXPECT_EQ(r.Line.Output, std::string("A\0", 2));
    EXPECT_FALSE(r.Boxes.EmitPending(r.Hub));
}

// Received bytes come at the driver's receiving frame of 10 bit times.
TEST(Mailbox, KeyFillsAnEmptyMailboxOnlyAndPacesTheBytes) {
    TMailboxRig r;
    r.Boxes.SetBaud(9600);
    const std::uint64_t frame = ClocksPerByte(9600, kDriverReceiveBits);
    r.Line.Feed(std::string("x\0", 2));
    r.Boxes.Service(r.Hub, 5);
    EXPECT_EQ(r.Hub.ReadWord(kKey), 'x' + kMailboxFull);
    r.Boxes.Service(r.Hub, 5 + frame);
    EXPECT_EQ(r.Hub.ReadWord(kKey), 'x' + kMailboxFull) << "a full mailbox is never overwritten";
    r.Hub.WriteWord(kKey, 0);  // the kernel took the byte
    r.Boxes.Service(r.Hub, 5 + frame - 1);
    EXPECT_EQ(r.Hub.ReadWord(kKey), 0) << "the next byte has not arrived yet";
    r.Boxes.Service(r.Hub, 5 + frame);
    EXPECT_EQ(r.Hub.ReadWord(kKey), kMailboxFull);  // the NUL byte
    EXPECT_TRUE(r.Line.Input.empty());
}

// A line end that counts how often it is asked for a byte (each ask is a system call on a
// terminal line).
class TCountingLine : public TQueueLine {
  public:
    int Looks = 0;
    bool Receive(std::uint8_t& byte) override {
        ++Looks;
        return TQueueLine::Receive(byte);
    }
};

// Served every few clocks while the kernel waits for a key (as at a break), the line end is
// asked once per received frame's time, not at every service; a byte that arrives between two
// looks still reaches the mailbox within one frame's time.
TEST(Mailbox, AnIdleLineIsAskedOncePerFrameTime) {
    THub hub;
    TCountingLine line;
    TMailboxes boxes(kEmit, kKey);
    boxes.Connect(&line);
    const std::uint64_t frame = ClocksPerByte(kDefaultBaud, kDriverReceiveBits);
    constexpr std::uint64_t kServiceEvery = 64;
    for (std::uint64_t clock = 0; clock < 100 * frame; clock += kServiceEvery)
        boxes.Service(hub, clock);
    EXPECT_GE(line.Looks, 90);
    EXPECT_LE(line.Looks, 101);
    const std::uint64_t arrived = 100 * frame + 1;
    line.Feed("k");
    std::uint64_t clock = arrived;
    for (; hub.ReadWord(kKey) == 0 && clock < arrived + 2 * frame; clock += kServiceEvery)
        boxes.Service(hub, clock);
    EXPECT_EQ(hub.ReadWord(kKey), 'k' + kMailboxFull);
    EXPECT_LE(clock, arrived + frame + kServiceEvery);
}

TEST(Mailbox, WithoutALineBytesWaitInTheMailbox) {
    THub hub;
    TMailboxes boxes(kEmit, kKey);
    hub.WriteWord(kEmit, 'A' + kMailboxFull);
    boxes.Service(hub, 0);
    EXPECT_TRUE(boxes.EmitPending(hub));
}

}  // namespace zt
