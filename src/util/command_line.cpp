// The shared walk over a command line's words.
#include "util/command_line.h"

namespace zt {

TScannedCommandLine ScanCommandLine(const std::vector<std::string>& args,
                                    const TOptionHandlers& handlers) {
    TScannedCommandLine scan;
    bool onlyInputs = false;
    for (std::size_t i = 0; i < args.size() && scan.Error.empty(); ++i) {
        const std::string& arg = args[i];
        if (onlyInputs || arg.empty() || arg[0] != '-' || arg == "-") {
            scan.Inputs.push_back(arg);
        } else if (arg == "--") {
            onlyInputs = true;
        } else if (arg == "--help" || arg == "-h") {
            scan.Request = TCommandLineRequest::Help;
            return scan;
        } else if (arg == "--version") {
            scan.Request = TCommandLineRequest::Version;
            return scan;
        } else if (handlers.SetFlag(arg)) {
        } else if (handlers.TakesValue(arg)) {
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

}  // namespace zt
