// Speed of the Forth kernel in the simulator's deterministic clock: clocks per word code for the
// loops the kernel is tuned for, the cost of a colon call, of * and of /, and the cog longs the
// kernel leaves for PASM: overlays with a minimal program and with every library loaded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "compiler/words.h"
#include "pasm/pasm.h"
#include "sim/chip.h"
#include "sim/object_host.h"
#include "sim/spin_object.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

const std::string kLib = std::string(ZENTHRA_FIXTURES) + "/../../lib";

// Every loop counts n down to 0; the word codes of one pass are given with each.
const char* const kProgram = R"(KERNEL Kernel
NEEDS Core
VAR32 V
: NOP ;
: DOWN   BEGIN 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: MEMORY   BEGIN V @ 1 + V ! 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: CALLS   BEGIN NOP 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: REF   BEGIN DUP 7 NIP DROP 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: TIMES   BEGIN DUP 7 * DROP 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: BIGREF   BEGIN DUP $7FFFFFFF OR DUP NIP DROP 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: BIGTIMES   BEGIN DUP $7FFFFFFF OR DUP * DROP 1- DUP 0= UNTIL DROP ;
1 0 SPIN
: DIVIDE   BEGIN DUP 7 / DROP 1- DUP 0= UNTIL DROP ;
1 0 SPIN
)";

const char* const kEverything = R"(KERNEL Kernel
NEEDS Core
NEEDS Print
NEEDS Pins
NEEDS Ascii
NEEDS Interp
: MAIN QUIT ;
0 0 SPIN
)";

const char* const kMinimal = "KERNEL Kernel\n: MAIN 1 DROP ;\n0 0 SPIN\n";

// A compiled program in a temporary folder; Spin() is its object file.
class TCompiled {
  public:
    explicit TCompiled(const std::string& source, bool keepAll = false) {
        std::string pattern = (fs::temp_directory_path() / "zenthra_vm_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        zt::WriteFileBytes(folder_ + "/Top.zt4", source);
        zt::TLibraryFolders folders("", folder_ + "/library", "");
        zt::TCompileContext context(folders);
        context.Messages.OnMessage = [this](const std::string& text) { log_ += text + "\n"; };
        zt::TZT4Project project(context);
        project.InputPath = folder_ + "/Top.zt4";
        project.OutputPath = Spin();
        project.SearchFolders = {kLib + "/Kernel", kLib + "/Lib"};
        project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = !keepAll;
        ok_ = zt::RunCompile(project, nullptr) == zt::TCompileOutcome::Generated;
    }
    ~TCompiled() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    TCompiled(const TCompiled&) = delete;
    TCompiled& operator=(const TCompiled&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Log() const { return log_; }
    std::string Spin() const { return folder_ + "/Top.spin"; }
    // The "(N longs left for PASM: words)" count of the compile.
    int LongsLeft() const {
        std::smatch m;
        static const std::regex kLeft(R"(\((-?\d+) longs left for PASM: words\))");
        return std::regex_search(log_, m, kLeft) ? std::stoi(m[1]) : -1000;
    }

  private:
    std::string folder_, log_;
    bool ok_ = false;
};

const TCompiled& Program() {
    static const TCompiled program(kProgram);
    return program;
}

// Chip clocks that `word` takes for n passes, from the call to the kernel going idle.
double ClocksFor(const std::string& word, int n) {
    zt::TSpinObject object = zt::LoadSpinObject(Program().Spin());
    zt::TChip chip;
    zt::TObjectHost host(chip, object);
    host.Start();
    host.Call("WaitForIdle");
    std::uint64_t start = chip.Clock();
    host.Call(word, {n});
    host.Call("WaitForIdle");
    return static_cast<double>(chip.Clock() - start);
}

// Clocks of one pass of `word`'s loop, from the difference of two run lengths, so the call
// and the kernel's start and end drop out.
double ClocksPerPass(const std::string& word) {
    return (ClocksFor(word, 2000) - ClocksFor(word, 1000)) / 1000.0;
}

void Loop(benchmark::State& state, const std::string& word, int tokensPerPass) {
    if (!Program().Ok()) {
        state.SkipWithError(Program().Log().c_str());
        return;
    }
    double pass = 0;
    for (auto _ : state) pass = ClocksPerPass(word);
    state.counters["clocks_per_pass"] = pass;
    state.counters["clocks_per_token"] = pass / tokensPerPass;
}

// The extra clocks of one pass of `word` over one of `reference`.
void Extra(benchmark::State& state, const std::string& word, const std::string& reference) {
    if (!Program().Ok()) {
        state.SkipWithError(Program().Log().c_str());
        return;
    }
    double extra = 0;
    for (auto _ : state) extra = ClocksPerPass(word) - ClocksPerPass(reference);
    state.counters["extra_clocks"] = extra;
}

void LongsLeft(benchmark::State& state, const char* source, bool keepAll) {
    int left = 0;
    for (auto _ : state) {
        TCompiled compiled(source, keepAll);
        if (!compiled.Ok()) {
            state.SkipWithError(compiled.Log().c_str());
            return;
        }
        left = compiled.LongsLeft();
    }
    state.counters["longs_left"] = left;
}

}  // namespace

// BEGIN 1- DUP 0= UNTIL: 1- DUP 0= (IF) per pass.
BENCHMARK_CAPTURE(Loop, Countdown, "DOWN", 4)->Iterations(1);
// V @ 1 + V ! and the countdown: 10 word codes per pass.
BENCHMARK_CAPTURE(Loop, FetchAddStore, "MEMORY", 10)->Iterations(1);
// NOP (ENTER and ;;) and the countdown: 6 word codes per pass.
BENCHMARK_CAPTURE(Loop, ColonCall, "CALLS", 6)->Iterations(1);
BENCHMARK_CAPTURE(Extra, ColonCallAndReturn, "CALLS", "DOWN")->Iterations(1);
// DUP 7 * DROP and the countdown, 8 word codes; the extra over NIP in place of *.
BENCHMARK_CAPTURE(Loop, Multiply, "TIMES", 8)->Iterations(1);
BENCHMARK_CAPTURE(Extra, MultiplyOverNip, "TIMES", "REF")->Iterations(1);
// The same with two 31-bit operands, the multiply's longest case.
BENCHMARK_CAPTURE(Extra, BigMultiplyOverNip, "BIGTIMES", "BIGREF")->Iterations(1);
BENCHMARK_CAPTURE(Loop, Divide, "DIVIDE", 8)->Iterations(1);
BENCHMARK_CAPTURE(Extra, DivideOverNip, "DIVIDE", "REF")->Iterations(1);
BENCHMARK_CAPTURE(Loop, NipReference, "REF", 8)->Iterations(1);
BENCHMARK_CAPTURE(LongsLeft, MinimalProgram, kMinimal, false)->Iterations(1);
BENCHMARK_CAPTURE(LongsLeft, EveryLibrary, kEverything, false)->Iterations(1);
BENCHMARK_CAPTURE(LongsLeft, EveryLibraryAllKept, kEverything, true)->Iterations(1);
