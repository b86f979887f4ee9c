// Reads Spin expressions and assignments of the generated methods into expression trees: one
// recursive-descent function per precedence level over the tokens of the line. Only nesting
// recurses (parentheses, brackets, arguments, chained assignments), and no deeper than
// kMaxSpinNesting; a chain of operators or negations is read in a loop into one node.
#include "sim/spin_syntax.h"

#include <stdexcept>
#include <string>

#include "util/text.h"

namespace zt {

namespace {

using TToken = TSpinToken;

class TParser {
  public:
    explicit TParser(const std::string& text) : tokens_(SpinTokens(text)) {}

    TSpinExpr Whole() {
        TSpinExpr e = Assignment();
        if (Peek().Kind != TToken::TKind::End) throw std::invalid_argument(Unexpected());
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
    // The message for the token at hand, a long one cut short.
    std::string Unexpected() const {
        return "unexpected '" + ShortForMessage(Peek().Text, 40) + "'";
    }
    std::string ExpectName() {
        if (Peek().Kind == TToken::TKind::End) throw std::invalid_argument("name expected");
        if (Peek().Kind != TToken::TKind::Name) throw std::invalid_argument(Unexpected());
        return tokens_[pos_++].Text;
    }
    static TSpinExpr Node(TSpinExpr::TKind kind, std::string op) {
        TSpinExpr e;
        e.Kind = kind;
        e.Op = std::move(op);
        return e;
    }

    // Counts one level of nesting while it lives; refuses more than kMaxSpinNesting.
    class TNesting {
      public:
        explicit TNesting(int& depth) : depth_(++depth) {
            if (depth_ > kMaxSpinNesting)
                throw std::invalid_argument("nested deeper than " +
                                            std::to_string(kMaxSpinNesting) + " levels");
        }
        ~TNesting() { --depth_; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

      private:
        int& depth_;
    };

    // assignment := target (":=" | "+=" | "-=") assignment | expr
    TSpinExpr Assignment() {
        TSpinExpr left = Sum();
        for (const char* op : {":=", "+=", "-="}) {
            if (!Accept(op)) continue;
            bool target =
                left.Kind == TSpinExpr::TKind::Name || left.Kind == TSpinExpr::TKind::Memory;
            if (!target) throw std::invalid_argument("cannot assign to this");
            TNesting nesting(depth_);
            TSpinExpr e = Node(TSpinExpr::TKind::Assign, op);
            e.Args.push_back(std::move(left));
            e.Args.push_back(Assignment());
            return e;
        }
        return left;
    }
    // sum := product (("+" | "-") product)*
    TSpinExpr Sum() { return LeftToRight("+", "-", &TParser::Product); }
    // product := unary (("*" | "/") unary)*
    TSpinExpr Product() { return LeftToRight("*", "/", &TParser::Unary); }
    // One level of left-associative binary operators `a` and `b` over `operand`: one Binary node
    // for the whole chain.
    TSpinExpr LeftToRight(const char* a, const char* b, TSpinExpr (TParser::*operand)()) {
        TSpinExpr first = (this->*operand)();
        if (!IsSymbol(a) && !IsSymbol(b)) return first;
        TSpinExpr e = Node(TSpinExpr::TKind::Binary, "");
        e.Args.push_back(std::move(first));
        while (IsSymbol(a) || IsSymbol(b)) {
            e.Op += tokens_[pos_++].Text;
            e.Args.push_back((this->*operand)());
        }
        return e;
    }
    // unary := "-" unary | primary. Negations cancel in pairs (Spin's arithmetic wraps at 32
    // bits), so a chain of them leaves at most one. Spin reads "--" as a decrement, which the
    // generated methods never use.
    TSpinExpr Unary() {
        bool negate = false;
        for (; IsSymbol("-"); ++pos_) {
            if (IsSpinToken(tokens_[pos_ + 1], "-") &&
                tokens_[pos_ + 1].Column == tokens_[pos_].Column + 1)
                throw std::invalid_argument("'--' (decrement) is not supported");
            negate = !negate;
        }
        if (!negate) return Primary();
        TSpinExpr e = Node(TSpinExpr::TKind::Negate, "-");
        e.Args.push_back(Primary());
        return e;
    }
    // "[" sum "]", the index of @name[...] or long[...]
    TSpinExpr Index() {
        TNesting nesting(depth_);
        TSpinExpr e = Sum();
        Expect("]");
        return e;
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
            TNesting nesting(depth_);
            TSpinExpr e = Sum();
            Expect(")");
            return e;
        }
        if (Accept("@")) {
            TSpinExpr e = Node(TSpinExpr::TKind::Address, "");
            e.Name = ExpectName();
            if (Accept("[")) e.Args.push_back(Index());
            return e;
        }
        TSpinExpr e;
        e.Name = ExpectName();
        int size = SameText(e.Name, "long") ? 4 : SameText(e.Name, "word") ? 2 : 0;
        if (SameText(e.Name, "byte")) size = 1;
        if (size && Accept("[")) {
            e.Kind = TSpinExpr::TKind::Memory;
            e.Size = size;
            e.Args.push_back(Index());
        } else if (Accept("(")) {
            TNesting nesting(depth_);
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
    int depth_ = 0;  // of the nesting being read
};

}  // namespace

TSpinExpr ParseSpinExpression(const std::string& text) {
    return TParser(text).Whole();
}

std::int32_t SpinArithmetic(char op, std::int32_t a, std::int32_t b) {
    // In 64 bits no result overflows; the cast keeps its low 32 bits.
    std::int64_t x = a, y = b;
    switch (op) {
        case '+':
            return static_cast<std::int32_t>(x + y);
        case '-':
            return static_cast<std::int32_t>(x - y);
        case '*':
            return static_cast<std::int32_t>(x * y);
        default:
            return y == 0 ? 0 : static_cast<std::int32_t>(x / y);
    }
}

std::int32_t SpinNegate(std::int32_t a) {
    return static_cast<std::int32_t>(-std::int64_t{a});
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
