// Time of a whole compile run (first pass, optimiser, Spin writer, every file written) of a
// generated project of about 20,000 lines and 4,000 words in eight files and a kernel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "compiler/words.h"
#include "pasm/pasm.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 8;
// 8 files × 480 words gives 3,840 words; with the kernel's 200 words this comes to about 4,000.
constexpr int kWordsPerFile = 480;
constexpr int kKernelWords = 200;  // beside the ones the compiler needs

// Each of these names gets its own '# entry in the kernel text, followed by a jump back to the
// inner loop.
const char* const kNeededKernelWords[] = {
    "ENTER", ";;",    "(LIT16)", "(LIT32)", "(CON16)", "(CON32)", "(VAR)", "(USER)",
    "(IF)",  "(JMP)", "(LOOP)",  "(+LOOP)", "2>R",     "DUP",     "DROP",  "+"};

std::string KernelText() {
    std::string s = "' Benchmark kernel.\n";
    s += "entry         jmp       #inner\n";
    s += "inner         rdword    wp, ip\n              add       ip, #2\n";
    s += "              rdword    x, wp\n              jmp       *x\n";
    s += "ip            long      0\nwp            long      0\nx             long      0\n";
    s += "tos           long      0\n";
    for (const char* name : kNeededKernelWords)
        s += std::string("'# ") + name + "\n              jmp       #inner\n";
    for (int k = 0; k < kKernelWords; ++k) {
        s += "'= K" + std::to_string(k) + "   ( a -- b )\n";
        // `k % 512` keeps each immediate in 0..511.
        s += "              add       tos, #" + std::to_string(k % 512) + "\n";
        s += "              jmp       #inner\n";
    }
    s += "'# (PASM)\n              jmp       #inner\n";
    return s;
}

// Three-character names, unique over the project: short headers keep about 4,000 words
// inside the 32,768 memory words that 16-bit byte addresses reach.
std::string WordName(int file, int word) {
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    int n = file * kWordsPerFile + word;
    // `n` runs from 0 to 3,839, so the first character is 'a' to 'c' and each name starts with a
    // letter. For example, file 1, word 5 gives n = 485, which becomes "adh".
    return std::string(1, static_cast<char>('a' + n / 1296)) + digits[n / 36 % 36] + digits[n % 36];
}

// One file: colon definitions over six lines (two shapes) and constants.
std::string ForthFile(int file) {
    std::string s = "\\ Benchmark library file " + std::to_string(file) + ".\n";
    // Each file needs the one before it, so needing Lib7 pulls in the whole chain down to Lib0.
    if (file > 0) s += "NEEDS Lib" + std::to_string(file - 1) + "\n";
    for (int w = 0; w < kWordsPerFile; ++w) {
        std::string name = WordName(file, w);
        // The first word of each file calls DUP, because there is no word before it.
        std::string before = w > 0 ? WordName(file, w - 1) : std::string("DUP");
        switch (w % 4) {
            case 0:
                s += std::to_string(w) + " CON16 " + name + "\n\n";
                break;
            case 1:
                s += ": " + name + "   ( n -- n )\n  \\ calls the word before and a kernel word\n";
                // `w % kKernelWords` maps the words 0..479 onto the kernel words K0..K199.
                s += "  " + before + "\n  \\ then\n  K" + std::to_string(w % kKernelWords) +
                     " ;\n\n";
                break;
            default:
                s += ": " + name + "   ( n -- n )\n  \\ calls the word before when n is not 0\n";
                s += "  DUP IF\n    " + before + "\n  THEN ;\n\n";
                break;
        }
    }
    return s;
}

std::string TopText() {
    std::string s = "\\ Benchmark top file.\nKERNEL Kernel\n";
    // Only the last library is named here; the NEEDS chain brings in all the others.
    s += "NEEDS Lib" + std::to_string(kFiles - 1) + "\n";
    for (int f = 0; f < kFiles; ++f) {
        // Each Run word calls the last word of its file.
        s +=
            ": Run" + std::to_string(f) + "   " + WordName(f, kWordsPerFile - 1) + " ;\n1 1 SPIN\n";
    }
    return s;
}

class TBenchProject {
  public:
    TBenchProject() {
        std::string pattern = (fs::temp_directory_path() / "zenthra_bench_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the folder's actual name is read back from
        // `pattern`.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        Write("Kernel.pasm", KernelText());
        for (int f = 0; f < kFiles; ++f) Write("Lib" + std::to_string(f) + ".zt4", ForthFile(f));
        Write("Top.zt4", TopText());
    }
    ~TBenchProject() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(folder_, ec);
    }
    TBenchProject(const TBenchProject&) = delete;
    TBenchProject& operator=(const TBenchProject&) = delete;

    std::string Path(const std::string& name) const { return zt::JoinPath(folder_, name); }
    int Lines() const { return lines_; }

  private:
    void Write(const std::string& name, const std::string& text) {
        zt::WriteFileBytes(Path(name), text);
        // Lines are counted as '\n' characters over every file written, kernel included.
        for (char c : text) lines_ += c == '\n';
    }
    std::string folder_;
    int lines_ = 0;
};

void CompileProject(benchmark::State& state, bool optionsOn) {
    TBenchProject files;
    zt::TLibraryFolders folders("", files.Path("library"), "");
    zt::TCompileContext context(folders);
    zt::TStatus& status = context.Messages;
    std::string firstError;
    // Only the first message containing "Error: " is kept, and it becomes the reason given when
    // the benchmark is skipped.
    status.OnMessage = [&](const std::string& text) {
        if (firstError.empty() && text.find("Error: ") != std::string::npos) firstError = text;
    };
    std::size_t words = 0;
    std::int32_t here = 0;
    for (auto _ : state) {
        // A fresh project is built each iteration, so every iteration runs a whole compile; the
        // context and the files on disk are shared between iterations.
        zt::TZT4Project project(context);
        project.InputPath = files.Path("Top.zt4");
        project.OutputPath = files.Path("Top.spin");
        project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = optionsOn;
        if (zt::RunCompile(project, nullptr) != zt::TCompileOutcome::Generated) {
            state.SkipWithError(("the generated project did not compile: " + firstError).c_str());
            break;
        }
        // The counters below report the figures of the last iteration that completed.
        words = project.WordList.size();
        here = project.Here;
    }
    state.counters["lines"] = files.Lines();
    state.counters["words"] = static_cast<double>(words);
    state.counters["final_memory_words"] = here;
}

void BM_CompileProject(benchmark::State& state) {
    CompileProject(state, false);
}
// The optimised run sets all three removal options at once.
void BM_CompileProjectOptimised(benchmark::State& state) {
    CompileProject(state, true);
}

BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileProjectOptimised)->Unit(benchmark::kMillisecond);

}  // namespace
