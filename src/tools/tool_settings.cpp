// The external tools' settings, their defaults on the search path and their stored forms.
#include "tools/tool_settings.h"

#include <unistd.h>

#include <cstdlib>

#include "util/ini_text.h"
#include "util/text.h"

namespace zt {

// openspin and flexspin both take -L for an object folder, -o for the image and -q to print
// only messages; the generated top object's own folder is searched first.
const std::vector<TOfferedTool> kOfferedSpinCompilers = {
    {"openspin", "openspin -q -L {topdir} -L {spin} -o {binary} {top}"},
    {"flexspin", "flexspin -q -L {topdir} -L {spin} -o {binary} {top}"},
};

// proploader and propeller-load: -p the port, -e write the EEPROM, -r run after the load.
const std::vector<TOfferedTool> kOfferedLoaders = {
    {"proploader", "proploader -p {port} {eeprom} -r {binary}"},
    {"propeller-load", "propeller-load -p {port} {eeprom} -r {binary}"},
};

namespace {

// Entries are split at colons, and an empty entry (leading, trailing or between two colons) stands
// for the current folder. The `at <= size` test lets the entry after a final colon be tried, and
// an empty search path checks only `./program`. A program counts when access grants execute
// permission.
bool OnSearchPath(const std::string& program, const std::string& searchPath) {
    std::size_t at = 0;
    while (at <= searchPath.size()) {
        std::size_t end = std::min(searchPath.find(':', at), searchPath.size());
        std::string folder = searchPath.substr(at, end - at);
        std::string path = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (access(path.c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// The current value is offered as the reader's default. The text read counts only when strtol uses
// all of it and the number is 1 to 99999, so `90` gives 90, while `90s`, `0` or an empty text keep
// `value`.
int ReadNumber(const TSettingReader& read, const std::string& key, int value) {
    std::string text = read(key, std::to_string(value));
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && number > 0 && number < 100000 ? static_cast<int>(number) : value;
}

struct TOverrideKey {
    const char* Key;
    std::string TToolOverrides::*Field;
};

// One table serves both ReadToolOverrides and WriteToolOverrides, pairing each INI key with a
// pointer to its field.
constexpr TOverrideKey kOverrideKeys[] = {
    {"SpinCompiler", &TToolOverrides::SpinCompiler},
    {"Loader", &TToolOverrides::Loader},
    {"EepromOption", &TToolOverrides::EepromOption},
    {"TopObject", &TToolOverrides::TopObject},
};

}  // namespace

std::string DefaultToolCommand(const std::vector<TOfferedTool>& offered,
                               const std::string& searchPath) {
    std::vector<std::string> found = FoundToolCommands(offered, searchPath);
    if (!found.empty()) return found.front();
    // With an empty list, the result is an empty template.
    return offered.empty() ? std::string() : offered.front().Template;
}

std::vector<std::string> FoundToolCommands(const std::vector<TOfferedTool>& offered,
                                           const std::string& searchPath) {
    std::vector<std::string> found;
    // The list's order is kept, so the front is the first offered tool that was found.
    for (const TOfferedTool& tool : offered)
        if (OnSearchPath(tool.Program, searchPath)) found.emplace_back(tool.Template);
    return found;
}

TToolSettings DefaultToolSettings(const std::string& searchPath) {
    TToolSettings settings;
    settings.SpinCompiler = DefaultToolCommand(kOfferedSpinCompilers, searchPath);
    settings.Loader = DefaultToolCommand(kOfferedLoaders, searchPath);
    return settings;
}

std::string ProcessSearchPath() {
    // An unset PATH gives an empty path, which OnSearchPath reads as the current folder alone.
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

TToolSettings ReadToolSettings(const TSettingReader& read, const TToolSettings& defaults) {
    TToolSettings s = defaults;
    // A blank stored template is ignored and the default command is kept. The EEPROM option and
    // the top object, by contrast, are taken even when blank.
    auto text = [&](const char* key, std::string& field) {
        std::string value = read(std::string("Tools.") + key, field);
        if (!IsBlank(value)) field = value;
    };
    text("SpinCompiler", s.SpinCompiler);
    text("Loader", s.Loader);
    s.EepromOption = read("Tools.EepromOption", s.EepromOption);
    s.TopObject = read("Tools.TopObject", s.TopObject);
    s.BuildSeconds = ReadNumber(read, "Tools.BuildSeconds", s.BuildSeconds);
    s.LoadSeconds = ReadNumber(read, "Tools.LoadSeconds", s.LoadSeconds);
    // Any stored text other than `0` counts as true.
    s.ConnectAfterLoad = read("Tools.ConnectAfterLoad", s.ConnectAfterLoad ? "1" : "0") != "0";
    return s;
}

void WriteToolSettings(const TSettingWriter& write, const TToolSettings& s) {
    write("Tools.SpinCompiler", s.SpinCompiler);
    write("Tools.Loader", s.Loader);
    write("Tools.EepromOption", s.EepromOption);
    write("Tools.TopObject", s.TopObject);
    write("Tools.BuildSeconds", std::to_string(s.BuildSeconds));
    write("Tools.LoadSeconds", std::to_string(s.LoadSeconds));
    write("Tools.ConnectAfterLoad", s.ConnectAfterLoad ? "1" : "0");
}

TToolOverrides ReadToolOverrides(const TIniText& ini) {
    TToolOverrides overrides;
    for (const TOverrideKey& key : kOverrideKeys)
        overrides.*key.Field = Trim(ini.ReadString("Tools", key.Key, ""));
    return overrides;
}

void WriteToolOverrides(TIniText& ini, const TToolOverrides& overrides) {
    for (const TOverrideKey& key : kOverrideKeys) {
        const std::string& value = overrides.*key.Field;
        // Clearing an override the file already holds therefore writes the blank value over it,
        // instead of leaving the old one.
        if (!IsBlank(value) || ini.Read("Tools", key.Key)) ini.Write("Tools", key.Key, value);
    }
}

// A blank override never changes the program's value, so a project cannot clear, say, the EEPROM
// option.
TToolSettings WithOverrides(TToolSettings settings, const TToolOverrides& overrides) {
    auto over = [](std::string& field, const std::string& value) {
        if (!IsBlank(value)) field = value;
    };
    over(settings.SpinCompiler, overrides.SpinCompiler);
    over(settings.Loader, overrides.Loader);
    over(settings.EepromOption, overrides.EepromOption);
    over(settings.TopObject, overrides.TopObject);
    return settings;
}

}  // namespace zt
