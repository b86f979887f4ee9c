// What a Forth editor learns beyond its own text: the words defined by the files it includes
// (found on the search path and scanned once each), the location of every definition, for
// "Goto Definition", and the files reached, for "Find References". The editor frame wires a
// Forth colourer's events to one of these.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/word_list.h"
#include "editor/zt4_rtf.h"
#include "library/library_folders.h"

namespace zt {

class TIncludeScanner {
  public:
    explicit TIncludeScanner(const TLibraryFolders& libraryFolders);
    // The scanner keeps a reference: the folders must outlive it.
    explicit TIncludeScanner(TLibraryFolders&&) = delete;

    // The file the editor shows (a file never scans itself), and where includes are found:
    // beside the input file, then in the search folders.
    std::string FilePath;
    std::string InputPath;
    std::vector<std::string> SearchFolders;

    // A Forth colourer for FilePath whose events report to this scanner.
    std::unique_ptr<TztZT4RTF> NewForthColourer();
    void Attach(TztZT4RTF& colourer);

    // Receiver of OnIncludeFile: adds the words `fileName` defines to `knownWords`.
    void ScanInclude(const std::string& fileName, TWordList& knownWords);
    // Receiver of OnDefinition: records "WORD=location".
    void AddDefinition(const std::string& word, const std::string& location);

    // Entries "WORD=line:file", in the order found.
    const std::vector<std::string>& Definitions() const { return definitions_; }
    // The location of the first definition of `word` (any case); empty when none.
    std::string DefinitionOf(const std::string& word) const;
    void ClearDefinitions() { definitions_.clear(); }
    void ClearScannedIncludes() {
        scannedIncludes_.Clear();
        includedFiles_.clear();
    }

    // The real paths of the NEEDS and KERNEL files found since the includes were last cleared,
    // nested ones too, each once, in the order found; never FilePath itself.
    const std::vector<std::string>& IncludedFiles() const { return includedFiles_; }
    const TLibraryFolders& Folders() const { return libraryFolders_; }

  private:
    const TLibraryFolders& libraryFolders_;
    TWordList scannedIncludes_;
    std::vector<std::string> definitions_;
    std::vector<std::string> includedFiles_;

    void NoteIncludedFile(const std::string& path);

    void ScanForthFile(const std::string& path, TWordList& knownWords);
    void ScanKernelMarkers(const std::string& path, TWordList& knownWords);
};

}  // namespace zt
