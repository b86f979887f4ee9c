// Shared pieces of the library database tests: scripted answers, a packed pristine database
// and folders inside a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "library/data_module.h"
#include "library/library_pack.h"
#include "library/library_tool.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {

using test::TTempFolder;

// Answers questions from a script (default: the given answer) and records every one.
class TScriptedDialogs : public TLibraryDialogs {
  public:
    bool defaultAnswer = true;
    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::vector<std::string> messages;

    bool AskYesNo(const std::string& text, const std::string& caption) override {
        questions.push_back(caption + ": " + text);
        if (answers.empty()) return defaultAnswer;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        messages.push_back(caption + ": " + text);
    }
};

// Runs zenthralib's entry point as the program does; its two outputs land in `out`, `err`.
inline int RunTool(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    int rc = RunLibraryTool(args, o, e);
    out = o.str();
    err = e.str();
    return rc;
}

// The library database the build packed from lib/, opened read-only by a data module.
struct TShippedLibrary {
    static std::string Path() { return std::string(ZENTHRA_BINARY_DIR) + "/lib/Zenthra.zth"; }
    TLibraryFolders Folders;
    TScriptedDialogs Dialogs;
    TDM Dm{Folders, Dialogs, nullptr, ProgramVersionText()};
    TShippedLibrary() { Dm.OpenExistingDatabase(Path()); }
};

inline std::time_t LocalDate(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WriteFileBytes(path, content)) << path;
}

inline std::string ReadFile(const std::string& path) {
    return ReadFileBytes(path).value_or("<missing>");
}

// A library database packed from `files` (relative path -> content), as the build makes one.
inline std::string PackedLibrary(const TTempFolder& tmp, const std::string& name,
                                 const std::map<std::string, std::string>& files,
                                 const std::string& version, std::time_t when) {
    std::string folder = tmp / ("pack-" + name);
    for (const auto& [relative, content] : files) WriteFile(folder + "/" + relative, content);
    std::string db = tmp / (name + ".zth");
    PackLibraryFolder(folder, db, version, when);
    return ReadFileBytes(db).value_or("");
}

}  // namespace zt
