// What the Debugger page receives from the window around it: the library folders, the message
// box, and the files of the compile the Compiler page names (kept current by the window).
#pragma once

#include "compiler/compile_files.h"
#include "library/library_folders.h"

namespace zt {

class TMyMsgBox;

struct TDebuggerContext {
    const TLibraryFolders& Folders;
    TMyMsgBox& MessageBox;
    const TCompileFiles& CompileFiles;
};

}  // namespace zt
