// The walk over a command line that Zenthra's command-line programs share: --help and -h,
// --version, options without and with a value, "--" ending the options, and the input files.
// Each program keeps its own option table and checks; this only orders the words.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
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

// A program's reading of its command line: its options, or --help/--version, or a usage error.
template <class TOptions>
struct TParsedCommandLine {
    TCommandLineRequest Request = TCommandLineRequest::Run;  // --help, --version: only those
    TOptions Options;
    std::string Error;  // a usage error; empty when the command line is good
};

struct TProgramAnswers {
    std::string Name;   // as the program is called, for its messages
    std::string Usage;  // the --help text
    int ExitDone = 0;
    int ExitUsage = 2;
};

// What a program answers before its work: a usage error (with the usage text when it was given
// no arguments at all, else a hint to --help) on `err`, --help and --version on `out`. The exit
// code when the program is done; nothing when it goes on to its work.
std::optional<int> AnswerBeforeWork(const TProgramAnswers& program, bool noArguments,
                                    const std::string& error, TCommandLineRequest request,
                                    std::ostream& out, std::ostream& err);

}  // namespace zt
