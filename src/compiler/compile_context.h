// TCompileContext: the objects every compile of a program shares - the message sink, the
// library folders and the assembler. Each program's main owns one (tests make their own)
// and hands it to every project, so nothing reaches for a process-wide instance.
#pragma once

#include "library/library_folders.h"
#include "pasm/pasm.h"
#include "util/comp_status.h"

namespace zt {

class TCompileContext {
  public:
    // `folders` must outlive the context; the desktop program's data module shares them.
    explicit TCompileContext(const TLibraryFolders& folders) : Folders(folders) {}
    TCompileContext(const TCompileContext&) = delete;
    TCompileContext& operator=(const TCompileContext&) = delete;

    const TLibraryFolders& Folders;  // display paths and {Zenthra} names
    TStatus Messages;                // every compile message goes here
    // Assembles the kernel, CORE: and PASM: words; reports to Messages and names files by
    // Folders, as the compile does.
    TAssembler Pasm{Messages, Folders};
};

}  // namespace zt
