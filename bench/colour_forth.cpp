// Colouring speed of the Forth colourer: one whole pass over a 10,000-line source, as the
// editor runs on every keystroke, into runs and into RTF.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/zt4_rtf.h"

namespace {

// A source mixing every construct: definitions, comments, strings, numbers, control words,
// variables, private sections and assembly bodies; each definition uses the one before.
std::string ForthSource(int lines) {
    std::string text = "\\ Generated source for the colouring benchmark\r\nNEEDS Core\r\n";
    int n = 2;
    for (int i = 0; n < lines; ++i) {
        std::string name = "WORD" + std::to_string(i);
        std::string prev = i ? "WORD" + std::to_string(i - 1) : "DUP";
        switch (i % 6) {
            case 0:
                text += ": " + name + " ( n -- n' ) " + prev + " 12 + $1F AND ;  \\ step\r\n";
                n += 1;
                break;
            case 1:
                text += ": " + name + "\r\n  0 DO I " + prev +
                        " IF .\" odd\" ELSE 1- THEN LOOP\r\n"
                        "  %1010_1010 \"A\" EMIT ;\r\n";
                n += 3;
                break;
            case 2:
                text += "VAR16 " + name + "  CON32 K" + name + " 1_000_000\r\n";
                n += 1;
                break;
            case 3:
                text += "( a comment that runs\r\n  over two lines ) : " + name + " " + prev +
                        "@ " + prev + "! S\" text\" ;\r\n";
                n += 2;
                break;
            case 4:
                text += "CORE: " + name +
                        " ( a b -- c )\r\n  mov x,tos wz\r\n"
                        "  if_nz add tos,#1\r\n  jmp #next\r\n;\r\n";
                n += 5;
                break;
            default:
                text += "<PRIVATE : " + name + " BEGIN -1 WHILE REPEAT MISTAKE ; PRIVATE>\r\n";
                n += 1;
                break;
        }
    }
    return text;
}

const std::string& Source() {
    static const std::string text = ForthSource(10000);
    return text;
}

void KnownCore(zt::TztZT4RTF& c) {
    c.OnIncludeFile = [](const std::string&, zt::TWordList& known) {
        for (const char* w : {"DUP", "+", "AND", "I", "EMIT", "1-", "@", "!"}) known.Add(w);
    };
}

// A keystroke pass: the words were learned by earlier passes.
void BM_ForthRunsPass(benchmark::State& state) {
    zt::TztZT4RTF c;
    KnownCore(c);
    c.Colour(Source());
    for (auto _ : state) benchmark::DoNotOptimize(c.Colour(Source()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Source().size()));
}
BENCHMARK(BM_ForthRunsPass)->Unit(benchmark::kMillisecond);

void BM_ForthRTFPass(benchmark::State& state) {
    zt::TztZT4RTF c;
    KnownCore(c);
    c.Colour(Source());
    for (auto _ : state) benchmark::DoNotOptimize(c.GetRTF(Source()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Source().size()));
}
BENCHMARK(BM_ForthRTFPass)->Unit(benchmark::kMillisecond);

// After loading or refreshing: every word is learned again.
void BM_ForthRunsFirstPass(benchmark::State& state) {
    zt::TztZT4RTF c;
    KnownCore(c);
    for (auto _ : state) {
        c.ResetWords();
        benchmark::DoNotOptimize(c.Colour(Source()));
    }
}
BENCHMARK(BM_ForthRunsFirstPass)->Unit(benchmark::kMillisecond);

}  // namespace
