// zenthrasim's run: loads the object into a fresh chip, connects the terminal line, plays Start
// and the --call methods, keeps an interactive run going, and turns the end into an exit code.
#include "sim_run.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "fd_line.h"
#include "parent_watch.h"
#include "sim/object_host.h"
#include "sim/vcd_recorder.h"
#include "util/files.h"

namespace zt::sim {

namespace {

using TWallClock = std::chrono::steady_clock;

constexpr std::uint64_t kPaceClocks = TChip::kClockHz / 1000;  // keep in step every 1 ms
constexpr auto kLookAround = std::chrono::milliseconds(50);    // is the other side still there

// Everything one run owns, in the order it is built.
struct TSession {
    explicit TSession(const TOptions& o) : Options(o) {}

    const TOptions& Options;
    TSpinObject Object;
    std::ofstream VcdFile;  // the recorder must outlive the chip it is attached to
    std::unique_ptr<TVcdRecorder> Vcd;
    TChip Chip;
    std::unique_ptr<TObjectHost> Host;
    std::unique_ptr<TPseudoTerminal> Pty;
    std::unique_ptr<TRawTerminal> Raw;
    std::unique_ptr<TFdLine> Line;
    TParentWatch Parent;
    TWallClock::time_point Started = TWallClock::now();
    TWallClock::time_point NextLook = Started;
    bool InCall = false;
    std::string CallName;

