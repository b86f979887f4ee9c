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

TEST(Mailbox, ClocksPerByteAreTenBitTimesAt80MHz) {
    EXPECT_EQ(ClocksPerByte(115200), 6945u);  // 6944.4 rounded up
    EXPECT_EQ(ClocksPerByte(9600), 83334u);
    EXPECT_EQ(ClocksPerByte(0), ClocksPerByte(kDefaultBaud));
}

TEST(Mailbox, EmitTakesTheLowByteAndEmptiesTheMailboxOncePerByteTime) {
    TMailboxRig r;
    r.Boxes.Service(r.Hub, 0);
    EXPECT_EQ(r.Line.Output, "");  // an empty mailbox sends nothing
    r.Hub.WriteWord(kEmit, 'A' + kMailboxFull);
    r.Boxes.Service(r.Hub, 10);
    EXPECT_EQ(r.Line.Output, "A");
    EXPECT_EQ(r.Hub.ReadWord(kEmit), 0);
    r.Hub.WriteWord(kEmit, 0 + kMailboxFull);  // a NUL character is still a full mailbox
    r.Boxes.Service(r.Hub, 10 + ClocksPerByte(kDefaultBaud) - 1);
    EXPECT_EQ(r.Hub.ReadWord(kEmit), kMailboxFull) << "the line is still busy with 'A'";
    r.Boxes.Service(r.Hub, 10 + ClocksPerByte(kDefaultBaud));
    EXPECT_EQ(r.Line.Output, std::string("A\0", 2));
    EXPECT_FALSE(r.Boxes.EmitPending(r.Hub));
}

TEST(Mailbox, KeyFillsAnEmptyMailboxOnlyAndPacesTheBytes) {
    TMailboxRig r;
    r.Boxes.SetBaud(9600);
    r.Line.Feed(std::string("x\0", 2));
    r.Boxes.Service(r.Hub, 5);
    EXPECT_EQ(r.Hub.ReadWord(kKey), 'x' + kMailboxFull);
    r.Boxes.Service(r.Hub, 5 + ClocksPerByte(9600));
    EXPECT_EQ(r.Hub.ReadWord(kKey), 'x' + kMailboxFull) << "a full mailbox is never overwritten";
    r.Hub.WriteWord(kKey, 0);  // the kernel took the byte
    r.Boxes.Service(r.Hub, 5 + ClocksPerByte(9600) - 1);
    EXPECT_EQ(r.Hub.ReadWord(kKey), 0) << "the next byte has not arrived yet";
    r.Boxes.Service(r.Hub, 5 + ClocksPerByte(9600));
    EXPECT_EQ(r.Hub.ReadWord(kKey), kMailboxFull);  // the NUL byte
    EXPECT_TRUE(r.Line.Input.empty());
}

TEST(Mailbox, WithoutALineBytesWaitInTheMailbox) {
    THub hub;
    TMailboxes boxes(kEmit, kKey);
    hub.WriteWord(kEmit, 'A' + kMailboxFull);
    boxes.Service(hub, 0);
    EXPECT_TRUE(boxes.EmitPending(hub));
}

}  // namespace zt
