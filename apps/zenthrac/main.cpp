// zenthrac: the Zenthra compiler on the command line. Reads the options and runs the compile
// or the stand-alone assembly; the exit code tells the outcome.
#include <iostream>

#include "cli_run.h"

int main(int argc, char** argv) {
    using namespace zt::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    TParseResult parsed = ParseOptions(args);
    if (std::optional<int> done =
            zt::AnswerBeforeWork({"zenthrac", UsageText(), kExitGenerated, kExitUsage},
                                 args.empty(), parsed.Error, parsed.Request, std::cout, std::cerr))
        return *done;
    // The program's one set of library folders and compile context.
    const zt::TLibraryFolders folders = zt::TLibraryFolders::FromPlatform();
    zt::TCompileContext context(folders);
    if (parsed.Options.Mode == TMode::Assemble)
        return RunAssembleCommandLine(parsed.Options, context, std::cout, std::cerr);
    if (parsed.Options.Mode == TMode::Build || parsed.Options.Mode == TMode::Load)
        return RunBuildCommandLine(parsed.Options, context, std::cout, std::cerr);
    return RunCompileCommandLine(parsed.Options, context, std::cout, std::cerr);
}
