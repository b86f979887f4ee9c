// zenthralib: options, the data module on the named database, and one command.
#include "library/library_tool.h"

#include <ctime>
#include <filesystem>

#include "library/data_module.h"
#include "library/library_pack.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

const char* const kUsage =
    "usage: zenthralib [--library DIR] [--yes] DB COMMAND [ARGS]\n"
    "  list          one line per stored file: LastUpdate FileName\n"
    "  updated       as list, \"* \" before files whose disk copy is as new or newer\n"
    "  extract       write every stored file to its place\n"
    "  add FILE...   store files (--yes replaces stored names, else they are skipped)\n"
    "  cat NAME      write one stored file to standard output\n"
    "  help KEY      write one help page (or picture) to standard output\n"
    "  pack DIR      build a library database from a folder laid out like lib/\n";

struct TToolOptions {
    std::string database;
    std::string command;
    std::vector<std::string> args;
    std::string libraryFolder;  // empty: the platform's
    bool yes = false;
};

class EUsage : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Answers the overwrite question from --yes; other messages go to standard error.
class TToolDialogs : public TLibraryDialogs {
  public:
    TToolDialogs(bool yes, std::ostream& err) : yes_(yes), err_(err) {}
    bool AskYesNo(const std::string&, const std::string&) override { return yes_; }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        err_ << caption << ": " << text << "\n";
    }

  private:
    bool yes_;
    std::ostream& err_;
};

std::string AbsolutePath(const std::string& path) {
    namespace fs = std::filesystem;
    std::string s = fs::absolute(fs::path(NativePath(path))).lexically_normal().string();
    while (s.size() > 1 && IsPathSeparator(s.back())) s.pop_back();
    return s;
}

TToolOptions ParseOptions(const std::vector<std::string>& args) {
    TToolOptions o;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            o.yes = true;
        } else if (args[i] == "--library") {
            if (++i == args.size()) throw EUsage("--library needs a folder");
            o.libraryFolder = AbsolutePath(args[i]);
        } else if (args[i].rfind("--", 0) == 0) {
            throw EUsage("unknown option " + args[i]);
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() < 2) throw EUsage("a database and a command are needed");
    o.database = words[0];
    o.command = words[1];
    o.args.assign(words.begin() + 2, words.end());
    return o;
}

void RequireArgs(const TToolOptions& o, std::size_t least, std::size_t most) {
    if (o.args.size() < least || o.args.size() > most)
        throw EUsage("wrong number of arguments for " + o.command);
}

// Library names may be typed with "/" as separator.
std::string StoredName(std::string name) {
    if (name.rfind(TLibraryFolders::kPrefix, 0) == 0)
        for (char& c : name)
            if (c == '/') c = '\\';
    return name;
}

void PrintLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) out << line << "\n";
}

int RunOnDatabase(const TToolOptions& o, std::ostream& out, std::ostream& err) {
    TLibraryFolders folders = TLibraryFolders::FromPlatform();
    if (!o.libraryFolder.empty())
        folders = TLibraryFolders(folders.AppDataFolder(), o.libraryFolder,
                                  folders.UserDocumentsFolder());
    TToolDialogs dialogs(o.yes, err);
    TDM dm(folders, dialogs, nullptr, ProgramVersionText());
    dm.OpenExistingDatabase(o.database);
    std::vector<std::string> lines;
    if (o.command == "list" || o.command == "updated") {
        RequireArgs(o, 0, 0);
        if (o.command == "list")
            dm.ListLibraryFiles(lines);
        else
            dm.MarkUpdatedLibraryFiles(lines);
        PrintLines(out, lines);
    } else if (o.command == "extract") {
        RequireArgs(o, 0, 0);
        dm.ForceFolders(folders.LibraryFolder());
        dm.ExtractLibraryFiles();
    } else if (o.command == "add") {
        RequireArgs(o, 1, SIZE_MAX);
        std::vector<std::string> paths;
        for (const auto& a : o.args) paths.push_back(AbsolutePath(a));
        for (const auto& name : dm.AddLibraryFiles(paths))
            err << name << " already exists, not replaced (--yes replaces it)\n";
    } else if (o.command == "cat") {
        RequireArgs(o, 1, 1);
        auto content = dm.ReadLibraryFile(StoredName(o.args[0]));
        if (!content) throw ELibraryError("No such file in the library: " + o.args[0]);
        out << *content;
    } else if (o.command == "help") {
        RequireArgs(o, 1, 1);
        auto page = dm.FetchHelpRow(o.args[0]);
        if (!page) throw ELibraryError("No such help page: " + o.args[0]);
        out << *page;
    } else {
        throw EUsage("unknown command " + o.command);
    }
    return 0;
}

}  // namespace

int RunLibraryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    try {
        TToolOptions o = ParseOptions(args);
        if (o.command == "pack") {
            RequireArgs(o, 1, 1);
            TPackCounts n =
                PackLibraryFolder(o.args[0], o.database, ProgramVersionText(), std::time(nullptr));
            out << "Packed " << n.sourceFiles << " library files and " << n.helpRows
                << " help rows into " << o.database << "\n";
            return 0;
        }
        return RunOnDatabase(o, out, err);
    } catch (const EUsage& e) {
        err << "zenthralib: " << e.what() << "\n" << kUsage;
    } catch (const std::exception& e) {
        err << "zenthralib: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace zt
