// The first break after a compile: the stacks and the whole 12 KB code image read over a
// modelled serial line, against the time the image's bytes alone need on the line. The
// counters are in the line's (virtual) time; the benchmark's own time is the host's work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/debugger/fake_target.h"
#include "debugger/run_control.h"
#include "no_run_view.h"
#include "util/files.h"

namespace zt {
namespace {

constexpr int kImageBytes = 12288;
constexpr std::uint16_t kCodeBase = 0x0400;

// A map of one colon word MAIN whose body of DUPs fills the image, one source line per cell.
std::string WriteMap() {
    std::string dir = (std::filesystem::temp_directory_path() / "zenthra_bench_debug").string();
    std::filesystem::create_directories(dir);
    const std::string bar = "\xA6";
    std::vector<std::string> lines = {"2" + bar + "-1" + bar + "Main.zt4",
                                      "2" + bar + "1" + bar + "DUP" + bar + "0",
                                      "4" + bar + "2" + bar + "MAIN" + bar + "1"};
    for (int a = 6; a < kImageBytes; a += 2)
        lines.push_back(std::to_string(a) + bar + "0" + bar + std::to_string(a / 2));
    lines.push_back(std::to_string(kImageBytes) + bar + "-1" + bar);
    WriteTextLines(dir + "/first.map", lines);
    return dir + "/first.spin";
}

void FirstBreakOfA12KImage(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    TLibraryFolders folders;
    TCompileFiles files{"", WriteMap()};
    double breakMs = 0;
    for (auto _ : state) {
        test::TRecordingTerminal terminal;
        TDebugLink link(terminal);
        test::TFakeTarget target(link);
        target.BaudRate = baud;
        target.LatencyMs = 0;
        target.ReplyChunk = 32;  // a serial port hands over what has come in, a little at a time
        for (int a = 2; a < kImageBytes; a += 2)
            target.SetHubWord(kCodeBase + a, a == 2 ? 0x100 : 2);
        target.Stacks = {kCodeBase, 0x7000, 0x7100, 0x7200, {1, 2}, {kCodeBase + 8}, {}};
        TForthDisassembly disassembly(folders, files);
        bench::TNoRunView view;
        TRunControl run(link, disassembly, view);
        link.Connect(target);
        target.Break();
        breakMs = static_cast<double>(target.NowUs()) / 1000.0;
        if (disassembly.Rows().empty()) {
            state.SkipWithError("the disassembly was not built");
            break;
        }
    }
    double lineMs = kImageBytes * 10.0 * 1000.0 / baud;
    state.counters["break_ms"] = breakMs;
    state.counters["image_line_ms"] = lineMs;
    state.counters["ratio"] = breakMs / lineMs;
}
BENCHMARK(FirstBreakOfA12KImage)->Arg(115200)->Arg(9600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
