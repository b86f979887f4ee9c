// libFuzzer target: a whole compile run (first pass, optimiser, Spin writer) of one Forth
// file in a scratch folder that also holds a kernel named Tiny and one named Kernel.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

// The scratch folder with the two kernels copied in, made once per process and removed at
// its end.
struct TScratch {
    std::string Path;
    TScratch() {
        fs::path dir =
            fs::temp_directory_path() / ("zenthra-fuzz-" + std::to_string(std::random_device()()));
        fs::create_directories(dir);
        const std::string fixtures = std::string(ZENTHRA_FIXTURES) + "/compiler/";
        fs::copy_file(fixtures + "Tiny.pasm", dir / "Tiny.pasm");
        fs::copy_file(fixtures + "project/Kernel.pasm", dir / "Kernel.pasm");
        Path = dir.string();
    }
    ~TScratch() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

const std::string& Scratch() {
    static const TScratch scratch;
    return scratch.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string top = zt::JoinPath(Scratch(), "Top.zt4");
    zt::WriteFileBytes(top, std::string(reinterpret_cast<const char*>(data), size));
    zt::TLibraryFolders folders("", Scratch(), "");
    zt::TCompileContext context(folders);
    zt::TZT4Project project(context);
    project.InputPath = top;
    project.OutputPath = zt::JoinPath(Scratch(), "Top.spin");
    try {
        zt::RunCompile(project, nullptr);
    } catch (const zt::TZT4Error&) {
        // A compile-time limit: the compile ends with its message.
    }
    return 0;
}
