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
        Bytes({8, 0}) + std::string(32, '\0') + Bytes({32, 0}) + std::string(32, '\0');
    reply += Bytes({6, 0, 0x2A, 0, 0, 0});  // length 6: one long
    reply += Bytes({0, 0, 0, 0});           // two empty stacks
    target.StacksReplyOverride = reply;
    auto stacks = link.ReadStacks();
    ASSERT_TRUE(stacks);
    EXPECT_EQ(stacks->Param, std::vector<std::int32_t>{42});
    EXPECT_TRUE(stacks->Return.empty());
}

// A link and a target at a break, with known memory and stacks.
struct TFaultSession {
    test::TRecordingTerminal terminal;
    TDebugLink link{terminal};
    test::TFakeTarget target{link};
    std::vector<std::string> status;

    TFaultSession() {
        link.OnStatus = [this](const std::string& text) { status.push_back(text); };
        link.Connect(target);
        for (int i = 0; i < 0x100; ++i) target.Hub[0x200 + i] = static_cast<std::uint8_t>(i * 7);
        for (int i = 0; i < 4; ++i) target.Hub[0x100 + i] = static_cast<std::uint8_t>(i + 1);
        for (int i = 0; i < 8; ++i) target.Cog[i] = 0x11223344u * static_cast<std::uint32_t>(i);
        target.Stacks = {0x0400, 0x7000, 0x7100, 0x7200, {5, -6}, {0x0480}, {7}};
        target.Break();
    }
};

// The probe that checks the monitor is back at its command loop: four codes it only echoes,
// then a read of one hub byte.
const std::string kProbe = std::string(4, '\0') + CommandHeader(1, 0, 1);

TEST_F(DebugLink, StalledStacksReplyIsSentAgain) {
    target.Stacks = {0x0100, 0x7000, 0x7100, 0x7200, {5}, {0x0180}, {7}};
    target.StallStacksAfter = 30;
    auto stacks = link.ReadStacks();
    ASSERT_TRUE(stacks);
    EXPECT_EQ(target.Sent, "\x05" + kProbe + "\x05");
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
    EXPECT_EQ(target.Sent, "\x05" + kProbe + "\x05");
    EXPECT_EQ(stacks->CodeBase, 0x0100);
    EXPECT_EQ(stacks->ParamStackBase, 0x7000);
    EXPECT_EQ(stacks->Param, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(stacks->Return, std::vector<std::int32_t>{0x0180});
    EXPECT_EQ(stacks->Aux, std::vector<std::int32_t>{7});
    EXPECT_TRUE(status.empty());
}

// A reply that keeps stalling, or whose fixed counts are wrong (it is no stacks reply), is
// read again once the link is back in step, and at last given up.
TEST(DebugLinkStacks, StacksReplyThatKeepsStallingIsGivenUp) {
    for (int counts : {8, 1}) {
        SCOPED_TRACE(counts);
        TFaultSession s;
        s.target.Sent.clear();
        s.target.StacksReplyOverride = Bytes({counts, 0, 0});
        EXPECT_FALSE(s.link.ReadStacks());
        EXPECT_EQ(s.target.Sent, "\x05" + kProbe + "\x05" + kProbe + "\x05");
        ASSERT_EQ(s.status.size(), 1u);
        EXPECT_LT(s.target.NowMs(), 1000);
    }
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

        // The target answers again: the next command finds the monitor where the abandoned
        // one left it, and still returns the right bytes.
        target.Silent = target.EchoOnly = false;
        target.Hub[0x20] = 0x55;
        EXPECT_EQ(link.ReadHubBytes(0x20, 1), Bytes({0x55}));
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
    target.Hub[1] = 0x66;
    EXPECT_EQ(link.ReadHubBytes(0, 4), Bytes({0, 0x66, 0, 0}));
}

// A long reply reports how much of it has come, rising to its whole length; short replies
// and echoes report nothing.
TEST_F(DebugLink, ALongReplyReportsItsProgress) {
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    link.OnProgress = [&](std::size_t have, std::size_t total) {
        progress.push_back({have, total});
    };
    EXPECT_TRUE(link.ReadHubBytes(0, 16));
    EXPECT_TRUE(progress.empty());
    target.ReplyChunk = 1000;
    target.BaudRate = 115200;  // the pieces come one after another
    target.Hub[4095] = 0x5A;
    std::optional<std::string> dump = link.ReadHubBytes(0, 4096);
    ASSERT_TRUE(dump);
    EXPECT_EQ(static_cast<std::uint8_t>(dump->back()), 0x5A);
    ASSERT_GE(progress.size(), 2u);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].second, 4096u);
        if (i > 0) {
            EXPECT_GT(progress[i].first, progress[i - 1].first);
        }
    }
    EXPECT_EQ(progress.back().first, 4096u);
}

