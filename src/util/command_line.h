// The walk over a command line that Zenthra's command-line programs share: --help and -h,
// --version, options without and with a value, "--" ending the options, and the input files.
// Each program keeps its own option table and checks; this only orders the words.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zt {

enum class TCommandLineRequest { Run, Help, Version };

struct TOptionHandlers {
    // Sets the flag `arg` names; false when `arg` is no flag.
    std::function<bool(const std::string& arg)> SetFlag;
    std::function<bool(const std::string& arg)> TakesValue;
    // Takes the value of option `arg`; a usage error, or empty.
    std::function<std::string(const std::string& arg, const std::string& value)> SetValue;
};

struct TScannedCommandLine {
    TCommandLineRequest Request = TCommandLineRequest::Run;
    std::vector<std::string> Inputs;  // the words that are not options, in order ("-" among them)
    std::string Error;                // the first usage error; empty when there is none
};

// Stops at the first error, and at --help or --version (what follows them is not read).
TScannedCommandLine ScanCommandLine(const std::vector<std::string>& args,
                                    const TOptionHandlers& handlers);

}  // namespace zt
