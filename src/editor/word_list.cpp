// Case-insensitive word list.
#include "editor/word_list.h"

#include "util/text.h"

namespace zt {

bool TWordList::Add(std::string_view word) {
    // `second` is false when the upper-cased word was already present, so "dup" after "DUP"
    // returns false.
    return words_.insert(UpperCase(word)).second;
}

bool TWordList::Contains(std::string_view word) const {
    return ContainsUpper(UpperCase(word));
}

}  // namespace zt