TEST_F(DebugLink, DisconnectDuringAWaitEndsIt) {
    target.Silent = true;
    target.OnWait = [&] { link.Disconnect(); };
    EXPECT_FALSE(link.WriteHubWord(0, 1));
    EXPECT_FALSE(link.Connected());
    EXPECT_FALSE(link.InBreak());
}

TEST_F(DebugLink, ResumeSendsGAndSkipsTheFirstByteOfTheNextChunk) {
    EXPECT_TRUE(link.Resume());
    EXPECT_EQ(target.Sent, "G");
    EXPECT_FALSE(link.InBreak());
    link.Receive(Bytes({2}) + "Hi");  // whatever the first byte is, it is the echo
    EXPECT_EQ(terminal.shown, "Hi");
    EXPECT_FALSE(link.Resume());  // not at a break: nothing is sent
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

// Out of step (here: a write whose echoes never came while the target stood still), "G"
// would be taken as a parameter: the link gets back in step first, and the target runs on.
TEST_F(DebugLink, ResumeOutOfStepGetsBackInStepBeforeG) {
    target.Arm({test::TLineFault::Stall, 0, 1500});
    EXPECT_FALSE(link.WriteHubWord(0x1234, 0xBEEF));
    EXPECT_TRUE(link.OutOfStep());
    EXPECT_TRUE(link.Resume());
    EXPECT_FALSE(target.InBreak());
    EXPECT_EQ(target.Sent.back(), 'G');
    EXPECT_EQ(target.HubWord(0x1234), 0xBEEF) << "the write the target took late";
}

// "G" that could not go out leaves the link (and the target) at the break.
TEST_F(DebugLink, ResumeThatCannotSendGStaysAtTheBreak) {
    target.RefuseWrites = true;
    EXPECT_FALSE(link.Resume());
    EXPECT_TRUE(link.InBreak());
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NE(status[0].find("stays stopped"), std::string::npos);
    target.RefuseWrites = false;
    EXPECT_TRUE(link.Resume());
    EXPECT_FALSE(target.InBreak());
}

// Disconnecting at any moment of getting back in step (finishing the abandoned command,
// draining, probing) ends it there.
TEST(DebugLinkStep, DisconnectWhileGettingBackInStepEndsIt) {
    for (int disconnectAt = 1; disconnectAt < 60; ++disconnectAt) {
        SCOPED_TRACE(disconnectAt);
        TFaultSession s;
        s.target.Arm({test::TLineFault::Stall, 0, 1500});
        EXPECT_FALSE(s.link.ReadHubBytes(0x100, 4));
        ASSERT_TRUE(s.link.OutOfStep());
        int waits = 0;
        s.target.OnWait = [&] {
            if (++waits == disconnectAt) s.link.Disconnect();
        };
        std::optional<std::string> got = s.link.ReadHubBytes(0x100, 4);
        if (got) {
            EXPECT_EQ(*got, Bytes({1, 2, 3, 4}));
        }
        EXPECT_EQ(s.link.Connected(), waits < disconnectAt);
    }
}

// --- faults at every byte ----------------------------------------------------------------

// One command, what it sends and what the target sends back, and whether what it gave is
// right (a command that failed gave nothing, which is never wrong).
struct TFaultCommand {
    const char* Name;
    int HostBytes;    // the command's bytes
    int TargetBytes;  // its echoes and reply
    std::function<bool(TFaultSession&)> RunRight;
};

std::vector<TFaultCommand> FaultCommands() {
    return {
        {"hub read", 5, 5 + 6,
         [](TFaultSession& s) {
             auto got = s.link.ReadHubBytes(0x210, 6);
             return !got ||
                    *got == std::string(s.target.Hub.begin() + 0x210, s.target.Hub.begin() + 0x216);
         }},
        {"cog read", 5, 5 + 8,
         [](TFaultSession& s) {
             auto got = s.link.ReadCogLongs(2, 2);
             return !got || *got == Bytes({0x88, 0x66, 0x44, 0x22, 0xCC, 0x99, 0x66, 0x33});
         }},
        {"long write", 9, 9,
         [](TFaultSession& s) {
             return !s.link.WriteHubLong(0x180, 0xA1B2C3D4) ||
                    (s.target.HubWord(0x180) == 0xC3D4 && s.target.HubWord(0x182) == 0xA1B2);
         }},
        {"word write", 7, 7,
         [](TFaultSession& s) {
             return !s.link.WriteHubWord(0x190, 0xBEEF) || s.target.HubWord(0x190) == 0xBEEF;
         }},
        {"fix-up", 3, 3,
         [](TFaultSession& s) {
             return !s.link.FixupStep(0x0123) ||
                    s.target.HubWord(s.target.Stacks.Return[0]) == 0x0123;
         }},
        {"stacks", 1, 1 + 2 + 32 + 2 + 32 + 10 + 6 + 6,
         [](TFaultSession& s) {
             auto got = s.link.ReadStacks();
             return !got || (got->CodeBase == 0x0400 && got->AuxStackBase == 0x7200 &&
                             got->Param == std::vector<std::int32_t>{5, -6} &&
                             got->Return == s.target.Stacks.Return &&
                             got->Aux == std::vector<std::int32_t>{7});
         }},
    };
}

struct TFaultCase {
    std::string Name;
    const TFaultCommand* Command;
    test::TFaultPlan Plan;
};

// Every fault at every byte it can hit: a stall or a late rest anywhere in the echoes and the
// reply, a lost byte anywhere in the command, an extra byte before any byte the target sends,
// a wrong echo of any byte.
std::vector<TFaultCase> FaultCases(const std::vector<TFaultCommand>& commands) {
    using test::TLineFault;
    std::vector<TFaultCase> cases;
    for (const TFaultCommand& c : commands) {
        auto add = [&](const char* fault, TLineFault kind, int from, int to, int delayMs) {
            for (int p = from; p < to; ++p)
                cases.push_back(
                    {std::string(c.Name) + ", " + fault + " at byte " + std::to_string(p),
                     &c,
                     {kind, p, delayMs}});
        };
        add("stall", TLineFault::Stall, 0, c.TargetBytes, 1500);
        add("lost byte", TLineFault::LostByte, 0, c.HostBytes, 0);
        add("extra byte", TLineFault::ExtraByte, 0, c.TargetBytes, 0);
        add("wrong echo", TLineFault::WrongEcho, 0, c.HostBytes, 0);
        add("late rest", TLineFault::LateRest, c.HostBytes, c.TargetBytes, 4000);
    }
    return cases;
}

// After any fault the command gives right data or a notice, the read after it gives the
// right bytes or a notice (never the wrong ones), and the link gets back in step by itself.
TEST(DebugLinkFaults, NoCommandEverGivesWrongDataAfterAFaultOnTheLine) {
    const std::vector<TFaultCommand> commands = FaultCommands();
    for (const TFaultCase& c : FaultCases(commands)) {
        SCOPED_TRACE(c.Name);
        TFaultSession s;
        s.target.Arm(c.Plan);
        EXPECT_TRUE(c.Command->RunRight(s)) << "the faulted command gave wrong data";
        EXPECT_TRUE(s.target.FaultFired());
        EXPECT_TRUE(s.link.InBreak());

        std::size_t notices = s.status.size();
        std::optional<std::string> next = s.link.ReadHubBytes(0x100, 4);
        if (next)
            EXPECT_EQ(*next, Bytes({1, 2, 3, 4}));
        else
            EXPECT_GT(s.status.size(), notices) << "a failed read without a notice";

        for (int tries = 0; !next && tries < 3; ++tries) next = s.link.ReadHubBytes(0x100, 4);
        if (!next && c.Plan.Kind == test::TLineFault::LostByte) {
            // A write header short of a byte makes the monitor wait for up to 64 KB of data
            // to store: nothing but a reset gets it back without writing over the hub. The
            // link keeps saying so, and sends no command.
            EXPECT_TRUE(s.link.OutOfStep());
            EXPECT_NE(s.status.back().find("reset the target"), std::string::npos);
            continue;
        }
        EXPECT_EQ(next, Bytes({1, 2, 3, 4})) << "the link did not get back in step";
        EXPECT_FALSE(s.link.OutOfStep());
        if (HasFailure()) return;  // one case's messages are enough
    }
}

}  // namespace
}  // namespace zt
