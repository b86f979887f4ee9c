// Reads the names every block of a Spin file declares: CON constants (assigned and enumerated),
// VAR variables, OBJ names, the heads of PUB and PRI methods (parameters, result, locals) and the
// global and local labels of DAT data and assembly. Expressions and method bodies are skipped.
#include <string_view>

#include "pasm/pasm_tables.h"
#include "sim/spin_names.h"
#include "sim/spin_source.h"
#include "util/spin_reserved_words.h"
#include "util/text.h"

namespace zt {

namespace {

using K = TSpinToken::TKind;
using TTokens = std::vector<TSpinToken>;

const char* const kDatMessage = "Expected a unique name, BYTE, WORD, LONG, or assembly instruction";

enum class TBlock { Con, Var, Obj, Method, Dat };

bool IsWord(const TSpinToken& token, std::string_view word) {
    return token.Kind == K::Name && SameText(token.Text, word);
}

bool IsSize(const TSpinToken& token) {
    return IsWord(token, "byte") || IsWord(token, "word") || IsWord(token, "long");
}

// A reserved word that may begin a DAT line: a size, a directive, an instruction or a condition.
bool StartsDatLine(const TSpinToken& token) {
    for (const char* word : {"byte", "word", "long", "org", "orgx", "res", "fit", "file"})
        if (IsWord(token, word)) return true;
    const std::string lower = LowerCase(token.Text);
    return PasmTables().FindInstruction(lower) || PasmTables().ConditionBits(lower);
}

class TNameReader {
  public:
    TSpinNames Read(const std::vector<std::string>& codeLines) {
        names_.LocalLabels.emplace_back();
        for (std::size_t n = 0; n < codeLines.size(); ++n) {
            line_ = static_cast<int>(n + 1);
            const TTokens tokens = SpinTokens(codeLines[n]);
            std::size_t i = tokens[0].Column == 1 ? StartBlock(tokens[0]) : 0;
            if (i == 1 && block_ == TBlock::Method)
                MethodHead(tokens, i);
            else if (tokens[i].Kind != K::End)
                BlockLine(tokens, i);
        }
        return std::move(names_);
    }

  private:
    [[noreturn]] void Fail(const std::string& message, const TSpinToken& at) const {
        throw ESpinName({message, at.Kind == K::End ? "end of line" : at.Text, line_, at.Column});
    }
    void Expect(const TTokens& t, std::size_t& i, const char* symbol) const {
        if (!IsSpinToken(t[i], symbol)) Fail(std::string("Expected \"") + symbol + "\"", t[i]);
        ++i;
    }
    void Add(TSpinNameKind kind, const TSpinToken& at) {
        names_.Object.push_back({at.Text, kind, line_, at.Column});
    }
    void AddOwn(TSpinNameKind kind, const TSpinToken& at) {
        names_.Methods.back().Own.push_back({at.Text, kind, line_, at.Column});
    }

    // 1 when `first` is a block keyword (the block begins, the rest of the line belongs to it).
    std::size_t StartBlock(const TSpinToken& first) {
        static const std::pair<const char*, TBlock> kBlocks[] = {
            {"CON", TBlock::Con},    {"VAR", TBlock::Var},    {"OBJ", TBlock::Obj},
            {"PUB", TBlock::Method}, {"PRI", TBlock::Method}, {"DAT", TBlock::Dat}};
        for (const auto& [word, block] : kBlocks)
            if (IsWord(first, word)) {
                block_ = block;
                return 1;
            }
        return 0;
    }

    void BlockLine(const TTokens& t, std::size_t i) {
        switch (block_) {
            case TBlock::Con:
                return ConLine(t, i);
            case TBlock::Var:
                return VarLine(t, i);
            case TBlock::Obj:
                return ObjLine(t, i);
            case TBlock::Dat:
                return DatLine(t, i);
            case TBlock::Method:
                return;  // the body
        }
    }

    // From t[i], past what stands in [ ] (nesting), when t[i] opens it.
    std::size_t SkipBrackets(const TTokens& t, std::size_t i) const {
        if (!IsSpinToken(t[i], "[")) return i;
        for (int depth = 0; t[i].Kind != K::End; ++i) {
            depth += IsSpinToken(t[i], "[") ? 1 : IsSpinToken(t[i], "]") ? -1 : 0;
            if (depth == 0) return i + 1;
        }
        Fail("Expected \"]\"", t[i]);
    }

    // From t[i] to the next comma outside ( ) and [ ], or the end of the line.
    static std::size_t SkipExpression(const TTokens& t, std::size_t i) {
        for (int depth = 0; t[i].Kind != K::End; ++i) {
            if (depth == 0 && IsSpinToken(t[i], ",")) break;
            depth += IsSpinToken(t[i], "(") || IsSpinToken(t[i], "[")   ? 1
                     : IsSpinToken(t[i], ")") || IsSpinToken(t[i], "]") ? -1
                                                                        : 0;
        }
        return i;
    }

