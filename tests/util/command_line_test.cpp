// The shared command-line walk: inputs, flags, values, "--", and where it stops.
#include "util/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/files.h"

namespace zt {
namespace {

struct TRecorded {
    std::vector<std::string> Set;
    // The first handler claims only "--flag" and records it; the second says "-o" and "--bad" take
    // a value; the third records "arg=value", returning an empty string for accepted and an error
    // message for "--bad".
    TOptionHandlers Handlers() {
        return {[this](const std::string& arg) {
                    if (arg != "--flag") return false;
                    Set.push_back(arg);
                    return true;
                },
                [](const std::string& arg) { return arg == "-o" || arg == "--bad"; },
                [this](const std::string& arg, const std::string& value) -> std::string {
                    if (arg == "--bad") return "--bad is never good";
                    Set.push_back(arg + "=" + value);
                    return {};
                }};
    }
};

struct TCase {
    std::vector<std::string> Args;
    std::vector<std::string> Inputs;
    std::vector<std::string> Set;
    std::string Error;
    // Request defaults to Run, so only the cases that stop early name one.
    TCommandLineRequest Request = TCommandLineRequest::Run;
};

TEST(CommandLine, WordsAreSortedIntoOptionsAndInputs) {
    // "-" is an input and every word after "--" is an input; a trailing "-o" lacks its value; "-h"
    // and "--version" stop the walk, so the "--nope" after them is never reported, while inputs
    // seen before it are kept.
    const TCase cases[] = {
        {{"a", "--flag", "-o", "x", "b"}, {"a", "b"}, {"--flag", "-o=x"}, ""},
        {{"-", "--", "--flag", "-o"}, {"-", "--flag", "-o"}, {}, ""},
        {{"-o"}, {}, {}, "-o needs a value"},
        {{"--nope", "a"}, {}, {}, "unknown option --nope"},
        {{"--bad", "v", "a"}, {}, {}, "--bad is never good"},
        {{"a", "-h", "--nope"}, {"a"}, {}, "", TCommandLineRequest::Help},
        {{"--version", "--nope"}, {}, {}, "", TCommandLineRequest::Version},
    };
    for (const TCase& c : cases) {
        TRecorded recorded;
        TScannedCommandLine scan = ScanCommandLine(c.Args, recorded.Handlers());
        EXPECT_EQ(scan.Inputs, c.Inputs) << c.Args[0];
        EXPECT_EQ(recorded.Set, c.Set) << c.Args[0];
        EXPECT_EQ(scan.Error, c.Error) << c.Args[0];
        EXPECT_EQ(scan.Request, c.Request) << c.Args[0];
    }
}

TEST(CommandLine, AnswersBeforeTheWork) {
    // Going by the cases below, Help and Version exit with 0 and errors with 2, and the usage text
    // is printed with the program name "tool".
    const TProgramAnswers program{"tool", "Usage: tool FILE\n", 0, 2};
    struct TAnswerCase {
        bool NoArguments;
        std::string Error;
        TCommandLineRequest Request;
        std::optional<int> Exit;
        std::string Out, Err;
    };
    // nullopt means no answer and the work goes on; an error with no arguments prints the error
    // and then the usage, any other error points to --help, Help prints the usage to out, and
    // Version prints the name and version.
    const TAnswerCase cases[] = {
        {false, "", TCommandLineRequest::Run, std::nullopt, "", ""},
        {true, "no input", TCommandLineRequest::Run, 2, "", "tool: no input\nUsage: tool FILE\n"},
        {false, "bad", TCommandLineRequest::Run, 2, "",
         "tool: bad\nTry 'tool --help' for the options.\n"},
        {false, "", TCommandLineRequest::Help, 0, "Usage: tool FILE\n", ""},
        {false, "", TCommandLineRequest::Version, 0, "tool " + ProgramVersionText() + "\n", ""},
    };
    for (const TAnswerCase& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(AnswerBeforeWork(program, c.NoArguments, c.Error, c.Request, out, err), c.Exit);
        EXPECT_EQ(out.str(), c.Out);
        EXPECT_EQ(err.str(), c.Err);
    }
}

}  // namespace
}  // namespace zt
