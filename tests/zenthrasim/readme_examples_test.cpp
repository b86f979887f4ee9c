// The README's command examples run as written. An example is an indented block of lines
// "$ COMMAND" each followed by the standard output it shows ("..." stands for any lines; CR LF
// line ends are shown as lines). Each block is a journey of its own: a fresh home folder
// whose library the program's first start has put in place, the commands run one after another
// in that home through the shell, each to exit code 0 with the output shown. The option lists
// the README gives for the programs are the options their --help gives.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "library/data_module.h"
#include "support/temp_folder.h"
#include "util/files.h"
#include "util/text.h"
#include "zenthrasim_run.h"

namespace zt {

namespace {

std::string Readme() {
    return ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/../../README.md").value_or("");
}

struct TExampleStep {
    std::string Command;
    std::vector<std::string> Output;
};

struct TExample {
    std::string Name;  // the section and the example's line, for messages
    std::vector<TExampleStep> Steps;
};

void PrintTo(const TExample& example, std::ostream* out) {
    *out << example.Name;
}

bool Indented(const std::string& line) {
    return line.rfind("    ", 0) == 0;
}

// The examples of the README: indented blocks (blank lines inside them included) that begin
// with a "$ " line.
std::vector<TExample> ReadmeExamples() {
    std::vector<std::string> lines = SplitLines(Readme());
    std::vector<TExample> examples;
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("## ", 0) == 0) section = lines[i].substr(3);
        if (!Indented(lines[i]) || lines[i].rfind("    $ ", 0) != 0) continue;
        if (i > 0 && Indented(lines[i - 1])) continue;  // not the start of a block
        TExample example{section + ", line " + std::to_string(i + 1), {}};
        for (; i < lines.size(); ++i) {
            bool blankInside = lines[i].empty() && i + 1 < lines.size() && Indented(lines[i + 1]);
            if (!Indented(lines[i]) && !blankInside) break;
            std::string text = lines[i].empty() ? "" : lines[i].substr(4);
            if (text.rfind("$ ", 0) == 0)
                example.Steps.push_back({text.substr(2), {}});
            else
                example.Steps.back().Output.push_back(text);
        }
        examples.push_back(example);
        --i;  // the line after the block
    }
    return examples;
}

// Whether `actual` is `shown`, where a shown "..." stands for any number of lines.
bool LinesMatch(const std::vector<std::string>& shown, std::size_t s,
                const std::vector<std::string>& actual, std::size_t a) {
    if (s == shown.size()) return a == actual.size();
    if (shown[s] == "...") {
        for (std::size_t skip = a; skip <= actual.size(); ++skip)
            if (LinesMatch(shown, s + 1, actual, skip)) return true;
        return false;
    }
    return a < actual.size() && shown[s] == actual[a] && LinesMatch(shown, s + 1, actual, a + 1);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class TAnswerYes : public TLibraryDialogs {
  public:
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        ADD_FAILURE() << caption << ": " << text;
    }
};

// A user's fresh home folder after the desktop program's first start: the working library
// database made from the pristine copy and the library extracted into the documents folder.
struct TFreshHome {
    test::TTempFolder Folder;
    std::string Home = Folder / "home";
    std::string DataHome = Home + "/.local/share";
    std::string Documents = Home + "/Documents";

    TFreshHome() {
        std::filesystem::create_directories(Home);
        TLibraryFolders folders(DataHome + "/Pellmoor/Zenthra", Documents + "/Pellmoor/Zenthra",
                                Documents);
        TAnswerYes dialogs;
        TEmbeddedLibraryBytes pristine(
            ReadFileBytes(std::string(ZENTHRA_BINARY_DIR) + "/lib/Zenthra.zth").value_or(""));
        TDM dm(folders, dialogs, &pristine, ProgramVersionText());
        dm.Start();
    }

    // Runs one command line through the shell in the home folder, the built programs first on
    // the search path, with at most a minute to finish.
    test::TSimRun Run(const std::string& commandLine) const {
        std::string bin = std::string(ZENTHRA_BINARY_DIR) + "/apps/";
        std::string command =
            "cd " + test::ShellQuoted(Home) + " && HOME=" + test::ShellQuoted(Home) +
            " XDG_DATA_HOME=" + test::ShellQuoted(DataHome) +
            " XDG_DOCUMENTS_DIR=" + test::ShellQuoted(Documents) + " PATH=" +
            test::ShellQuoted(bin + "zenthrac:" + bin + "zenthrasim:" + bin + "zenthralib:") +
            "\"$PATH\" timeout 60 sh -c " + test::ShellQuoted(commandLine) + " </dev/null >" +
            test::ShellQuoted(Folder / "step.out") + " 2>" + test::ShellQuoted(Folder / "step.err");
        int status = std::system(command.c_str());
        return test::Collect(Folder.Path(), "step", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
};

class ReadmeExample : public testing::TestWithParam<TExample> {};

TEST_P(ReadmeExample, RunsAsWritten) {
    TFreshHome home;
    for (const TExampleStep& step : GetParam().Steps) {
        SCOPED_TRACE("$ " + step.Command);
        test::TSimRun run = home.Run(step.Command);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_TRUE(LinesMatch(step.Output, 0, SplitLines(run.Out), 0))
            << "shown:\n"
            << Joined(step.Output) << "printed:\n"
            << run.Out << run.Err;
        if (run.ExitCode != 0) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeExample, testing::ValuesIn(ReadmeExamples()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param.Name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// The sections that must show how their program is used.
TEST(ReadmeExamples, TheCompilerAndSimulatorSectionsHaveExamples) {
    std::set<std::string> sections;
    for (const TExample& example : ReadmeExamples()) sections.insert(TextBefore(example.Name, ","));
    EXPECT_TRUE(sections.count("Command-line compiler"));
    EXPECT_TRUE(sections.count("Simulator"));
}

// The option names in `text`: words that start with one or two dashes and a letter.
std::set<std::string> OptionNames(const std::string& text) {
    static const std::regex kOption(R"((^|[\s`(/])(--?[A-Za-z][A-Za-z-]*))");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

// The text of `section` from its "Options:" up to its exit codes.
std::string ReadmeOptions(const std::string& section) {
    std::string text = Readme();
    text = text.substr(text.find("## " + section + "\n"));
    text = text.substr(text.find("Options:"));
    return text.substr(0, text.find("Exit codes"));
}

TEST(ReadmeExamples, OptionListsAreThoseOfTheProgramsHelp) {
    TFreshHome home;
    for (const auto& [section, program] :
         {std::pair{"Command-line compiler", "zenthrac"}, std::pair{"Simulator", "zenthrasim"}}) {
        test::TSimRun help = home.Run(std::string(program) + " --help");
        ASSERT_EQ(help.ExitCode, 0) << help.Err;
        std::string options = help.Out.substr(help.Out.find("Options:"));
        options = options.substr(0, options.find("Exit codes"));
        EXPECT_EQ(OptionNames(ReadmeOptions(section)), OptionNames(options)) << program;
    }
}

}  // namespace

}  // namespace zt
