// What the data module needs from the program around it: the user's answers and messages
// (the GUI's message box, a tool's options, a test's script) and the embedded pristine copy
// of the library database (the GUI's resource, a file, a test's bytes).
#pragma once

#include <string>
#include <vector>

namespace zt {

class TLibraryDialogs {
  public:
    virtual ~TLibraryDialogs() = default;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // Which of these full paths (files the user added from outside the library folder) may
    // be written. By default one question lists them all: yes writes all, no none.
    virtual std::vector<std::string> ConfirmOutsidePaths(const std::vector<std::string>& paths) {
        std::string list;
        for (const std::string& path : paths) list += path + "\r\n";
        if (AskYesNo("These library files lie outside the library folder:\r\n" + list +
                         "\r\nWrite them too?",
                     "Files Outside the Library"))
            return paths;
        return {};
    }
};

class TEmbeddedLibrary {
  public:
    virtual ~TEmbeddedLibrary() = default;
    // The bytes of the pristine library database "Zenthra.zth".
    virtual std::string Bytes() const = 0;
};

// An embedded copy held in memory.
class TEmbeddedLibraryBytes : public TEmbeddedLibrary {
  public:
    explicit TEmbeddedLibraryBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string Bytes() const override { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace zt
