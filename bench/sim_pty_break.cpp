// zenthrasim at a break with a terminal on its pseudo-terminal: the program stops at BREAK and
// its one kernel cog waits in the debug monitor for a command while the terminal holds the line
// open at 115200 baud. Figures: chip time per wall second (goal: at least 1, the simulator keeps
// up with the chip it paces to the wall clock) and CPU seconds per chip-second, against the same
// program run without a line (goal: at most 1.5 x), each with the machine's load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

#include "../tests/debugger/fake_target.h"
#include "../tests/support/posix_serial_port.h"
#include "debugger/debug_link.h"
#include "pty_simulator.h"
#include "sim/chip.h"

namespace zt {
namespace {

using bench::TClock;
constexpr int kBaud = 115200;
constexpr const char* kChipSeconds = "2";

struct TRunFigures {
    double ChipSeconds = 0;
    double RealTime = 0;  // chip seconds per wall second, as --stats counts them
    double CpuSeconds = 0;
    double CpuPerChipSecond() const { return CpuSeconds / ChipSeconds; }
};

// The figures --stats printed: "Clocks: N (...)" and "Simulated: F MHz (R x real time) ...".
TRunFigures ReadStats(const std::string& errors) {
    TRunFigures figures;
    std::size_t clocks = errors.find("Clocks: ");
    std::size_t simulated = errors.find("Simulated: ");
    if (clocks == std::string::npos || simulated == std::string::npos)
        throw std::runtime_error("zenthrasim printed no figures:\n" + errors);
    figures.ChipSeconds =
        std::strtod(errors.c_str() + clocks + 8, nullptr) / static_cast<double>(TChip::kClockHz);
    figures.RealTime = std::strtod(errors.c_str() + errors.find('(', simulated) + 1, nullptr);
    return figures;
}

// The run with a terminal: it connects, sees the break's signature and keeps the line open
// until the simulator stops at its chip-time limit.
TRunFigures AtABreakWithATerminal(const std::string& spin) {
    double cpuBefore = bench::ChildrenCpuSeconds();
    bench::TSimulator sim(spin, {"--pty", "--max-time", kChipSeconds, "--stats"});
    test::TRecordingTerminal terminal;
    TDebugLink link(terminal);
    test::TPosixSerialPort port;
    port.OnData = [&link](std::string_view bytes) { link.Receive(bytes); };
    if (std::string error = port.Open(sim.Path, kBaud); !error.empty())
        throw std::runtime_error(error);
    link.Connect(port);
    bool atBreak = false;
    link.OnBreak = [&] { atBreak = true; };
    for (auto end = TClock::now() + std::chrono::seconds(30); !sim.Ended(0) && TClock::now() < end;)
        port.Wait(std::chrono::milliseconds(50));
    if (!atBreak) throw std::runtime_error("the program did not stop at its break");
    if (!sim.Ended(5)) throw std::runtime_error("zenthrasim did not stop at --max-time");
    TRunFigures figures = ReadStats(sim.Errors());
    figures.CpuSeconds = bench::ChildrenCpuSeconds() - cpuBefore;
    return figures;
}

// The same program and chip time with no line: its bytes go to a file, no key ever comes.
TRunFigures AtABreakWithoutALine(const std::string& spin) {
    double cpuBefore = bench::ChildrenCpuSeconds();
    bench::TSimulator sim(spin, {"--max-time", kChipSeconds, "--stats"});
    if (!sim.Ended(60)) throw std::runtime_error("zenthrasim did not stop at --max-time");
    TRunFigures figures = ReadStats(sim.Errors());
    figures.CpuSeconds = bench::ChildrenCpuSeconds() - cpuBefore;
    return figures;
}

void SimulatorAtABreakWithATerminal(benchmark::State& state) {
    std::string spin;
    try {
        spin =
            bench::CompileProgram(bench::fs::temp_directory_path() / "zenthra_bench_sim_pty_break");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    double realTime = 0, cpu = 0, cpuWithoutLine = 0, realTimeWithoutLine = 0, load = 0;
    for (auto _ : state) {
        try {
            TRunFigures withLine = AtABreakWithATerminal(spin);
            load += bench::LoadAverage();
            TRunFigures withoutLine = AtABreakWithoutALine(spin);
            state.SetIterationTime(withLine.ChipSeconds / withLine.RealTime);
            realTime += withLine.RealTime;
            cpu += withLine.CpuPerChipSecond();
            realTimeWithoutLine += withoutLine.RealTime;
            cpuWithoutLine += withoutLine.CpuPerChipSecond();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    double n = static_cast<double>(state.iterations());
    state.counters["real_time_x"] = realTime / n;
    state.counters["cpu_s_per_chip_s"] = cpu / n;
    state.counters["no_line_real_time_x"] = realTimeWithoutLine / n;
    state.counters["no_line_cpu_s_per_chip_s"] = cpuWithoutLine / n;
    state.counters["cpu_ratio"] = cpu / cpuWithoutLine;
    state.counters["load_1min"] = load / n;
    state.SetLabel(bench::LoadLabel());
}
BENCHMARK(SimulatorAtABreakWithATerminal)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
