// zenthrasim: runs a Spin object written by Zenthra on the simulated P8X32A. Reads the options
// and runs; the exit code tells the outcome.
#include <iostream>

#include "sim_run.h"
#include "util/files.h"

int main(int argc, char** argv) {
    using namespace zt::sim;
    std::vector<std::string> args(argv + 1, argv + argc);
    TParseResult parsed = ParseOptions(args);
    if (!parsed.Error.empty()) {
        std::cerr << "zenthrasim: " << parsed.Error << "\n";
        if (args.empty())
            std::cerr << UsageText();
        else
            std::cerr << "Try 'zenthrasim --help' for the options.\n";
        return kExitUsage;
    }
    switch (parsed.Options.Mode) {
        case TMode::Help:
            std::cout << UsageText();
            return kExitDone;
        case TMode::Version:
            std::cout << "zenthrasim " << zt::ProgramVersionText() << "\n";
            return kExitDone;
        case TMode::Run:
            break;
    }
    return RunSimulator(parsed.Options, std::cout, std::cerr);
}