    bool Interactive() const { return Options.Terminal || Options.Pty; }
    double MaxTime() const {
        if (Options.MaxTime > 0) return Options.MaxTime;
        return Interactive() ? 0 : kDefaultMaxTime;
    }
    double PtyWait() const { return Options.PtyWait > 0 ? Options.PtyWait : kDefaultPtyWait; }
    double WallSeconds() const {
        return std::chrono::duration<double>(TWallClock::now() - Started).count();
    }
};

// Every --call names a public method and gives it as many arguments as it takes.
std::string CheckCalls(const TOptions& options, const TSpinObject& object) {
    for (const TCallOption& call : options.Calls) {
        const TSpinMethod* m = object.FindMethod(call.Method);
        if (!m || !m->Public) return "--call " + call.Method + ": the object has no such method";
        if (m->Params.size() != call.Args.size())
            return "--call " + call.Method + ": " + m->Name + " takes " +
                   std::to_string(m->Params.size()) + " argument(s), not " +
                   std::to_string(call.Args.size());
    }
    return {};
}

// Standard input to its end, so a run fed from a pipe stays deterministic.
std::optional<std::string> ReadAll(std::istream& in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// Where the mailboxes' bytes go: a pseudo-terminal, this terminal, or standard output with the
// --input file's bytes as keys.
std::string ConnectLine(TSession& s, std::ostream& out) {
    const TOptions& o = s.Options;
    if (o.Pty) {
        s.Pty = std::make_unique<TPseudoTerminal>();
        out << s.Pty->Path() << std::endl;
        s.Line = std::make_unique<TFdLine>(s.Pty->Master(), s.Pty->Master());
    } else if (o.Terminal) {
        s.Raw = std::make_unique<TRawTerminal>(STDIN_FILENO);
        s.Line = std::make_unique<TFdLine>(STDIN_FILENO, STDOUT_FILENO);
        s.Line->QuitOnCtrlBracket();
    } else {
        s.Line = std::make_unique<TFdLine>(-1, STDOUT_FILENO);
        if (!o.InputFile.empty()) {
            auto bytes = o.InputFile == "-" ? ReadAll(std::cin) : ReadFileBytes(o.InputFile);
            if (!bytes) return o.InputFile + ": cannot read the input file";
            s.Line->Feed(*bytes);
        }
    }
    s.Host->Mailboxes().Connect(s.Line.get());
    s.Host->Mailboxes().SetBaud(o.Baud);
    return {};
}

// An interactive run ends when nobody is left to talk to: the process that started it has
// ended, or the terminal that opened the --pty line has closed it again.
void LookAround(const TSession& s) {
    if (s.Parent.ParentGone()) throw TSessionEnd{"the process that started zenthrasim ended"};
    if (s.Pty && s.Pty->ClientClosed()) throw TSessionEnd{"the terminal closed " + s.Pty->Path()};
}

// An interactive run keeps chip time from running ahead of the wall clock, so a terminal sees
// the program at the speed of the real chip (never faster), and looks around now and then.
void PaceToWallClock(TSession& s) {
    std::uint64_t start = s.Chip.Clock();
    s.Host->SetPeriodicHook(kPaceClocks, [&s, start] {
        double chip = static_cast<double>(s.Chip.Clock() - start) / TChip::kClockHz;
        double ahead = chip - s.WallSeconds();
        if (ahead > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        if (TWallClock::now() >= s.NextLook) {
            s.NextLook = TWallClock::now() + kLookAround;
            LookAround(s);
        }
    });
}

// Prints a method's result on a line of its own after the program's output.
void PrintResult(TSession& s, std::int32_t value, std::ostream& out) {
    if (!s.Options.Pty && s.Line->LastSent() >= 0 && s.Line->LastSent() != '\n') s.Line->Send('\n');
    out << s.CallName << " = " << value << std::endl;
}

// Start; each call until its word has finished and its output has left the line; then the rest
// of an interactive run or one without calls.
void Play(TSession& s, std::ostream& out) {
    s.Host->Start();
    for (const TCallOption& call : s.Options.Calls) {
        s.InCall = true;
        s.CallName = s.Host->Object().FindMethod(call.Method)->Name;
        std::optional<std::int32_t> result = s.Host->Call(call.Method, call.Args);
        s.Host->WaitUntilDone();
        s.InCall = false;
        if (result) PrintResult(s, *result, out);
    }
    if (s.Interactive() || s.Options.Calls.empty())
        s.Host->Run(s.Host->ClockLimit() - s.Chip.Clock());
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

std::string AttachRecorder(TSession& s) {
    if (s.Options.VcdFile.empty()) return {};
    s.VcdFile.open(s.Options.VcdFile, std::ios::binary);
    if (!s.VcdFile) return s.Options.VcdFile + ": cannot write the VCD file";
    s.Vcd = std::make_unique<TVcdRecorder>(s.VcdFile);
    s.Chip.Attach(*s.Vcd);
    return {};
}

// The chip starts when a terminal opens the --pty line, as a board's program starts when its
// port is opened; chip time and pacing count from there. False when none came in time.
bool WaitForTerminal(TSession& s, std::ostream& err) {
    if (!s.Pty) return true;
    if (!s.Pty->WaitForClient(s.PtyWait(), [&s] {
            if (s.Parent.ParentGone())
                throw TSessionEnd{"the process that started zenthrasim ended"};
        })) {
        err << "zenthrasim: no terminal opened " << s.Pty->Path() << " within --pty-wait ("
            << SecondsText(s.PtyWait()) << " s)\n";
        return false;
    }
    s.Started = s.NextLook = TWallClock::now();
    return true;
}

// The end of a run that a wait could not finish: the exit code and what to say.
int ReportHalt(const TSession& s, const ESimHalt& e, std::ostream& err) {
    if (e.Reason != ESimHalt::TReason::TimeLimit) {
        err << "zenthrasim: " << e.what() << "\n";
        return kExitFailed;
    }
    std::string limit = "--max-time (" + SecondsText(s.MaxTime()) + " s of chip time)";
    if (s.InCall) {
        err << "zenthrasim: time ran out at " << limit << " before " << s.CallName
            << " had finished\n";
        return kExitFailed;
    }
    err << "zenthrasim: stopped at " << limit << "\n";
    return kExitDone;
}

int RunLoaded(TSession& s, std::ostream& out, std::ostream& err) {
    std::string problem = CheckCalls(s.Options, s.Object);
    if (problem.empty()) problem = AttachRecorder(s);
    if (problem.empty()) problem = ConnectLine(s, out);
    if (!problem.empty()) {
        err << "zenthrasim: " << problem << "\n";
        return kExitUsage;
    }
    try {
        if (!WaitForTerminal(s, err)) return kExitFailed;
        double maxTime = s.MaxTime();
        if (maxTime > 0)
            s.Host->SetClockLimit(static_cast<std::uint64_t>(maxTime * TChip::kClockHz + 0.5));
        if (s.Interactive()) PaceToWallClock(s);
        Play(s, out);
    } catch (const ESimHalt& e) {
        return ReportHalt(s, e, err);
    } catch (const TSessionEnd& end) {
        if (!end.Why.empty()) err << "zenthrasim: stopped: " << end.Why << "\n";
    }
    return kExitDone;
}

}  // namespace

int RunSimulator(const TOptions& options, std::ostream& out, std::ostream& err) {
    TSession s(options);
    int code = kExitDone;
    try {
        s.Object = LoadSpinObject(options.Object);
        s.Chip.SetTraceDepth(options.Trace);
        s.Host = std::make_unique<TObjectHost>(s.Chip, s.Object);
        code = RunLoaded(s, out, err);
    } catch (const ESpinObject& e) {
        err << "zenthrasim: " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::runtime_error& e) {
        err << "zenthrasim: " << e.what() << "\n";
        return kExitUsage;
    }
    s.Raw.reset();
    if (s.Vcd) s.Vcd->Finish(s.Chip.Clock());
    PrintTrace(s.Chip, options.Trace, err);
    if (options.Stats) PrintStats(s.Chip, s.WallSeconds(), err);
    return code;
}

}  // namespace zt::sim
