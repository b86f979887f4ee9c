// Reading zenthrac's command line: options, their values and ranges, and the usage text.
#include "cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "util/command_line.h"
#include "util/text.h"

namespace zt::cli {

namespace {

// One value-taking size option. SetNumber writes the parsed value through Field into
// TOptions::Settings, UsageText prints Meaning with Range's default and bounds, and TakesValue and
// SetValue recognise it by Name.
struct TNumberOption {
    std::string_view Name;
    std::int32_t TCompileSettings::*Field;
    TSizeRange Range;
    std::string_view Meaning;  // for the usage text
};

// Adding an entry here is enough for the option to be recognised, range-checked, stored and listed
// in the usage text.
constexpr std::array<TNumberOption, 5> kNumberOptions = {{
    {"--param-stack", &TCompileSettings::ParamStackSize, kParamStackRange,
     "parameter stack, longs"},
    {"--aux-stack", &TCompileSettings::AuxStackSize, kAuxStackRange, "auxiliary stack, longs"},
    {"--return-stack", &TCompileSettings::ReturnStackSize, kReturnStackRange,
     "return stack, longs"},
    {"--tib", &TCompileSettings::TibSize, kTibRange, "terminal input buffer, bytes"},
    {"--dictionary", &TCompileSettings::DictionarySize, kDictionaryRange,
     "dictionary space for new words, words"},
}};

// The Spin interface method names [first, last) joined with commas.
std::string MethodNames(std::size_t first, std::size_t last) {
    // With first 0 and last 2, the result is the first two table names joined as "first,second",
    // with no spaces. When first equals last, the result is empty.
    std::string names;
    for (std::size_t i = first; i < last; ++i)
        names += (i > first ? "," : "") + std::string(kSpinInterfaceMethods[i]);
    return names;
}

// A tool option's value is stored as text without any check; SetValue assigns it through Field.
struct TToolOption {
    std::string_view Name;
    std::string TToolOverrides::*Field;
};

constexpr std::array<TToolOption, 4> kToolOptions = {{
    {"--spin-compiler", &TToolOverrides::SpinCompiler},
    {"--loader", &TToolOverrides::Loader},
    {"--eeprom-option", &TToolOverrides::EepromOption},
    {"--top", &TToolOverrides::TopObject},
}};

std::string SetLoadTarget(const std::string& text, TOptions& options) {
    // SameText makes the match case-insensitive, so "RAM" is accepted. The mode becomes Load only
    // on success, so a rejected value leaves the mode as it was.
    if (SameText(text, "ram"))
        options.Load.Target = TLoadTarget::Ram;
    else if (SameText(text, "eeprom"))
        options.Load.Target = TLoadTarget::Eeprom;
    else
        return "--load takes ram or eeprom, not \"" + text + "\"";
    options.Mode = TMode::Load;
    return {};
}

std::string SetBaud(const std::string& text, TOptions& options) {
    int value = 0;
    // from_chars must consume the whole text: "9600x", " 9600" and "+9600" are all rejected, and
    // "9600" is accepted. Both bounds are inclusive.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 300 || value > 4000000)
        return "--baud needs a baud rate in 300..4000000, not \"" + text + "\"";
    options.Load.Baud = value;
    return {};
}

std::string RangeText(const TSizeRange& range) {
    // Gives the "Low..High" form used in both the error messages and the usage text.
    return std::to_string(range.Low) + ".." + std::to_string(range.High);
}

std::string SetNumber(const TNumberOption& option, const std::string& text, TOptions& options) {
    std::int64_t value = 0;
    // The value is parsed as 64 bits, so a long number that still fits gets the out-of-range
    // message rather than the whole-number one. A leading '-' parses and then fails the range
    // check if Low is above the value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    std::string range = RangeText(option.Range);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::string(option.Name) + " needs a whole number in " + range + ", not \"" + text +
               "\"";
    if (value < option.Range.Low || value > option.Range.High)
        return std::string(option.Name) + " " + text + " is out of range " + range;
    // The narrowing cast runs only after the range check has passed.
    options.Settings.*option.Field = static_cast<std::int32_t>(value);
    return {};
}

// A comma-separated list of the interface method names; letter case is not significant.
std::string SetSpinMethods(const std::string& text, TOptions& options) {
    std::vector<std::string>& chosen = options.Settings.SpinInterface;
    // Clearing first makes a later --spin replace an earlier one instead of adding to it.
    chosen.clear();
    std::size_t at = 0;
    // An empty text ends with an empty list. Otherwise each comma-separated piece is checked: "Go,
    // go,X" keeps one entry for the first two pieces, then stops with an error at "X" if X is not
    // a method name.
    while (at <= text.size() && !text.empty()) {
        // find returns npos after the last comma; std::min clamps it to the text's end, so the
        // last piece runs to the end.
        std::size_t comma = std::min(text.find(',', at), text.size());
        std::string name = Trim(std::string_view(text).substr(at, comma - at));
        auto known = std::find_if(kSpinInterfaceMethods.begin(), kSpinInterfaceMethods.end(),
                                  [&](std::string_view m) { return SameText(m, name); });
        // An empty piece, as in "a,,b" or "a,", is looked up as "" and refused as an unknown
        // method.
        if (known == kSpinInterfaceMethods.end())
            return "--spin: unknown Spin interface method \"" + name + "\" (choose from " +
                   MethodNames(0, kSpinInterfaceMethods.size()) + ")";
        if (std::find(chosen.begin(), chosen.end(), *known) == chosen.end())
            chosen.emplace_back(*known);
        // After the last piece, comma equals size, so at becomes size + 1 and the loop ends.
        at = comma + 1;
    }
    return {};
}

// Options that take no value; false when `arg` is none of them.
bool SetFlag(const std::string& arg, TOptions& options) {
    // The three Remove settings can only be switched off here. --build is not among these flags;
    // ParseOptions handles it before calling this function.
    if (arg == "--keep-headers")
        options.Settings.RemoveHeaders = false;
    else if (arg == "--keep-unused-forth")
        options.Settings.RemoveUnusedForth = false;
    else if (arg == "--keep-unused-kernel")
        options.Settings.RemoveUnusedKernel = false;
    else if (arg == "--list")
        options.Settings.GenerateListFile = true;
    else if (arg == "--verbose")
        options.Verbose = true;

    else
        return false;
    return true;
}

// One option that takes the value `value`.
std::string SetValue(const std::string& arg, const std::string& value, TOptions& options) {
    // The number options are tried first, then the fixed names, and last the tool options.
    for (const TNumberOption& option : kNumberOptions)
        if (arg == option.Name) return SetNumber(option, value, options);
    if (arg == "-o") {
        options.Output = value;
    } else if (arg == "-I") {
        options.Settings.SearchFolders.push_back(value);
    } else if (arg == "--spin") {
        return SetSpinMethods(value, options);
    } else if (arg == "--asm") {
        options.Input = value;
    } else if (arg == "--load") {
        return SetLoadTarget(value, options);
    } else if (arg == "--port") {
        options.Load.Port = value;
    } else if (arg == "--baud") {
        return SetBaud(value, options);
    } else {
        // A name that TakesValue accepts but this function does not handle falls through this loop
        // unmatched and is ignored, so the two functions must list the same names.
        for (const TToolOption& option : kToolOptions)
            if (arg == option.Name) options.Tools.*option.Field = value;
    }
    return {};
}

bool TakesValue(const std::string& arg) {
    return arg == "-o" || arg == "-I" || arg == "--spin" || arg == "--asm" || arg == "--load" ||
           arg == "--port" || arg == "--baud" ||
           std::any_of(kNumberOptions.begin(), kNumberOptions.end(),
                       [&](const TNumberOption& o) { return arg == o.Name; }) ||
           std::any_of(kToolOptions.begin(), kToolOptions.end(),
                       [&](const TToolOption& o) { return arg == o.Name; });
}

// The checks of the build and load options against each other.
std::string CheckToolOptions(const TOptions& options, bool portGiven) {
    // A blank port is refused even when --port was given with an empty value. portGiven tracks
    // whether --port appeared at all, whatever its value.
    if (options.Mode == TMode::Load && IsBlank(options.Load.Port))
        return "--load needs --port PATH, the board's serial port";
    if (options.Mode != TMode::Load && portGiven) return "--port is used only with --load";
    return {};
}

}  // namespace

TParseResult ParseOptions(const std::vector<std::string>& args) {
    TParseResult result;
    TOptions& options = result.Options;
    bool assemble = false;
    bool portGiven = false;
    bool build = false;
    // The handlers are a flag handler, a predicate for value-taking options and a value handler.
    // All three write into the local state below, which is checked once the scan is done.
    TOptionHandlers handlers{[&](const std::string& arg) {
                                 if (arg == "--build") return build = true;
                                 return SetFlag(arg, options);
                             },
                             TakesValue,
                             [&](const std::string& arg, const std::string& value) -> std::string {
                                 // std::exchange returns the old value, so only a second --asm is
                                 // refused.
                                 if (arg == "--asm" && std::exchange(assemble, true))
                                     return "--asm may be given only once";
                                 if (arg == "--port") portGiven = true;
                                 return SetValue(arg, value, options);
                             }};
    TScannedCommandLine scan = ScanCommandLine(args, handlers);
    const std::vector<std::string>& inputs = scan.Inputs;
    result.Error = scan.Error;
    result.Request = scan.Request;
    // A help or version request, or a scan error, is returned without the checks below.
    if (scan.Request != TCommandLineRequest::Run || !result.Error.empty()) return result;
    // --build is applied after the scan, so --load wins wherever it appears, because --load has
    // already set the mode to Load.
    if (build && options.Mode == TMode::Compile) options.Mode = TMode::Build;
    if (assemble) {
        // If both problems apply, the combination message below replaces this one. The mode
        // becomes Assemble even when there is an error, and Input was already set by --asm.
        if (!inputs.empty()) result.Error = "--asm takes one assembly file and no Forth input";
        if (options.Mode != TMode::Compile)
            result.Error = "--asm cannot be combined with --build or --load";
        options.Mode = TMode::Assemble;
    } else if (std::string problem = CheckToolOptions(options, portGiven); !problem.empty()) {
        result.Error = problem;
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
    std::string sizes;
    for (const TNumberOption& option : kNumberOptions) {
        std::string head = std::string(option.Name) + " N";
        // The option head is padded to 18 columns, or one space past a longer head: "--tib N" (7
        // characters) and "--dictionary N" (14 characters) both put their meaning in the same
        // column.
        head.resize(std::max<std::size_t>(head.size() + 1, 18), ' ');
        sizes += "  " + head + std::string(option.Meaning) + " (default " +
                 std::to_string(option.Range.Default) + ", " + RangeText(option.Range) + ")\n";
    }
    // The tool defaults, placeholders and exit codes here are only usage text; the values come
    // from the tool settings and the exit-code constants.
    return "Usage:\n"
           "  zenthrac [options] INPUT.zt4        compile, as \"Compile to spin\" does\n"
           "  zenthrac --asm FILE.pasm            assemble one assembly file on its own\n"
           "  zenthrac --build [options] INPUT.zt4\n"
           "                                      compile, then build the image with the Spin\n"
           "                                      compiler (beside the Spin file, .binary)\n"
           "  zenthrac --load ram|eeprom --port PATH [options] INPUT.zt4\n"
           "                                      build, then load the image with the loader\n"
           "Options:\n"
           "  -o FILE           the Spin file to write (default: INPUT with the extension .spin)\n"
           "  -I DIR            a search-path folder; repeatable, searched in the order given;\n"
           "                    {Zenthra} names allowed\n" +
           sizes +
           "  --keep-headers --keep-unused-forth --keep-unused-kernel\n"
           "                    switch off \"Remove word headers\", \"Remove unused Forth "
           "words\",\n"
           "                    \"Remove unused Kernel words\" (all three are on by default)\n"
           "  --list            also write the .list file (\"Generate list file\")\n"
           "  --spin NAMES      the Spin interface methods, comma-separated\n"
           "                    (default " +
           MethodNames(0, kDefaultSpinInterfaceCount) + "; also " +
           MethodNames(kDefaultSpinInterfaceCount, kSpinInterfaceMethods.size()) +
           ")\n"
           "  --verbose         also print the compiler's generic messages\n"
           "Build and load (the tools found on the search path unless given):\n"
           "  --spin-compiler CMD  the Spin compiler's command (default: openspin, else flexspin)\n"
           "  --loader CMD      the loader's command (default: proploader, else propeller-load)\n"
           "                    placeholders: {top} {topdir} {spin} {binary} {port} {baud} "
           "{eeprom}\n"
           "  --eeprom-option TEXT  what {eeprom} stands for on an EEPROM load (default \"-e\")\n"
           "  --top FILE        the top object (default " +
           std::string(kShippedTopObject) +
           ")\n"
           "  --port PATH       the board's serial port, which a load needs\n"
           "  --baud N          the baud rate {baud} stands for (default 115200)\n"
           "  --help, --version\n"
           "Exit codes: 0 generated (built, loaded), 1 compile failed, 2 bad input, output or\n"
           "            usage, 3 a compile-time limit or another error ended the compile,\n"
           "            4 the Spin compiler failed, 5 the loader failed.\n";
}

}  // namespace zt::cli
