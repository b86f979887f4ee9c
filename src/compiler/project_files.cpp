// Name spaces of source files, lookup across files with private words, and located messages.
#include "compiler/project_files.h"

#include "compiler/project.h"
#include "util/text.h"

namespace zt {

TProjectFile::TProjectFile(TZT4Project& project, std::string path, std::vector<std::string> source)
    : Path(std::move(path)),
      Project(project),
      Source(std::move(source)),
      upperPath_(UpperCase(Path)) {}

std::string TProjectFile::DisplayPath() const {
    return Project.DisplayPath(Path);
}

TZT4Word* TProjectFile::FindOwn(const std::string& name) const {
    auto it = index_.find(UpperCase(name));
    return it == index_.end() ? nullptr : it->second;
}

// The header format keeps the length in 5 bits: a longer name is refused with an error and
// entered cut to the longest length that fits, so the rest of the file still compiles.
void TProjectFile::AddWord(std::unique_ptr<TZT4Word> word, TProjectFile* owner, std::int32_t line) {
    if (word->Name.size() > TZT4Project::kMaxNameLength) {
        // Reported where the definition stands (a CORE: word's Forth file, not the kernel).
        TProjectFile& definer = owner ? *owner : *this;
        definer.ReportError("The name " + word->Name + " is longer than 31 characters!");
        word->Name.resize(TZT4Project::kMaxNameLength);
    }
    if (!word->Owner) word->Owner = owner;
    TZT4Word& w = *word;
    OwnWords.push_back(std::move(word));
    index_[UpperCase(w.Name)] = &w;
    Project.AddHeader(w, line);
}

TZT4Word* TProjectFile::Require(const std::string& name) {
    TZT4Word* w = Lookup(name);
    if (!w) ReportFatal(name + " is not defined!");
    return w;
}

void TProjectFile::ReportFatal(const std::string& text) {
    Project.Messages.FatalError(Located(text, Line, DisplayPath()));
}

void TProjectFile::ReportError(const std::string& text) {
    Project.Messages.Error(Located(text, Line, DisplayPath()));
}

void TProjectFile::ReportWarning(const std::string& text) {
    Project.Messages.Warning(Located(text, Line, DisplayPath()));
}

TZT4Word* TZT4File::Lookup(const std::string& name) {
    Project.Visited.clear();
    Project.Visited.insert(UpperPath());
    return Search(*this, name);
}

// Own words first; then the needed files, newest NEEDS first, each subtree once per lookup,
// skipping words private to another file; then the kernel's name space.
TZT4Word* TZT4File::Search(TZT4File& file, const std::string& name) {
    if (TZT4Word* own = file.FindOwn(name)) return own;
    for (auto it = file.Needs.rbegin(); it != file.Needs.rend(); ++it) {
        TZT4File& needed = **it;
        if (!Project.Visited.insert(needed.UpperPath()).second) continue;
        TZT4Word* w = Search(needed, name);
        if (w && (!w->Private || w->Owner == &file)) return w;
    }
    return Project.Kernel ? Project.Kernel->FindOwn(name) : nullptr;
}

}  // namespace zt
