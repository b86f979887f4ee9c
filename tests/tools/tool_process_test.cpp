// Running stand-in tools: their exact arguments and output lines, and every way a run ends
// (success, failure, a missing program, a hang past the time limit, a cancel).
#include "tools/tool_process.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/stand_in_tool.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// What one run leaves behind: how it ended, its output lines in order, and the exit code the
// process reports.
struct TRun {
    TToolEnd End;
    Lines Output;
    int ExitCode;
};

// Collects every output line; the cancel check is asked with the lines so far, and a null cancel
// never cancels.
TRun RunTool(const std::vector<std::string>& arguments, std::chrono::milliseconds limit = 20s,
             const std::string& folder = "", std::function<bool(const Lines&)> cancel = nullptr) {
    TToolProcess process;
    Lines lines;
    RunToolToEnd(
        process, arguments, folder, limit, [&](const std::string& line) { lines.push_back(line); },
        [&] { return cancel && cancel(lines); });
    return {process.End(), lines, process.ExitCode()};
}

}  // namespace

TEST(ToolProcess, PassesTheArgumentsAsGivenAndReadsBothOutputs) {
    test::TTempFolder folder;
    std::string tool = test::WriteStandInTool(
        folder, "my tool", "echo \"compiling $#\"; echo 'to stderr' >&2; printf 'last\\r\\n'");
    // Five arguments, among them a path with a blank, an empty string and shell characters; the
    // script prints $# as 5 and records each one literally, so none was split, dropped or
    // expanded. stderr lines arrive with stdout's, and the CR of "last" is gone.
    TRun run = RunTool({tool, "-o", "/my work/a b.binary", "", "$HOME", "*"});
    EXPECT_EQ(run.End, TToolEnd::Succeeded);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, (Lines{"compiling 5", "to stderr", "last"}));
    EXPECT_EQ(test::StandInArguments(folder, "my tool"), "-o\n/my work/a b.binary\n\n$HOME\n*\n");
}

TEST(ToolProcess, RunsInTheGivenFolder) {
    test::TTempFolder folder;
    std::string tool = test::WriteStandInTool(folder, "tool", "pwd");
    ForceFolder(folder / "out dir");
    // pwd prints the folder the script was started in, blank included.
    EXPECT_EQ(RunTool({tool}, 20s, folder / "out dir").Output, Lines{folder / "out dir"});
}

TEST(ToolProcess, EndsAreTold) {
    test::TTempFolder folder;
    std::string failing = test::WriteStandInTool(folder, "failing", "echo 'bad'; exit 3");
    TRun failed = RunTool({failing});
    EXPECT_EQ(failed.End, TToolEnd::Failed);
    EXPECT_EQ(failed.ExitCode, 3);
    EXPECT_EQ(failed.Output, Lines{"bad"});

    // Start is called directly so that its false answer and the Problem text can be checked; a
    // name that is not on the search path and a file without execute permission also end as
    // Missing.
    TToolProcess missing;
    EXPECT_FALSE(missing.Start({folder / "no such tool"}, "", 20s, nullptr));
    EXPECT_EQ(missing.End(), TToolEnd::Missing);
    EXPECT_EQ(missing.Problem(), "No such file or directory");
    EXPECT_EQ(RunTool({"zenthra-no-such-program-on-the-path"}).End, TToolEnd::Missing);

    std::string plain = folder.Write("not executable", "echo hi\n");
    EXPECT_EQ(RunTool({plain}).End, TToolEnd::Missing);
}

// The hanging tool started a program of its own; ending the tool ends that one too, so nothing
// holds the output open.
TEST(ToolProcess, AHangingToolIsEndedAfterItsLimit) {
    test::TTempFolder folder;
    std::string hanging = test::WriteStandInTool(
        folder, "hanging", "echo started; sleep 60 & echo $! > '" + folder / "child" + "'; wait");
    TRun run = RunTool({hanging}, 300ms);
    EXPECT_EQ(run.End, TToolEnd::TimedOut);
    EXPECT_EQ(run.Output, Lines{"started"});
    std::string child = ReadFileBytes(folder / "child").value_or("");
    ASSERT_FALSE(child.empty());
    // The child is gone (or a zombie of the init process, never "sleeping").
    std::string status = ReadFileBytes("/proc/" + child.substr(0, child.size() - 1) + "/stat")
                             .value_or("1 (sleep) Z");
    EXPECT_EQ(status.find(") S"), std::string::npos) << status;
}

TEST(ToolProcess, ACancelEndsTheToolAtOnce) {
    test::TTempFolder folder;
    std::string loader = test::WriteStandInTool(
        folder, "loader", "echo 'Loading 10%'; sleep 60; echo 'Loading 100%'");
    // Cancels as soon as the first line arrives, so the second echo never shows.
    TRun run = RunTool({loader}, 60s, "", [](const Lines& lines) { return !lines.empty(); });
    EXPECT_EQ(run.End, TToolEnd::Cancelled);
    EXPECT_EQ(run.Output, Lines{"Loading 10%"});
}

}  // namespace zt
