// What the main window receives from the program around it: the library folders, the message
// box, the file dialogs, the input-locked pump, the search path and the data module. The one
// place the window's code reaches the process-wide objects.
#pragma once

#include <string>
#include <vector>

#include "compiler/compile_files.h"
#include "library/library_folders.h"

namespace zt {

class TAppLock;
class TDM;
class TFileChooser;
class TMyMsgBox;

struct TIdeContext {
    const TLibraryFolders& Folders;
    TMyMsgBox& MessageBox;
    TFileChooser& Files;
    TAppLock& Pump;
    // Folders searched for NEEDS and KERNEL files (after the file's own folder).
    std::vector<std::string> SearchFolders;
    // The library database (help pages, library files, settings); none in a window without one.
    TDM* DataModule = nullptr;
    // The files of the compile the Compiler page names (top file and output file), kept
    // current by the window: the debugger and "Run in Simulator" find them here.
    TCompileFiles CompileFiles{};
};

}  // namespace zt
