// The word documentation index.
#include "help/word_doc_index.h"

#include "util/text.h"

namespace zt {

const TWordDoc* TWordDocIndex::Find(std::string_view word) {
    if (!loaded_) {
        loaded_ = true;
        if (loader_) docs_ = loader_();
        // try_emplace keeps a name's first index, so a word documented twice, say by compiler and
        // library, resolves to the earlier entry.
        for (std::size_t i = 0; i < docs_.size(); ++i) byName_.try_emplace(docs_[i].Name, i);
    }
    auto found = byName_.find(UpperCase(word));
    return found == byName_.end() ? nullptr : &docs_[found->second];
}

}  // namespace zt
