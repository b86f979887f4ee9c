// "Find References": every use of a word across the files a Forth file reaches: the file
// itself, every file it NEEDS (through the search path, nested ones too) and its KERNEL file,
// found by the include scanner as "Goto Definition" finds definitions.
#pragma once

#include <string>
#include <vector>

#include "editor/include_scanner.h"
#include "editor/source_words.h"
#include "editor/text_source.h"

namespace zt {

struct TReference {
    std::string File;  // display name: a library name or a real path
    TWordPlace Place;
    bool Definition = false;
    std::string LineText;  // the source line, trimmed

    bool operator==(const TReference&) const = default;
};

struct TReferences {
    // The word searched, upper case: the word asked for, or the word a fetch or store form
    // ("COUNT@") stands for when only that word is defined, as "Goto Definition" goes there.
    std::string Word;
    std::vector<TReference> Places;  // file by file in the order reached, each in text order
};

// The uses of `word` (any case) in the file `where` is set up for (its FilePath, InputPath and
// SearchFolders) and the files that file reaches; `textOf` reads each file. A "NAME@" or
// "NAME!" counts as a use of NAME unless that form is itself defined, as the compiler reads it.
TReferences FindReferences(const std::string& word, const TIncludeScanner& where,
                           const TTextSource& textOf);

// The location of a reference in the form compiler messages use, which the messages list and
// JumpToLocation open: "Line 12 : {Zenthra}\Lib\Core.zt4", the line counted from 0 as the
// compiler counts it.
std::string LocationText(const TReference& reference);

}  // namespace zt
