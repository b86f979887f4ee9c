// The compile command: the compile run, then the Spin file's name, the optional list file and
// the closing line.
#include "commands/compile_command.h"

#include <algorithm>
#include <span>

#include "debugger/compile_list_file.h"

namespace zt {

namespace {

// The list file is built from the map this compile has just written.
bool WriteListFileOf(const TZT4Project& project,
                     const std::function<void(const std::string&)>& say) {
    std::size_t words =
        std::min<std::size_t>(static_cast<std::size_t>(project.Here) + 1, project.Memory.size());
    TCompileListResult result =
        WriteCompileListFile(std::span(project.Memory.data(), words),
                             TCompileFiles{project.InputPath, project.OutputPath}, project.Folders);
    for (const std::string& message : result.Messages) say(message);
    return result.Written;
}

}  // namespace

TCompileCommandResult RunCompileCommand(TZT4Project& project, bool writeListFile,
                                        const std::function<void(const std::string&)>& report) {
    auto say = [&](const std::string& text) {
        if (report) report(text);
    };
    TCompileCommandResult result;
    result.ListFileWanted = writeListFile;
    result.Outcome = RunCompile(project, report);
    if (result.Outcome != TCompileOutcome::Generated) return result;
    say("Spin file: " + project.DisplayPath(project.OutputPath));
    if (writeListFile) result.ListFileWritten = WriteListFileOf(project, say);
    project.Messages.Progress("");
    say("Compile Complete!");
    return result;
}

}  // namespace zt
