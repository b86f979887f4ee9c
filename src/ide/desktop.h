// The desktop program's single objects and their start-up order: the main window, the data
// module (creating the working database and library folder on first run from the copy the
// program carries), the key hook, the version label, the pages as they first show, the help
// pages and the number format.
#pragma once

#include <memory>

#include "ide/ide_context.h"
#include "library/library_folders.h"
#include "library/library_host.h"
#include "library/ui/library_dialogs.h"
#include "util/ui/app_lock.h"
#include "util/ui/file_chooser.h"
#include "util/ui/message_box.h"

namespace zt {

class TDM;
class TfMain;
class TKeyObject;

// The pristine library database carried as the Qt resource ":/Zenthra.zth".
class TResourceLibrary : public TEmbeddedLibrary {
  public:
    std::string Bytes() const override;
};

class TDesktop {
  public:
    // `folders` are the program's (the platform's, or a test's temporary ones); `files`
    // answers the file dialogs (none: the toolkit's own dialogs).
    explicit TDesktop(const TLibraryFolders& folders, TFileChooser* files = nullptr);
    ~TDesktop();

    TfMain& Window() { return *window_; }
    TDM& DataModule() { return *dm_; }
    const TLibraryFolders& Folders() const { return folders_; }
    TMyMsgBox& MessageBox() { return messageBox_; }

  private:
    TLibraryFolders folders_;
    TMyMsgBox messageBox_;
    TMessageBoxDialogs libraryDialogs_{messageBox_};
    TQtFileChooser files_;
    TAppLock pump_;
    TResourceLibrary embedded_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TIdeContext> context_;
    std::unique_ptr<TfMain> window_;
    std::unique_ptr<TKeyObject> keyHook_;

    void StartDataModule();
    void ShowFirstPages();
};

// "." as decimal separator and no thousands separator for every number the program shows.
void SetNumberFormat();

}  // namespace zt
