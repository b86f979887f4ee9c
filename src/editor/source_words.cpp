// A text's definitions and word uses, from the Forth colourer's tokens or a kernel file's
// marker lines.
#include "editor/source_words.h"

#include <algorithm>
#include <utility>

#include "editor/kernel_markers.h"
#include "editor/zt4_rtf.h"
#include "util/text.h"

namespace zt {

namespace {

using TKind = TztZT4RTF::TKind;

// The start of each line of a text; "\n", "\r\n" and a lone "\r" end a line.
class TLineStarts {
  public:
    explicit TLineStarts(std::string_view text) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            if ((text[i] == '\n' || text[i] == '\r') && !crlf) starts_.push_back(i + 1);
        }
    }
    TWordPlace PlaceOf(std::size_t start, std::size_t length) const {
        auto after = std::upper_bound(starts_.begin(), starts_.end(), start);
        auto line = static_cast<std::size_t>(after - starts_.begin()) - 1;
        return {static_cast<int>(line), start - starts_[line], length};
    }
    std::size_t Count() const { return starts_.size(); }
    std::size_t Start(std::size_t line) const { return starts_[line]; }

  private:
    std::vector<std::size_t> starts_;
};

// One word of a Forth text as the compiler reads it.
struct TForthWord {
    std::string_view Text;
    std::string Upper;
    std::size_t Start = 0;
    bool Definition = false;
    std::string Definer;  // for a definition: the defining word before it
};

bool IsAssemblyDefiner(std::string_view upper) {
    return upper == "CORE:" || upper == "PASM:";
}

// Calls `visit` for every word of a Forth text outside comments, strings, include names and
// assembly bodies (whose names are assembly, not Forth words); the name a CORE: or PASM:
// header defines is visited.
template <class TVisit>
void ForEachForthWord(std::string_view text, TVisit&& visit) {
    TztZT4RTF lexer;  // without include events: only this text's tokens are wanted
    std::string previous;
    bool inAssembly = false;
    for (lexer.SetText(text); !lexer.AtEnd(); lexer.Next()) {
        TKind kind = lexer.Kind();
        if (kind == TKind::Blank || kind == TKind::Comment || kind == TKind::String) continue;
        TForthWord word;
        word.Text = lexer.GetToken();
        word.Upper = UpperCase(word.Text);
        word.Start = lexer.TokenStart();
        bool include = kind == TKind::Name && (previous == "NEEDS" || previous == "KERNEL");
        if (kind == TKind::Name && !include) {
            word.Definition = true;
            word.Definer = previous;
        }
        if (!include && (!inAssembly || word.Definition)) visit(word);
        if (inAssembly && kind == TKind::Directive && word.Upper == ";") inAssembly = false;
        if (kind == TKind::Defining && IsAssemblyDefiner(word.Upper)) inAssembly = true;
        previous = std::move(word.Upper);
    }
}

// Calls `visit(name, start)` for each marker line of a kernel file.
template <class TVisit>
void ForEachMarker(std::string_view text, const TLineStarts& lines, TVisit&& visit) {
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        std::size_t start = lines.Start(i);
        std::size_t end = i + 1 < lines.Count() ? lines.Start(i + 1) : text.size();
        std::string_view line = text.substr(start, end - start);
        if (!IsMarkerLine(line)) continue;
        std::string name = MarkerName(line);
        if (name.empty()) continue;
        std::size_t column = 3;
        while (column < line.size() && static_cast<unsigned char>(line[column]) <= 32) ++column;
        visit(std::string(line.substr(column, name.size())), start + column);
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& upper) {
    return std::find(names.begin(), names.end(), upper) != names.end();
}

}  // namespace

std::vector<TDefinedWord> DefinedWords(std::string_view text, TFileKind kind) {
    std::vector<TDefinedWord> words;
    TLineStarts lines(text);
    if (kind == TFileKind::Forth) {
        ForEachForthWord(text, [&](const TForthWord& w) {
            if (w.Definition)
                words.push_back(
                    {std::string(w.Text), w.Definer, lines.PlaceOf(w.Start, w.Text.size())});
        });
    } else if (kind == TFileKind::Pasm) {
        ForEachMarker(text, lines, [&](const std::string& name, std::size_t start) {
            words.push_back({name, "kernel", lines.PlaceOf(start, name.size())});
        });
    }
    return words;
}

std::vector<TWordUse> WordUses(std::string_view text, TFileKind kind,
                               const std::vector<std::string>& upperNames) {
    std::vector<TWordUse> uses;
    TLineStarts lines(text);
    if (kind == TFileKind::Forth) {
        ForEachForthWord(text, [&](const TForthWord& w) {
            if (Contains(upperNames, w.Upper))
                uses.push_back({lines.PlaceOf(w.Start, w.Text.size()), w.Definition});
        });
    } else if (kind == TFileKind::Pasm) {
        ForEachMarker(text, lines, [&](const std::string& name, std::size_t start) {
            if (Contains(upperNames, UpperCase(name)))
                uses.push_back({lines.PlaceOf(start, name.size()), true});
        });
    }
    return uses;
}

}  // namespace zt
