// Word at the caret.
#include "editor/word_at_caret.h"

#include "util/text.h"

namespace zt {

std::string WordAtCaret(std::string_view text, std::size_t caret) {
    // A caret past the end is clamped to the end.
    if (caret > text.size()) caret = text.size();
    // Any byte above 32 is part of a word, including bytes above 127 thanks to the unsigned cast.
    // For "2 DUP +" with caret 3, start moves back to 2 and end forward to 5, giving "DUP".
    auto above = [&](std::size_t i) { return static_cast<unsigned char>(text[i]) > 32; };
    std::size_t start = caret;
    while (start > 0 && above(start - 1)) --start;
    std::size_t end = caret;
    while (end < text.size() && above(end)) ++end;
    return Trim(text.substr(start, end - start));
}

const std::string& TCaretWord::Get(std::string_view text, std::size_t caret) {
    // The cache is keyed on the caret alone. The text is not compared, so a stale word is returned
    // unless Invalidate was called.
    if (!valid_ || caret != caret_) {
        word_ = WordAtCaret(text, caret);
        caret_ = caret;
        valid_ = true;
    }
    return word_;
}

}  // namespace zt
