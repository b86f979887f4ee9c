// Reads Spin expressions and assignments of the generated methods into expression trees: one
// recursive-descent function per precedence level over the tokens of the line.
#include "sim/spin_syntax.h"

#include <stdexcept>

#include "util/text.h"

namespace zt {

namespace {

using TToken = TSpinToken;

class TParser {
  public:
    explicit TParser(const std::string& text) : tokens_(SpinTokens(text)) {}

    TSpinExpr Whole() {
        TSpinExpr e = Assignment();
        if (Peek().Kind != TToken::TKind::End)
            throw std::invalid_argument("unexpected '" + Peek().Text + "'");
        return e;
    }

  private:
    const TToken& Peek() const { return tokens_[pos_]; }
    bool IsSymbol(const char* s) const { return IsSpinToken(Peek(), s); }
    bool Accept(const char* s) {
        if (!IsSymbol(s)) return false;
        ++pos_;
        return true;
    }
    void Expect(const char* s) {
        if (!Accept(s)) throw std::invalid_argument(std::string("'") + s + "' expected");
    }
    std::string ExpectName() {
        if (Peek().Kind == TToken::TKind::End) throw std::invalid_argument("name expected");
        if (Peek().Kind != TToken::TKind::Name)
            throw std::invalid_argument("unexpected '" + Peek().Text + "'");
        return tokens_[pos_++].Text;
    }
    static TSpinExpr Node(TSpinExpr::TKind kind, std::string op, std::vector<TSpinExpr> args) {
        TSpinExpr e;
        e.Kind = kind;
        e.Op = std::move(op);
        e.Args = std::move(args);
        return e;
    }

    // assignment := target (":=" | "+=" | "-=") assignment | expr
    TSpinExpr Assignment() {
        TSpinExpr left = Sum();
        for (const char* op : {":=", "+=", "-="}) {
            if (!Accept(op)) continue;
            bool target =
                left.Kind == TSpinExpr::TKind::Name || left.Kind == TSpinExpr::TKind::Memory;
            if (!target) throw std::invalid_argument("cannot assign to this");
            return Node(TSpinExpr::TKind::Assign, op, {left, Assignment()});
        }
        return left;
    }
    // sum := product (("+" | "-") product)*
    TSpinExpr Sum() { return LeftToRight("+", "-", &TParser::Product); }
    // product := unary (("*" | "/") unary)*
    TSpinExpr Product() { return LeftToRight("*", "/", &TParser::Unary); }
    // One level of left-associative binary operators `a` and `b` over `operand`.
    TSpinExpr LeftToRight(const char* a, const char* b, TSpinExpr (TParser::*operand)()) {
        TSpinExpr e = (this->*operand)();
        while (IsSymbol(a) || IsSymbol(b)) {
            std::string op = tokens_[pos_++].Text;
            e = Node(TSpinExpr::TKind::Binary, op, {e, (this->*operand)()});
        }
        return e;
    }
    // unary := "-" unary | primary
    TSpinExpr Unary() {
        if (Accept("-")) return Node(TSpinExpr::TKind::Negate, "-", {Unary()});
        return Primary();
    }
    // primary := number | "(" sum ")" | "@" name ["[" sum "]"] | size "[" sum "]"
    //          | name "(" [assignment {"," assignment}] ")" | name ["~"]
    TSpinExpr Primary() {
        if (Peek().Kind == TToken::TKind::Number) {
            TSpinExpr e;
            e.Value = SpinNumberValue(tokens_[pos_++].Text);
            return e;
        }
        if (Accept("(")) {
            TSpinExpr e = Sum();
            Expect(")");
            return e;
        }
        if (Accept("@")) {
            TSpinExpr e = Node(TSpinExpr::TKind::Address, "", {});
            e.Name = ExpectName();
            if (Accept("[")) {
                e.Args.push_back(Sum());
                Expect("]");
            }
            return e;
        }
        TSpinExpr e;
        e.Name = ExpectName();
        int size = SameText(e.Name, "long") ? 4 : SameText(e.Name, "word") ? 2 : 0;
        if (SameText(e.Name, "byte")) size = 1;
        if (size && Accept("[")) {
            e.Kind = TSpinExpr::TKind::Memory;
            e.Size = size;
            e.Args.push_back(Sum());
            Expect("]");
        } else if (Accept("(")) {
            e.Kind = TSpinExpr::TKind::Call;
            if (!Accept(")")) {
                do e.Args.push_back(Assignment());
                while (Accept(","));
                Expect(")");
            }
        } else {
            e.Kind = Accept("~") ? TSpinExpr::TKind::PostClear : TSpinExpr::TKind::Name;
        }
        return e;
    }

    std::vector<TToken> tokens_;
    std::size_t pos_ = 0;
};

}  // namespace

TSpinExpr ParseSpinExpression(const std::string& text) {
    return TParser(text).Whole();
}

std::vector<std::string> SplitSpinList(const std::string& text) {
    std::vector<std::string> items(1);
    for (char c : text) {
        if (c == ',')
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

}  // namespace zt
