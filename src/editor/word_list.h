// A sorted list of words that ignores case: the Forth colourer's known, private and included
// words. Words are held in upper case; a look-up with an upper-case key costs no copy.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace zt {

class TWordList {
  public:
    // Adds the word (in upper case) unless present; true when it was added.
    bool Add(std::string_view word);
    bool Contains(std::string_view word) const;
    // Look-up of a key that is already upper case.
    bool ContainsUpper(std::string_view upperWord) const {
        return words_.find(upperWord) != words_.end();
    }
    void Clear() { words_.clear(); }
    std::size_t Count() const { return words_.size(); }
    bool Empty() const { return words_.empty(); }

    auto begin() const { return words_.begin(); }
    auto end() const { return words_.end(); }

  private:
    std::set<std::string, std::less<>> words_;
};

}  // namespace zt
