// Time to assemble a full-size kernel (about 490 longs of typical code): both passes, and
// the listing on its own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pasm/pasm.h"

namespace {

// A kernel-shaped source: an inner interpreter, stack words built from the macros, and data.
std::vector<std::string> KernelSource() {
    // The fixed head has 22 lines: a reset, the NEXT dispatch, a few words using the macros, and a
    // call whose subroutine ends in its _ret label.
    std::vector<std::string> lines = {
        "' Benchmark kernel: the shape of a Forth inner interpreter and its words.",
        "'# RESET",
        "kreset        mov     kpsp, par",
        "              mov     krsp, kpsp",
        "              add     krsp, #256",
        "              mov     kasp, krsp",
        "              add     kasp, #128",
        "knext         rdword  kx, kip",
        "              add     kip, #2",
        "              rdword  ky, kx          ' code field",
        "              jmp     ky",
        "kdrop         pop     ktos",
        "              next",
        "knip          pop     kx",
        "              next",
        "kexit         r-pop   kip",
        "              next",
        "kcall         call    #ksub",
        "              next",
        "ksub          mov     kx, ktos wz",
        "      if_nz   shl     kx, #1 wc",
        "ksub_ret      ret",
    };
    // Nine-line word blocks are added while the source has fewer than 420 lines, so 45 blocks give
    // 22 + 405 = 427 lines. w % 4 picks one of the four masks, so every kmask label is referenced.
    for (int w = 0; lines.size() < 420; ++w) {
        std::string n = std::to_string(w);
        lines.push_back("'= WORD" + n + "  ( a b -- c )");
        lines.push_back("kw" + n + "          pop     kx");
        lines.push_back("              cmp     kx, ktos wz, wc");
        lines.push_back("      if_c    mov     ktos, kx");
        lines.push_back("              and     ktos, kmask" + std::to_string(w % 4));
        lines.push_back("              rdlong  ky, ktos");
        lines.push_back("              add     ky, #" + std::to_string(w % 400) + "   ' offset");
        lines.push_back("              push    ky");
        lines.push_back("              next");
    }
    // The data longs cover the literal forms the assembler parses: hex, binary with underscores, a
    // string, a float, and a list with expressions and a label reference.
    for (const char* data :
         {"kpsp          long    0", "krsp          long    0", "kasp          long    0",
          "kip           long    0", "ktos          long    0", "kx            long    0",
          "ky            long    0", "kmask0        long    $FF", "kmask1        long    $FFFF",
          "kmask2        long    %1111_0000", "kmask3        long    \"ab\"",
          "kfloat        long    1.5", "ktable        long    1, 2, 3, 4, kreset+1, 10-2-3"})
        lines.push_back(data);
    return lines;
}

// The source is built once. The same assembler is reused, with Reset before each run, so both
// passes and the code write are timed on every iteration.
void BM_AssembleKernel(benchmark::State& state) {
    const std::vector<std::string> source = KernelSource();
    zt::TStatus status;
    const zt::TLibraryFolders folders;
    zt::TAssembler pasm(status, folders);
    std::vector<std::uint8_t> code;
    for (auto _ : state) {
        pasm.Reset();
        // On the first failure the assembler's message becomes the benchmark's error and the loop
        // stops.
        if (!pasm.AssembleLines("kernel.pasm", 0, source) || !pasm.WriteCode(code)) {
            state.SkipWithError(pasm.ErrorMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(code.data());
    }
    // The long count is read after the last run.
    state.counters["longs"] = pasm.SlotCount();
}
BENCHMARK(BM_AssembleKernel)->Unit(benchmark::kMicrosecond);

void BM_KernelListing(benchmark::State& state) {
    zt::TStatus status;
    const zt::TLibraryFolders folders;
    zt::TAssembler pasm(status, folders);
    // The kernel is assembled once outside the loop, so only BuildListing is timed, into the same
    // vector each time.
    pasm.Reset();
    if (!pasm.AssembleLines("kernel.pasm", 0, KernelSource())) {
        state.SkipWithError(pasm.ErrorMessage().c_str());
        return;
    }
    std::vector<std::string> listing;
    for (auto _ : state) {
        pasm.BuildListing(listing);
        benchmark::DoNotOptimize(listing.data());
    }
}
BENCHMARK(BM_KernelListing)->Unit(benchmark::kMicrosecond);

}  // namespace
