// The project file (.ztp): the editor's open files, the compile settings, the debug link, the
// project's choice of build tools and top object and the main window's place, read from and written
// into INI text. Missing keys leave the current value, except the check-list items and "Local
// Echo", which take fixed defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/compiler_page_settings.h"
#include "tools/tool_settings.h"

namespace zt {

class TIniText;

struct TDebugLinkSettings {
    int BaudRate = 0;      // 0: none chosen
    std::string CommPort;  // blank: none chosen
    bool EchoChars = true;
    bool operator==(const TDebugLinkSettings&) const = default;
};

struct TWindowMetrics {
    int Top = 0;
    int Left = 0;
    int Width = 0;   // client width
    int Height = 0;  // client height
    bool operator==(const TWindowMetrics&) const = default;
};

struct TProjectSettings {
    std::vector<std::string> Files;  // open editor files, display form, in slot order
    TCompilerPageSettings Compile = TCompilerPageSettings::Defaults();
    TDebugLinkSettings Debug;
    TToolOverrides Tools;  // [Tools]: over the program's build and load settings
    TWindowMetrics Metrics;
    bool operator==(const TProjectSettings&) const = default;
};

// Reads the file's values over `current` (which supplies the defaults of missing keys).
TProjectSettings ReadProjectSettings(const TIniText& ini, const TProjectSettings& current);
// True when writing `settings` would change what `stored` says about the project. The window's
// place does not count: moving the window is no reason to rewrite a shipped project.
bool ProjectContentChanged(const TIniText& stored, const TProjectSettings& settings);

// Writes every value; other lines and keys of the file stay as they were.
void WriteProjectSettings(TIniText& ini, const TProjectSettings& settings);

// The file's text, or none when it cannot be read.
std::optional<TIniText> LoadProjectText(const std::string& path);
// Writes the text as one step; false (with the reason) when it cannot be written.
bool SaveProjectText(const std::string& path, const TIniText& ini, std::string* error = nullptr);

}  // namespace zt
