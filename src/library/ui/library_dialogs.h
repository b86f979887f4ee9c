// The library's questions and notices (rebuilding the database, files outside the library
// folder) asked through the program's message box.
#pragma once

#include "library/library_host.h"
#include "util/ui/message_box.h"

namespace zt {

class TMessageBoxDialogs : public TLibraryDialogs {
  public:
    explicit TMessageBoxDialogs(TMyMsgBox& box) : box_(box) {}

    bool AskYesNo(const std::string& text, const std::string& caption) override {
        return box_.AskYesNo(text, caption);
    }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        box_.ShowMessageBox(text, caption);
    }

  private:
    TMyMsgBox& box_;
};

}  // namespace zt
