// The debug link's commands against a scripted target: byte layouts, echo handling, the
// stacks reply, and every wait ending within its bound with the link still usable.
#include "debugger/debug_link.h"

#include <gtest/gtest.h>

#include "fake_target.h"

namespace zt {
namespace {

using test::Bytes;

class DebugLink : public testing::Test {
  protected:
    DebugLink() {
        link.OnStatus = [this](const std::string& text) { status.push_back(text); };
        link.Connect(target);
        target.Break();
        target.Sent.clear();
    }

    test::TRecordingTerminal terminal;
    TDebugLink link{terminal};
    test::TFakeTarget target{link};
    std::vector<std::string> status;
};

TEST_F(DebugLink, WriteHubLongSendsAddressCountAndValueAndDropsNineEchoes) {
    EXPECT_TRUE(link.WriteHubLong(0x1234, 0x12345678));
    EXPECT_EQ(target.Sent, Bytes({3, 0x34, 0x12, 4, 0, 0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(target.Hub[0x1234], 0x78);
    EXPECT_EQ(target.Hub[0x1237], 0x12);
    // No echo is left over to spoil the next reply.
    target.Hub[0x10] = 0xAB;
    EXPECT_EQ(link.ReadHubBytes(0x10, 1), Bytes({0xAB}));
}

TEST_F(DebugLink, CommandsSendTheirBytesLeastSignificantFirst) {
    target.Cog[5] = 0x12345678;
    for (int i = 0; i < 3; ++i) target.Hub[0x0210 + i] = static_cast<std::uint8_t>(7 + i);
    struct TCase {
        std::function<bool()> run;
        std::string sent;
    } cases[] = {
        {[&] { return link.WriteHubWord(0x1234, 0xBEEF); },
         Bytes({3, 0x34, 0x12, 2, 0, 0xEF, 0xBE})},
        {[&] { return link.FixupStep(0x0102); }, Bytes({6, 0x02, 0x01})},
        {[&] {
             return link.ReadHubBytes(0x0210, 3) == Bytes({7, 8, 9});
         },
         Bytes({1, 0x10, 2, 3, 0})},
        {[&] {
             return link.ReadCogLongs(5, 1) == Bytes({0x78, 0x56, 0x34, 0x12});
         },
         Bytes({2, 5, 0, 1, 0})},
        {[&] { return link.ReadHubBytes(0x0210, 0) == std::string(); }, ""},
    };
    target.Stacks.Return = {0x0300};
    for (const auto& c : cases) {
        target.Sent.clear();
        EXPECT_TRUE(c.run());
        EXPECT_EQ(target.Sent, c.sent);
    }
    EXPECT_EQ(target.HubWord(0x1234), 0xBEEF);
    EXPECT_EQ(target.HubWord(0x02FE), 0x0102);  // the fix-up wrote where BREAK sat
    EXPECT_TRUE(status.empty());
}

TEST_F(DebugLink, StacksReplyGivesBasesAndEntriesTopFirst) {
    target.Stacks = {0x0100, 0x7000, 0x7100, 0x7200, {-1, 2, 3}, {0x0180, 0x0150}, {}};
    target.ReplyChunk = 3;  // the reply arrives in small pieces
    auto stacks = link.ReadStacks();
    ASSERT_TRUE(stacks);
    EXPECT_EQ(target.Sent, Bytes({5}));
    EXPECT_EQ(stacks->CodeBase, 0x0100);
    EXPECT_EQ(stacks->ParamStackBase, 0x7000);
    EXPECT_EQ(stacks->ReturnStackBase, 0x7100);
    EXPECT_EQ(stacks->AuxStackBase, 0x7200);
    EXPECT_EQ(stacks->Param, (std::vector<std::int32_t>{-1, 2, 3}));
    EXPECT_EQ(stacks->Return, (std::vector<std::int32_t>{0x0180, 0x0150}));
    EXPECT_TRUE(stacks->Aux.empty());
}

TEST_F(DebugLink, StackBlockLengthIsShiftedToLongs) {
    std::string reply =
        Bytes({0, 0}) + std::string(32, '\0') + Bytes({0, 0}) + std::string(32, '\0');
    reply += Bytes({6, 0, 0x2A, 0, 0, 0});  // length 6: one long
    reply += Bytes({0, 0, 0, 0});           // two empty stacks
    target.StacksReplyOverride = reply;
    auto stacks = link.ReadStacks();
    ASSERT_TRUE(stacks);
    EXPECT_EQ(stacks->Param, std::vector<std::int32_t>{42});
    EXPECT_TRUE(stacks->Return.empty());
}

TEST_F(DebugLink, StalledStacksReplyIsSentAgain) {
    target.Stacks = {0x0100, 0x7000, 0x7100, 0x7200, {5}, {0x0180}, {7}};
    target.StallStacksAfter = 30;
    auto stacks = link.ReadStacks();
    ASSERT_TRUE(stacks);
    EXPECT_EQ(target.Sent, Bytes({5, 5}));
    EXPECT_EQ(stacks->Aux, std::vector<std::int32_t>{7});
    EXPECT_EQ(stacks->CodeBase, 0x0100);
}

// The rest of a stalled reply arrives after the link gave up on it, while the reply to the
// command sent again would be on the line (a slow line makes that take a while): the late
// bytes must not pass for the echo or the reply of the retried command.
TEST_F(DebugLink, LateRestOfAStalledStacksReplyIsDroppedBeforeTheRetry) {
    target.Stacks = {0x0100, 0x7000, 0x7100, 0x7200, {5, 6}, {0x0180}, {7}};
    target.StallStacksAfter = 30;
    target.BaudRate = 9600;
    target.StalledRestLateMs = TLinkTimeouts{}.StackItemMs * 3 / 2;
    auto stacks = link.ReadStacks();
    ASSERT_TRUE(stacks);
    EXPECT_EQ(target.Sent, Bytes({5, 5}));
    EXPECT_EQ(stacks->CodeBase, 0x0100);
    EXPECT_EQ(stacks->ParamStackBase, 0x7000);
    EXPECT_EQ(stacks->Param, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(stacks->Return, std::vector<std::int32_t>{0x0180});
    EXPECT_EQ(stacks->Aux, std::vector<std::int32_t>{7});
    EXPECT_TRUE(status.empty());
}

TEST_F(DebugLink, StacksReplyThatKeepsStallingIsGivenUp) {
    target.StacksReplyOverride = Bytes({1, 0, 0});
    EXPECT_FALSE(link.ReadStacks());
    EXPECT_EQ(target.Sent, Bytes({5, 5, 5}));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_LT(target.NowMs(), 1000);
}

// Each wait that never ends on the line ends within its bound, says why, and the next
// command works once the target answers again.
TEST_F(DebugLink, MissingEchoOrDataAbandonsTheCommandWithinItsBound) {
    struct TCase {
        const char* name;
        bool silent, echoOnly;
        std::function<bool()> run;
    } cases[] = {
        {"read echo", true, false, [&] { return link.ReadHubBytes(0, 4).has_value(); }},
        {"dump data", false, true, [&] { return link.ReadHubBytes(0, 4).has_value(); }},
        {"cog data", false, true, [&] { return link.ReadCogLongs(0, 4).has_value(); }},
        {"write echo", true, false, [&] { return link.WriteHubLong(0, 1); }},
        {"fix-up echo", true, false, [&] { return link.FixupStep(2); }},
        {"stacks echo", true, false, [&] { return link.ReadStacks().has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        status.clear();
        target.Silent = c.silent;
        target.EchoOnly = c.echoOnly;
        std::int64_t start = target.NowMs();
        EXPECT_FALSE(c.run());
        EXPECT_LE(target.NowMs() - start, 1200);
        ASSERT_EQ(status.size(), 1u);
        EXPECT_NE(status[0].find("abandoned"), std::string::npos);
        EXPECT_TRUE(link.InBreak());

        target.Flush();
        target.Silent = target.EchoOnly = false;
        target.Hub[0] = 0x55;
        EXPECT_EQ(link.ReadHubBytes(0, 1), Bytes({0x55}));
    }
}

TEST_F(DebugLink, CancelEndsTheWaitAtOnce) {
    target.Silent = true;
    target.OnWait = [&] { link.Cancel(); };
    EXPECT_FALSE(link.ReadHubBytes(0, 4));
    EXPECT_LT(target.NowMs(), 100);
    EXPECT_EQ(status, std::vector<std::string>{"Debugger command cancelled."});
    target.OnWait = nullptr;
    target.Silent = false;
    target.Flush();
    EXPECT_TRUE(link.ReadHubBytes(0, 4));
}

TEST_F(DebugLink, DisconnectDuringAWaitEndsIt) {
    target.Silent = true;
    target.OnWait = [&] { link.Disconnect(); };
    EXPECT_FALSE(link.WriteHubWord(0, 1));
    EXPECT_FALSE(link.Connected());
    EXPECT_FALSE(link.InBreak());
}

TEST_F(DebugLink, ResumeSendsGAndSkipsTheFirstByteOfTheNextChunk) {
    link.Resume();
    EXPECT_EQ(target.Sent, "G");
    EXPECT_FALSE(link.InBreak());
    link.Receive(Bytes({2}) + "Hi");  // whatever the first byte is, it is the echo
    EXPECT_EQ(terminal.shown, "Hi");
    link.Resume();  // not at a break: nothing is sent
    EXPECT_EQ(target.Sent, "G");
}

TEST_F(DebugLink, CommandsOutsideTheBreakStateSendNothing) {
    link.Resume();
    target.Sent.clear();
    EXPECT_FALSE(link.ReadStacks());
    EXPECT_FALSE(link.WriteHubWord(0, 0));
    EXPECT_EQ(target.Sent, "");
    link.SendText("ab");
    EXPECT_EQ(target.Sent, "ab");
}

}  // namespace
}  // namespace zt
