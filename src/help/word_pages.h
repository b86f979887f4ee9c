// The generated help pages: one page "W\NAME" per word of the kernel, the libraries and the
// compiler, an index "WORDS" and one page per source file "WORDS\FILE", written as files below a
// Help/ folder that the library packer turns into help rows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "help/word_docs.h"

namespace zt {

// The words of a library folder (lib/ layout): the compiler's, the kernel file's
// (Kernel/*.pasm) and the Forth libraries' (Lib/*.zt4), in that order.
std::vector<TWordDoc> ReadLibraryWordDocs(const std::string& libraryFolder);

// The page of one word name: every definition of that name in `docs` order.
std::string WordPage(const std::string& name, const std::vector<TWordDoc>& definitions);
// The index page: every word, linked, with its stack comment, grouped by source.
std::string WordsIndexPage(const std::vector<TWordDoc>& docs);

// The file name below Help/ for a generated page key: the part before the first "\" a folder,
// in the rest every character other than letters, digits, "-" and "_" written as %XX, and
// ".htm" added ("W\/" gives "W/%2F.htm", "W\\" gives "W/%5C.htm").
std::string HelpFileNameOfKey(const std::string& key);

// Page key -> page text for every generated page.
std::map<std::string, std::string> GenerateHelpPages(const std::vector<TWordDoc>& docs);
// Writes the pages of `libraryFolder` below `outputFolder`/Help; the number of pages.
int WriteHelpPages(const std::string& libraryFolder, const std::string& outputFolder);

}  // namespace zt
