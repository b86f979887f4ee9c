// The build's and the load's tool steps, shared by the desktop program and zenthrac: after
// the compile ("Compile to spin"), the Spin compiler turns the build's top object into an image
// beside the Spin file; the loader writes that image to the board's RAM or EEPROM. Each step
// is prepared here (files written, template expanded) and run by a TToolProcess; its lines
// and its end become the messages the user sees.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_files.h"
#include "tools/tool_process.h"
#include "tools/tool_settings.h"

namespace zt {

class TLibraryFolders;

struct TToolStep {
    std::string Title;                   // "Spin compiler", "loader"
    std::vector<std::string> Arguments;  // empty when Error is set
    std::string Folder;                  // where the tool runs: the Spin file's folder
    std::chrono::milliseconds Limit{0};
    std::string Error;  // why the step cannot run; a message line
};

// Writes the build's top object and expands the Spin compiler's template: {top} the build's top
// object, {topdir} the chosen top object's folder, {spin} the library's Spin folder, {binary}
// the image to write.
TToolStep SpinCompilerStep(const TCompileFiles& files, const TToolSettings& tools,
                           const TLibraryFolders& folders);

enum class TLoadTarget { Ram, Eeprom };

// The line speed of a load when the port has none set: the shipped top object's.
inline constexpr int kDefaultLoadBaud = 115200;

struct TLoadRequest {
    TLoadTarget Target = TLoadTarget::Ram;
    std::string Port;  // as the system names it
    int Baud = kDefaultLoadBaud;
};

// Expands the loader's template: {port}, {baud}, {binary}, and {eeprom} (the EEPROM option on
// an EEPROM load, nothing on a RAM load). The image must exist.
TToolStep LoaderStep(const TCompileFiles& files, const TToolSettings& tools,
                     const TLibraryFolders& folders, const TLoadRequest& request);

// A tool's output line as a located message ("Spin Error: ... Line N : FILE") when it is an
// error or warning line of a Spin compiler.
std::optional<std::string> ToolLineMessage(const std::string& line, const TToolStep& step,
                                           const TLibraryFolders& folders);

// How the step ended, as a message line naming the command line; empty for a success.
std::string ToolEndMessage(const TToolStep& step, const TToolProcess& process);

// The line "Command: ..." that shows the command line before the tool runs.
std::string ToolStartLine(const TToolStep& step);

}  // namespace zt