    // Ends a comma-separated list item at t[i]: true when another item follows.
    bool NextItem(const TTokens& t, std::size_t& i) const {
        if (t[i].Kind == K::End) return false;
        Expect(t, i, ",");
        return true;
    }

    // NAME = expression | NAME [step] | #expression, any number separated by commas.
    void ConLine(const TTokens& t, std::size_t i) {
        do {
            if (IsSpinToken(t[i], "#")) {
                i = SkipExpression(t, i + 1);
                continue;
            }
            if (t[i].Kind != K::Name) Fail("Expected a unique constant name or #", t[i]);
            Add(TSpinNameKind::Constant, t[i++]);
            if (IsSpinToken(t[i], "="))
                i = SkipExpression(t, i + 1);
            else
                i = SkipBrackets(t, i);
            if (t[i].Kind != K::End && !IsSpinToken(t[i], ","))
                Fail("Expected \"=\" \"[\" \",\" or end of line", t[i]);
        } while (NextItem(t, i));
    }

    // BYTE|WORD|LONG NAME [count] {, NAME [count]}
    void VarLine(const TTokens& t, std::size_t i) {
        if (!IsSize(t[i])) Fail("Expected BYTE, WORD, or LONG", t[i]);
        ++i;
        do {
            if (IsSize(t[i]) && t[i + 1].Kind == K::Name) ++i;  // another size for what follows
            if (t[i].Kind != K::Name) Fail("Expected a unique variable name", t[i]);
            Add(TSpinNameKind::Variable, t[i++]);
            i = SkipBrackets(t, i);
        } while (NextItem(t, i));
    }

    // NAME [count] : "file"
    void ObjLine(const TTokens& t, std::size_t i) {
        if (t[i].Kind != K::Name) Fail("Expected a unique object name", t[i]);
        Add(TSpinNameKind::Object, t[i++]);
        i = SkipBrackets(t, i);
        Expect(t, i, ":");
        if (t[i].Kind != K::String) Fail("Expected a string", t[i]);
        if (t[++i].Kind != K::End) Fail("Expected end of line", t[i]);
    }

    // PUB|PRI NAME [(PARAM {, PARAM})] [: RESULT] [| LOCAL [count] {, LOCAL [count]}]
    void MethodHead(const TTokens& t, std::size_t i) {
        if (t[i].Kind != K::Name) Fail("Expected a unique subroutine name", t[i]);
        names_.Methods.push_back({{t[i].Text, TSpinNameKind::Method, line_, t[i].Column}, {}});
        Add(TSpinNameKind::Method, t[i++]);
        if (IsSpinToken(t[i], "(")) {
            do {
                if (t[++i].Kind != K::Name) Fail("Expected a unique parameter name", t[i]);
                AddOwn(TSpinNameKind::Parameter, t[i++]);
            } while (IsSpinToken(t[i], ","));
            Expect(t, i, ")");
        }
        if (IsSpinToken(t[i], ":")) {
            if (t[++i].Kind != K::Name) Fail("Expected a unique result name", t[i]);
            AddOwn(TSpinNameKind::Result, t[i++]);
        }
        if (IsSpinToken(t[i], "|")) {
            do {
                if (t[++i].Kind != K::Name) Fail("Expected a unique variable name", t[i]);
                AddOwn(TSpinNameKind::Local, t[i++]);
                i = SkipBrackets(t, i);
            } while (IsSpinToken(t[i], ","));
        }
        if (t[i].Kind != K::End) Fail("Expected \"(\" \":\" \"|\" or end of line", t[i]);
    }

    // [LABEL | :LOCAL] then data, an instruction or a directive, which are not read.
    void DatLine(const TTokens& t, std::size_t i) {
        if (IsSpinToken(t[i], ":")) {
            if (t[i + 1].Kind != K::Name || t[i + 1].Column != t[i].Column + 1)
                Fail(kDatMessage, t[i + 1]);
            names_.LocalLabels.back().push_back(
                {":" + t[i + 1].Text, TSpinNameKind::LocalLabel, line_, t[i].Column});
        } else if (t[i].Kind != K::Name) {
            Fail(kDatMessage, t[i]);
        } else if (IsSpinReservedWord(t[i].Text)) {
            if (!StartsDatLine(t[i])) Fail(kDatMessage, t[i]);
        } else {
            Add(TSpinNameKind::DataLabel, t[i]);
            names_.LocalLabels.emplace_back();
        }
    }

    TSpinNames names_;
    TBlock block_ = TBlock::Con;  // the text before the first block keyword is constants
    int line_ = 0;
};

}  // namespace

TSpinNames ReadSpinNames(const std::vector<std::string>& codeLines) {
    return TNameReader().Read(codeLines);
}

}  // namespace zt
