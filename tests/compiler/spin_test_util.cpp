// Test helper implementation: hand-made final projects for the Spin writer.
#include "spin_test_util.h"

#include "util/files.h"

namespace zt::test {

// Fills the project by hand. Memory is a zeroed image with words 1 .. here-1 set, each export
// becomes a TZT4Word that Words owns and SpinWords lists, and the kernel image gets kernelLongs
// longs.
TSpinProject::TSpinProject(std::int32_t here, const std::vector<TSpinExport>& exports,
                           int kernelLongs)
    : Folders("", "/nowhere/library", ""), Project(Context) {
    // Warnings are stored as text so tests can compare them; Sink refers to Context.Messages.
    Sink.OnWarning = [this](const std::string& t) { Warnings.push_back(t); };
    Project.Memory.assign(TZT4Project::kImageWords, 0);
    for (std::int32_t i = 1; i < here; ++i)
        Project.Memory[i] = static_cast<std::uint16_t>(0x1000 + i);
    Project.Here = here;
    for (const TSpinExport& e : exports) {
        auto w = std::make_unique<TZT4Word>(e.Name);
        w->SpinInputs = e.Inputs;
        w->SpinOutputs = e.Outputs;
        // CodeAddress is a byte address, the memory-word index times two; e.g. CodeIndex 9 gives
        // 18.
        w->CodeAddress = static_cast<std::uint16_t>(e.CodeIndex * 2);
        w->SpinExported = true;
        // SpinWords keeps raw pointers, while Words holds ownership, so the words live as long as
        // this helper.
        Project.SpinWords.push_back(w.get());
        Words.push_back(std::move(w));
    }
    Project.Kernel =
        std::make_unique<TPasmFile>(Project, "/nowhere/Kernel.pasm", std::vector<std::string>{});
    for (int n = 0; n < kernelLongs; ++n) {
        std::uint32_t v = 0xA0B0C000u + static_cast<std::uint32_t>(n);
        // Each long is appended low byte first, so long 0 adds the bytes 00 C0 B0 A0.
        for (int b = 0; b < 4; ++b) Project.Kernel->Image += static_cast<char>(v >> (8 * b));
    }
}

}  // namespace zt::test
