// Test helpers: the tokens of one colouring pass as (text, kind) pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zt::test {

template <class TColourer>
using TTokens = std::vector<std::pair<std::string, typename TColourer::TKind>>;

// Every token of the pass; with `skipBlanks`, blanks and line ends are left out.
template <class TColourer>
TTokens<TColourer> TokensOf(TColourer& colourer, const std::string& text, bool skipBlanks) {
    TTokens<TColourer> out;
    for (colourer.SetText(text); !colourer.AtEnd(); colourer.Next()) {
        if (skipBlanks && colourer.Kind() == TColourer::TKind::Blank) continue;
        out.emplace_back(std::string(colourer.GetToken()), colourer.Kind());
    }
    return out;
}

}  // namespace zt::test
