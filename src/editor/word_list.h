// A set of words that ignores case: the Forth colourer's known, private and included words.
// Words are held in upper case; a look-up with an upper-case key costs no copy. Hashed, since
// the colourer looks up almost every token of every pass.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zt {

class TWordList {
  public:
    // Adds the word (in upper case) unless present; true when it was added.
    bool Add(std::string_view word);
    // Add for a word that is already upper case; no copy when it is present.
    bool AddUpper(std::string_view upperWord) {
        return !ContainsUpper(upperWord) && words_.emplace(upperWord).second;
    }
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
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_set<std::string, THash, std::equal_to<>> words_;
};

}  // namespace zt
