// Reading the kernel file into words: each line "'# name" (always kept) or "'= name" (kept
// when used) opens a kernel word; the lines before the first marker are the preamble.
#include "compiler/project.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {
// The marker's name, or nothing when the line is no word marker.
std::optional<std::string> MarkerName(const std::string& line, bool& alwaysKept) {
    if (line.size() < 3 || line[0] != '\'' || (line[1] != '#' && line[1] != '=') || line[2] != ' ')
        return std::nullopt;
    alwaysKept = line[1] == '#';
    std::string rest = Trim(line.substr(3));
    std::size_t end = rest.find_first_of(" \t");
    return end == std::string::npos ? rest : rest.substr(0, end);
}
}  // namespace

void TPasmFile::Read() {
    if (Done) return;
    Project.KernelPreamble.clear();
    std::vector<std::string>* target = &Project.KernelPreamble;
    for (std::size_t i = 0; i < Source.size(); ++i) {
        const std::string& line = Source[i];
        Line = static_cast<std::int32_t>(i);
        bool alwaysKept = false;
        std::optional<std::string> name = MarkerName(line, alwaysKept);
        if (name && name->empty()) {
            ReportError("Kernel word marker without a name!");
            name.reset();
        }
        if (name) {
            Project.Messages.NewWord("CORE: " + *name);
            TZT4Word* w = FindOwn(*name);
            std::unique_ptr<TZT4Word> created;
            if (!w) {
                created = std::make_unique<TZT4Word>(*name);
                w = created.get();
            }
            w->CogAddress = 0;
            w->Kind = wkCore;
            w->DefLine = Line;
            w->PasmLines.clear();
            if (alwaysKept) w->UseCount = 1;
            if (created) {
                AddWord(std::move(created), this, Line);
                Project.EmitOwnCode(*w, Line);
            }
            target = &w->PasmLines;
        }
        target->push_back(line);
    }
    Done = true;
}

void TPasmFile::Reload(const std::string& path) {
    auto lines = ReadTextLines(path);
    if (!lines) throw TZT4Error("Cannot read the file " + Project.DisplayPath(path) + "!");
    Source = std::move(*lines);
    Done = false;
}

}  // namespace zt
