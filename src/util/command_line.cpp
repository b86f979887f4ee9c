// The shared walk over a command line's words.
#include "util/command_line.h"

#include "util/files.h"

namespace zt {

// Each word is classified in turn, and the loop's condition ends the walk as soon as Error is set.
TScannedCommandLine ScanCommandLine(const std::vector<std::string>& args,
                                    const TOptionHandlers& handlers) {
    TScannedCommandLine scan;
    bool onlyInputs = false;
    for (std::size_t i = 0; i < args.size() && scan.Error.empty(); ++i) {
        const std::string& arg = args[i];
        // An empty word, a lone "-" and every word after "--" are inputs, even when they start
        // with '-'.
        if (onlyInputs || arg.empty() || arg[0] != '-' || arg == "-") {
            scan.Inputs.push_back(arg);
        } else if (arg == "--") {
            onlyInputs = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returning at once leaves the later words unread, so a bad option after --help raises
            // no error.
            scan.Request = TCommandLineRequest::Help;
            return scan;
        } else if (arg == "--version") {
            scan.Request = TCommandLineRequest::Version;
            return scan;
        } else if (handlers.SetFlag(arg)) {
        } else if (handlers.TakesValue(arg)) {
            // The following word is always taken as the value, even when it starts with '-', and
            // ++i skips it so it is not read again as an option.
            if (i + 1 >= args.size())
                scan.Error = arg + " needs a value";
            else
                scan.Error = handlers.SetValue(arg, args[++i]);
        } else {
            scan.Error = "unknown option " + arg;
        }
    }
    return scan;
}

// An error outranks the request; Run alone gives nullopt, while Help and Version print and give
// ExitDone.
std::optional<int> AnswerBeforeWork(const TProgramAnswers& program, bool noArguments,
                                    const std::string& error, TCommandLineRequest request,
                                    std::ostream& out, std::ostream& err) {
    if (!error.empty()) {
        err << program.Name << ": " << error << "\n";
        if (noArguments)
            err << program.Usage;
        else
            err << "Try '" << program.Name << " --help' for the options.\n";
        return program.ExitUsage;
    }
    if (request == TCommandLineRequest::Help) out << program.Usage;
    if (request == TCommandLineRequest::Version)
        out << program.Name << " " << ProgramVersionText() << "\n";
    if (request == TCommandLineRequest::Run) return std::nullopt;
    return program.ExitDone;
}

}  // namespace zt
