// zenthrac: the Zenthra compiler on the command line. Reads the options and runs the compile
// or the stand-alone assembly; the exit code tells the outcome.
#include <iostream>

#include "cli_run.h"
#include "util/files.h"

int main(int argc, char** argv) {
    using namespace zt::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    TParseResult parsed = ParseOptions(args);
    if (!parsed.Error.empty()) {
        std::cerr << "zenthrac: " << parsed.Error << "\n";
        if (args.empty())
            std::cerr << UsageText();
        else
            std::cerr << "Try 'zenthrac --help' for the options.\n";
        return kExitUsage;
    }
    switch (parsed.Options.Mode) {
        case TMode::Help:
            std::cout << UsageText();
            return kExitGenerated;
        case TMode::Version:
            std::cout << "zenthrac " << zt::ProgramVersionText() << "\n";
            return kExitGenerated;
        case TMode::Assemble:
        case TMode::Compile:
            break;
    }
    // The program's one set of library folders and compile context.
    const zt::TLibraryFolders folders = zt::TLibraryFolders::FromPlatform();
    zt::TCompileContext context(folders);
    if (parsed.Options.Mode == TMode::Assemble)
        return RunAssembleCommandLine(parsed.Options, context, std::cout, std::cerr);
    return RunCompileCommandLine(parsed.Options, context, std::cout, std::cerr);
}
