// zenthralib: options, the data module on the named database, and one command.
#include "library/library_tool.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "library/data_module.h"
#include "library/library_pack.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// The usage text is written after every usage error and for a lone --help or -h. The "pack"
// command in it is handled apart from kCommands.
const char* const kUsage =
    "usage: zenthralib [--library DIR] [--yes] [--outside PATH]... DB COMMAND [ARGS]\n"
    "  list          one line per stored file: LastUpdate FileName\n"
    "  updated       as list, \"* \" before files whose disk copy is as new or newer\n"
    "  extract       write every stored file to its place; a file stored with a full path\n"
    "                (outside the library folder) only when --outside names that path\n"
    "  add FILE...   store files (--yes replaces stored names, else they are skipped)\n"
    "  cat NAME      write one stored file to standard output\n"
    "  help KEY      write one help page (or picture) to standard output\n"
    "  pack DIR...   build a library database from folders laid out like lib/\n";

// ParseOptions fills this. The library folder and every --outside entry are stored already made
// absolute by AbsolutePath.
struct TToolOptions {
    std::string database;
    std::string command;
    std::vector<std::string> args;
    std::string libraryFolder;  // empty: the platform's
    bool yes = false;
    std::vector<std::string> outside;  // full-path rows that extract may write
};

// Marks command-line mistakes. RunLibraryTool follows these with the usage text, while any other
// exception prints only its message.
class EUsage : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Answers the overwrite question from --yes and allows the full paths that --outside names;
// other messages go to standard error.
class TToolDialogs : public TLibraryDialogs {
  public:
    // Keeps references to the options and the error stream. In RunOnDatabase both outlive the data
    // module that uses these dialogs.
    TToolDialogs(const TToolOptions& options, std::ostream& err) : options_(options), err_(err) {}
    // Every overwrite question gets the same answer: yes only when --yes was given.
    bool AskYesNo(const std::string&, const std::string&) override { return options_.yes; }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        err_ << caption << ": " << text << "\n";
    }
    // Keeps, in the order given, each path that equals an --outside entry as an exact string. A
    // path that differs only in spelling or case is not allowed.
    std::vector<std::string> ConfirmOutsidePaths(const std::vector<std::string>& paths) override {
        std::vector<std::string> allowed;
        for (const std::string& path : paths)
            if (std::find(options_.outside.begin(), options_.outside.end(), path) !=
                options_.outside.end())
                allowed.push_back(path);
        return allowed;
    }

  private:
    const TToolOptions& options_;
    std::ostream& err_;
};

// lexically_normal can leave a trailing separator, as in "a/b/". That separator is stripped, but a
// lone root such as "/" keeps its one character. Without this, the --outside comparison would
// fail.
std::string AbsolutePath(const std::string& path) {
    namespace fs = std::filesystem;
    std::string s = fs::absolute(fs::path(NativePath(path))).lexically_normal().string();
    while (s.size() > 1 && IsPathSeparator(s.back())) s.pop_back();
    return s;
}

// Options may stand anywhere among the words. For example, ["db", "--yes", "add", "x"] gives
// database "db", command "add", args ["x"] and yes. A repeated --library keeps the last folder.
TToolOptions ParseOptions(const std::vector<std::string>& args) {
    TToolOptions o;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            o.yes = true;
        } else if (args[i] == "--library") {
            // The pre-increment consumes the next argument as the value, even when that argument
            // begins with "--".
            if (++i == args.size()) throw EUsage("--library needs a folder");
            o.libraryFolder = AbsolutePath(args[i]);
        } else if (args[i] == "--outside") {
            if (++i == args.size()) throw EUsage("--outside needs a path");
            o.outside.push_back(AbsolutePath(args[i]));
        } else if (args[i].rfind("--", 0) == 0) {
            throw EUsage("unknown option " + args[i]);
        } else {
            words.push_back(args[i]);
        }
    }
    // The first two plain words are the database and the command. Everything after them becomes
    // args.
    if (words.size() < 2) throw EUsage("a database and a command are needed");
    o.database = words[0];
    o.command = words[1];
    o.args.assign(words.begin() + 2, words.end());
    return o;
}

// Library names may be typed with "/" as separator.
std::string StoredName(std::string name) {
    // Only names that begin with kPrefix have "/" turned into "\". Any other name, such as a full
    // path, is returned unchanged.
    if (name.rfind(TLibraryFolders::kPrefix, 0) == 0)
        for (char& c : name)
            if (c == '/') c = '\\';
    return name;
}

void PrintLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) out << line << "\n";
}

// The data module on the named database, with the library folder the options name.
struct TToolContext {
    // Bundles references for one command run. It is valid only inside RunOnDatabase.
    const TToolOptions& options;
    TDM& dm;
    std::ostream& out;
    std::ostream& err;
};

void ListFiles(TToolContext& c) {
    std::vector<std::string> lines;
    c.dm.ListLibraryFiles(lines);
    PrintLines(c.out, lines);
}

