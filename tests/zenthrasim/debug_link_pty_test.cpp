// The debug link against zenthrasim over its pseudo-terminal, with the simulator stopped (as a
// busy machine or a debugger of its own stops a process) for longer than the link waits: in
// the middle of a hub dump, as a hub read begins, and before a write and "G". The link never
// hands out bytes read out of step, and the program runs on as the debugger left it.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "../debugger/fake_target.h"
#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "debugger/debug_link.h"
#include "support/child_process.h"
#include "support/posix_serial_port.h"
#include "support/temp_folder.h"
#include "util/files.h"
#include "zenthrasim_run.h"

namespace zt {

namespace {

const std::string kLib = std::string(ZENTHRA_FIXTURES) + "/../../lib";

// The walk-through demo compiled as zenthrac compiles it: MAIN prints a line, stops at BREAK
// with 5 and 7 on the parameter stack, then prints their sum.
std::string CompileWalkthrough(const test::TTempFolder& folder) {
    WriteFileBytes(folder / "Walkthrough.zt4",
                   ReadFileBytes(kLib + "/Demos/Walkthrough.zt4").value_or(""));
    std::string messages;
    auto collect = [&](const std::string& t) { messages += t + "\n"; };
    TLibraryFolders folders(folder / "data", kLib, folder.Path());
    TCompileContext context(folders);
    context.Messages.OnFatalError = context.Messages.OnError = collect;
    TZT4Project project(context);
    project.InputPath = folder / "Walkthrough.zt4";
    project.OutputPath = folder / "Walkthrough.spin";
    project.SearchFolders = {kLib + "/Lib", kLib + "/Kernel"};
    project.ParamStackSize = 64;  // zenthrac's defaults
    project.AuxStackSize = 30;
    project.ReturnStackSize = 48;
    project.TibSize = 16;
    project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = true;
    EXPECT_EQ(RunCompile(project, collect), TCompileOutcome::Generated) << messages;
    return project.OutputPath;
}

// The pseudo-terminal as the debugger's port. While a pause is planned, the simulator is
// stopped once `stopAfter` more bytes have come, and continued `pauseMs` later; both happen in
// the link's own waits, as the line's timing would have it.
class TPausingPort : public test::TPosixSerialPort {
  public:
    explicit TPausingPort(test::TChildProcess& sim) : sim_(sim) {}

    void PauseAfter(std::uint64_t bytes, int pauseMs) {
        stopAt_ = BytesReceived + bytes;
        pauseMs_ = pauseMs;
        if (bytes == 0) Stop();
    }
    bool Paused() const { return stoppedAt_.has_value(); }
    void Wait(std::chrono::milliseconds time) override {
        test::TPosixSerialPort::Wait(time);
        if (stopAt_ && BytesReceived >= *stopAt_) Stop();
        if (stoppedAt_ && NowMs() - *stoppedAt_ >= pauseMs_) {
            sim_.Signal(SIGCONT);
            stoppedAt_.reset();
        }
    }

  private:
    void Stop() {
        sim_.Signal(SIGSTOP);
        stoppedAt_ = NowMs();
        stopAt_.reset();
    }

    test::TChildProcess& sim_;
    std::optional<std::uint64_t> stopAt_;
    std::optional<std::int64_t> stoppedAt_;
    int pauseMs_ = 0;
};

class DebugLinkOverPty : public testing::Test {
  protected:
    static constexpr int kPauseMs = 1400;

    void SetUp() override {
        std::string spin = CompileWalkthrough(folder_);
        ASSERT_FALSE(HasFailure());
        sim_.emplace(std::vector<std::string>{std::string(ZENTHRA_BINARY_DIR) +
                                                  "/apps/zenthrasim/zenthrasim",
                                              "--pty", "--call", "MAIN", spin},
                     folder_.Path(), folder_ / "sim.out", folder_ / "sim.err");
        std::string path = test::FirstLineOf(folder_ / "sim.out", 10);
        ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
        port_.emplace(*sim_);
        port_->OnData = [this](std::string_view bytes) { link_.Receive(bytes); };
        link_.OnStatus = [this](const std::string& text) { status_.push_back(text); };
        ASSERT_EQ(port_->Open(path, 115200), "");
        link_.Connect(*port_);
        ASSERT_TRUE(WaitFor([this] { return link_.InBreak(); }, 30)) << terminal_.shown;
        // What the views must see, read while all is well.
        stacks_ = link_.ReadStacks();
        ASSERT_TRUE(stacks_);
        ASSERT_EQ(stacks_->Param, (std::vector<std::int32_t>{7, 5}));
        bytes34_ = link_.ReadHubBytes(0x34, 8);
        ASSERT_TRUE(bytes34_);
        status_.clear();
    }
    void TearDown() override {
        if (sim_) sim_->Signal(SIGCONT);  // a stopped process would not take its SIGTERM
    }

