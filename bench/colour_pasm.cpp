// Colouring speed of the assembly colourer: one whole pass over a 5,000-line kernel source,
// into runs and into RTF.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/pasm_rtf.h"

namespace {

std::string PasmSource(int lines) {
    std::string text = "' Generated kernel for the colouring benchmark\r\n        org 0\r\n";
    int n = 2;
    // `n` counts the lines written so far, and each case adds the number of lines it writes. The
    // loop stops once at least `lines` lines exist, so the result may be one line over.
    for (int i = 0; n < lines; ++i) {
        std::string label = "lbl" + std::to_string(i);
        switch (i % 5) {
            case 0:
                // This case writes a header comment line and then a labelled instruction with an
                // effect flag and a trailing comment.
                text += "'= WORD" + std::to_string(i) + "\r\n" + label +
                        "    mov     x, tos wz          ' fetch\r\n";
                n += 2;
                break;
            case 1:
                text +=
                    "        if_c_and_z add tos, #$1F_FF wc\r\n        jmp     #" + label + "\r\n";
                n += 2;
                break;
            case 2:
                text += "{ a brace comment\r\n  over two lines }  rdlong  x, par\r\n";
                n += 2;
                break;
            case 3:
                // A data line with a range, a binary number, a float and a string holding a
                // doubled quote.
                text += "        long    1..5, %1010_1010, 1.5e3, \"ab\"\"c\"\r\n";
                n += 1;
                break;
            default:
                text += label + "  djnz    count, #" + label + "  ' loop\r\n";
                n += 1;
                break;
        }
    }
    return text;
}

const std::string& Source() {
    // The source is built once, on first use, so generating it stays outside the timed loops.
    static const std::string text = PasmSource(5000);
    return text;
}

void BM_PasmRunsPass(benchmark::State& state) {
    zt::TztPasmRTF c;
    // Throughput is reported in bytes of source per second.
    for (auto _ : state) benchmark::DoNotOptimize(c.Colour(Source()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Source().size()));
}
BENCHMARK(BM_PasmRunsPass)->Unit(benchmark::kMillisecond);

void BM_PasmRTFPass(benchmark::State& state) {
    zt::TztPasmRTF c;
    // The same pass, but producing RTF text instead of runs.
    for (auto _ : state) benchmark::DoNotOptimize(c.GetRTF(Source()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Source().size()));
}
BENCHMARK(BM_PasmRTFPass)->Unit(benchmark::kMillisecond);

}  // namespace
