// The code image that tests/fixtures/debugger/test.map describes, fixture paths, and the map
// loaded over that image.
// Cog addresses in code fields are $01xx; word codes are the map's addresses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debugger/map_vars.h"
#include "library/library_folders.h"

namespace zt::test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ZENTHRA_FIXTURES) + "/debugger/" + name;
}

// Library folder = the fixture folder, so fixture files have {Zenthra} names.
inline TLibraryFolders FixtureFolders() {
    return TLibraryFolders("/nowhere", std::string(ZENTHRA_FIXTURES) + "/debugger", "/nowhere");
}

// Memory words 0 .. Here of the compiled test program (Here = 58, the word after the end).
inline std::vector<std::uint16_t> TestImage() {
    return {
        0x0000,                                  // 0: memory word 0
        0x0100, 0x0101, 0x0102, 0x0103, 0x0104,  // 2..10: ENTER ;; (LIT16) (LIT32) (.")
        0x0105, 0x0106, 0x0107, 0x0108, 0x0109,  // 12..20: (S") (IF) (JMP) (LOOP) (+LOOP)
        0x010A, 0x010B,                          // 22, 24: Break DUP
        0x0000,                                  // 26: a code field without a word record
        0x0110, 0x0005,                          // 28: CON16 X 5
        0x0111, 0x86A0, 0x0001,                  // 32: CON32 BIG 100000
        0x0112, 0x0000,                          // 38: VAR16 V
        0x0112, 0x0000, 0x0000,                  // 42: VAR32 W
        0x0113, 0x0006,                          // 48: USER16 U 6
        0x0112, 0x04D2,                          // 52: CREATE B, one data cell
        0x0114, 0x0000,                          // 56: PASM: P, length 0
        0x0000,                                  // 60: ODD, kind 12
        0x0100,                                  // 62: : MAIN
        0x0018,                                  // 64: DUP
        0x0006, 0xFFFF,                          // 66: (LIT16) $FFFF
        0x0008, 0xFFFF, 0xFFFF,                  // 70: (LIT32) -1
        0x000A, 0x4805, 0x6C65, 0x6F6C,          // 76: (.") Hello
        0x000C, 0x0000,                          // 84: (S") of length 0
        0x000E, 0x0006,                          // 88: (IF) to 96
        0x0010, 0xFFF0,                          // 92: (JMP) back to 78
        0x0012, 0xFFFA,                          // 96: (LOOP) back to 92
        0x0014, 0x0002,                          // 100: (+LOOP) to 104
        0x0016,                                  // 104: Break
        0x001C,                                  // 106: X
        0x000A, 0x4802, 0x2069,                  // 108: (.") Hi (even length, blank filler)
        0x0004,                                  // 114: ;;
        0x0000,                                  // 116: Memory[Here], past the image
    };
}

// The fixture map loaded over the test image.
inline TMapVars LoadedTestMap() {
    TMapVars map;
    map.Tokens.SetMemoryWords(TestImage());
    map.LoadMap(FixturePath("test.map"), FixtureFolders());
    return map;
}

}  // namespace zt::test
