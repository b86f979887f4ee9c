// The compile command's list-file step.
#include "debugger/compile_list_file.h"

#include <memory>

#include "debugger/list_file.h"
#include "debugger/map_vars.h"

namespace zt {

TCompileListResult WriteCompileListFile(std::span<const std::uint16_t> memory,
                                        const TCompileFiles& files,
                                        const TLibraryFolders& folders) {
    TCompileListResult result;
    // An image too large for the code image is cut to kMaxCells cells and only reported, so the
    // map and list steps still run on the part that fits.
    auto map = std::make_unique<TMapVars>();
    if (!map->Tokens.SetMemoryWords(memory))
        result.Messages.push_back("The compiled image is larger than the " +
                                  std::to_string(TMapVars::kImageLimit) + " bytes of hub memory.");
    // A map that does not load ends the step with its error alone and Written stays false; records
    // skipped while loading only add messages.
    TMapLoadResult loaded = map->LoadMap(files.Map(), folders);
    if (!loaded.Loaded) {
        result.Messages.push_back(loaded.Error);
        return result;
    }
    result.Messages.insert(result.Messages.end(), loaded.Problems.begin(), loaded.Problems.end());
    // Written follows the write alone, so a written list can still come back with messages from
    // the earlier steps.
    TListFileResult written = WriteListFile(*map, files.List(), folders);
    if (!written.Written) result.Messages.push_back(written.Error);
    result.Written = written.Written;
    return result;
}

}  // namespace zt
