// Project file sections: Files, Path, Memory, Compile, Debug, Tools and Metrics.
#include "project/project_file.h"

#include "util/files.h"
#include "util/ini_text.h"
#include "util/text.h"

namespace zt {

namespace {

// A numbered list (keys 1, 2, ...) ends at its first blank value.
std::vector<std::string> ReadList(const TIniText& ini, const char* section) {
    // The lookup goes by key number, not by map order, so gaps end the list; for example, keys 1,
    // 2 and 4 give two items. A missing section gives an empty list.
    std::vector<std::string> items;
    std::map<std::string, std::string> entries = ini.ReadSection(section);
    for (int n = 1;; ++n) {
        auto entry = entries.find(std::to_string(n));
        if (entry == entries.end() || IsBlank(entry->second)) return items;
        items.push_back(entry->second);
    }
}

// Keys 1..N and an empty terminator N+1; higher keys of an earlier save stay unread.
void WriteList(TIniText& ini, const char* section, const std::vector<std::string>& items) {
    // The blank entry at N+1 is what makes ReadList stop there. For example, writing two items
    // over an earlier save of five writes keys 1 and 2, blanks key 3, and leaves keys 4 and 5 in
    // the file but never read.
    int n = 1;
    for (const std::string& item : items) ini.Write(section, std::to_string(n++), item);
    ini.Write(section, std::to_string(n), "");
}

template <std::size_t N>
void ReadChecks(const TIniText& ini, const char* prefix, std::array<bool, N>& checks) {
    // The keys are prefix plus index, such as "Opt0".."Opt3" and "Spin0".."Spin6", all under
    // [Compile]. A missing key defaults to checked for the first three and unchecked otherwise,
    // regardless of the current value.
    for (std::size_t k = 0; k < N; ++k)
        checks[k] = ini.ReadBool("Compile", prefix + std::to_string(k), k < 3);
}

template <std::size_t N>
void WriteChecks(TIniText& ini, const char* prefix, const std::array<bool, N>& checks) {
    for (std::size_t k = 0; k < N; ++k)
        ini.WriteBool("Compile", prefix + std::to_string(k), checks[k]);
}

// Missing memory, Input and Output keys keep the value already in `c`, unlike the check lists.
void ReadCompile(const TIniText& ini, TCompilerPageSettings& c) {
    for (std::size_t i = 0; i < kMemoryCount; ++i)
        c.Memory[i] = ini.ReadInteger("Memory", kMemoryFields[i].Name, c.Memory[i]);
    c.Input = ini.ReadString("Compile", "Input", c.Input);
    c.Output = ini.ReadString("Compile", "Output", c.Output);
    ReadChecks(ini, "Opt", c.Optimiser);
    ReadChecks(ini, "Spin", c.SpinInterface);
}

void WriteCompile(TIniText& ini, const TCompilerPageSettings& c) {
    for (std::size_t i = 0; i < kMemoryCount; ++i)
        ini.WriteInteger("Memory", kMemoryFields[i].Name, c.Memory[i]);
    ini.Write("Compile", "Input", c.Input);
    ini.Write("Compile", "Output", c.Output);
    WriteChecks(ini, "Opt", c.Optimiser);
    WriteChecks(ini, "Spin", c.SpinInterface);
}

}  // namespace

TProjectSettings ReadProjectSettings(const TIniText& ini, const TProjectSettings& current) {
    TProjectSettings s = current;
    // The [Path] list replaces the current search path wholly, so a file without that section
    // leaves it empty rather than keeping the default folders.
    s.Compile.SearchPath = ReadList(ini, "Path");
    s.Files = ReadList(ini, "Files");
    ReadCompile(ini, s.Compile);
    s.Debug.BaudRate = ini.ReadInteger("Debug", "BaudRate", s.Debug.BaudRate);
    s.Debug.CommPort = ini.ReadString("Debug", "CommPort", s.Debug.CommPort);
    // A missing EchoChars key gives true rather than the current value.
    s.Debug.EchoChars = ini.ReadBool("Debug", "EchoChars", true);
    s.Tools = ReadToolOverrides(ini);
    s.Metrics.Top = ini.ReadInteger("Metrics", "Top", s.Metrics.Top);
    s.Metrics.Left = ini.ReadInteger("Metrics", "Left", s.Metrics.Left);
    s.Metrics.Width = ini.ReadInteger("Metrics", "Width", s.Metrics.Width);
    s.Metrics.Height = ini.ReadInteger("Metrics", "Height", s.Metrics.Height);
    return s;
}

namespace {

// Everything but the window's place.
void WriteProjectContent(TIniText& ini, const TProjectSettings& s) {
    WriteList(ini, "Files", s.Files);
    WriteList(ini, "Path", s.Compile.SearchPath);
    WriteCompile(ini, s.Compile);
    // BaudRate 0 and a blank CommPort mean that nothing is chosen, so they are not written, and
    // any value already in the file stays as it was.
    if (s.Debug.BaudRate != 0) ini.WriteInteger("Debug", "BaudRate", s.Debug.BaudRate);
    if (!IsBlank(s.Debug.CommPort)) ini.Write("Debug", "CommPort", s.Debug.CommPort);
    ini.WriteBool("Debug", "EchoChars", s.Debug.EchoChars);
    WriteToolOverrides(ini, s.Tools);
}

}  // namespace

bool ProjectContentChanged(const TIniText& stored, const TProjectSettings& settings) {
    // The settings are written into a copy and its text is compared with the original. Metrics are
    // never written here, so a window move alone reports no change, while any other differing
    // value that gets written does.
    TIniText rewritten = stored;
    WriteProjectContent(rewritten, settings);
    return rewritten.Text() != stored.Text();
}

void WriteProjectSettings(TIniText& ini, const TProjectSettings& s) {
    WriteProjectContent(ini, s);
    // The window's place is written on every save, after the content.
    ini.WriteInteger("Metrics", "Top", s.Metrics.Top);
    ini.WriteInteger("Metrics", "Left", s.Metrics.Left);
    ini.WriteInteger("Metrics", "Width", s.Metrics.Width);
    ini.WriteInteger("Metrics", "Height", s.Metrics.Height);
}

std::optional<TIniText> LoadProjectText(const std::string& path) {
    // An unreadable file gives no text instead of an empty project.
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return TIniText(*bytes);
}

bool SaveProjectText(const std::string& path, const TIniText& ini, std::string* error) {
    return WriteFileAtomically(path, ini.Text(), error);
}

}  // namespace zt
