// A file's own line ends: found when it is loaded and used again when it is saved, so an
// edit does not rewrite every line of a file written on another system.
#pragma once

#include <string>
#include <string_view>

namespace zt {

enum class TLineEnd { CrLf, Lf, Cr };

// The first line end in `bytes`; CR LF (the files' traditional form) when there is none.
TLineEnd DetectLineEnd(std::string_view bytes);

// Text with any line ends in one-character form ("\n"), as a text widget holds it.
std::string ToLfText(std::string_view bytes);
// Text with "\n" line ends written with `lineEnd`.
std::string WithLineEnds(std::string_view lfText, TLineEnd lineEnd);

}  // namespace zt
