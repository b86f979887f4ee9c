// Name lookup cost against the number of words in a file (5000 words fill most of the
// image): names are indexed, so the time per lookup should stay flat as the file grows.
#include <benchmark/benchmark.h>

#include "compiler/words.h"

namespace {

void BM_LookupOldestWord(benchmark::State& state) {
    const zt::TLibraryFolders folders;
    zt::TCompileContext context(folders);
    zt::TZT4Project project(context);
    std::vector<std::string> source;
    for (int i = 0; i < state.range(0); ++i) source.push_back("VAR16 Word" + std::to_string(i));
    zt::TZT4File file(project, "/bench/words.zt4", source);
    file.Compile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.Lookup("WORD0"));
        benchmark::DoNotOptimize(file.Lookup("missing"));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LookupOldestWord)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