void ListUpdatedFiles(TToolContext& c) {
    std::vector<std::string> lines;
    c.dm.MarkUpdatedLibraryFiles(lines);
    PrintLines(c.out, lines);
}

// The library folder goes to ForceFolders before extraction. Each path returned is reported on
// err, but the command still exits 0.
void ExtractFiles(TToolContext& c) {
    c.dm.ForceFolders(c.dm.Folders().LibraryFolder());
    for (const auto& path : c.dm.ExtractLibraryFiles())
        c.err << path << " lies outside the library folder, not written (--outside " << path
              << " writes it)\n";
}

// Arguments are made absolute before adding. Skipped names are reported, but they do not make the
// exit code 1.
void AddFiles(TToolContext& c) {
    std::vector<std::string> paths;
    for (const auto& a : c.options.args) paths.push_back(AbsolutePath(a));
    for (const auto& name : c.dm.AddLibraryFiles(paths))
        c.err << name << " already exists, not replaced (--yes replaces it)\n";
}

void CatFile(TToolContext& c) {
    // Reading args[0] is sound here because FindCommand already required exactly one argument.
    const std::string& name = c.options.args[0];
    auto content = c.dm.ReadLibraryFile(StoredName(name));
    if (!content) throw ELibraryError("No such file in the library: " + name);
    c.out << *content;
}

void ShowHelpPage(TToolContext& c) {
    const std::string& key = c.options.args[0];
    auto page = c.dm.FetchHelpRow(key);
    if (!page) throw ELibraryError("No such help page: " + key);
    c.out << *page;
}

// leastArgs and mostArgs are inclusive bounds on the argument count. For "add", SIZE_MAX leaves no
// upper limit.
struct TToolCommand {
    const char* name;
    std::size_t leastArgs;
    std::size_t mostArgs;
    void (*run)(TToolContext&);
    // Commands that only read open the database read-only: they never change it, and work on
    // a read-only medium.
    TDM::TAccess access = TDM::TAccess::ReadOnly;
};

// This table lacks "pack". RunLibraryTool sends "pack" to Pack, which builds a database instead of
// opening one.
const TToolCommand kCommands[] = {
    {"list", 0, 0, ListFiles},
    {"updated", 0, 0, ListUpdatedFiles},
    {"extract", 0, 0, ExtractFiles, TDM::TAccess::ReadWrite},
    {"add", 1, SIZE_MAX, AddFiles, TDM::TAccess::ReadWrite},
    {"cat", 1, 1, CatFile},
    {"help", 1, 1, ShowHelpPage},
};

// The command name is matched first. Only for a known name can the argument count produce the
// "wrong number" error.
const TToolCommand& FindCommand(const TToolOptions& o) {
    for (const auto& command : kCommands) {
        if (o.command != command.name) continue;
        if (o.args.size() < command.leastArgs || o.args.size() > command.mostArgs)
            throw EUsage("wrong number of arguments for " + o.command);
        return command;
    }
    throw EUsage("unknown command " + o.command);
}

void Pack(const TToolOptions& o, std::ostream& out) {
    if (o.args.empty()) throw EUsage("wrong number of arguments for pack");
    // The pack is stamped with the program version text and the current time.
    TPackCounts n =
        PackLibraryFolders(o.args, o.database, ProgramVersionText(), std::time(nullptr));
    out << "Packed " << n.sourceFiles << " library files and " << n.helpRows << " help rows into "
        << o.database << "\n";
}

void RunOnDatabase(const TToolOptions& o, std::ostream& out, std::ostream& err) {
    // The command is checked before any database is opened. A usage error therefore touches no
    // file.
    const TToolCommand& command = FindCommand(o);
    TLibraryFolders folders = TLibraryFolders::FromPlatform();
    // An overriding library folder replaces only that folder. The platform's app-data and
    // documents folders are kept.
    if (!o.libraryFolder.empty())
        folders = TLibraryFolders(folders.AppDataFolder(), o.libraryFolder,
                                  folders.UserDocumentsFolder());
    TToolDialogs dialogs(o, err);
    TDM dm(folders, dialogs, nullptr, ProgramVersionText());
    // Each command opens the database with the access its table entry gives. Only extract and add
    // get ReadWrite.
    dm.OpenExistingDatabase(o.database, command.access);
    TToolContext context{o, dm, out, err};
    command.run(context);
}

}  // namespace

int RunLibraryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // --help counts only as the sole argument. Anywhere else, ParseOptions rejects it as an
    // unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    try {
        TToolOptions o = ParseOptions(args);
        if (o.command == "pack")
            Pack(o, out);
        else
            RunOnDatabase(o, out, err);
        return 0;
    } catch (const EUsage& e) {
        err << "zenthralib: " << e.what() << "\n" << kUsage;
    } catch (const std::exception& e) {
        err << "zenthralib: " << e.what() << "\n";
    }
    // Both kinds of error end here with exit code 1, after their message has been written to err.
    return 1;
}

}  // namespace zt
