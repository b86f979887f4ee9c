// The first break after a compile over a real line: zenthrasim runs a compiled program with a
// code image of about 12 KB behind its pseudo-terminal at 115200 baud; the debugger's break
// entry (stacks and the whole image) is timed from the completed signature to its end, against
// the line time of the bytes that crossed the line meanwhile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "../tests/debugger/fake_target.h"
#include "../tests/support/child_process.h"
#include "../tests/support/posix_serial_port.h"
#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "debugger/run_control.h"
#include "no_run_view.h"
#include "util/files.h"

namespace zt {
namespace {

constexpr int kBaud = 115200;
constexpr int kBulkCells = 5734;  // with the library words, a code image of 12 KB

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

// The program: MAIN stops at BREAK before it runs BULK, a word of many cells.
std::string ProgramSource() {
    std::string text = "KERNEL Kernel\r\nNEEDS Core\r\nNEEDS Debug\r\n: BULK\r\n";
    for (int i = 0; i < kBulkCells / 2; ++i) text += "  DUP DROP\r\n";
    return text + ";\r\n: MAIN  1 2 BREAK BULK 2DROP ;\r\n0 0 SPIN\r\n";
}

// Compiles the program into `folder` with the shipped library; answers the .spin path.
std::string CompileProgram(const fs::path& folder) {
    fs::create_directories(folder);
    std::string source = (folder / "First.zt4").string();
    WriteFileBytes(source, ProgramSource());
    std::string messages;
    auto collect = [&](const std::string& t) { messages += t + "\n"; };
    TLibraryFolders folders(folder.string(), std::string(ZENTHRA_FIXTURES) + "/../../lib",
                            folder.string());
    TCompileContext context(folders);
    context.Messages.OnFatalError = context.Messages.OnError = collect;
    TZT4Project project(context);
    project.InputPath = source;
    project.OutputPath = (folder / "First.spin").string();
    project.SearchFolders = {"{Zenthra}\\Lib", "{Zenthra}\\Kernel"};
    project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = true;
    if (RunCompile(project, collect) != TCompileOutcome::Generated)
        throw std::runtime_error("the program does not compile:\n" + messages);
    return project.OutputPath;
}

// zenthrasim --pty --call MAIN on the program, with its pseudo-terminal's path. The process is
// owned like any resource: ended and reaped however the benchmark ends, a failed start included.
class TSimulator {
  public:
    explicit TSimulator(const std::string& spin)
        : folder_(fs::path(spin).parent_path().string()),
          process_({std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrasim/zenthrasim", "--pty",
                    "--call", "MAIN", spin},
                   folder_, folder_ + "/sim.out", folder_ + "/sim.err") {
        for (auto end = TClock::now() + std::chrono::seconds(10);
             Path.empty() && TClock::now() < end && !process_.Wait(0);
             std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            std::string out = ReadFileBytes(folder_ + "/sim.out").value_or("");
            if (out.find('\n') != std::string::npos) Path = out.substr(0, out.find('\n'));
        }
        if (Path.empty()) throw std::runtime_error("zenthrasim did not print its pseudo-terminal");
    }

    std::string Path;

  private:
    std::string folder_;
    test::TChildProcess process_;
};

struct TBreakFigures {
    double EntryMs = 0;
    std::uint64_t BytesCrossed = 0;
    int ImageBytes = 0;
    bool Built = false;
};

// Connects to the simulator, waits for the break and times its entry.
TBreakFigures FirstBreak(const std::string& spin) {
    TSimulator sim(spin);
    TLibraryFolders folders;
    TCompileFiles files{"", spin};
    test::TRecordingTerminal terminal;
    TDebugLink link(terminal);
    TForthDisassembly disassembly(folders, files);
    bench::TNoRunView view;
    TRunControl run(link, disassembly, view);
    test::TPosixSerialPort port;
    port.OnData = [&link](std::string_view bytes) { link.Receive(bytes); };
    if (std::string error = port.Open(sim.Path, kBaud); !error.empty())
        throw std::runtime_error(error);
    link.Connect(port);

    TBreakFigures figures;
    bool entered = false;
    link.OnBreak = [&] {
        std::uint64_t before = port.BytesSent + port.BytesReceived;
        auto start = TClock::now();
        run.EnterBreak();
        figures.EntryMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        figures.BytesCrossed = port.BytesSent + port.BytesReceived - before;
        entered = true;
    };
    for (auto end = TClock::now() + std::chrono::seconds(20); !entered && TClock::now() < end;)
        port.Wait(std::chrono::milliseconds(50));
    figures.Built = entered && !disassembly.Rows().empty() && view.Position.has_value();
    if (disassembly.Map()) figures.ImageBytes = disassembly.Map()->CodeSize;
    return figures;
}

void FirstBreakOverAPseudoTerminal(benchmark::State& state) {
    std::string spin;
    try {
        spin = CompileProgram(fs::temp_directory_path() / "zenthra_bench_first_break_pty");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    TBreakFigures total;
    for (auto _ : state) {
        TBreakFigures figures = FirstBreak(spin);
        if (!figures.Built) {
            state.SkipWithError("the break was not entered or the disassembly not built");
            return;
        }
        state.SetIterationTime(figures.EntryMs / 1000.0);
        total.EntryMs += figures.EntryMs;
        total.BytesCrossed += figures.BytesCrossed;
        total.ImageBytes = figures.ImageBytes;
    }
    double n = static_cast<double>(state.iterations());
    double lineMs = static_cast<double>(total.BytesCrossed) / n * 10.0 * 1000.0 / kBaud;
    state.counters["break_ms"] = total.EntryMs / n;
    state.counters["line_ms"] = lineMs;
    state.counters["ratio"] = total.EntryMs / n / lineMs;
    state.counters["bytes"] = static_cast<double>(total.BytesCrossed) / n;
    state.counters["image_bytes"] = total.ImageBytes;
}
BENCHMARK(FirstBreakOverAPseudoTerminal)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
