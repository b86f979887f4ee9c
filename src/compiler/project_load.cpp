// Starting a compile and bringing files in: the top file, NEEDS files and the kernel file.
#include <algorithm>

#include "compiler/compile_files.h"
#include "compiler/project.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {
std::vector<std::string> ReadSourceLines(const TZT4Project& project, const std::string& path) {
    auto lines = ReadTextLines(path);
    if (!lines) throw TZT4Error("Cannot read the file " + project.DisplayPath(path) + "!");
    return std::move(*lines);
}
}  // namespace

void TZT4Project::CompileTop() {
    LiteralStack.clear();
    ControlStack.clear();
    LoopExits.clear();
    TCompileFiles files{InputPath, OutputPath};
    KernelListPath = files.KernelListing();
    MapPath = files.Map();
    LoadSourceFile(InputPath);
}

// A file is in Files before it is compiled, so a NEEDS cycle finds it and ends there.
TZT4File* TZT4Project::LoadSourceFile(const std::string& path) {
    if (TZT4File* loaded = LoadedFile(path)) return loaded;
    auto compiling = [](const std::unique_ptr<TZT4File>& f) { return !f->Done; };
    if (static_cast<std::size_t>(std::count_if(Files.begin(), Files.end(), compiling)) >=
        kMaxNestedFiles)
        return nullptr;
    Messages.Progress("Project File: " + DisplayPath(path));
    Files.push_back(std::make_unique<TZT4File>(*this, path, ReadSourceLines(*this, path)));
    TZT4File* file = Files.back().get();
    file->Compile();
    return file;
}

TZT4File* TZT4Project::LoadedFile(const std::string& path) const {
    std::string upper = UpperCase(path);
    for (const auto& f : Files)
        if (f->UpperPath() == upper) return f.get();
    return nullptr;
}

void TZT4Project::LoadKernel(const std::string& path) {
    if (Kernel && !SameText(Kernel->Path, path))
        Messages.FatalError("Only 1 kernel file is allowed!");
    Messages.Progress("Kernel File: " + DisplayPath(path));
    auto kernel = std::make_unique<TPasmFile>(*this, path, ReadSourceLines(*this, path));
    // Words of an earlier kernel stay in WordList and the image, so its file stays alive.
    if (Kernel) ReplacedKernels.push_back(std::move(Kernel));
    Kernel = std::move(kernel);
    Kernel->Read();
}

}  // namespace zt
