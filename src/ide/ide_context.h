// What the main window receives from the program around it: the library folders, the message
// box, the file dialogs, the input-locked pump and the search path. The one place the window's
// code reaches the process-wide objects, so that they can become explicit ones in one step.
#pragma once

#include <string>
#include <vector>

#include "library/library_folders.h"

namespace zt {

class TAppLock;
class TFileChooser;
class TMyMsgBox;

struct TIdeContext {
    const TLibraryFolders& Folders;
    TMyMsgBox& MessageBox;
    TFileChooser& Files;
    TAppLock& Pump;
    // Folders searched for NEEDS and KERNEL files (after the file's own folder).
    std::vector<std::string> SearchFolders;
};

}  // namespace zt
