// Reading zenthrac's command line: options, their values and ranges, and the usage text.
#include "cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "util/text.h"

namespace zt::cli {

namespace {

struct TNumberOption {
    std::string_view Name;
    std::int32_t TOptions::*Field;
    std::int32_t Low, High;
};

constexpr std::array<TNumberOption, 5> kNumberOptions = {{
    {"--param-stack", &TOptions::ParamStack, 16, 1024},
    {"--aux-stack", &TOptions::AuxStack, 16, 1024},
    {"--return-stack", &TOptions::ReturnStack, 16, 256},
    {"--tib", &TOptions::Tib, 16, 256},
    {"--dictionary", &TOptions::Dictionary, 16, 256},
}};

constexpr std::array<std::string_view, 7> kSpinMethods = {"WaitForIdle", "Push",  "Pop", "APush",
                                                          "APop",        "RPush", "RPop"};

std::string SetNumber(const TNumberOption& option, const std::string& text, TOptions& options) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    std::string range = std::to_string(option.Low) + ".." + std::to_string(option.High);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::string(option.Name) + " needs a whole number in " + range + ", not \"" + text +
               "\"";
    if (value < option.Low || value > option.High)
        return std::string(option.Name) + " " + text + " is out of range " + range;
    options.*option.Field = static_cast<std::int32_t>(value);
    return {};
}

// A comma-separated list of the interface method names; letter case is not significant.
std::string SetSpinMethods(const std::string& text, TOptions& options) {
    options.SpinInterface.clear();
    std::size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        std::size_t comma = std::min(text.find(',', at), text.size());
        std::string name = Trim(std::string_view(text).substr(at, comma - at));
        auto known = std::find_if(kSpinMethods.begin(), kSpinMethods.end(),
                                  [&](std::string_view m) { return SameText(m, name); });
        if (known == kSpinMethods.end())
            return "--spin: unknown Spin interface method \"" + name +
                   "\" (choose from WaitForIdle,Push,Pop,APush,APop,RPush,RPop)";
        if (std::find(options.SpinInterface.begin(), options.SpinInterface.end(), *known) ==
            options.SpinInterface.end())
            options.SpinInterface.emplace_back(*known);
        at = comma + 1;
    }
    return {};
}

// Options that take no value; false when `arg` is none of them.
bool SetFlag(const std::string& arg, TOptions& options) {
    if (arg == "--keep-headers")
        options.RemoveHeaders = false;
    else if (arg == "--keep-unused-forth")
        options.RemoveUnusedForth = false;
    else if (arg == "--keep-unused-kernel")
        options.RemoveUnusedKernel = false;
    else if (arg == "--list")
        options.ListFile = true;
    else if (arg == "--verbose")
        options.Verbose = true;
    else
        return false;
    return true;
}

// One option that takes the value `value`.
std::string SetValue(const std::string& arg, const std::string& value, TOptions& options) {
    for (const TNumberOption& option : kNumberOptions)
        if (arg == option.Name) return SetNumber(option, value, options);
    if (arg == "-o") {
        options.Output = value;
    } else if (arg == "-I") {
        options.SearchFolders.push_back(value);
    } else if (arg == "--spin") {
        return SetSpinMethods(value, options);
    } else if (arg == "--asm") {
        options.Mode = TMode::Assemble;
        options.Input = value;
    }
    return {};
}

bool TakesValue(const std::string& arg) {
    return arg == "-o" || arg == "-I" || arg == "--spin" || arg == "--asm" ||
           std::any_of(kNumberOptions.begin(), kNumberOptions.end(),
                       [&](const TNumberOption& o) { return arg == o.Name; });
}

}  // namespace

TParseResult ParseOptions(const std::vector<std::string>& args) {
    TParseResult result;
    TOptions& options = result.Options;
    std::vector<std::string> inputs;
    bool assemble = false, onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            inputs.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Mode = TMode::Help;
            return result;
        } else if (arg == "--version") {
            options.Mode = TMode::Version;
            return result;
        } else if (SetFlag(arg, options)) {
        } else if (TakesValue(arg)) {
            if (i + 1 >= args.size()) {
                result.Error = arg + " needs a value";
                return result;
            }
            if (arg == "--asm") {
                if (assemble) result.Error = "--asm may be given only once";
                assemble = true;
            }
            if (result.Error.empty()) result.Error = SetValue(arg, args[++i], options);
            if (!result.Error.empty()) return result;
        } else {
            result.Error = "unknown option " + arg;
            return result;
        }
    }
    if (assemble) {
        if (!inputs.empty()) result.Error = "--asm takes one assembly file and no Forth input";
    } else if (inputs.empty()) {
        result.Error = "no input file given";
    } else if (inputs.size() > 1) {
        result.Error = "only one input file may be given, not " + std::to_string(inputs.size());
    } else {
        options.Input = inputs[0];
    }
    return result;
}

std::string UsageText() {
    return "Usage:\n"
           "  zenthrac [options] INPUT.zt4        compile, as \"Compile to spin\" does\n"
           "  zenthrac --asm FILE.pasm            assemble one assembly file on its own\n"
           "Options:\n"
           "  -o FILE           the Spin file to write (default: INPUT with the extension .spin)\n"
           "  -I DIR            a search-path folder; repeatable, searched in the order given;\n"
           "                    {Zenthra} names allowed\n"
           "  --param-stack N   parameter stack, longs (default 64, 16..1024)\n"
           "  --aux-stack N     auxiliary stack, longs (default 30, 16..1024)\n"
           "  --return-stack N  return stack, longs (default 48, 16..256)\n"
           "  --tib N           terminal input buffer, bytes (default 16, 16..256)\n"
           "  --dictionary N    dictionary space for new words, words (default 16, 16..256)\n"
           "  --keep-headers --keep-unused-forth --keep-unused-kernel\n"
           "                    switch off \"Remove word headers\", \"Remove unused Forth "
           "words\",\n"
           "                    \"Remove unused Kernel words\" (all three are on by default)\n"
           "  --list            also write the .list file (\"Generate list file\")\n"
           "  --spin NAMES      the Spin interface methods, comma-separated\n"
           "                    (default WaitForIdle,Push,Pop; also APush,APop,RPush,RPop)\n"
           "  --verbose         also print the compiler's generic messages\n"
           "  --help, --version\n"
           "Exit codes: 0 generated, 1 compile failed, 2 bad input, output or usage,\n"
           "            3 a compile-time limit or another error ended the compile.\n";
}

}  // namespace zt::cli
