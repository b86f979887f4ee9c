// The blank-delimited word at the caret, for Find, "Goto Definition" and quick help.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt {

// The run of characters above the blank that touches the caret (`caret` characters before
// it), trimmed; empty when the caret stands between blanks.
std::string WordAtCaret(std::string_view text, std::size_t caret);

// Caches the last answer per caret position, so an idle caret costs one comparison. The
// editor calls Invalidate on every text change, so an edit that leaves the caret where it
// was does not give a stale word.
class TCaretWord {
  public:
    const std::string& Get(std::string_view text, std::size_t caret);
    void Invalidate() { valid_ = false; }

  private:
    bool valid_ = false;
    std::size_t caret_ = 0;
    std::string word_;
};

}  // namespace zt
