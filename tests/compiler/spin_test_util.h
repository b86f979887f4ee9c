// Test helper for the Spin writer: a compiled project's final state made by hand (image,
// exported words, kernel longs), and comparison of line lists with golden files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compiler/words.h"
#include "support/golden.h"

namespace zt::test {

struct TSpinExport {
    std::string Name;
    std::int32_t Inputs, Outputs;
    std::uint16_t CodeIndex;  // memory-word index of its code field
};

// A project after a clean optimiser run: memory words 0 .. here-1 hold 0x1000 + index
// (word 0 is 0), the exported words sit at their code fields, and the kernel has
// `kernelLongs` longs with the value 0xA0B0C000 + n for long n.
class TSpinProject {
  public:
    TSpinProject(std::int32_t here, const std::vector<TSpinExport>& exports, int kernelLongs = 3);

    TLibraryFolders Folders;
    TCompileContext Context{Folders};
    TStatus& Sink = Context.Messages;
    std::vector<std::string> Warnings;
    TZT4Project Project;
    std::vector<std::unique_ptr<TZT4Word>> Words;
};

}  // namespace zt::test
