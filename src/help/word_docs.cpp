// Reads the defining lines of library words: name, stack comment and description.
#include "help/word_docs.h"

#include <sstream>

#include "compiler/keywords.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// Blank-separated tokens of a line.
std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

// The stack comment at the start of `rest`: one "( ... )" group and any "( R: ... )" or
// "( A: ... )" right after it; `rest` keeps what follows.
std::string TakeStackEffect(std::string& rest) {
    std::string effect;
    for (;;) {
        std::string t = Trim(rest);
        if (t.rfind("( ", 0) != 0) break;
        bool first = effect.empty();
        if (!first && t.rfind("( R:", 0) != 0 && t.rfind("( A:", 0) != 0) break;
        std::size_t close = t.find(" )");
        if (close == std::string::npos) break;
        effect += (first ? "" : " ") + t.substr(0, close + 2);
        rest = t.substr(close + 2);
    }
    return effect;
}

// The definition on a Forth line: its doc with the stack comment (possibly empty) and the
// text after it.
struct TDefinitionLine {
    TWordDoc Doc;
    std::string Tail;
};

std::optional<TDefinitionLine> ReadDefinition(const std::string& line, const std::string& source) {
    std::vector<std::string> tokens = Tokens(line);
    if (!tokens.empty() && tokens[0] == "\\") return std::nullopt;  // a comment line
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!IsDefiningWord(tokens[i])) continue;
        // The name follows the definer; the stack comment and "\ description" follow it.
        std::size_t at = line.find(" " + tokens[i + 1], line.find(tokens[i]) + tokens[i].size());
        std::string rest = line.substr(at + 1 + tokens[i + 1].size());
        TWordDoc doc{UpperCase(tokens[i + 1]), TakeStackEffect(rest), "", source,
                     UpperCase(tokens[i])};
        return TDefinitionLine{doc, Trim(rest)};
    }
    return std::nullopt;
}

}  // namespace

std::vector<TWordDoc> ReadForthWordDocs(const std::string& text, const std::string& source) {
    std::vector<TWordDoc> docs;
    for (const std::string& line : SplitLines(text)) {
        std::optional<TDefinitionLine> d = ReadDefinition(line, source);
        if (!d || d->Doc.StackEffect.empty() || d->Tail.rfind("\\ ", 0) != 0) continue;
        d->Doc.Description = Trim(d->Tail.substr(2));
        docs.push_back(d->Doc);
    }
    return docs;
}

std::optional<TWordDoc> ReadForthDefinitionLine(const std::string& line,
                                                const std::string& source) {
    std::optional<TDefinitionLine> d = ReadDefinition(line, source);
    if (!d || d->Doc.StackEffect.empty()) return std::nullopt;
    if (d->Tail.rfind("\\ ", 0) == 0) d->Doc.Description = Trim(d->Tail.substr(2));
    return d->Doc;
}

std::vector<TWordDoc> ReadKernelWordDocs(const std::string& text, const std::string& source) {
    std::vector<TWordDoc> docs;
    for (const std::string& line : SplitLines(text)) {
        if (line.rfind("'= ", 0) != 0 && line.rfind("'# ", 0) != 0) continue;
        std::vector<std::string> tokens = Tokens(line);
        if (tokens.size() < 2) continue;
        std::string rest = line.substr(line.find(tokens[1], 2) + tokens[1].size());
        TWordDoc doc{UpperCase(tokens[1]), TakeStackEffect(rest), "", source, "kernel"};
        doc.Description = Trim(rest);
        if (!doc.StackEffect.empty()) docs.push_back(doc);
    }
    return docs;
}

}  // namespace zt
