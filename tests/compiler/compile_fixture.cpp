// Test helper implementation: a first pass with collected messages.
#include "compile_fixture.h"

#include "util/files.h"
#include "util/text.h"

namespace zt::test {

// Folder is declared before Folders, so its path exists when Folders is built with it as the
// library folder; each sink callback appends its text to the matching vector, and the project is
// created only after the sink is wired.
TCompileFixture::TCompileFixture() : Folders("", Folder.Path(), "") {
    Sink.OnMessage = [this](const std::string& t) { Messages.push_back(t); };
    Sink.OnNewWord = [this](const std::string& t) { NewWords.push_back(t); };
    Sink.OnProgress = [this](const std::string& t) { Progress.push_back(t); };
    Project = std::make_unique<TZT4Project>(Context);
    // The cases are written with the optimiser's options off (the Compiler page's defaults
    // switch them on); a case that wants them sets them.
    Project->RemoveHeaders = Project->RemoveUnusedForth = Project->RemoveUnusedKernel = false;
}

void TCompileFixture::CompileSnippet(const std::string& source) {
    // The tiny kernel fixture goes beside Top.zt4 so the prepended KERNEL line finds it in the
    // same folder.
    Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    CompileTop("KERNEL Tiny\n" + source);
}

void TCompileFixture::CompileTop(const std::string& source) {
    CompileFile(Folder.Write("Top.zt4", source));
}

void TCompileFixture::CompileFile(const std::string& path) {
    Project->InputPath = path;
    Project->CompileTop();
}

// Walks WordList from the end, so when a name is defined twice the later definition wins; nullptr
// when no word has the name.
TZT4Word* TCompileFixture::Word(const std::string& name) const {
    for (auto it = Project->WordList.rbegin(); it != Project->WordList.rend(); ++it)
        if ((*it)->Name == name) return *it;
    return nullptr;
}

std::vector<std::string> TCompileFixture::Show(std::int32_t from, std::int32_t to) const {
    std::vector<std::string> out;
    for (std::int32_t i = from; i < to; ++i) {
        auto tag = Project->Tags[i];
        auto v = Project->Memory[i];
        // A value prints as a name only when its tag is a word reference or code field and it
        // indexes WordList; an out-of-range value prints as its number.
        if ((tag == mtWordRef || tag == mtCodeField) && v < Project->WordList.size())
            out.push_back(Project->WordList[v]->Name);
        else
            out.push_back(std::to_string(v));
    }
    return out;
}

std::vector<std::string> TCompileFixture::Body(const std::string& name) const {
    TZT4Word* w = Word(name);
    if (!w) return {"<no word " + name + ">"};
    std::int32_t end = Project->Here;
    if (w->Index + 1 < static_cast<std::int32_t>(Project->WordList.size()))
        end = Project->WordList[w->Index + 1]->HeaderIndex;
    // CodeAddress is a byte address, halved to a memory-word index: DUP with its header at 1 and
    // its name in 2..3 has its code field at word 4, byte 8.
    return Show(w->CodeAddress / 2, end);
}

std::string TCompileFixture::Located(const std::string& prefixedText, int line,
                                     const std::string& file) const {
    // Prefixing the library marker makes expected messages match the display paths of files
    // written into Folder.
    return zt::Located(prefixedText, line, "{Zenthra}\\" + file);
}

}  // namespace zt::test
