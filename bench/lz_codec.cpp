// Speed of the LZHUF blob codec in memory, in MB/s of uncompressed data, on 1 MB each of
// Forth-like text, of a real program binary (this benchmark's own executable), and of noisy
// binary (mostly random bytes: the worst case for the coder).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "library/lz_comp.h"
#include "util/files.h"

namespace {

// Every input is cut to exactly 1 MB, so the MB/s and ratio figures of the three kinds of data
// compare directly.
constexpr std::size_t kSize = 1 << 20;

// Deterministic text (seed 1): each step appends one of the 20 tokens, and one step in four also
// appends a name from W0 to W4999, so short repeats abound; the last append overshoots, hence the
// resize.
std::string Text() {
    static const char* const words[] = {": ",        "; ",    "DUP ",      "SWAP ",     "OVER ",
                                        "IF ",       "THEN ", "\r\n",      "BEGIN ",    "UNTIL ",
                                        "1+ ",       "CELL ", "\\ note  ", "( n -- ) ", "VARIABLE ",
                                        "CONSTANT ", "LOOP ", "DO ",       "@ ",        "! "};
    std::mt19937 rng(1);
    std::string s;
    while (s.size() < kSize) {
        s += words[rng() % 20];
        if (rng() % 4 == 0) {
            s += 'W';
            s += std::to_string(rng() % 5000);
            s += ' ';
        }
    }
    s.resize(kSize);
    return s;
}

// Mostly random data (seed 2): once past 4096 bytes, a third of the steps copy 3 to 42 bytes from
// at most 4000 back, and the rest append 16 random bytes. A copy may overlap its own output, since
// each byte read already exists when it is pushed.
std::string Noisy() {
    std::mt19937 rng(2);
    std::string s;
    while (s.size() < kSize) {
        if (rng() % 3 == 0 && s.size() > 4096) {
            std::size_t from = s.size() - 1 - rng() % 4000;
            std::size_t len = 3 + rng() % 40;
            for (std::size_t i = 0; i < len; ++i) s.push_back(s[from + i]);
        } else {
            for (int i = 0; i < 16; ++i) s.push_back(static_cast<char>(rng() & 0xFF));
        }
    }
    s.resize(kSize);
    return s;
}

// The executable's bytes, repeated up to 1 MB (repeats lie beyond the coder's 4 KB window).
std::string Binary() {
    // If the file cannot be read, the Binary benchmarks measure noisy data instead.
    std::string exe = zt::ReadFileBytes("/proc/self/exe").value_or("");
    if (exe.empty()) return Noisy();
    std::string s;
    while (s.size() < kSize) s += exe;
    s.resize(kSize);
    return s;
}

// The ratio is the last iteration's compressed size over the input size; throughput counts
// uncompressed bytes.
void Compress(benchmark::State& state, const std::string& in) {
    zt::TLZ lz;
    std::string out;
    for (auto _ : state) {
        lz.Compress(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.counters["ratio"] = static_cast<double>(out.size()) / in.size();
}

// The blob is compressed once before the timed loop, so only decompression is measured.
void Decompress(benchmark::State& state, const std::string& in) {
    zt::TLZ lz;
    std::string blob, out;
    lz.Compress(in, blob);
    for (auto _ : state) {
        lz.Decompress(blob, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

// The input is built before the state loop starts, so its generation is not timed.
void BM_CompressText(benchmark::State& s) {
    Compress(s, Text());
}
void BM_DecompressText(benchmark::State& s) {
    Decompress(s, Text());
}
void BM_CompressBinary(benchmark::State& s) {
    Compress(s, Binary());
}
void BM_DecompressBinary(benchmark::State& s) {
    Decompress(s, Binary());
}
void BM_CompressNoisy(benchmark::State& s) {
    Compress(s, Noisy());
}
void BM_DecompressNoisy(benchmark::State& s) {
    Decompress(s, Noisy());
}

}  // namespace

BENCHMARK(BM_CompressText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressNoisy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressNoisy)->Unit(benchmark::kMillisecond);