    bool WaitFor(const std::function<bool()>& done, double seconds) {
        for (auto end = test::Later(seconds); !done() && std::chrono::steady_clock::now() < end;)
            port_->Wait(std::chrono::milliseconds(50));
        return done();
    }
    // Reads until the link answers (a few tries), each answer checked: never wrong bytes.
    void ExpectRightBytesAt0x34() {
        std::optional<std::string> got;
        for (int tries = 0; !got && tries < 3; ++tries) {
            std::size_t notices = status_.size();
            got = link_.ReadHubBytes(0x34, 8);
            if (got)
                EXPECT_EQ(*got, *bytes34_);
            else
                EXPECT_GT(status_.size(), notices) << "a failed read without a notice";
        }
        EXPECT_TRUE(got) << "the link did not get back in step";
    }
    void ExpectRightStacks() {
        std::optional<TTargetStacks> got = link_.ReadStacks();
        if (!got) got = link_.ReadStacks();
        ASSERT_TRUE(got) << "the link did not get back in step";
        EXPECT_EQ(got->CodeBase, stacks_->CodeBase);
        EXPECT_EQ(got->Param, stacks_->Param);
        EXPECT_EQ(got->Return, stacks_->Return);
    }
    // "G", and the program prints the sum of what its stack held.
    void ExpectRunOnPrinting(const std::string& text) {
        ASSERT_TRUE(link_.Resume() || link_.Resume()) << testing::PrintToString(status_);
        EXPECT_TRUE(WaitFor([&] { return terminal_.shown.find(text) != std::string::npos; }, 30))
            << terminal_.shown;
        EXPECT_EQ(terminal_.shown.find("[$00]"), std::string::npos) << terminal_.shown;
    }

    test::TTempFolder folder_;
    std::optional<test::TChildProcess> sim_;
    test::TRecordingTerminal terminal_;
    TDebugLink link_{terminal_};
    std::optional<TPausingPort> port_;
    std::vector<std::string> status_;
    std::optional<TTargetStacks> stacks_;  // and the bytes at $34: as read before any pause
    std::optional<std::string> bytes34_;
};

}  // namespace

TEST_F(DebugLinkOverPty, PausedDuringAHubDump) {
    port_->PauseAfter(2000, kPauseMs);
    EXPECT_FALSE(link_.ReadHubBytes(0, 16384)) << "the pause outlasts the link's wait";
    ExpectRightStacks();
    ExpectRightBytesAt0x34();
    ExpectRunOnPrinting("Sum: 12");
}

TEST_F(DebugLinkOverPty, PausedAsAHubReadBegins) {
    port_->PauseAfter(0, kPauseMs);
    EXPECT_FALSE(link_.ReadHubBytes(0x34, 8)) << "the pause outlasts the link's wait";
    ExpectRightBytesAt0x34();
    ExpectRightStacks();
    ExpectRunOnPrinting("Sum: 12");
}

// The write of the top stack item (7 becomes 9) reaches the target late but whole, and "G"
// goes out only once the monitor is back at its command loop.
TEST_F(DebugLinkOverPty, PausedBeforeAWriteAndG) {
    port_->PauseAfter(0, kPauseMs);
    auto top = static_cast<std::uint16_t>(stacks_->ParamStackBase + 4 * stacks_->Param.size());
    EXPECT_FALSE(link_.WriteHubWord(top, 9)) << "the pause outlasts the link's wait";
    ExpectRunOnPrinting("Sum: 14");
}

}  // namespace zt
