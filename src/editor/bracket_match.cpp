// One pass over the text as the compiler's scanner sees it, collecting the pairs; the pair
// with an end at the caret is the answer.
#include "editor/bracket_match.h"

#include <vector>

#include "util/text.h"

namespace zt {

namespace {

bool IsBlankChar(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

class TPairScanner {
  public:
    explicit TPairScanner(std::string_view text) : text_(text) {}

    // The pairs up to the first token after `limit` outside a definition (nothing after it can
    // hold `limit`).
    std::vector<TMatchedPair> PairsThrough(std::size_t limit) {
        std::vector<TMatchedPair> pairs;
        std::size_t opener = 0;
        std::size_t openerLength = 0;  // 0: no definition open
        while (NextToken()) {
            if (start_ > limit && openerLength == 0) break;
            if (token_.size() > 5) continue;  // longer than any word that opens or closes
            std::string word = UpperCase(std::string(token_));
            if (word == "\\") {
                SkipTo("\n", false);
            } else if (word == "(" || word == ".(") {
                std::size_t open = start_;
                if (SkipTo(")", true)) pairs.push_back({open, word.size(), pos_ - 1, 1});
            } else if (word == ".\"" || word == ",\"" || word == "S\"") {
                SkipTo("\"", true);
            } else if (word == ":") {
                opener = start_, openerLength = 1;
            } else if (word == "CORE:" || word == "PASM:") {
                std::size_t open = start_;
                if (auto end = AssemblyEnd()) pairs.push_back({open, word.size(), *end, 1});
                openerLength = 0;
            } else if (word == ";" && openerLength > 0) {
                pairs.push_back({opener, openerLength, start_, 1});
                openerLength = 0;
            }
        }
        return pairs;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
    std::string_view token_;

    bool NextToken() {
        while (pos_ < text_.size() && IsBlankChar(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return false;
        start_ = pos_;
        while (pos_ < text_.size() && !IsBlankChar(text_[pos_])) ++pos_;
        token_ = text_.substr(start_, pos_ - start_);
        return true;
    }

    // Past the one character after the token, up to `stop` (over it when `over`). False when
    // the text ends first.
    bool SkipTo(std::string_view stop, bool over) {
        if (pos_ < text_.size()) ++pos_;
        std::size_t at = text_.find(stop, pos_);
        if (at == std::string_view::npos) {
            pos_ = text_.size();
            return false;
        }
        pos_ = over ? at + stop.size() : at;
        return true;
    }

    // An assembly section's lines are not tokens; it ends at a ";" in the first column.
    std::optional<std::size_t> AssemblyEnd() {
        std::size_t line = text_.find('\n', pos_);
        while (line != std::string_view::npos) {
            if (line + 1 < text_.size() && text_[line + 1] == ';' &&
                (line + 2 >= text_.size() || IsBlankChar(text_[line + 2]))) {
                pos_ = line + 2;
                return line + 1;
            }
            line = text_.find('\n', line + 1);
        }
        pos_ = text_.size();
        return std::nullopt;
    }
};

bool EndAt(const TMatchedPair& pair, std::size_t at) {
    return (at >= pair.OpenAt && at < pair.OpenAt + pair.OpenLength) ||
           (at >= pair.CloseAt && at < pair.CloseAt + pair.CloseLength);
}

// Only a character that can end a pair starts the scan, so typing stays cheap.
bool MayEndPair(std::string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    char c = text[at];
    return c == '(' || c == ')' || c == ':' || c == ';';
}

}  // namespace

std::optional<TMatchedPair> MatchAtCaret(std::string_view text, std::size_t caret) {
    for (std::size_t at : {caret, caret > 0 ? caret - 1 : caret}) {
        if (!MayEndPair(text, at)) continue;
        for (const TMatchedPair& pair : TPairScanner(text).PairsThrough(at))
            if (EndAt(pair, at)) return pair;
    }
    return std::nullopt;
}

}  // namespace zt
