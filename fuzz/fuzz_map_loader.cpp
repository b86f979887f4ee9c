// libFuzzer target: the debugger's map file loader over arbitrary lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "debugger/map_vars.h"
#include "util/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::TMapVars map;
    map.LoadMapLines(zt::SplitLines(std::string(reinterpret_cast<const char*>(data), size)),
                     "fuzz.map");
    for (int address = 0; address < zt::TMapVars::kImageLimit; address += 97)
        map.SourceLineAt(address);
    return 0;
}
