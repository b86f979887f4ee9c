// zenthrac --build and --load: the compile as always, then the Spin compiler on the build's top
// object and, for --load, the loader; each tool's lines printed as it writes them, its end told
// by a message naming its command line and by the exit code. Ctrl+C ends a running tool.
#include <csignal>
#include <cstdio>
#include <ostream>

#include "cli_run.h"
#include "commands/tool_steps.h"
#include "util/files.h"

namespace zt::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int) {
    interrupted = 1;
}

// The tools found on the search path, the command line's choices over them.
TToolSettings ToolSettingsOf(const TOptions& options, const TLibraryFolders& folders) {
    TToolOverrides overrides = options.Tools;
    if (!overrides.TopObject.empty()) overrides.TopObject = RealPath(folders, overrides.TopObject);
    return WithOverrides(DefaultToolSettings(ProcessSearchPath()), overrides);
}

// True when the step ran to a success.
bool RunStep(const TToolStep& step, std::ostream& out) {
    if (!step.Error.empty()) {
        PrintLine(out, step.Error);
        return false;
    }
    PrintLine(out, ToolStartLine(step));
    TToolProcess process;
    interrupted = 0;
    auto previous = std::signal(SIGINT, Interrupt);
    RunToolToEnd(
        process, step.Arguments, step.Folder, step.Limit,
        [&out](const std::string& line) { PrintLine(out, line); }, [] { return interrupted != 0; });
    std::signal(SIGINT, previous);
    std::string end = ToolEndMessage(step, process);
    if (!end.empty()) PrintLine(out, end);
    return end.empty();
}

}  // namespace

int RunBuildCommandLine(const TOptions& options, TCompileContext& context, std::ostream& out,
                        std::ostream& err) {
    int compiled = RunCompileCommandLine(options, context, out, err);
    if (compiled != kExitGenerated) return compiled;
    const TLibraryFolders& folders = context.Folders;
    TCompileFiles files = CompileFilesOf(options, folders);
    TToolSettings tools = ToolSettingsOf(options, folders);
    std::remove(files.Binary().c_str());
    if (!RunStep(SpinCompilerStep(files, tools, folders), out)) return kExitSpinFailed;
    if (!FileExists(files.Binary())) {
        PrintLine(out, "Error: the Spin compiler wrote no image " + files.Binary());
        return kExitSpinFailed;
    }
    PrintLine(out, "Image: " + folders.ToLibraryName(files.Binary()));
    PrintLine(out, "Build Complete!");
    if (options.Mode != TMode::Load) return kExitGenerated;
    if (!RunStep(LoaderStep(files, tools, folders, options.Load), out)) return kExitLoadFailed;
    PrintLine(out, "Load Complete!");
    return kExitGenerated;
}

}  // namespace zt::cli
