// zenthrasim: runs a Spin object written by Zenthra on the simulated P8X32A. Reads the options
// and runs; the exit code tells the outcome.
#include <iostream>

#include "sim_run.h"

int main(int argc, char** argv) {
    using namespace zt::sim;
    std::vector<std::string> args(argv + 1, argv + argc);
    TParseResult parsed = ParseOptions(args);
    if (std::optional<int> done =
            zt::AnswerBeforeWork({"zenthrasim", UsageText(), kExitDone, kExitUsage}, args.empty(),
                                 parsed.Error, parsed.Request, std::cout, std::cerr))
        return *done;
    return RunSimulator(parsed.Options, std::cout, std::cerr);
}
