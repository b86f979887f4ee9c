// TForthDisassembly: the "Forth Disassembly" tab without its window. It owns the image map
// of the current output file, the disassembly rows, the "Go Back" history and the location
// last shown; the debugger frame draws the rows and turns clicks and keys into these calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/disasm_navigation.h"
#include "debugger/disasm_rows.h"
#include "debugger/map_vars.h"
#include "compiler/compile_files.h"
#include "library/library_folders.h"

namespace zt {

// Reads `count` bytes of hub memory from `start` (the debug link); nothing when the read
// timed out or failed.
using THubReader = std::function<std::optional<std::string>(std::uint16_t start, int count)>;

struct TBuildResult {
    bool Built = false;                 // false: the map could not be read or the read failed
    std::string Error;                  // the map file error, for the user
    std::vector<std::string> Problems;  // skipped map records, a short image
};

class TForthDisassembly {
  public:
    // `files` are the current compile's files (the map among them), `folders` give the
    // display names of the map's messages; both outlive this object.
    TForthDisassembly(const TLibraryFolders& folders, const TCompileFiles& files)
        : folders_(folders), files_(files) {}

    // The loaded map, or null before the first OpenMap and after ClearMap.
    TMapVars* Map() { return map_.get(); }
    const TMapVars* Map() const { return map_.get(); }
    const std::string& LoadedMapFor() const { return loadedMapFor_; }
    // True when the rows do not belong to the current compile's map (a compile or a change
    // of the top or output file since they were built).
    bool NeedsRebuild() const { return loadedMapFor_ != files_.Map(); }

    // Loads the map of the current compile (creating the map on first use).
    TMapLoadResult OpenMap();
    // Forgets the map; the next break builds the disassembly again.
    void ClearMap();
    // OpenMap, read the code image through `readHub` and build the rows. After a failure
    // (no map, or the read failed: that wait has ended the command already) the rows are
    // empty and NeedsRebuild stays true, so the next break tries again.
    TBuildResult BuildDisassembly(const THubReader& readHub, std::uint16_t codeBase);

    const std::vector<TForthRow>& Rows() const { return rows_; }
    std::uint16_t CodeBase() const { return codeBase_; }

    // The row to select for a hub address given as 4 hex digits, if any row has it.
    std::optional<std::size_t> GotoAddress(std::string_view hubAddress) const;
    // A new selection: the source location to show when the row's location changed and
    // names a file line; nothing otherwise.
    std::optional<TSourceLocation> SelectRow(std::size_t row);
    // "Definition of" from the selected row: remembers the row for "Go Back" and answers the
    // row of the called word's definition. Nothing without a map or such a row.
    std::optional<std::size_t> DefinitionOf(std::size_t selectedRow);
    // "Go Back": the previous row of the history, else the row of the return stack's top.
    std::optional<std::size_t> GoBack(std::optional<std::int64_t> returnStackTop);
    // Emptied on connect and on disconnect.
    void ClearHistory() { history_.Clear(); }

  private:
    const TLibraryFolders& folders_;
    const TCompileFiles& files_;
    std::unique_ptr<TMapVars> map_;
    std::string loadedMapFor_;
    std::vector<TForthRow> rows_;
    std::uint16_t codeBase_ = 0;
    TDisasmHistory history_;
    std::string lastLocation_;
};

}  // namespace zt
