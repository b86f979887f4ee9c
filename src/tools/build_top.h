// The build's top object: the chosen top object's text with its object "Forth" (the generated
// object, as the shipped top object names it) renamed to the Spin file the compile wrote. It is
// written beside that Spin file, so the Spin compiler finds the generated object in the top
// object's own folder, whatever the output file is called and wherever it lies.
#pragma once

#include <optional>
#include <string>

namespace zt {

struct TBuildTopText {
    std::string Text;   // the new top object; empty when Error is set
    std::string Error;  // the top object names no object "Forth"
};

// `objectName`: the generated Spin file's name without its extension. Every OBJ entry whose
// file is "Forth" (or "Forth.spin"; any letter case) is renamed; comments and other sections
// stay as they are.
TBuildTopText MakeBuildTop(const std::string& topText, const std::string& objectName);

// Writes the build's top object for the top object `topPath` and the Spin file `spinPath` to
// `buildTopPath`, rewriting the file only when its text changes. Empty on success, else why not.
std::string WriteBuildTop(const std::string& topPath, const std::string& spinPath,
                          const std::string& buildTopPath);

}  // namespace zt
