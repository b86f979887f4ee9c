// Test helper implementation: temporary folders and running zenthrac through the shell.
#include "zenthrac_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "util/files.h"
#include "util/text.h"

namespace zt::test {

namespace fs = std::filesystem;

namespace {
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

TZenthracFolder::TZenthracFolder() {
    std::string pattern = (fs::temp_directory_path() / "zenthrac_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TZenthracFolder::~TZenthracFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TZenthracFolder::Write(const std::string& name, const std::string& text) const {
    std::string path = JoinPath(path_, name);
    ForceFolder(ExtractFileDir(path));
    WriteFileBytes(path, text);
    return path;
}

std::string TZenthracFolder::CopyFixture(const std::string& fixture,
                                         const std::string& name) const {
    auto bytes = ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/" + fixture);
    if (!bytes) throw std::runtime_error("missing fixture " + fixture);
    return Write(name, *bytes);
}

TRunResult TZenthracFolder::Run(const std::vector<std::string>& args) const {
    return RunProgram(std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrac/zenthrac", args);
}

TRunResult TZenthracFolder::RunProgram(const std::string& program,
                                       const std::vector<std::string>& args) const {
    std::string command = "cd " + Quoted(path_) +
                          " && XDG_DOCUMENTS_DIR=" + Quoted(path_ + "/Documents") +
                          " XDG_DATA_HOME=" + Quoted(path_ + "/Data") + " " + Quoted(program);
    for (const std::string& a : args) command += " " + Quoted(a);
    std::string out = path_ + "/.stdout", err = path_ + "/.stderr";
    command += " >" + Quoted(out) + " 2>" + Quoted(err);
    int status = std::system(command.c_str());
    TRunResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadFileBytes(out).value_or("");
    result.Err = ReadFileBytes(err).value_or("");
    std::remove(out.c_str());
    std::remove(err.c_str());
    return result;
}

std::vector<std::string> OutputLines(const std::string& text) {
    return SplitLines(text);
}

}  // namespace zt::test
