// Test helper implementation: hand-made final projects and golden-file comparison.
#include "spin_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "util/files.h"

namespace zt::test {

TSpinProject::TSpinProject(std::int32_t here, const std::vector<TSpinExport>& exports,
                           int kernelLongs)
    : Folders("", "/nowhere/library", ""), Project(Sink, Folders) {
    Sink.OnWarning = [this](const std::string& t) { Warnings.push_back(t); };
    Project.Memory.assign(TZT4Project::kImageWords, 0);
    for (std::int32_t i = 1; i < here; ++i)
        Project.Memory[i] = static_cast<std::uint16_t>(0x1000 + i);
    Project.Here = here;
    for (const TSpinExport& e : exports) {
        auto w = std::make_unique<TZT4Word>(e.Name);
        w->SpinInputs = e.Inputs;
        w->SpinOutputs = e.Outputs;
        w->CodeAddress = static_cast<std::uint16_t>(e.CodeIndex * 2);
        w->SpinExported = true;
        Project.SpinWords.push_back(w.get());
        Words.push_back(std::move(w));
    }
    Project.Kernel =
        std::make_unique<TPasmFile>(Project, "/nowhere/Kernel.pasm", std::vector<std::string>{});
    for (int n = 0; n < kernelLongs; ++n) {
        std::uint32_t v = 0xA0B0C000u + static_cast<std::uint32_t>(n);
        for (int b = 0; b < 4; ++b) Project.Kernel->Image += static_cast<char>(v >> (8 * b));
    }
}

void ExpectGoldenLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string path = std::string(ZENTHRA_FIXTURES) + "/spin/" + name;
    if (std::getenv("ZENTHRA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteTextLines(path, lines));
        return;
    }
    auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes) << "missing golden file " << path;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    if (text == *bytes) return;
    std::vector<std::string> golden = SplitLines(*bytes);
    for (std::size_t i = 0; i < std::max(golden.size(), lines.size()); ++i) {
        std::string want = i < golden.size() ? golden[i] : "<no line>";
        std::string got = i < lines.size() ? lines[i] : "<no line>";
        if (want != got) {
            ADD_FAILURE() << name << " differs at line " << i + 1 << "\n  golden: \"" << want
                          << "\"\n  actual: \"" << got << "\"";
            return;
        }
    }
    ADD_FAILURE() << name << ": line ends differ (the file must use CR LF)";
}

}  // namespace zt::test
