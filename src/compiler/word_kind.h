// TWordKind: how a word was defined. The number is stored in the map file, where the
// debugger reads it back.
#pragma once

#include <cstdint>

namespace zt {

enum TWordKind : std::uint8_t {
    wkNone = 0,  // not set yet; a word is never entered without a kind
    wkCore = 1,  // kernel file marker or CORE:; code field = its own assembly routine
    wkColon = 2,
    wkCon16 = 3,
    wkCon32 = 4,
    wkVar16 = 5,
    wkVar32 = 6,
    wkUser16 = 7,
    wkCreate = 8,
    wkPasm = 9,
};

}  // namespace zt
