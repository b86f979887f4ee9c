// The image map's marks and lookups; loading the map file is in map_load.cpp.
#include "debugger/map_vars.h"

#include <algorithm>

namespace zt {

// One entry per cell from address 0 through 32768 inclusive: kCells is 16385.
TMapVars::TMapVars() : breakable_(kCells, 0), softBreaks_(kCells, 0), sourceLines_(kCells, 0) {}

// Only the marks are reset; source lines and word records are kept.
void TMapVars::ClearMarks() {
    BreakWordCode = 0;
    std::fill(breakable_.begin(), breakable_.end(), 0);
    std::fill(softBreaks_.begin(), softBreaks_.end(), 0);
}

const TMapWord* TMapVars::WordAt(int address) const {
    auto it = MapWords.find(address);
    return it == MapWords.end() ? nullptr : &it->second;
}

bool TMapVars::CellIndex(int address, int& index) {
    // Accepts even addresses from 0 to 32768: 32768 gives index 16384, the last entry, while 32770
    // or -2 fail and leave `index` untouched.
    if (address < 0 || address % 2 != 0 || address / 2 >= kCells) return false;
    index = address / 2;
    return true;
}

int TMapVars::SourceLineAt(int address) const {
    int i = 0;
    return CellIndex(address, i) ? sourceLines_[static_cast<std::size_t>(i)] : 0;
}

bool TMapVars::Breakable(int address) const {
    int i = 0;
    return CellIndex(address, i) && breakable_[static_cast<std::size_t>(i)] != 0;
}

void TMapVars::SetBreakable(int address) {
    int i = 0;
    if (CellIndex(address, i)) breakable_[static_cast<std::size_t>(i)] = 1;
}

bool TMapVars::SoftBreak(int address) const {
    int i = 0;
    return CellIndex(address, i) && softBreaks_[static_cast<std::size_t>(i)] != 0;
}

void TMapVars::SetSoftBreak(int address, bool on) {
    int i = 0;
    // An address that CellIndex rejects is ignored without any sign to the caller.
    if (CellIndex(address, i)) softBreaks_[static_cast<std::size_t>(i)] = on ? 1 : 0;
}

}  // namespace zt
