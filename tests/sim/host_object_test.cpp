// The object host on the compiled fixture project: the hub layout the kernel relies on, and
// the Spin side played against the tiny test kernel (Start, Push/Pop, exported words, the
// emit and key mailboxes, waits that run out of time).
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "sim/object_host.h"

namespace zt {

namespace {

const test::THostFixture& Fixture() {
    static const test::THostFixture fixture;
    return fixture;
}

constexpr std::uint64_t kTimeLimit = TChip::kClockHz / 100;  // 10 ms of chip time

// A chip with the fixture object (or `spin`) loaded and its mailboxes on byte queues.
struct THostRig {
    TSpinObject Object;
    TChip Chip;
    TObjectHost Host{Chip, Object};
    TQueueLine Line;
    explicit THostRig(const std::string& spin = Fixture().Spin)
        : Object(ParseSpinObject(spin, "Host.spin")) {
        Host.Mailboxes().Connect(&Line);
        Host.SetClockLimit(kTimeLimit);
    }
    std::uint32_t Var(const char* name) const { return Host.Layout().VarAddress.at(name); }
};

}  // namespace

TEST(ObjectHostLayout, KeepsTheKernelsViewOfTheVariables) {
    THostRig r;
    const THubLayout& layout = r.Host.Layout();
    // Longs first (both VAR blocks), then words in declaration order.
    EXPECT_EQ(r.Var("TOS"), layout.Vars + 4) << "after the two mailbox words";
    EXPECT_EQ(r.Var("PARSTACK"), r.Var("TOS") + 4);
    EXPECT_EQ(r.Var("AUXSTACK"), r.Var("PARSTACK") + 64 * 4);
    EXPECT_EQ(r.Var("RETSTACK"), r.Var("AUXSTACK") + 30 * 4);
    EXPECT_EQ(r.Var("TIBSPACE"), r.Var("RETSTACK") + 48 * 4);
    EXPECT_EQ(r.Var("COG"), r.Var("TIBSPACE") + 4 * 4);
    EXPECT_EQ(r.Var("FIRSTWORD"), r.Var("COG") + 4);
    EXPECT_EQ(r.Var("FIRSTWORD") % 4, 0u) << "COGNEW passes PAR as a long address";
    const char* words[] = {"FIRSTWORD", "CODEBASE", "PSP0",    "RSP0",     "ASP0", "HANDLER",
                           "PUTC",      "GETC",     "KEY_VEC", "EMIT_VEC", "TOIN", "NUMIN",
                           "TIB",       "TIBSIZE",  "BASE",    "STATE"};
    for (std::uint32_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(r.Var(words[i]), r.Var("FIRSTWORD") + 2 * i) << words[i];
    EXPECT_GE(layout.Stack, r.Var("STATE") + 2);
    EXPECT_LE(layout.Stack + THubLayout::kMinStackBytes, THub::kRamBytes);
}

TEST(ObjectHostLayout, PutsTheDataLongAlignedWithTheKernelOnALong) {
    THostRig r;
    const THubLayout& layout = r.Host.Layout();
    EXPECT_EQ(layout.Data % 4, 0u);
    EXPECT_EQ(r.Host.AddressOf("Forth"), layout.Data);
    EXPECT_EQ(r.Host.AddressOf("Kernel") % 4, 0u);
    const std::vector<std::uint8_t>& bytes = r.Object.Data.Bytes;
    for (std::uint32_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(r.Chip.Hub().ReadByte(layout.Data + i), bytes[i]) << "at data byte " << i;
    EXPECT_EQ(r.Chip.Hub().ReadWord(8), layout.Vars) << "vbase in the program header";
}

TEST(ObjectHost, StartSetsTheVariablesAsTheGeneratedStartDoes) {
    THostRig r;
    r.Host.Start();
    const THub& hub = r.Chip.Hub();
    EXPECT_EQ(hub.ReadWord(r.Var("CODEBASE")), r.Host.AddressOf("Forth"));
    EXPECT_EQ(hub.ReadWord(r.Var("PSP0")), r.Var("PARSTACK") - 4);  // @ParStack[-1]
    EXPECT_EQ(hub.ReadWord(r.Var("RSP0")), r.Var("RETSTACK"));
    EXPECT_EQ(hub.ReadWord(r.Var("ASP0")), r.Var("AUXSTACK"));
    EXPECT_EQ(hub.ReadWord(r.Var("BASE")), 10);
    EXPECT_EQ(hub.ReadWord(r.Var("PUTC")), r.Host.Layout().EmitMailbox());
    EXPECT_EQ(hub.ReadWord(r.Var("GETC")), r.Host.Layout().KeyMailbox());
    EXPECT_EQ(hub.ReadWord(r.Var("TIB")), r.Var("TIBSPACE"));
    EXPECT_EQ(hub.ReadWord(r.Var("TIBSIZE")), 16);
    EXPECT_EQ(hub.ReadLong(r.Var("COG")), 3u) << "cog 2 + 1";
    EXPECT_TRUE(r.Chip.CogRunning(2));
    r.Host.Call("Stop");
    EXPECT_FALSE(r.Chip.CogRunning(2));
    EXPECT_EQ(hub.ReadLong(r.Var("COG")), 0u);
}

// As on a board with the shipped top object: the Spin side in cog 0, the serial driver in cog 1,
// the kernel in cog 2, and a cog the program starts next in cog 3.
TEST(ObjectHost, CogsAreLaidOutAsTheTopObjectStartsThem) {
    THostRig r;
    EXPECT_TRUE(r.Chip.CogHeld(TObjectHost::kSpinCog));
    EXPECT_TRUE(r.Chip.CogHeld(TObjectHost::kSerialCog));
    r.Host.Start();
    EXPECT_TRUE(r.Chip.CogRunning(2));
    EXPECT_EQ(r.Chip.CogNew(r.Host.AddressOf("Kernel"), 0), 3);
    EXPECT_EQ(r.Chip.InstructionCount(0) + r.Chip.InstructionCount(1), 0u) << "played by the host";
}

// A program that stops the serial driver's cog stops the line; one that stops cog 0 stops the
// Spin side, so no call of it can end.
TEST(ObjectHost, StoppingTheCogsOfTheTopObjectStopsWhatTheyPlay) {
    THostRig r;
    r.Host.Start();
    r.Chip.CogStop(TObjectHost::kSerialCog);
    r.Host.Call("Hello");
    EXPECT_THROW(r.Host.WaitUntilDone(), ESimHalt) << "EMIT waits for ever, as on a board";
    EXPECT_EQ(r.Line.Output, "") << "nothing leaves on a stopped line";
    EXPECT_EQ(r.Chip.Hub().ReadWord(r.Host.Layout().EmitMailbox()), 'H' + kMailboxFull);
    r.Chip.CogStop(TObjectHost::kSpinCog);
    try {
        r.Host.Call("Big");
        ADD_FAILURE() << "a call of a stopped Spin side returned";
    } catch (const ESimHalt& e) {
        EXPECT_EQ(e.Reason, ESimHalt::TReason::SpinStopped);
        EXPECT_STREQ(e.what(), "the program stopped cog 0, where the Spin side runs");
    }
}

TEST(ObjectHost, PushAndPopExchangeValuesWithTheParameterStack) {
    THostRig r;
    r.Host.Start();
    r.Host.Call("Push", {7});
    r.Host.Call("Push", {-1});
    EXPECT_EQ(r.Host.Call("Pop"), -1);
    EXPECT_EQ(r.Host.Call("Pop"), 7);
    EXPECT_EQ(r.Host.Call("WaitForIdle"), std::nullopt);
}

TEST(ObjectHost, AuxiliaryAndReturnStackMethodsMoveTheirOwnPointers) {
    test::THostFixture all({"WaitForIdle", "Push", "Pop", "APush", "APop", "RPush", "RPop"});
    TSpinObject object = ParseSpinObject(all.Spin, "All.spin");
    TChip chip;
    TObjectHost host(chip, object);
    host.SetClockLimit(kTimeLimit);
    host.Start();
    auto pointer = [&](const char* name) {
        return chip.Hub().ReadWord(host.Layout().VarAddress.at(name));
    };
    host.Call("APush", {5});
    host.Call("APush", {6});
    EXPECT_EQ(pointer("ASP0"), host.AddressOf("AuxStack") + 8);
    host.Call("RPush", {7});
    EXPECT_EQ(pointer("RSP0"), host.AddressOf("RetStack") + 4);
    EXPECT_EQ(host.Call("APop"), 6);
    EXPECT_EQ(host.Call("RPop"), 7);
    EXPECT_EQ(host.Call("APop"), 5);
    EXPECT_EQ(pointer("ASP0"), host.AddressOf("AuxStack"));
    EXPECT_EQ(host.Call("Add3", {1, 2, 3}), 6) << "the words still run";
}

TEST(ObjectHost, ExportedWordsRunOnTheKernel) {
    THostRig r;
    r.Host.Start();
    EXPECT_EQ(r.Host.Call("Add3", {1, 20, 300}), 321);
    EXPECT_EQ(r.Host.Call("Big"), 100000);
    EXPECT_EQ(r.Host.Call("ADD3", {-5, 2, 1}), -2) << "Spin names ignore case";
    EXPECT_EQ(r.Chip.Hub().ReadWord(r.Var("PSP0")), r.Var("PARSTACK") - 4) << "stack balanced";
}

// A method without a result returns once the kernel has its word; WaitUntilDone waits for the
// word's end and for its last byte to have left the line.
TEST(ObjectHost, WaitUntilDoneWaitsForTheWordAndItsOutput) {
    THostRig r;
    r.Host.Start();
    r.Host.Call("Hello");
    EXPECT_EQ(r.Line.Output, "") << "posted, not yet run";
    r.Host.WaitUntilDone();
    EXPECT_EQ(r.Line.Output, "Hi\n");
    EXPECT_EQ(r.Chip.Hub().ReadWord(r.Var("FIRSTWORD")), 0);
    EXPECT_GE(r.Chip.Clock(), 3 * ClocksPerByte(kDefaultBaud, kDriverSendBits))
        << "the third byte was sent whole";
    r.Host.Call("Forever");
    EXPECT_THROW(r.Host.WaitUntilDone(), ESimHalt);
}

TEST(ObjectHost, MailboxesCarryEmittedAndReceivedBytes) {
    THostRig r;
    r.Host.Start();
    r.Host.Call("Hello");
    r.Host.Call("WaitForIdle");
    r.Host.Drain();
    EXPECT_EQ(r.Line.Output, "Hi\n");
    r.Line.Feed("k");
    EXPECT_EQ(r.Host.Call("Echo"), 'k');
    r.Host.Drain();
    EXPECT_EQ(r.Line.Output, "Hi\nk");
}

TEST(ObjectHost, EmittedBytesArePacedByTheBaudRate) {
    THostRig r;
    r.Host.Mailboxes().SetBaud(9600);
    r.Host.Start();
    r.Host.Call("Hello");
    r.Host.Call("WaitForIdle");
    // The kernel can only put the third byte in the mailbox once the line took the second, one
    // byte time after the first; the line takes the third a byte time later.
    const std::uint64_t frame = ClocksPerByte(9600, kDriverSendBits);
    EXPECT_GE(r.Chip.Clock(), frame);
    EXPECT_LT(r.Chip.Clock(), 2 * frame);
    r.Host.Drain();
    EXPECT_GE(r.Chip.Clock(), 2 * frame);
    EXPECT_EQ(r.Line.Output, "Hi\n");
}

// Calls `word`, then WaitForIdle, which must end in ESimHalt: its reason and text.
std::pair<ESimHalt::TReason, std::string> HaltAfter(THostRig& r, const char* word) {
    r.Host.Start();
    r.Host.Call(word);
    try {
        r.Host.Call("WaitForIdle");
    } catch (const ESimHalt& e) {
        return {e.Reason, e.what()};
    }
    ADD_FAILURE() << "WaitForIdle returned after " << word;
    return {};
}

TEST(ObjectHost, AWaitThatNeverEndsStopsAtTheClockLimit) {
    THostRig r;
    EXPECT_EQ(HaltAfter(r, "Forever").first, ESimHalt::TReason::TimeLimit);
    EXPECT_EQ(r.Chip.Clock(), kTimeLimit);
}

TEST(ObjectHost, AWaitEndsWhenTheKernelCogStopsOnAnError) {
    THostRig r;
    auto [reason, text] = HaltAfter(r, "Picture");
    EXPECT_EQ(reason, ESimHalt::TReason::CogError);
    EXPECT_EQ(text.rfind("WAITVID is not simulated (cog 2, PC $", 0), 0u) << text;
}

TEST(ObjectHost, ACallWithoutStartWaitsUntilTheLimit) {
    THostRig r;
    r.Host.SetClockLimit(10000);
    EXPECT_THROW(r.Host.Call("Big"), ESimHalt);
}

// The fixture with methods that hand the Spin side's LongMove, @...[] and arithmetic whatever
// numbers they are called with.
std::string WithRawMethods() {
    std::string sum = "  Total := Index";
    for (int i = 0; i < 20000; ++i) sum += " + Index";
    std::string nested = "Deep(Index - 1)";
    for (int i = 0; i < 200; ++i) nested = "1 + (" + nested + ")";
    std::string text = Fixture().Spin;
    return text.insert(text.find("PUB Stop"),
                       "PUB Move(Dst, Src, Longs)\r\n  LongMove(Dst, Src, Longs)\r\n\r\n"
                       "PUB WordAt(Index) : Addr\r\n  Addr := @FirstWord[Index]\r\n\r\n"
                       "PUB Sum(Index) : Total\r\n" +
                           sum +
                           "\r\n\r\n"
                           "PUB Twice(Index) : Total\r\n  Total := Index * 2 * - - 1\r\n\r\n"
                           "PUB Deep(Index) : Total\r\n  if Index\r\n    Total := " +
                           nested + "\r\n\r\n");
}

// LONGMOVE takes chip time, as on the chip, so --max-time bounds it like a wait.
TEST(ObjectHost, LongMoveTakesChipTimeAndStopsAtTheClockLimit) {
    THostRig r(WithRawMethods());
    r.Host.SetClockLimit(TObjectHost::kPollClocks * 1000);
    std::uint32_t from = r.Var("RETSTACK"), to = r.Var("PARSTACK");
    for (std::uint32_t i = 0; i < 8; ++i) r.Chip.Hub().WriteLong(from + 4 * i, 100 + i);
    r.Host.Call("Move", {static_cast<std::int32_t>(to), static_cast<std::int32_t>(from), 8});
    for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(r.Chip.Hub().ReadLong(to + 4 * i), 100 + i);
    EXPECT_EQ(r.Chip.Clock(), 8 * 32u) << "32 clocks a long";
    try {
        r.Host.Call("Move", {0x4000, 0, 0x1000});
        ADD_FAILURE() << "a move of 4096 longs ended within 64,000 clocks";
    } catch (const ESimHalt& e) {
        EXPECT_EQ(e.Reason, ESimHalt::TReason::TimeLimit);
        EXPECT_EQ(r.Chip.Clock(), TObjectHost::kPollClocks * 1000);
    }
}

// Addresses the Spin side computes from a program's numbers stay inside hub memory.
TEST(ObjectHost, RefusesAddressesOutsideHubMemory) {
    THostRig r(WithRawMethods());
    struct TCase {
        const char* Method;
        std::vector<std::int32_t> Args;
        std::string Message;
    };
    const TCase cases[] = {
        {"Move", {0, 0, INT32_MAX}, "LongMove of 2147483647 longs from $0 to $0 runs outside hub"},
        {"Move", {0x100, 0xFFF4, 4}, "LongMove of 4 longs from $FFF4 to $100 runs outside hub"},
        {"Move", {0x100, 0x200, -1}, "LongMove of -1 longs"},
        {"WordAt", {INT32_MAX}, "@FirstWord[2147483647] is $"},
        {"WordAt", {INT32_MIN}, "@FirstWord[-2147483648] is -$"},
    };
    for (const TCase& c : cases) {
        try {
            r.Host.Call(c.Method, c.Args);
            ADD_FAILURE() << c.Message << ": accepted";
        } catch (const ESpinObject& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Host.spin line "), std::string::npos);
        }
    }
    EXPECT_EQ(r.Host.Call("WordAt", {-2}), static_cast<std::int32_t>(r.Var("FIRSTWORD")) - 4);
    EXPECT_EQ(r.Chip.Clock(), 0u) << "nothing was moved";
}

// The Spin side evaluates recursively per level of an expression, over all calls in progress;
// a method that calls itself from deep inside an expression is stopped before the stack is.
TEST(ObjectHost, RefusesEvaluationNestedDeeperThanTheLimit) {
    THostRig r(WithRawMethods());
    EXPECT_EQ(r.Host.Call("Deep", {4}), 800) << "four calls of 200 levels each";
    try {
        r.Host.Call("Deep", {20});
        ADD_FAILURE() << "20 calls of 200 levels each were evaluated";
    } catch (const ESpinObject& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 1024 levels"), std::string::npos)
            << e.what();
    }
}

// The methods' arithmetic wraps around at 32 bits as Spin's does, however long the chain.
TEST(ObjectHost, MethodArithmeticWrapsAround) {
    THostRig r(WithRawMethods());
    EXPECT_EQ(r.Host.Call("Sum", {1}), 20001);
    EXPECT_EQ(r.Host.Call("Sum", {0x40000000}), 0x40000000);  // 20001 * 2^30 mod 2^32
    EXPECT_EQ(r.Host.Call("Twice", {INT32_MIN}), 0);
    EXPECT_EQ(r.Host.Call("Twice", {0x40000000}), INT32_MIN);
}

TEST(ObjectHost, RefusesUnknownAndPrivateMethodsAndWrongArgumentCounts) {
    THostRig r;
    EXPECT_THROW(r.Host.Call("Nothing"), std::invalid_argument);
    EXPECT_THROW(r.Host.Call("PushAll", {1, 2}), std::invalid_argument);
    EXPECT_THROW(r.Host.Call("Add3", {1}), std::invalid_argument);
}

}  // namespace zt
