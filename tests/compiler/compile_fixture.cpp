// Test helper implementation: temporary folders and a first pass with collected messages.
#include "compile_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "util/files.h"
#include "util/text.h"

namespace zt::test {

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zenthra_compiler_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TTempFolder::~TTempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TTempFolder::Write(const std::string& name, const std::string& text) const {
    std::string path = JoinPath(path_, name);
    ForceFolder(ExtractFileDir(path));
    WriteFileBytes(path, text);
    return path;
}

std::string TTempFolder::CopyFixture(const std::string& fixture, const std::string& name) const {
    auto bytes = ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/compiler/" + fixture);
    if (!bytes) throw std::runtime_error("missing fixture " + fixture);
    return Write(name, *bytes);
}

TCompileFixture::TCompileFixture() : Folders("", Folder.Path(), "") {
    Sink.OnMessage = [this](const std::string& t) { Messages.push_back(t); };
    Sink.OnNewWord = [this](const std::string& t) { NewWords.push_back(t); };
    Sink.OnProgress = [this](const std::string& t) { Progress.push_back(t); };
    Project = std::make_unique<TZT4Project>(Sink, Folders);
}

void TCompileFixture::CompileSnippet(const std::string& source) {
    Folder.CopyFixture("Tiny.pasm", "Tiny.pasm");
    CompileTop("KERNEL Tiny\n" + source);
}

void TCompileFixture::CompileTop(const std::string& source) {
    CompileFile(Folder.Write("Top.zt4", source));
}

void TCompileFixture::CompileFile(const std::string& path) {
    Project->InputPath = path;
    Project->CompileTop();
}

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
    return Show(w->CodeAddress / 2, end);
}

std::string TCompileFixture::Located(const std::string& prefixedText, int line,
                                     const std::string& file) const {
    return zt::Located(prefixedText, line, "{Zenthra}\\" + file);
}

}  // namespace zt::test
