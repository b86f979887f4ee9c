// Where a source text defines words and where it names them: the outline's list of a file's
// definitions and the uses "Find References" lists. A Forth text is read with the Forth
// colourer's tokens, so comments, strings, include names and assembly bodies are told apart
// as the colours show them; a kernel file defines its words by its marker lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/file_kind.h"

namespace zt {

// A word's place in a text: 0-based line, the byte column in that line and the word's length.
struct TWordPlace {
    int Line = 0;
    std::size_t Column = 0;
    std::size_t Length = 0;

    bool operator==(const TWordPlace&) const = default;
};

struct TDefinedWord {
    std::string Name;     // as written
    std::string Definer;  // the defining word in upper case (":", "CON16", "CORE:" ...), or
                          // "kernel" for a marker line
    TWordPlace Place;

    bool operator==(const TDefinedWord&) const = default;
};

// The words a text defines, in text order: in a Forth text the names after defining words
// (outside colon definitions, where a defining word is compiled instead), in a kernel file
// the words its marker lines name. A text of any other kind defines none.
std::vector<TDefinedWord> DefinedWords(std::string_view text, TFileKind kind);

struct TWordUse {
    TWordPlace Place;
    bool Definition = false;  // the name a defining word or a marker line defines

    bool operator==(const TWordUse&) const = default;
};

// Every place a text names one of `upperNames` as a word, in text order. Case is ignored;
// words are blank-delimited. In a Forth text a word in a comment, a string, an include name
// or an assembly body is no use; a kernel file names its words on its marker lines only.
std::vector<TWordUse> WordUses(std::string_view text, TFileKind kind,
                               const std::vector<std::string>& upperNames);

}  // namespace zt
