// libFuzzer target: the assembler's two passes and listing over arbitrary lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library/library_folders.h"
#include "pasm/pasm.h"
#include "util/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zt::TStatus status;
    static const zt::TLibraryFolders folders;
    static zt::TAssembler pasm(status, folders);
    // The assembler and its status are static and live across inputs, so each input starts by
    // resetting the assembler.
    pasm.Reset();
    std::vector<std::string> lines =
        zt::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::uint8_t> code;
    // Code is written only after a successful assembly, but the listing below is built either way,
    // so failed input reaches it too.
    if (pasm.AssembleLines("fuzz.pasm", 0, lines)) pasm.WriteCode(code);
    std::vector<std::string> listing;
    pasm.BuildListing(listing);
    return 0;
}
