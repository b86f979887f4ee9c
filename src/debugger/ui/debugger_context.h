// What the Debugger page receives from the window around it: the library folders, the message
// box, the file dialogs, the files of the compile the Compiler page names (kept current by the
// window), and the program's commands (the page's own among them).
#pragma once

#include "compiler/compile_files.h"
#include "library/library_folders.h"

namespace zt {

class TCommandRegistry;
class TFileChooser;
class TMyMsgBox;

struct TDebuggerContext {
    const TLibraryFolders& Folders;
    TMyMsgBox& MessageBox;
    TFileChooser& Files;
    const TCompileFiles& CompileFiles;
    TCommandRegistry& Commands;
};

}  // namespace zt
