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

void TProjectFile::ReportHint(const std::string& text, std::int32_t line) {
    Project.Messages.Hint(Located(text, line, DisplayPath()));
}

TZT4Word* TZT4File::Lookup(const std::string& name) {
    Project.Visited.clear();
    Project.Visited.insert(UpperPath());
    return Search(*this, name);
}

// Own words first; then the needed files, newest NEEDS first, each subtree once per lookup,
// skipping words private to another file; then the kernel's name space. The walk keeps its
// own stack of files, so a long chain of NEEDS costs no machine stack.
TZT4Word* TZT4File::Search(TZT4File& start, const std::string& name) {
    if (TZT4Word* own = start.FindOwn(name)) return own;
    TZT4Word* const kernelWord = Project.Kernel ? Project.Kernel->FindOwn(name) : nullptr;
    struct TFrame {
        TZT4File* File;
        std::size_t Next;  // Needs entries not yet tried, counted from the front
    };
    std::vector<TFrame> frames{{&start, start.Needs.size()}};
    TZT4Word* answer = nullptr;  // of the file whose search just ended
    bool answered = false;
    while (!frames.empty()) {
        TFrame& frame = frames.back();
        if (answered) {
            answered = false;
            if (answer && (!answer->Private || answer->Owner == frame.File)) {
                frames.pop_back();  // this file answers the same
                answered = true;
                continue;
            }
        }
        TZT4File* next = nullptr;
        while (frame.Next > 0 && !next) {
            TZT4File* needed = frame.File->Needs[--frame.Next];
            if (Project.Visited.insert(needed->UpperPath()).second) next = needed;
        }
        if (!next) {
            frames.pop_back();
            answer = kernelWord;
            answered = true;
        } else if (TZT4Word* own = next->FindOwn(name)) {
            answer = own;
            answered = true;
        } else {
            frames.push_back({next, next->Needs.size()});
        }
    }
    return answer;
}

}  // namespace zt
