// TMapVars: the debugger's model of a compiled image, built from the compiler's .map file
// and the code image. It knows where each word's code field is, its kind and name, which
// file and source line every cell came from, and which cells may carry a soft breakpoint.
//
// The .map file it reads: one record per line (CR LF or LF), fields separated by the byte
// 166 ("¦" in code page 1252), decimal numbers, relative byte addresses (memory-word
// index x 2, so even, at most 32768), source lines counted from 0. Records come in
// ascending address order; a file record directly precedes the word record at its address.
//   line record   address¦0¦line          the cells from here on came from this line
//   file record   address¦-1¦display path the words from here on come from this file
//   word record   address¦kind¦name¦line  a code field; kind 1..9 as the compiler numbers
//                                         word kinds; line is the definition's line
//   end record    address¦-1¦             the end of the image (nothing after the "¦")
// The end record is the last record; its address is the image size. A record that does
// not fit these forms is skipped and reported; the rest of the map still loads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "compiler/map_format.h"
#include "debugger/code_image.h"
#include "library/library_folders.h"

namespace zt {

// One file record: the words from Address on come from Name (a display path). The end
// record is the last entry, with an empty Name.
struct TMapFile {
    int Address = 0;
    std::string Name;
};

// One word record: the kind number (a TWordKind, 1..9 for the known kinds) and the name.
struct TMapWord {
    int Kind = 0;
    std::string Name;
    int Line = 0;
};

struct TMapLoadResult {
    bool Loaded = false;                // false: the file could not be read at all
    std::string Error;                  // why it could not be read
    std::vector<std::string> Problems;  // records skipped or doubtful, in located form
};

class TMapVars {
  public:
    static constexpr int kImageLimit = 32768;  // bytes of hub memory an image can fill
    static constexpr char kSeparator = kMapSeparator;

    TMapVars();

    std::int32_t CodeSize = 0;          // the end record's address; 0 without one
    std::uint16_t BreakWordCode = 0;    // the word code of BREAK, found while disassembling
    std::vector<TMapFile> MapFiles;     // file records in map order, end record included
    std::map<int, TMapWord> MapWords;   // word records by address; the first one wins
    std::vector<std::string> MapLines;  // the map file's lines
    TCodeImage Tokens;                  // the code image; loading a map leaves it alone

    // Replaces the model's map part with the map file at `path` (a real path). Messages
    // name the file by its display path.
    TMapLoadResult LoadMap(const std::string& path, const TLibraryFolders& folders);
    // The same from lines already read; `displayPath` names them in messages.
    TMapLoadResult LoadMapLines(std::vector<std::string> lines, const std::string& displayPath);

    // BreakWordCode 0; no cell breakable, no soft breakpoint.
    void ClearMarks();

    // The word whose code field is at `address`, if a word record stands there.
    const TMapWord* WordAt(int address) const;
    // The source line of the cell at `address` (0 outside the image).
    int SourceLineAt(int address) const;

    // Cells that are not the first cell of a word; only they take soft breakpoints.
    // Addresses outside the image (or odd) are never breakable and ignore changes.
    bool Breakable(int address) const;
    void SetBreakable(int address);
    bool SoftBreak(int address) const;
    void SetSoftBreak(int address, bool on);

  private:
    static constexpr int kCells = kImageLimit / 2 + 1;
    static bool CellIndex(int address, int& index);

    std::vector<std::uint8_t> breakable_;
    std::vector<std::uint8_t> softBreaks_;
    std::vector<std::int32_t> sourceLines_;  // by cell index: address / 2
};

}  // namespace zt
