// The debug monitor of Lib/Debug.zt4 against a host-side script: the test plays the debugger on
// the terminal line, byte for byte: signature, echoes, the reply of every command, the step
// fix-up, and a soft breakpoint planted, hit and continued twice in a loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forth/forth_rig.h"

namespace zt::test {
namespace {

const std::string kSignature = "\x02\x12\x05\x01\x0B";

std::string U16(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string U32(std::uint32_t v) {
    return U16(v) + U16(v >> 16);
}

// Reads the reply little-endian, item by item.
class TReply {
  public:
    explicit TReply(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint32_t Take(int size) {
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= std::uint32_t(std::uint8_t(bytes_.at(pos_ + i))) << (8 * i);
        pos_ += size;
        return v;
    }
    // A stack block: its entries, deepest first.
    std::vector<std::int32_t> Block() {
        std::uint32_t length = Take(2);
        std::vector<std::int32_t> entries;
        for (std::uint32_t i = 0; i < length / 4; ++i) entries.push_back(std::int32_t(Take(4)));
        return entries;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

  private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

struct TStacks {
    std::vector<std::uint32_t> Registers, User;
    std::vector<std::int32_t> Param, Return, Aux;
};

class DebugMonitor : public testing::Test {
  protected:
    void SetUp() override {
        folder_.CopyFixture("forth/DebugTest.zt4", "DebugTest.zt4");
        rig_ = CompileAndLoad(folder_, "DebugTest.zt4");
        rig_->Host.SetClockLimit(rig_->Chip.Clock() + 4 * TChip::kClockHz);
    }
    // Sends `bytes` as the debugger and runs until `count` bytes came back; with `settle`, runs
    // on a while so that any further bytes would show. Returns what came.
    std::string Exchange(const std::string& bytes, std::size_t count, bool settle = true) {
        std::size_t start = rig_->Line.Output.size();
        rig_->Line.Feed(bytes);
        while (rig_->Line.Output.size() < start + count) rig_->Host.Run(2000);
        if (settle) rig_->Host.Run(100000);
        return rig_->Line.Output.substr(start);
    }
    // Sends a command with its parameters, expects each byte echoed, and returns the reply.
    std::string Command(const std::string& bytes, std::size_t replyCount) {
        std::string got = Exchange(bytes, bytes.size() + replyCount);
        EXPECT_EQ(got.substr(0, bytes.size()), bytes) << "echoes";
        EXPECT_EQ(got.size(), bytes.size() + replyCount) << "reply length";
        return got.substr(bytes.size());
    }
    TStacks ReadStacks(std::size_t param, std::size_t ret, std::size_t aux) {
        TReply r(Command("\x05", 2 + 32 + 2 + 32 + 6 + 4 * (param + ret + aux)));
        TStacks s;
        EXPECT_EQ(r.Take(2), 8u);
        for (int i = 0; i < 8; ++i) s.Registers.push_back(r.Take(4));
        EXPECT_EQ(r.Take(2), 32u);
        for (int i = 0; i < 16; ++i) s.User.push_back(r.Take(2));
        s.Param = r.Block();
        s.Return = r.Block();
        s.Aux = r.Block();
        EXPECT_TRUE(r.AtEnd());
        return s;
    }
    void WriteHubWord(std::uint32_t address, std::uint16_t value) {
        Command("\x03" + U16(address) + U16(2) + U16(value), 0);
    }
    std::uint16_t ReadHubWord(std::uint32_t address) {
        TReply r(Command("\x01" + U16(address) + U16(2), 2));
        return std::uint16_t(r.Take(2));
    }
    // "G": its echo, then the program runs on; terminal text is looked at from there.
    void Go() {
        std::size_t start = rig_->Line.Output.size();
        EXPECT_EQ(Exchange("G", 1, false).substr(0, 1), "G");
        mark_ = start + 1;
    }
    // Runs until the break signature has come, returning the terminal text before it.
    std::string AwaitBreak() {
        const std::string& out = rig_->Line.Output;
        while (out.find(kSignature, mark_) == std::string::npos) rig_->Host.Run(2000);
        std::size_t at = out.find(kSignature, mark_);
        rig_->Host.Run(100000);
        EXPECT_EQ(out.size(), at + kSignature.size()) << "bytes after the signature";
        std::string before = out.substr(mark_, at - mark_);
        mark_ = out.size();
        return before;
    }
    std::uint32_t Call(const std::string& word) { return std::uint32_t(*rig_->Host.Call(word)); }

    TForthFolder folder_;
    std::unique_ptr<TTargetRig> rig_;
    std::size_t mark_ = 0;  // where the terminal text since the last "G" begins
};

TEST_F(DebugMonitor, AnswersEveryCommandAndGoesOn) {
    std::uint16_t breakCode = std::uint16_t(Call("BreakCode"));
    rig_->Host.Call("FIXED");
    EXPECT_EQ(AwaitBreak(), "");

    const THub& hub = rig_->Chip.Hub();
    std::uint32_t vars = rig_->Host.AddressOf("FirstWord");
    std::uint32_t kernel = rig_->Host.AddressOf("Kernel");
    TStacks s = ReadStacks(2, 2, 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.Registers[i], hub.ReadLong(kernel + 4 * i)) << i;
    EXPECT_EQ(s.User[1], rig_->Host.AddressOf("Forth")) << "CodeBase";
    for (int i : {0, 1, 3, 4, 7, 12, 14}) EXPECT_EQ(s.User[i], hub.ReadWord(vars + 2 * i)) << i;
    EXPECT_EQ(s.Param, (std::vector<std::int32_t>{11, -2}));
    EXPECT_EQ(s.Aux, (std::vector<std::int32_t>{44}));
    // Entry 0 of the return stack is where the program stopped: right after the BREAK cell.
    ASSERT_EQ(s.Return.size(), 2u);
    std::uint32_t stopped = std::uint32_t(s.Return[1]);
    EXPECT_EQ(ReadHubWord(stopped - 2), breakCode);
    // Each stack entry k of n lives at its base + 4 (n - k): the stack editor's write-back.
    EXPECT_EQ(hub.ReadLong(s.User[2] + 4), 11u);
    EXPECT_EQ(hub.ReadLong(s.User[3] + 8), stopped);
    EXPECT_EQ(hub.ReadLong(s.User[4] + 4), 44u);

    // Cog longs: read the first three; write register 0 (start-up code only) and read it back.
    TReply cog(Command("\x02" + U16(0) + U16(3), 12));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cog.Take(4), hub.ReadLong(kernel + 4 * i));
    Command("\x04" + U16(0) + U16(1) + U32(0x12345678), 0);
    EXPECT_EQ(TReply(Command("\x02" + U16(0) + U16(1), 4)).Take(4), 0x12345678u);
    EXPECT_EQ(Command("\x01" + U16(0) + U16(0), 0), "") << "a read of 0 bytes";

    // The stack editor's write of the deepest entry, then the program prints what it holds.
    Command("\x03" + U16(s.User[2] + 4) + U16(4) + U32(std::uint32_t(-12345)), 0);
    EXPECT_EQ(ReadStacks(2, 2, 1).Param, (std::vector<std::int32_t>{-12345, -2}));
    Go();
    rig_->Host.Call("WaitForIdle");
    rig_->Host.Drain();
    EXPECT_EQ(rig_->Line.Output.substr(mark_), "44 -2 -12345 ");
}

// The debugger may plant soft breakpoints in any library word (stepping into it); the monitor
// itself must not run into them while it serves commands.
TEST_F(DebugMonitor, BreakpointsInLibraryWordsDoNotStopTheMonitor) {
    std::uint32_t codeBase = rig_->Host.AddressOf("Forth");
    std::uint16_t breakCode = std::uint16_t(Call("BreakCode"));
    rig_->Host.Call("LibraryWords");
    std::vector<std::uint32_t> cells;  // the first body cell of each word
    for (int i = 0; i < 8; ++i)
        cells.push_back(codeBase + std::uint32_t(*rig_->Host.Call("Pop")) + 2);
    rig_->Host.Call("FIXED");
    EXPECT_EQ(AwaitBreak(), "");
    std::vector<std::uint16_t> saved;
    for (std::uint32_t cell : cells) {
        saved.push_back(ReadHubWord(cell));
        WriteHubWord(cell, breakCode);
    }
    EXPECT_EQ(ReadStacks(2, 2, 1).Param, (std::vector<std::int32_t>{11, -2}));
    EXPECT_EQ(TReply(Command("\x02" + U16(0) + U16(2), 8)).Take(4),
              rig_->Chip.Hub().ReadLong(rig_->Host.AddressOf("Kernel")));
    Command("\x04" + U16(0) + U16(1) + U32(0), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(ReadHubWord(cells[i]), breakCode);
        WriteHubWord(cells[i], saved[i]);
    }
    Go();
    rig_->Host.Call("WaitForIdle");
    rig_->Host.Drain();
    EXPECT_EQ(rig_->Line.Output.substr(mark_), "44 -2 11 ");
}

// The address of the first cell at or after `from` in the image that holds `code`.
std::uint32_t FindCell(const THub& hub, std::uint32_t from, std::uint16_t code) {
    while (hub.ReadWord(from) != code) from += 2;
    return from;
}

TEST_F(DebugMonitor, SoftBreakpointInALoopIsHitAndContinuedTwice) {
    std::uint32_t codeBase = rig_->Host.AddressOf("Forth");
    std::uint16_t breakCode = std::uint16_t(Call("BreakCode"));
    std::uint16_t tickCode = std::uint16_t(Call("TickCode"));
    std::uint32_t looper = codeBase + Call("LooperAt");
    std::uint32_t tickCell = FindCell(rig_->Chip.Hub(), looper + 2, tickCode);
    std::uint32_t loopCell = tickCell + 2;  // (LOOP), after the call of TICK
    std::uint16_t loopCode = rig_->Chip.Hub().ReadWord(loopCell);

    rig_->Host.Call("LOOPER");
    EXPECT_EQ(AwaitBreak(), "");
    WriteHubWord(tickCell, breakCode);
    Go();
    // Each stop: the top of the return stack is right after the planted cell; the fix-up puts
    // the code back, the next breakpoint is planted, and "G" runs the restored code first.
    struct TStop {
        std::uint32_t Cell;
        std::uint16_t Restore;
        std::uint32_t PlantAt;
        std::uint16_t PlantCode;
        std::int32_t Index;
        std::string TextBefore;
    };
    const TStop stops[] = {{tickCell, tickCode, loopCell, loopCode, 0, ""},
                           {loopCell, loopCode, tickCell, tickCode, 0, "."},
                           {tickCell, tickCode, 0, 0, 1, ""}};
    for (const TStop& stop : stops) {
        EXPECT_EQ(AwaitBreak(), stop.TextBefore);
        TStacks s = ReadStacks(0, 4, 0);
        ASSERT_EQ(s.Return.size(), 4u);
        EXPECT_EQ(std::uint32_t(s.Return[3]), stop.Cell + 2);
        EXPECT_EQ(s.Return[1], 3) << "loop limit";
        EXPECT_EQ(s.Return[2], stop.Index) << "loop index";
        Command("\x06" + U16(stop.Restore), 0);
        EXPECT_EQ(ReadHubWord(stop.Cell), stop.Restore);
        EXPECT_EQ(std::uint32_t(ReadStacks(0, 4, 0).Return[3]), stop.Cell);
        if (stop.PlantAt) WriteHubWord(stop.PlantAt, breakCode);
        Go();
    }
    rig_->Host.Call("WaitForIdle");
    rig_->Host.Drain();
    EXPECT_EQ(rig_->Line.Output.substr(mark_), "..!");
}

}  // namespace
}  // namespace zt::test
