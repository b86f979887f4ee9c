// Include scanning for the Forth editor: Forth files are coloured once with a temporary
// colourer to collect their public words; kernel files give their '= and '# marker names.
#include "editor/include_scanner.h"

#include "compiler/search_path.h"
#include "editor/kernel_markers.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

std::string JoinedWithCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

TIncludeScanner::TIncludeScanner(const TLibraryFolders& libraryFolders)
    : libraryFolders_(libraryFolders) {}

std::unique_ptr<TztZT4RTF> TIncludeScanner::NewForthColourer() {
    auto colourer = std::make_unique<TztZT4RTF>();
    colourer->FileName = libraryFolders_.ToLibraryName(FilePath);
    Attach(*colourer);
    return colourer;
}

void TIncludeScanner::Attach(TztZT4RTF& colourer) {
    colourer.OnIncludeFile = [this](const std::string& name, TWordList& known) {
        ScanInclude(name, known);
    };
    colourer.OnDefinition = [this](const std::string& word, const std::string& location) {
        AddDefinition(word, location);
    };
}

void TIncludeScanner::ScanInclude(const std::string& fileName, TWordList& knownWords) {
    std::string path = FindOnSearchPath(fileName, InputPath, SearchFolders, libraryFolders_);
    // The path itself in the list marks the file as seen for this colourer.
    if (path.empty()) return;
    NoteIncludedFile(path);
    if (!knownWords.Add(path)) return;
    std::string ext = UpperCase(ExtractFileExt(path));
    if (ext == ".ZT4")
        ScanForthFile(path, knownWords);
    else if (ext == ".PASM")
        ScanKernelMarkers(path, knownWords);
}

void TIncludeScanner::NoteIncludedFile(const std::string& path) {
    if (SameText(path, FilePath)) return;
    for (const std::string& seen : includedFiles_)
        if (SameText(seen, path)) return;
    includedFiles_.push_back(path);
}

void TIncludeScanner::ScanForthFile(const std::string& path, TWordList& knownWords) {
    if (SameText(path, FilePath) || !scannedIncludes_.Add(path)) return;
    auto lines = ReadTextLines(path);
    if (!lines) return;
    TztZT4RTF scan;
    scan.FileName = libraryFolders_.ToLibraryName(path);
    Attach(scan);
    // Colouring collects the words and definitions (and scans nested includes the same way);
    // the document itself is not needed.
    scan.Colour(JoinedWithCrLf(*lines));
    for (const std::string& word : scan.KnownWords)
        if (!scan.PrivateWords.ContainsUpper(word)) knownWords.Add(word);
}

void TIncludeScanner::ScanKernelMarkers(const std::string& path, TWordList& knownWords) {
    auto lines = ReadTextLines(path);
    if (!lines) return;
    std::string displayName = libraryFolders_.ToLibraryName(path);
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (!IsMarkerLine(line)) continue;
        std::string name = MarkerName(line);
        if (name.empty()) continue;
        if (knownWords.Add(name)) AddDefinition(name, std::to_string(i) + ":" + displayName);
        knownWords.Add("ASM-" + name);
    }
}

void TIncludeScanner::AddDefinition(const std::string& word, const std::string& location) {
    definitions_.push_back(UpperCase(word) + "=" + location);
}

std::string TIncludeScanner::DefinitionOf(const std::string& word) const {
    // A location starts with its line number, which tells "0=" + "=5:f" from "0" + "==5:f".
    std::string key = UpperCase(word) + "=";
    for (const std::string& entry : definitions_) {
        if (entry.size() > key.size() && entry.compare(0, key.size(), key) == 0 &&
            entry[key.size()] >= '0' && entry[key.size()] <= '9')
            return entry.substr(key.size());
    }
    return {};
}

}  // namespace zt
