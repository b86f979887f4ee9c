// Test helper implementation: running zenthrac through the shell.
#include "zenthrac_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "util/files.h"
#include "util/text.h"

namespace zt::test {

namespace {
// Wraps an argument in single quotes and writes each quote inside it as '\'', which closes,
// escapes and reopens the quoting. For example, it's becomes 'it'\''s', so the shell passes any
// text as one unchanged argument.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

TRunResult TZenthracFolder::Run(const std::vector<std::string>& args) const {
    return RunProgram(std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthrac/zenthrac", args);
}

TRunResult TZenthracFolder::RunProgram(const std::string& program,
                                       const std::vector<std::string>& args) const {
    // The XDG variables point the program's documents and data folders into this folder for this
    // one command. std::system returns only a status, so output is sent to files here.
    std::string command = "cd " + Quoted(Path()) +
                          " && XDG_DOCUMENTS_DIR=" + Quoted(Path() + "/Documents") +
                          " XDG_DATA_HOME=" + Quoted(Path() + "/Data") + " " + Quoted(program);
    for (const std::string& a : args) command += " " + Quoted(a);
    std::string out = Path() + "/.stdout", err = Path() + "/.stderr";
    command += " >" + Quoted(out) + " 2>" + Quoted(err);
    int status = std::system(command.c_str());
    TRunResult result;
    // A run that did not exit normally, for example one ended by a signal, reports -1.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadFileBytes(out).value_or("");
    result.Err = ReadFileBytes(err).value_or("");
    // The capture files sit inside the folder, so deleting them leaves only what the program
    // itself wrote.
    std::remove(out.c_str());
    std::remove(err.c_str());
    return result;
}

std::vector<std::string> OutputLines(const std::string& text) {
    return SplitLines(text);
}

}  // namespace zt::test
