// Reading zenthrasim's command line: options, their values and ranges, and the usage text.
#include "sim_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "sim/spin_syntax.h"
#include "util/command_line.h"
#include "util/text.h"

namespace zt::sim {

namespace {

// A whole number: decimal (with a sign), $hex or 0x hex.
bool ParseInteger(const std::string& text, std::int64_t& value) {
    // The text is trimmed first, so spaces around an item of a --call list (as in "Add: 1, 2") do
    // not make the parse fail.
    std::string t = Trim(text);
    // The sign is taken off before the base is found, so the hex forms can be negative too: "-$10"
    // gives -16.
    bool negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    int base = 10;
    // std::from_chars accepts no base prefix, so "0x" and "$" are stripped here and only the
    // digits are left for it.
    if (StartsWithText(t, "0x")) base = 16, t.erase(0, 2);
    if (StartsWithText(t, "$")) base = 16, t.erase(0, 1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, base);
    // This rejects an empty rest such as "-" or "$" alone, numbers too large for 64 bits, and
    // trailing text such as "12abc".
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return false;
    if (negative) value = -value;
    // Both the signed and the unsigned 32-bit readings pass, -2147483648..4294967295, so
    // "$FFFFFFFF" and "-1" are both accepted.
    return value >= -0x80000000LL && value <= 0xFFFFFFFFLL;
}

std::string SetCall(const std::string& text, TOptions& options) {
    TCallOption call;
    // Appending ':' means the text always holds a colon, so "Start" with no arguments is split the
    // same way as "Add:1,2".
    call.Method = TextBefore(text + ":", ":");
    if (!IsSpinName(call.Method)) return "--call needs a method name, not \"" + text + "\"";
    if (text.find(':') != std::string::npos)
        for (const std::string& item : SplitSpinList(text.substr(text.find(':') + 1))) {
            std::int64_t value;
            if (!ParseInteger(item, value))
                return "--call " + call.Method + ": \"" + item + "\" is not a 32-bit number";
            // Values above $7FFFFFFF wrap to negative here: "$FFFFFFFF" is stored as -1.
            call.Args.push_back(static_cast<std::int32_t>(value));
        }
    // Calls are kept in the order they were given. Whether the method exists and how many
    // arguments it takes is checked later, by CheckCalls, once the object is loaded.
    options.Calls.push_back(call);
    // An empty string means no error; every Set function here follows this rule.
    return {};
}

// Both bounds are inclusive. For example, "--baud 100" gives "--baud needs a whole number in
// 300..10000000, not "100"".
std::string SetNumber(const std::string& arg, const std::string& text, std::int64_t low,
                      std::int64_t high, std::int64_t& value) {
    if (!ParseInteger(text, value) || value < low || value > high)
        return arg + " needs a whole number in " + std::to_string(low) + ".." +
               std::to_string(high) + ", not \"" + text + "\"";
    return {};
}

std::string SetSeconds(const std::string& arg, const std::string& text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // strtod accepts forms such as "1e3". The `*end` test rejects trailing text such as "5s".
    // `!(seconds > 0)` also rejects NaN, and the upper bound rejects "inf".
    if (text.empty() || *end != '\0' || !(seconds > 0) || seconds > 1e6)
        return arg + " needs a number of seconds above 0, not \"" + text + "\"";
    return {};
}

// Each test below names a different option, so at most one branch applies to any `arg`.
std::string SetValue(const std::string& arg, const std::string& value, TOptions& options) {
    std::int64_t number = 0;
    std::string error;
    if (arg == "--call") return SetCall(value, options);
    if (arg == "--input") options.InputFile = value;
    if (arg == "--vcd") options.VcdFile = value;
    if (arg == "--max-time") error = SetSeconds(arg, value, options.MaxTime);
    if (arg == "--pty-wait") error = SetSeconds(arg, value, options.PtyWait);
    if (arg == "--baud") {
        error = SetNumber(arg, value, 300, 10'000'000, number);
        options.Baud = static_cast<std::uint32_t>(number);
    }
    if (arg == "--trace") {
        error = SetNumber(arg, value, 0, 1'000'000, number);
        options.Trace = static_cast<int>(number);
    }
    return error;
}

// This list names the same options SetValue handles, so every option that takes a value reaches
// one of SetValue's branches.
bool TakesValue(const std::string& arg) {
    for (const char* name :
         {"--call", "--input", "--max-time", "--pty-wait", "--baud", "--vcd", "--trace"})
        if (arg == name) return true;
    return false;
}

// Options that take no value; false when `arg` is none of them.
bool SetFlag(const std::string& arg, TOptions& options) {
    // Each flag is mapped to its bool field through a pointer to member, so a new flag needs only
    // one entry in this table.
    static constexpr std::pair<std::string_view, bool TOptions::*> kFlags[] = {
        {"--terminal", &TOptions::Terminal},
        {"--pty", &TOptions::Pty},
        {"--stats", &TOptions::Stats}};
    for (const auto& [name, field] : kFlags)
        if (arg == name) {
            // The flag is only ever set to true, so giving it twice has the same effect as giving
            // it once.
            options.*field = true;
            return true;
        }
    return false;
}

// The number of object files is checked before the mode combinations, and only the first problem
// found is reported.
std::string CheckCombination(const TOptions& options, const std::vector<std::string>& inputs) {
    if (inputs.empty()) return "no object file given";
    if (inputs.size() > 1)
        return "only one object file may be given, not " + std::to_string(inputs.size());
    if (options.Terminal && options.Pty) return "--terminal and --pty exclude each other";
    // ConnectLine feeds the --input bytes only when the line goes to standard output, so the file
    // would be ignored with --terminal or --pty.
    if (!options.InputFile.empty() && (options.Terminal || options.Pty))
        return "--input feeds the key mailbox only without --terminal or --pty";
    // PtyWait above 0 can only come from the command line, because SetSeconds rejects 0 and the
    // default in TOptions is 0.
    if (options.PtyWait > 0 && !options.Pty) return "--pty-wait applies only with --pty";
    return {};
}

}  // namespace

TParseResult ParseOptions(const std::vector<std::string>& args) {
    TParseResult result;
    TOptions& options = result.Options;
    // These handlers capture `options` by reference, so every flag and value ScanCommandLine
    // passes them is written straight into result.Options.
    TOptionHandlers handlers{[&](const std::string& arg) { return SetFlag(arg, options); },
                             TakesValue,
                             [&](const std::string& arg, const std::string& value) {
                                 return SetValue(arg, value, options);
                             }};
    TScannedCommandLine scan = ScanCommandLine(args, handlers);
    result.Error = scan.Error;
    result.Request = scan.Request;
    // Requests other than Run (such as --help) return before the combination check, so they answer
    // even when no object file is given.
    if (scan.Request != TCommandLineRequest::Run) return result;
    if (result.Error.empty()) result.Error = CheckCombination(options, scan.Inputs);
    // Inputs[0] is read only after CheckCombination has confirmed there is exactly one input.
    if (result.Error.empty()) options.Object = scan.Inputs[0];
    return result;
}

// The exit codes listed at the end match kExitDone, kExitFailed and kExitUsage in sim_run.h.
std::string UsageText() {
    return "Usage:\n"
           "  zenthrasim [options] OBJECT.spin   run a Spin object written by Zenthra on the\n"
           "                                     simulated P8X32A (Start, then the calls)\n"
           "Options:\n"
           "  --call NAME[:ARG,...]  call a public method after Start, wait until its word has\n"
           "                         finished and its output has left the line, and print\n"
           "                         its result; repeatable, called in the order given\n"
           "  --terminal      the terminal line on this terminal (raw mode; Ctrl-] quits)\n"
           "  --pty           create a pseudo-terminal, print its path on the first line,\n"
           "                  start when a terminal opens it like a serial port, and run\n"
           "                  until the terminal closes it, --max-time, or the process\n"
           "                  that started zenthrasim ends\n"
           "  --pty-wait S    with --pty: give up when no terminal opened the line within S\n"
           "                  seconds (default 60)\n"
           "  --input FILE    bytes fed to the key mailbox (- for standard input, read to\n"
           "                  its end first)\n"
           "  --max-time S    stop after S seconds of chip time (default 10 without\n"
           "                  --terminal or --pty, no limit with them; with --pty counted\n"
           "                  from the terminal's opening)\n"
           "  --baud N        the line rate the mailboxes are paced at (default 115200)\n"
           "  --vcd FILE      record pin changes to a VCD file\n"
           "  --trace N       on exit, the last N instructions of each cog\n"
           "  --stats         on exit, clocks, instructions per cog and simulated MHz\n"
           "  --help, --version\n"
           "Exit codes: 0 done; 1 the program failed (a cog stopped on an error, the program\n"
           "            stopped cog 0 where the Spin side runs, or a --call did not finish\n"
           "            within --max-time) or no terminal opened the --pty line within\n"
           "            --pty-wait; 2 unusable input or usage.\n";
}

}  // namespace zt::sim
