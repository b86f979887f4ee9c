// zenthrasim as a program: calls of exported words of the compiled fixture project, the key
// input, --max-time, the reports, unusable input; --pty driven by the picocom terminal and by a
// serial port that opens it late, left unopened, or left behind by its parent; --terminal's
// mode on a real terminal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sim/host_fixture.h"
#include "sim/mailbox.h"
#include "support/posix_serial_port.h"
#include "zenthrasim_run.h"

namespace zt {

namespace {

const test::THostFixture& Fixture() {
    static const test::THostFixture fixture;
    return fixture;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct TSimFolder {
    test::TTempFolder Folder;
    std::string Spin = Folder / "Host.spin";
    TSimFolder() { WriteFileBytes(Spin, Fixture().Spin); }
    test::TSimRun Run(std::vector<std::string> args) const {
        args.push_back(Spin);
        return test::RunZenthrasim(Folder.Path(), args);
    }
};

}  // namespace

TEST(Zenthrasim, CallsExportedWordsAndPrintsResultsAfterTheirOutput) {
    TSimFolder f;
    test::TSimRun run = f.Run(
        {"--call", "Add3:1,2,3", "--call", "Hello", "--call", "big", "--call", "ADD3:$10,-1,0x2"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Add3 = 6\nHi\nBig = 100000\nAdd3 = 17\n");
    EXPECT_EQ(run.Err, "");
}

// A word without results is run to its end, and its output has left the line before the run
// ends: at 300 baud the three bytes of Hello, sent with two stop bits, take 0.11 s of chip time.
TEST(Zenthrasim, ACallRunsItsWordToTheEndOfItsOutput) {
    TSimFolder f;
    test::TSimRun run = f.Run({"--baud", "300", "--call", "Hello", "--stats"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Hi\n");
    std::uint64_t clocks =
        std::strtoull(run.Err.c_str() + run.Err.find("Clocks: ") + 8, nullptr, 10);
    EXPECT_GE(clocks, 3 * ClocksPerByte(300, kDriverSendBits)) << run.Err;
}

TEST(Zenthrasim, InputFileFeedsTheKeyMailbox) {
    TSimFolder f;
    WriteFileBytes(f.Folder / "keys.txt", "z");
    test::TSimRun run = f.Run({"--input", f.Folder / "keys.txt", "--call", "Echo"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "z\nEcho = 122\n") << "the echoed byte, then the result on its own line";
    run = test::RunZenthrasim(f.Folder.Path(), {"--input", "-", "--call", "Echo", f.Spin},
                              f.Folder / "keys.txt");
    EXPECT_EQ(run.Out, "z\nEcho = 122\n") << "--input - reads standard input";
}

TEST(Zenthrasim, ARunWithoutCallsEndsAtMaxTimeAndSaysSo) {
    TSimFolder f;
    test::TSimRun run = f.Run({"--max-time", "0.001"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "zenthrasim: stopped at --max-time (0.001 s of chip time)\n");
}

TEST(Zenthrasim, AnEndlessWordFailsAtMaxTimeAndNamesTheCall) {
    TSimFolder f;
    test::TSimRun run = f.Run({"--max-time", "0.01", "--call", "Forever", "--call", "Big"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "zenthrasim: time ran out at --max-time (0.01 s of chip time) before Forever had "
              "finished\n");
}

// The kernel runs in cog 2, as under the shipped top object on a board.
TEST(Zenthrasim, ACogStoppedOnAnErrorFailsTheRun) {
    const std::pair<const char*, const char*> kStops[] = {
        {"Picture", "zenthrasim: WAITVID is not simulated (cog 2, PC $"},
        {"Font",
         "zenthrasim: Read of ROM at $8000 (the character font), which the simulator does not "
         "model (cog 2, PC $"}};
    TSimFolder f;
    for (const auto& [call, error] : kStops) {
        test::TSimRun run = f.Run({"--call", call});
        EXPECT_EQ(run.ExitCode, 1) << call;
        EXPECT_EQ(run.Err.rfind(error, 0), 0u) << run.Err;
    }
}

TEST(Zenthrasim, ReportsTraceAndStatisticsOnStandardError) {
    TSimFolder f;
    test::TSimRun run = f.Run({"--call", "Big", "--trace", "2", "--stats"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Big = 100000\n");
    EXPECT_TRUE(Contains(run.Err, "Trace of cog 2 (last 2 instructions):\n  cog 2  clock "))
        << run.Err;
    EXPECT_TRUE(Contains(run.Err,
                         "Cog 0: the Spin side, played by the host\n"
                         "Cog 1: the serial driver, played by the host\n"
                         "Cog 2: "))
        << run.Err;
    EXPECT_TRUE(Contains(run.Err, " MHz (")) << run.Err;
}

TEST(Zenthrasim, WritesAVcdFile) {
    TSimFolder f;
    test::TSimRun run = f.Run({"--vcd", f.Folder / "pins.vcd", "--call", "Big"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::string vcd = ReadFileBytes(f.Folder / "pins.vcd").value_or("");
    EXPECT_TRUE(Contains(vcd, "$enddefinitions")) << vcd;
}

struct TUnusable {
    const char* Name;
    std::vector<std::string> Args;  // the fixture's path is appended unless Object is set
    std::string Object;             // text of the object file to use instead
    const char* Message;
};

class ZenthrasimRefuses : public testing::TestWithParam<TUnusable> {};

void PrintTo(const TUnusable& input, std::ostream* out) {
    *out << input.Name;
}

TEST_P(ZenthrasimRefuses, WithExitCode2AndAMessage) {
    TSimFolder f;
    if (!GetParam().Object.empty()) WriteFileBytes(f.Spin, GetParam().Object);
    test::TSimRun run = f.Run(GetParam().Args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(Contains(run.Err, GetParam().Message)) << run.Err;
    EXPECT_EQ(run.Out, "");
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, ZenthrasimRefuses,
    testing::Values(
        TUnusable{"Foreign", {}, "CON\r\n  x = 1\r\n", "not a Spin object written by Zenthra"},
        TUnusable{
            "Truncated", {}, Fixture().Spin.substr(0, Fixture().Spin.size() / 2), "truncated"},
        TUnusable{"NameTheSpinToolRefuses",
                  {},
                  [] {
                      std::string text = Fixture().Spin;
                      return text.insert(text.find("PUB Stop"), "PUB Odd(Cog)\r\n  Stop\r\n\r\n");
                  }(),
                  ":9) : error : Expected a unique parameter name\nLine:\nPUB Odd(Cog)\nOffending "
                  "Item: Cog"},
        TUnusable{"TwoObjects", {"--call", "Big", "other.spin"}, "", "only one object file"},
        TUnusable{"UnknownMethod", {"--call", "Nothing"}, "", "--call Nothing: the object has no"},
        TUnusable{"PrivateMethod", {"--call", "PushAll:1,2"}, "", "has no such method"},
        TUnusable{"ArgumentCount", {"--call", "Add3:1"}, "", "Add3 takes 3 argument(s), not 1"},
        TUnusable{"BadNumber", {"--call", "Add3:1,x,3"}, "", "\"x\" is not a 32-bit number"},
        TUnusable{"BadMaxTime", {"--max-time", "-1"}, "", "--max-time needs a number"},
        TUnusable{"UnknownOption", {"--fast"}, "", "unknown option --fast"},
        TUnusable{"TerminalAndPty", {"--terminal", "--pty"}, "", "exclude each other"},
        TUnusable{"PtyWaitWithoutPty", {"--pty-wait", "5"}, "", "--pty-wait applies only"},
        TUnusable{"BadPtyWait", {"--pty", "--pty-wait", "0"}, "", "--pty-wait needs a number"},
        TUnusable{"MissingInput", {"--input", "none.txt"}, "", "none.txt: cannot read"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Zenthrasim, MissingObjectFileIsUnusableInput) {
    test::TTempFolder folder;
    test::TSimRun run = test::RunZenthrasim(folder.Path(), {"absent.spin"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "zenthrasim: absent.spin: cannot read the file\n");
}

// A plain serial terminal program opens the pseudo-terminal like a serial port, sends a key
// that the Echo word echoes, and receives what Hello prints; when it closes the line, the run
// ends.
TEST(Zenthrasim, PtyWorksWithASerialTerminalProgramUntilItClosesTheLine) {
    ASSERT_EQ(std::system("command -v picocom >/dev/null"), 0)
        << "picocom is missing: run scripts/setup";
    TSimFolder f;
    test::TBackgroundSim sim(f.Folder.Path(), {"--pty", "--max-time", "60", "--call", "Echo",
                                               "--call", "Hello", f.Spin});
    std::string path = sim.FirstLine(10);
    ASSERT_TRUE(path.rfind("/dev/", 0) == 0) << path;
    std::string picocom = "picocom -q -b 115200 --initstring k --exit-after 1000 " +
                          test::ShellQuoted(path) + " </dev/null >" +
                          test::ShellQuoted(f.Folder / "picocom.out") + " 2>&1";
    EXPECT_EQ(std::system(picocom.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(f.Folder / "picocom.out").value_or(""), "kHi\n");
    test::TSimRun run = sim.Wait(20);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, path + "\nEcho = 107\n");
    EXPECT_EQ(run.Err, "zenthrasim: stopped: the terminal closed " + path + "\n");
}

// Without a terminal the wait for one is bounded, and said to have run out.
TEST(Zenthrasim, PtyGivesUpWhenNoTerminalOpensTheLine) {
    TSimFolder f;
    test::TBackgroundSim sim(f.Folder.Path(), {"--pty", "--pty-wait", "0.5", f.Spin});
    std::string path = sim.FirstLine(10);
    test::TSimRun run = sim.Wait(20);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "zenthrasim: no terminal opened " + path + " within --pty-wait (0.5 s)\n");
}

// The program that started the simulator ends without stopping it (a crashed desktop program),
// while a terminal still holds the line open: the simulator ends by itself.
TEST(Zenthrasim, PtyRunEndsWhenTheProcessThatStartedItEnds) {
    TSimFolder f;
    std::string sim = std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim";
    std::string script = test::ShellQuoted(sim) + " --pty --call Hello " +
                         test::ShellQuoted(f.Spin) + " >bg.out 2>bg.err & echo $! >bg.pid; wait";
    test::TChildProcess parent({"/bin/sh", "-c", script}, f.Folder.Path(), f.Folder / "sh.out",
                               f.Folder / "sh.err");
    std::string path = test::FirstLineOf(f.Folder / "bg.out", 10);
    ASSERT_TRUE(path.rfind("/dev/", 0) == 0) << path;
    test::TPosixSerialPort port;
    ASSERT_EQ(port.Open(path, 115200), "");
    parent.Signal(SIGKILL);
    std::string err;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         err.empty() && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(50)))
        err = ReadFileBytes(f.Folder / "bg.err").value_or("");
    EXPECT_EQ(err, "zenthrasim: stopped: the process that started zenthrasim ended\n");
    auto pid = ReadFileBytes(f.Folder / "bg.pid");
    if (err.empty() && pid && std::atoi(pid->c_str()) > 0) kill(std::atoi(pid->c_str()), SIGKILL);
}

// The program starts when a terminal opens the line, as a board's does: a terminal that opens
// it late, and discards stale input on opening as serial terminals do, still receives the
// program's very first bytes; and --max-time counts chip time from that start.
TEST(Zenthrasim, PtyProgramStartsWhenATerminalOpensTheLine) {
    TSimFolder f;
    test::TBackgroundSim sim(f.Folder.Path(),
                             {"--pty", "--max-time", "1", "--call", "Hello", f.Spin});
    std::string path = sim.FirstLine(10);
    ASSERT_TRUE(path.rfind("/dev/", 0) == 0) << path;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // beyond --max-time
    test::TPosixSerialPort port;
    std::string received;
    port.OnData = [&](std::string_view bytes) { received += bytes; };
    ASSERT_EQ(port.Open(path, 115200), "");
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         received.size() < 3 && std::chrono::steady_clock::now() < end;)
        port.Wait(std::chrono::milliseconds(100));
    EXPECT_EQ(received, "Hi\n");
    test::TSimRun run = sim.Wait(20);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "zenthrasim: stopped at --max-time (1 s of chip time)\n");
}

// Shell function for both sides of a terminal test: `waitfor CONDITION` polls a shell condition
// every 50 ms and fails after 30 s.
const char* const kWaitFor =
    "waitfor() { i=0; until eval \"$1\"; do i=$((i+1)); [ $i -gt 600 ] && return 1;"
    " sleep 0.05; done; }; ";

// Shell condition, true once the program on the terminal has left the terminal's first mode.
const char* const kTerminalIsRaw =
    "[ \"$(stty -g -F \"$(cat tty.name)\")\" != \"$(cat tty.mode)\" ]";

// Runs shell `commands` on a real terminal (made by script(1)) that gets the keys the shell
// commands `typing` send; both run in the test's folder and may wait there for each other. The
// commands are followed by a report whether the terminal's mode and its file flags are as they
// were before; the typing side holds the terminal's input open until that report is written.
// Answers what the terminal showed.
std::string OnATerminal(const TSimFolder& f, const std::string& commands,
                        const std::string& typing) {
    std::string script =
        std::string(kWaitFor) +
        "tty >tty.name; stty -g >tty.mode; flags=$(grep flags /proc/self/fdinfo/0); " + commands +
        "; [ \"$(cat tty.mode)\" = \"$(stty -g)\" ] && echo mode=kept;"
        " [ \"$flags\" = \"$(grep flags /proc/self/fdinfo/0)\" ] && echo flags=kept; touch done";
    std::string keys =
        std::string(kWaitFor) + "waitfor '[ -e tty.mode ]'; " + typing + "; waitfor '[ -e done ]'";
    std::string command = "cd " + test::ShellQuoted(f.Folder.Path()) + " && (sh -c " +
                          test::ShellQuoted(keys) + ") | SHELL=/bin/sh timeout 60 script -qf -c " +
                          test::ShellQuoted(script) + " /dev/null >script.out";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFileBytes(f.Folder / "script.out").value_or("");
}

std::string ZenthrasimCommandLine(const std::string& args) {
    return test::ShellQuoted(std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim") +
           " " + args;
}

// --terminal: raw keys reach KEY, Ctrl-] quits, and the terminal is as it was.
TEST(Zenthrasim, TerminalModeTakesRawKeysAndQuitsOnCtrlBracket) {
    TSimFolder f;
    std::string shown = OnATerminal(
        f,
        ZenthrasimCommandLine("--terminal --call Echo --call Hello " + test::ShellQuoted(f.Spin)) +
            "; echo rc=$?",
        "waitfor '" + std::string(kTerminalIsRaw) +
            "'; printf q; waitfor 'grep -q Hi script.out'; printf '\\035'");
    EXPECT_EQ(shown, "q\r\nEcho = 113\r\nHi\r\nrc=0\r\nmode=kept\r\nflags=kept\r\n");
}

// A signal that ends a --terminal run leaves the terminal as it was, and ends the program as
// that signal does.
TEST(Zenthrasim, TerminalModeComesBackWhenASignalEndsTheRun) {
    TSimFolder f;
    std::string shown = OnATerminal(
        f,
        ZenthrasimCommandLine("--terminal --call Forever " + test::ShellQuoted(f.Spin)) +
            " </dev/tty & waitfor '" + kTerminalIsRaw +
            "'; kill $!; { wait $!; } 2>/dev/null; echo rc=$?",
        "true");
    EXPECT_EQ(shown, "rc=143\r\nmode=kept\r\nflags=kept\r\n");
}

}  // namespace zt
