// The first break after a compile over a real line: zenthrasim runs a compiled program with a
// code image of about 12 KB behind its pseudo-terminal at 115200 baud; the debugger's break
// entry (stacks and the whole image) is timed from the completed signature to its end, against
// the line time of the bytes that crossed the line meanwhile in the shipped serial driver's
// framing (the host's bytes with one stop bit, the target's with two).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "../tests/debugger/fake_target.h"
#include "../tests/support/posix_serial_port.h"
#include "debugger/run_control.h"
#include "no_run_view.h"
#include "pty_simulator.h"
#include "sim/mailbox.h"

namespace zt {
namespace {

using bench::TClock;
constexpr int kBaud = 115200;

struct TBreakFigures {
    double EntryMs = 0;
    std::uint64_t BytesSent = 0, BytesReceived = 0;
    int ImageBytes = 0;
    bool Built = false;
};

// Connects to the simulator, waits for the break and times its entry.
TBreakFigures FirstBreak(const std::string& spin) {
    bench::TSimulator sim(spin, {"--pty"});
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
        std::uint64_t sent = port.BytesSent, received = port.BytesReceived;
        auto start = TClock::now();
        run.EnterBreak();
        figures.EntryMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        figures.BytesSent = port.BytesSent - sent;
        figures.BytesReceived = port.BytesReceived - received;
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
        spin = bench::CompileProgram(bench::fs::temp_directory_path() /
                                     "zenthra_bench_first_break_pty");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    TBreakFigures total;
    double load = 0;
    for (auto _ : state) {
        TBreakFigures figures;
        try {
            figures = FirstBreak(spin);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        if (!figures.Built) {
            state.SkipWithError("the break was not entered or the disassembly not built");
            return;
        }
        state.SetIterationTime(figures.EntryMs / 1000.0);
        load += bench::LoadAverage();
        total.EntryMs += figures.EntryMs;
        total.BytesSent += figures.BytesSent;
        total.BytesReceived += figures.BytesReceived;
        total.ImageBytes = figures.ImageBytes;
    }
    double n = static_cast<double>(state.iterations());
    double lineMs = (static_cast<double>(total.BytesSent) * kDriverReceiveBits +
                     static_cast<double>(total.BytesReceived) * kDriverSendBits) /
                    n * 1000.0 / kBaud;
    state.counters["break_ms"] = total.EntryMs / n;
    state.counters["line_ms"] = lineMs;
    state.counters["ratio"] = total.EntryMs / n / lineMs;
    state.counters["bytes"] = static_cast<double>(total.BytesSent + total.BytesReceived) / n;
    state.counters["image_bytes"] = total.ImageBytes;
    state.counters["load_1min"] = load / n;
    state.SetLabel(bench::LoadLabel());
}
BENCHMARK(FirstBreakOverAPseudoTerminal)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
