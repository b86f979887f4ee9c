// Word tooltips: the user's own definition line, else the library's documentation.
#include "editor/word_tip.h"

#include <optional>

#include "editor/file_kind.h"
#include "editor/location.h"
#include "editor/source_words.h"
#include "util/text.h"

namespace zt {

namespace {

std::optional<TWordDoc> DocOfLine(std::string_view line, TFileKind kind,
                                  const std::string& source) {
    if (kind == TFileKind::Forth) return ReadForthDefinitionLine(std::string(line), source);
    std::vector<TWordDoc> docs = ReadKernelWordDocs(std::string(line), source);
    if (docs.empty()) return std::nullopt;
    return docs.front();
}

// The doc on the line that defines `upperWord` in the file at `location`. The definitions
// list may lag behind edits, so a line that defines another word is looked up afresh.
std::optional<TWordDoc> DefinitionDoc(const std::string& upperWord, const TLocation& location,
                                      const TIncludeScanner& scanner, const TTextSource& textOf) {
    std::string path = scanner.Folders().FromLibraryName(location.File);
    std::optional<std::string> text = textOf(path);
    if (!text) return std::nullopt;
    TFileKind kind = FileKindOf(path);
    std::string source = ExtractFileName(location.File);
    std::vector<std::string_view> lines = TextLines(*text);
    auto docAt = [&](int line) -> std::optional<TWordDoc> {
        if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return std::nullopt;
        auto doc = DocOfLine(lines[static_cast<std::size_t>(line)], kind, source);
        if (doc && doc->Name == upperWord) return doc;
        return std::nullopt;
    };
    if (auto doc = docAt(location.Line)) return doc;
    for (const TDefinedWord& defined : DefinedWords(*text, kind))
        if (SameText(defined.Name, upperWord)) return docAt(defined.Place.Line);
    return std::nullopt;
}

}  // namespace

std::optional<TWordDoc> WordTip(const std::string& word, const TIncludeScanner& scanner,
                                TWordDocIndex& library, const TTextSource& textOf) {
    std::string upper = UpperCase(Trim(word));
    if (upper.empty()) return std::nullopt;
    std::optional<TLocation> location = ParseLocation("Line " + scanner.DefinitionOf(upper));
    bool own = location && !StartsWithText(location->File, TLibraryFolders::kPrefix);
    std::optional<TWordDoc> doc;
    if (own) doc = DefinitionDoc(upper, *location, scanner, textOf);
    if (!doc)
        if (const TWordDoc* documented = library.Find(upper)) doc = *documented;
    // A library file added since the documentation was read still has its defining lines.
    if (!doc && location && !own) doc = DefinitionDoc(upper, *location, scanner, textOf);
    return doc;
}

}  // namespace zt
