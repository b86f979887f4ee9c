// The tooltip over a word in a Forth editor: its stack comment and one-line description.
#pragma once

#include <optional>
#include <string>

#include "editor/include_scanner.h"
#include "editor/text_source.h"
#include "help/word_doc_index.h"

namespace zt {

// A word the user's own files define (found as "Goto Definition" finds it, outside the
// library) is described by the stack comment and "\ description" on its defining line; any
// other by the library's documentation, which the help pages are generated from. None when
// neither documents the word.
std::optional<TWordDoc> WordTip(const std::string& word, const TIncludeScanner& scanner,
                                TWordDocIndex& library, const TTextSource& textOf);

}  // namespace zt
