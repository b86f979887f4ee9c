// Simulator speed: simulated clocks and cog instructions per wall second for one and for eight busy
// cogs, on a plain DJNZ loop and on a token interpreter's inner loop (rdword token, rdword code
// field, jmp). Real time on an 80 MHz chip is 80 million clocks per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "library/library_folders.h"
#include "util/comp_status.h"
#include "pasm/pasm.h"
#include "sim/chip.h"

namespace {

using zt::TChip;

constexpr std::uint32_t kCode = 0x1000;
constexpr std::uint32_t kTokens = 0x4000;  // 63 tokens of the counting word, then the restart word
constexpr std::uint32_t kCodeFields = 0x3000;  // code field words: the primitive's cog address
constexpr std::int64_t kChunk = 1'000'000;     // clocks per benchmark iteration

const std::vector<std::string> kDjnzLoop = {
    "start   mov n, big",     "loop    djnz n, #loop", "        jmp #start",
    "big     long 1_000_000", "n       long 0",
};

const std::vector<std::string> kTokenLoop = {
    "        jmp #restart", "ip      long 0",      "t       long 0",
    "x       long 0",       "acc     long 0",      "tnext   rdword t, ip",
    "        add ip, #2",   "        rdword x, t", "        jmp x",
    "count   add acc, #1",  // primitive: a one-instruction word
    "        jmp #tnext",
    "restart mov ip, par",  // primitive: back to the first token
    "        jmp #tnext",
};

std::vector<std::uint32_t> Assemble(const std::vector<std::string>& lines, std::uint32_t& count,
                                    std::uint32_t& restart) {
    zt::TStatus status;
    zt::TLibraryFolders folders;
    zt::TAssembler pasm(status, folders);
    pasm.Reset();
    std::vector<std::uint8_t> bytes;
    if (!pasm.AssembleLines("bench.pasm", 0, lines) || !pasm.WriteCode(bytes)) return {};
    count = pasm.Labels().Find("count").value_or(0);
    restart = pasm.Labels().Find("restart").value_or(0);
    std::vector<std::uint32_t> longs;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
        longs.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                        static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    return longs;
}

void Load(TChip& chip, const std::vector<std::string>& lines, int cogs) {
    std::uint32_t count = 0, restart = 0;
    std::vector<std::uint32_t> longs = Assemble(lines, count, restart);
    for (std::size_t i = 0; i < longs.size(); ++i)
        chip.Hub().WriteLong(kCode + 4 * static_cast<std::uint32_t>(i), longs[i]);
    chip.Hub().WriteWord(kCodeFields, static_cast<std::uint16_t>(count));
    chip.Hub().WriteWord(kCodeFields + 2, static_cast<std::uint16_t>(restart));
    for (std::uint32_t i = 0; i < 64; ++i)
        chip.Hub().WriteWord(kTokens + 2 * i, i < 63 ? kCodeFields : kCodeFields + 2);
    for (int cog = 0; cog < cogs; ++cog) chip.CogInit(cog, kCode, kTokens);
    chip.Run(20'000);  // past the load time
}

// Arguments: number of busy cogs, clocks per Run call (the host polls in small chunks).
void RunChip(benchmark::State& state, const std::vector<std::string>& lines) {
    const int cogs = static_cast<int>(state.range(0));
    TChip chip;
    Load(chip, lines, cogs);
    std::uint64_t startClock = chip.Clock(), startInstructions = 0;
    for (int cog = 0; cog < cogs; ++cog) startInstructions += chip.InstructionCount(cog);
    for (auto _ : state)
        for (std::int64_t done = 0; done < kChunk; done += state.range(1))
            chip.Run(static_cast<std::uint64_t>(state.range(1)));
    std::uint64_t instructions = 0;
    for (int cog = 0; cog < cogs; ++cog) instructions += chip.InstructionCount(cog);
    const double clocks = static_cast<double>(chip.Clock() - startClock);
    state.counters["sim_clocks"] = benchmark::Counter(clocks, benchmark::Counter::kIsRate);
    state.counters["cog_instructions"] = benchmark::Counter(
        static_cast<double>(instructions - startInstructions), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(clocks / TChip::kClockHz, benchmark::Counter::kIsRate);
    if (!chip.ErrorText().empty()) state.SkipWithError(chip.ErrorText().c_str());
}

void BM_DjnzLoop(benchmark::State& state) {
    RunChip(state, kDjnzLoop);
}
void BM_TokenLoop(benchmark::State& state) {
    RunChip(state, kTokenLoop);
}

}  // namespace

BENCHMARK(BM_DjnzLoop)->Args({1, kChunk})->Args({8, kChunk})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenLoop)
    ->Args({1, kChunk})
    ->Args({8, kChunk})
    ->Args({1, 64})
    ->Args({8, 64})
    ->Unit(benchmark::kMillisecond);
