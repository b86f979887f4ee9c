// zenthrac's compile: the project's settings from the command line, the compiler's progress
// and report texts on standard output, and the outcome as the exit code.
#include <exception>
#include <filesystem>
#include <ostream>

#include "cli_run.h"
#include "commands/compile_command.h"
#include "compiler/words.h"
#include "util/files.h"
#include "util/text.h"

namespace zt::cli {

namespace {

// Copies the command line's compile settings into the project, then sets the input and output to
// the real absolute paths from CompileFilesOf. SearchFolders is rebuilt after the settings copy in
// the order given with -I: a folder starting with TLibraryFolders::kPrefix is kept as given, and
// any other folder becomes a real absolute path.
void FillSettings(const TOptions& options, const TLibraryFolders& folders, TZT4Project& project) {
    project.Settings() = options.Settings;
    TCompileFiles files = CompileFilesOf(options, folders);
    project.InputPath = files.Top;
    project.OutputPath = files.Spin;
    project.SearchFolders.clear();
    for (const std::string& folder : options.Settings.SearchFolders)
        project.SearchFolders.push_back(
            StartsWithText(folder, TLibraryFolders::kPrefix) ? folder : RealPath(folders, folder));
}

// The compiler's progress and report texts go where the "Compiler Progress" tab shows them;
// the generic messages only with --verbose, as the hidden "Debugging" tab would.
void RouteMessages(TStatus& status, const TOptions& options, std::ostream& out) {
    auto print = [&out](const std::string& text) { PrintLine(out, text); };
    // Dropping the handlers already on the context's shared sink first means only the routes set
    // here fire for this compile.
    status.ClearHandlers();
    status.OnProgress = print;
    status.OnError = status.OnWarning = status.OnHint = status.OnFatalError = print;
    if (options.Verbose) status.OnMessage = print;
}

// Why the input was refused, for the user at the terminal.
std::string InputProblem(const std::string& path) {
    // The checks run from the plainest cause to the last one: blank, then a file problem, then an
    // existing file that was still refused as Forth source.
    if (IsBlank(path)) return "no input file given";
    std::string problem = FileProblem(path);
    if (!problem.empty()) return path + ": " + problem;
    return path + ": not a Forth source file (.zt4)";
}

// Maps the compile's outcome to the exit code. A generated Spin file whose wanted list file was
// not written still ends as aborted (3), with a message on err.
int ReportOutcome(const TCompileCommandResult& result, const TZT4Project& project,
                  std::ostream& err) {
    switch (result.Outcome) {
        case TCompileOutcome::Generated:
            if (result.ListFileWanted && !result.ListFileWritten) {
                err << "zenthrac: the list file was not written\n";
                return kExitAborted;
            }
            return kExitGenerated;
        case TCompileOutcome::Failed:
            return kExitFailed;
        case TCompileOutcome::InvalidInput:
            err << OutcomeText(result.Outcome) << "\n"
                << "zenthrac: " << InputProblem(project.InputPath) << "\n";
            return kExitUsage;
        case TCompileOutcome::NoOutput:
            err << OutcomeText(result.Outcome) << "\n";
            return kExitUsage;
    }
    // Reached only when Outcome holds a value outside the four cases above.
    return kExitAborted;
}

}  // namespace

TCompileFiles CompileFilesOf(const TOptions& options, const TLibraryFolders& folders) {
    // With no -o, the Spin file sits beside the input: "app.zt4" gives "app.spin". Both paths then
    // go through RealPath.
    std::string output =
        options.Output.empty() ? ChangeFileExt(options.Input, ".spin") : options.Output;
    return {RealPath(folders, options.Input), RealPath(folders, output)};
}

std::string RealPath(const TLibraryFolders& folders, const std::string& name) {
    // A library name is mapped to its file path before it is made absolute. If
    // std::filesystem::absolute fails, the mapped path is returned as it is.
    std::string path = folders.FromLibraryName(name);
    if (IsBlank(path)) return path;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // lexically_normal removes "." and ".." without reading the disk: "./src/../app.zt4", run from
    // /w, gives "/w/app.zt4".
    return ec ? path : absolute.lexically_normal().string();
}

void PrintLine(std::ostream& stream, const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') line += text[i];
    // The flush after each line keeps this output in order with err and with the lines of tools
    // run later.
    stream << line << '\n' << std::flush;
}

int RunCompileCommandLine(const TOptions& options, TCompileContext& context, std::ostream& out,
                          std::ostream& err) {
    // The messages are routed before the project is built, so anything the sink reports from here
    // on reaches out.
    RouteMessages(context.Messages, options, out);
    try {
        TZT4Project project(context);
        FillSettings(options, context.Folders, project);
        auto report = [&out](const std::string& text) { PrintLine(out, text); };
        TCompileCommandResult result = RunCompileCommand(project, project.GenerateListFile, report);
        return ReportOutcome(result, project, err);
    } catch (const std::exception& e) {
        out << std::flush;
        err << e.what() << "\n";
        return kExitAborted;
    }
}

}  // namespace zt::cli
