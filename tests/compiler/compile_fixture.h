// Test helper: compiles Forth snippets and small projects in a temporary folder with the tiny
// fixture kernel, collecting every message, and shows image stretches by word name.
#pragma once

#include <string>
#include <vector>

#include "compiler/words.h"
#include "library/library_folders.h"
#include "support/temp_folder.h"

namespace zt::test {

class TCompileFixture {
  public:
    TCompileFixture();

    TTempFolder Folder;  // the library folder of Folders, so display paths read "{Zenthra}\\name"
    TLibraryFolders Folders;
    TCompileContext Context{Folders};  // its own sink and assembler, named by Folders
    TStatus& Sink = Context.Messages;
    std::vector<std::string> Messages;  // fatal errors, errors, warnings, hints, run reports
    std::vector<std::string> NewWords;
    std::vector<std::string> Progress;
    std::unique_ptr<TZT4Project> Project;

    // Writes Top.zt4 = "KERNEL Tiny\n" + source (Tiny.pasm beside it) and runs the first
    // pass. Message lines of the snippet are therefore counted from 1.
    void CompileSnippet(const std::string& source);
    // Writes `source` as Top.zt4 without a kernel line and runs the first pass.
    void CompileTop(const std::string& source);
    // Runs the first pass from an existing top file.
    void CompileFile(const std::string& path);

    TZT4Word* Word(const std::string& name) const;  // the newest word of that name
    // The memory words of a word from its code field up to the next header (or Here): a
    // word reference or code field shows as the referenced name, anything else as a number.
    std::vector<std::string> Body(const std::string& name) const;
    // The same view of memory words [from, to).
    std::vector<std::string> Show(std::int32_t from, std::int32_t to) const;
    std::string Located(const std::string& prefixedText, int line,
                        const std::string& file = "Top.zt4") const;
};

}  // namespace zt::test
