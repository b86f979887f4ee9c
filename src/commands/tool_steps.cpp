// Preparing the Spin compiler's and the loader's steps and wording their ends.
#include "commands/tool_steps.h"

#include "library/library_folders.h"
#include "tools/build_top.h"
#include "tools/tool_command.h"
#include "tools/tool_messages.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// Prepares the Spin compiler's and the loader's tool steps and words what they print and how they
// end. SpinCompilerStep writes the build's top object beside the Spin file and then expands the
// Spin compiler's template. LoaderStep checks the port and the image, then expands the loader's
// template, adding the EEPROM option on an EEPROM load. Both return early with Error set when a
// check fails, and both finish through Expand, which turns a failed expansion into an Error naming
// the template. ToolStartLine, ToolLineMessage and ToolEndMessage word a prepared step before,
// during and after its process runs.
std::string RealName(const TLibraryFolders& folders, const std::string& name) {
    return NativePath(folders.FromLibraryName(Trim(name)));
}

void Expand(TToolStep& step, const std::string& commandTemplate, const TToolValues& values,
            const TLibraryFolders& folders) {
    // Arguments are moved in after the error check, whether or not the expansion reported an
    // error.
    TToolCommand command = ExpandToolCommand(commandTemplate, values, folders);
    if (!command.Error.empty())
        step.Error = "Error: the " + step.Title + " command \"" + commandTemplate +
                     "\" cannot be used: " + command.Error;
    step.Arguments = std::move(command.Arguments);
}

}  // namespace

TToolStep SpinCompilerStep(const TCompileFiles& files, const TToolSettings& tools,
                           const TLibraryFolders& folders) {
    // The tool runs in the Spin file's folder. The limit is given in whole seconds and held as
    // milliseconds, e.g. BuildSeconds 30 becomes a Limit of 30000.
    TToolStep step{"Spin compiler",
                   {},
                   ExtractFileDir(files.Spin),
                   std::chrono::seconds(tools.BuildSeconds),
                   {}};
    // Without an output file there is nowhere to put the build's top object, so nothing is written
    // and no template is expanded.
    if (!files.HasOutput()) {
        step.Error = "Error: there is no output file to build: set one on the Compiler page";
        return step;
    }
    // A blank TopObject setting falls back to the shipped top object; either name is trimmed and
    // resolved from a library name to a native real path before it is written.
    std::string top = RealName(
        folders, IsBlank(tools.TopObject) ? std::string(kShippedTopObject) : tools.TopObject);
    std::string problem = WriteBuildTop(top, files.Spin, files.BuildTop());
    // WriteBuildTop returns empty text on success; any other text is the reason, and the step
    // stops before its template is expanded.
    if (!problem.empty()) {
        step.Error = "Error: " + problem;
        return step;
    }
    // {spin} is always the folder of the shipped top object, whichever top object was chosen.
    std::string spinFolder = RealName(folders, ExtractFileDir(kShippedTopObject));
    TToolValues values{{"top", {files.BuildTop()}},
                       {"topdir", {ExtractFileDir(top)}},
                       {"spin", {spinFolder}},
                       {"binary", {files.Binary()}}};
    Expand(step, tools.SpinCompiler, values, folders);
    return step;
}

TToolStep LoaderStep(const TCompileFiles& files, const TToolSettings& tools,
                     const TLibraryFolders& folders, const TLoadRequest& request) {
    TToolStep step{
        "loader", {}, ExtractFileDir(files.Spin), std::chrono::seconds(tools.LoadSeconds), {}};
    // The port is checked first, so a missing port is the message even when the image is missing
    // too.
    if (IsBlank(request.Port)) {
        step.Error = "Error: no serial port is set for the load: choose one with \"Setup Comms\"";
        return step;
    }
    // The message separates two cases: no output set reads "build first", and an output whose
    // .binary does not exist reads "... was not built".
    if (!files.HasOutput() || !FileExists(files.Binary())) {
        step.Error = "Error: there is no image to load: " +
                     (files.HasOutput() ? files.Binary() + " was not built" : "build first");
        return step;
    }
    std::vector<std::string> eeprom;
    // On a RAM load {eeprom} expands to no arguments. On an EEPROM load it takes the arguments of
    // the EEPROM option, which is expanded with no values.
    if (request.Target == TLoadTarget::Eeprom) {
        TToolCommand option = ExpandToolCommand(tools.EepromOption, {}, folders);
        eeprom = option.Arguments;
    }
    TToolValues values{{"port", {request.Port}},
                       {"baud", {std::to_string(request.Baud)}},
                       {"binary", {files.Binary()}},
                       {"eeprom", eeprom}};
    Expand(step, tools.Loader, values, folders);
    return step;
}

std::optional<std::string> ToolLineMessage(const std::string& line, const TToolStep& step,
                                           const TLibraryFolders& folders) {
    std::optional<TToolMessage> message = ParseToolMessage(line);
    if (!message) return std::nullopt;
    return LocatedToolMessage(*message, step.Folder, folders);
}

std::string ToolEndMessage(const TToolStep& step, const TToolProcess& process) {
    std::string command = CommandLineText(step.Arguments);
    // Limit is in milliseconds, so dividing by 1000 gives whole seconds for the time-out text,
    // e.g. 30000 ms reads as 30 s.
    std::string seconds = std::to_string(step.Limit.count() / 1000);
    // Running and Succeeded both give empty text, so any non-empty result is an error line.
    switch (process.End()) {
        case TToolEnd::Running:
        case TToolEnd::Succeeded:
            return {};
        case TToolEnd::Failed:
            return "Error: the " + step.Title + " failed (exit code " +
                   std::to_string(process.ExitCode()) + "): " + command;
        case TToolEnd::Missing:
            return "Error: the " + step.Title + " could not be started (" + process.Problem() +
                   "): " + command;
        case TToolEnd::TimedOut:
            return "Error: the " + step.Title + " ran past its time limit of " + seconds +
                   " s and was ended: " + command;
        case TToolEnd::Cancelled:
            return "Error: the " + step.Title + " was cancelled: " + command;
    }
    // Reached only for an end value outside the listed cases.
    return {};
}

std::string ToolStartLine(const TToolStep& step) {
    // Only the title's first letter is upper-cased, so "loader" shows as "Loader: " followed by
    // the command line.
    return UpperCase(step.Title.substr(0, 1)) + step.Title.substr(1) + ": " +
           CommandLineText(step.Arguments);
}

}  // namespace zt
