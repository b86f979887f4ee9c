// The library's word documentation looked up by name, for the editor's word tooltips: read
// once, at the first look-up, from the sources the help pages are generated from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "help/word_docs.h"

namespace zt {

class TWordDocIndex {
  public:
    using TLoader = std::function<std::vector<TWordDoc>()>;
    // `loader` gives the documentation (ReadLibraryWordDocs over the library folder); it runs
    // once, when a word is first looked up.
    explicit TWordDocIndex(TLoader loader) : loader_(std::move(loader)) {}

    // The first documented definition of `word` (any case) in the loader's order; none when
    // the word has no documentation.
    const TWordDoc* Find(std::string_view word);
    bool Loaded() const { return loaded_; }

  private:
    TLoader loader_;
    bool loaded_ = false;
    std::vector<TWordDoc> docs_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace zt
