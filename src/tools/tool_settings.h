// The settings of the two external tools: the Spin compiler's and the loader's command
// templates, the loader's EEPROM option, the top object, the time limits and whether the
// Debugger page connects after a load. Stored with the program's settings; a project may
// override the templates and the top object. The offered defaults are the open-source tools
// found on the search path.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zt {

class TIniText;

// The shipped top object; the generated object is its object "Forth".
inline constexpr const char* kShippedTopObject = "{Zenthra}\\Spin\\ZenthraTop.spin";

struct TOfferedTool {
    const char* Program;   // looked for on the search path
    const char* Template;  // the command offered when it is found
};

// Spin compilers for the P1: the top object compiled to a RAM image.
extern const std::vector<TOfferedTool> kOfferedSpinCompilers;
// P1 loaders; `{eeprom}` is the EEPROM option, empty on a RAM load.
extern const std::vector<TOfferedTool> kOfferedLoaders;

struct TToolSettings {
    std::string SpinCompiler;  // command template
    std::string Loader;        // command template
    std::string EepromOption = "-e";
    std::string TopObject;         // display form; blank: the shipped one
    int BuildSeconds = 60;         // time limit of the Spin compiler
    int LoadSeconds = 120;         // time limit of the loader
    bool ConnectAfterLoad = true;  // the Debugger page connects to the port after a load
    bool operator==(const TToolSettings&) const = default;
};

// What a project may set over the program's settings; blank: the program's.
struct TToolOverrides {
    std::string SpinCompiler;
    std::string Loader;
    std::string EepromOption;
    std::string TopObject;
    bool operator==(const TToolOverrides&) const = default;
};

// The first offered tool found on `searchPath` (the PATH variable's form), else the first
// offered one, so that a missing tool is named by the message that reports it.
std::string DefaultToolCommand(const std::vector<TOfferedTool>& offered,
                               const std::string& searchPath);
// The offered commands whose programs are on `searchPath`.
std::vector<std::string> FoundToolCommands(const std::vector<TOfferedTool>& offered,
                                           const std::string& searchPath);
// The settings with the defaults found on `searchPath`.
TToolSettings DefaultToolSettings(const std::string& searchPath);
// The search path of this process (the PATH variable).
std::string ProcessSearchPath();

// The program's settings as key/value pairs ("Tools.SpinCompiler", ...), through the store's
// reader and writer; missing keys keep the values of `defaults`.
using TSettingReader = std::function<std::string(const std::string& key, const std::string&)>;
using TSettingWriter = std::function<void(const std::string& key, const std::string& value)>;
TToolSettings ReadToolSettings(const TSettingReader& read, const TToolSettings& defaults);
void WriteToolSettings(const TSettingWriter& write, const TToolSettings& settings);

// The project file's [Tools] section. A blank override is written only over a key the file
// has already, so a project without overrides keeps its text.
TToolOverrides ReadToolOverrides(const TIniText& ini);
void WriteToolOverrides(TIniText& ini, const TToolOverrides& overrides);

// The settings a build uses: the project's overrides over the program's settings.
TToolSettings WithOverrides(TToolSettings settings, const TToolOverrides& overrides);

}  // namespace zt
