// Reads Spin expressions and assignments of the generated methods into expression trees:
// a tokenizer and one recursive-descent function per precedence level.
#include "sim/spin_syntax.h"

#include <cctype>
#include <stdexcept>

#include "util/text.h"

namespace zt {

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

struct TToken {
    enum class TKind { Number, Name, Symbol, End };
    TKind Kind = TKind::End;
    std::string Text;
    std::int64_t Value = 0;
};

// number: decimal, $hex or %binary, with _ as a digit separator
std::int64_t ReadNumber(const std::string& text, std::size_t& pos) {
    int base = 10;
    if (text[pos] == '$') base = 16, ++pos;
    if (text[pos] == '%') base = 2, ++pos;
    std::int64_t value = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos])));
        if (c == '_') continue;
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                : 99;
        if (digit >= base) break;
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL) throw std::invalid_argument("number too large");
        any = true;
    }
    if (!any) throw std::invalid_argument("number without digits");
    return value;
}

std::vector<TToken> Tokenize(const std::string& text) {
    static const char* const kSymbols[] = {":=", "+=", "-=", "(", ")", "[", "]",
                                           ",",  "@",  "~",  "+", "-", "*", "/"};
    std::vector<TToken> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (static_cast<unsigned char>(c) <= ' ') {
            ++pos;
            continue;
        }
        TToken t;
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%') {
            t.Kind = TToken::TKind::Number;
            t.Value = ReadNumber(text, pos);
        } else if (IsNameStart(c)) {
            t.Kind = TToken::TKind::Name;
            while (pos < text.size() && IsNameChar(text[pos])) t.Text += text[pos++];
        } else {
            for (const char* s : kSymbols)
                if (text.compare(pos, std::char_traits<char>::length(s), s) == 0) {
                    t.Text = s;
                    break;
                }
            if (t.Text.empty()) throw std::invalid_argument(std::string("unexpected '") + c + "'");
            t.Kind = TToken::TKind::Symbol;
            pos += t.Text.size();
        }
        tokens.push_back(t);
    }
    tokens.push_back(TToken{});
    return tokens;
}

class TParser {
  public:
    explicit TParser(const std::string& text) : tokens_(Tokenize(text)) {}

    TSpinExpr Whole() {
        TSpinExpr e = Assignment();
        if (Peek().Kind != TToken::TKind::End)
            throw std::invalid_argument("unexpected '" + Peek().Text + "'");
        return e;
    }

  private:
    const TToken& Peek() const { return tokens_[pos_]; }
    bool IsSymbol(const char* s) const {
        return Peek().Kind == TToken::TKind::Symbol && Peek().Text == s;
    }
    bool Accept(const char* s) {
        if (!IsSymbol(s)) return false;
        ++pos_;
        return true;
    }
    void Expect(const char* s) {
        if (!Accept(s)) throw std::invalid_argument(std::string("'") + s + "' expected");
    }
    std::string ExpectName() {
        if (Peek().Kind != TToken::TKind::Name) throw std::invalid_argument("name expected");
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
    TSpinExpr Sum() {
        TSpinExpr e = Product();
        while (IsSymbol("+") || IsSymbol("-")) {
            std::string op = tokens_[pos_++].Text;
            e = Node(TSpinExpr::TKind::Binary, op, {e, Product()});
        }
        return e;
    }
    // product := unary (("*" | "/") unary)*
    TSpinExpr Product() {
        TSpinExpr e = Unary();
        while (IsSymbol("*") || IsSymbol("/")) {
            std::string op = tokens_[pos_++].Text;
            e = Node(TSpinExpr::TKind::Binary, op, {e, Unary()});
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
            e.Value = tokens_[pos_++].Value;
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

std::string StripSpinComment(const std::string& line) {
    return line.substr(0, line.find('\''));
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

bool IsSpinName(const std::string& text) {
    if (text.empty() || !IsNameStart(text[0])) return false;
    for (char c : text)
        if (!IsNameChar(c)) return false;
    return true;
}

}  // namespace zt
