// Find References: the files a Forth file reaches, through a fresh include scan, searched one
// by one for the word's uses.
#include "editor/find_references.h"

#include "editor/format_diff.h"
#include "editor/location.h"
#include "util/text.h"

namespace zt {

namespace {

// A scanner set up as `where`, for a fresh include scan.
void CopySetUp(const TIncludeScanner& where, TIncludeScanner& scanner) {
    scanner.FilePath = where.FilePath;
    scanner.InputPath = where.InputPath;
    scanner.SearchFolders = where.SearchFolders;
}

// The files a scanner's file reaches, the file itself first: a Forth text is coloured once, so
// the scanner finds its includes as the editor's colouring does and scans them afresh.
std::vector<std::string> ReachedFiles(TIncludeScanner& scanner,
                                      const std::optional<std::string>& topText) {
    std::vector<std::string> files{scanner.FilePath};
    if (!topText || FileKindOf(scanner.FilePath) != TFileKind::Forth) return files;
    scanner.NewForthColourer()->Colour(WithCrLf(*topText));
    for (const std::string& path : scanner.IncludedFiles()) files.push_back(path);
    return files;
}

// The names a use may have: the word, and its fetch and store forms where these are not
// words of their own.
std::vector<std::string> UseNames(const std::string& word, const TIncludeScanner& scanner) {
    std::vector<std::string> names{word};
    for (const char* suffix : {"@", "!"})
        if (scanner.DefinitionOf(word + suffix).empty()) names.push_back(word + suffix);
    return names;
}

}  // namespace

TReferences FindReferences(const std::string& word, const TIncludeScanner& where,
                           const TTextSource& textOf) {
    TReferences found{UpperCase(Trim(word)), {}};
    if (found.Word.empty()) return found;
    TIncludeScanner scanner(where.Folders());
    CopySetUp(where, scanner);
    std::optional<std::string> topText = textOf(where.FilePath);
    std::vector<std::string> files = ReachedFiles(scanner, topText);
    // COUNT! leads to COUNT when only COUNT is defined, as in "Goto Definition".
    std::string base = FetchStoreBase(found.Word);
    if (!base.empty() && scanner.DefinitionOf(found.Word).empty() &&
        !scanner.DefinitionOf(base).empty())
        found.Word = base;
    std::vector<std::string> names = UseNames(found.Word, scanner);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::optional<std::string> text = i == 0 ? topText : textOf(files[i]);
        if (!text) continue;
        std::vector<TWordUse> uses = WordUses(*text, FileKindOf(files[i]), names);
        if (uses.empty()) continue;
        std::string file = where.Folders().ToLibraryName(files[i]);
        std::vector<std::string_view> lines = TextLines(*text);
        for (const TWordUse& use : uses)
            found.Places.push_back({file, use.Place, use.Definition,
                                    Trim(lines[static_cast<std::size_t>(use.Place.Line)])});
    }
    return found;
}

std::string LocationText(const TReference& reference) {
    return "Line " + std::to_string(reference.Place.Line) + " : " + reference.File;
}

}  // namespace zt
