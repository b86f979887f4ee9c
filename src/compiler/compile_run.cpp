// The compile run: checks the paths, then first pass, optimiser and Spin writer, with a
// checkpoint after each stage. Hints never stop it; warnings and errors do.
#include "compiler/compile_run.h"

#include "util/files.h"
#include "util/text.h"

namespace zt {

std::string OutcomeTitle(TCompileOutcome outcome) {
    switch (outcome) {
        case TCompileOutcome::InvalidInput:
        case TCompileOutcome::NoOutput:
            return "File not found!";
        default:
            return {};
    }
}

std::string OutcomeText(TCompileOutcome outcome) {
    switch (outcome) {
        case TCompileOutcome::InvalidInput:
            return "A valid input file is required for compilation!";
        case TCompileOutcome::NoOutput:
            return "A destination file name is required for compilation!";
        default:
            return {};
    }
}

TCompileOutcome RunCompile(TZT4Project& project,
                           const std::function<void(const std::string&)>& report) {
    TStatus& status = project.Messages;
    auto say = [&](const std::string& text) {
        if (report) report(text);
    };
    // The checkpoint after each stage: any warning or error so far stops the run.
    auto stopped = [&] {
        if (status.WarningCount == 0 && status.ErrorCount == 0) return false;
        say("Compile Failed ...");
        return true;
    };

    status.ResetCounts();
    if (IsBlank(project.InputPath) || !FileExists(project.InputPath) ||
        UpperCase(ExtractFileExt(project.InputPath)) != ".ZT4")
        return TCompileOutcome::InvalidInput;
    if (IsBlank(project.OutputPath)) return TCompileOutcome::NoOutput;

    say("Compile: " + project.DisplayPath(project.InputPath));
    status.Progress("");
    project.CompileTop();
    status.Progress("");
    status.Progress("First Pass Complete!");
    status.Progress("Memory Words Used: " + std::to_string(project.Here) +
                    "  (before optimisation)");
    status.Progress("");
    if (stopped()) return TCompileOutcome::Failed;
    // From here on the first-pass image and the word list are complete.

    status.Progress("Run Optrimiser ...");
    project.Optimise();
    if (stopped()) return TCompileOutcome::Failed;
    status.Progress("\r\nMemory Words Used: " + std::to_string(project.Here) +
                    "  (after optimisation)");
    if (stopped()) return TCompileOutcome::Failed;
    // From here on the image is final and the map and kernel listing are written.

    status.Progress("");
    say("Generate Spin File ...");
    project.GenerateSpin();
    if (stopped()) return TCompileOutcome::Failed;
    return TCompileOutcome::Generated;
}

}  // namespace zt
