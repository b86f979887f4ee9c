// What the Debugger page receives from the window around it: the library folders, the message
// box, the file dialogs, and the files of the compile the Compiler page names (kept current by
// the window).
#pragma once

#include "compiler/compile_files.h"
#include "library/library_folders.h"

namespace zt {

class TFileChooser;
class TMyMsgBox;

struct TDebuggerContext {
    const TLibraryFolders& Folders;
    TMyMsgBox& MessageBox;
    TFileChooser& Files;
    const TCompileFiles& CompileFiles;
};

}  // namespace zt
