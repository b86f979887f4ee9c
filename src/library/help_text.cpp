// A page's plain text: one pass over the markup that skips tags and comments, decodes
// entities and runs white space together.
#include "library/help_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "util/code_page.h"
#include "util/text.h"

namespace zt {

namespace {

struct TEntity {
    const char* Name;
    char32_t Unicode;
};

// The named entities a page is likely to use; any other is left as written.
constexpr TEntity kEntities[] = {
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", ' '},     {"shy", 0},         {"copy", 0xA9},    {"reg", 0xAE},     {"deg", 0xB0},
    {"plusmn", 0xB1},  {"micro", 0xB5},    {"para", 0xB6},    {"middot", 0xB7},  {"sect", 0xA7},
    {"laquo", 0xAB},   {"raquo", 0xBB},    {"times", 0xD7},   {"divide", 0xF7},  {"ndash", 0x2013},
    {"mdash", 0x2014}, {"lsquo", 0x2018},  {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"bull", 0x2022},  {"hellip", 0x2026}, {"euro", 0x20AC},  {"trade", 0x2122}, {"larr", 0x2190},
    {"rarr", 0x2192},  {"le", 0x2264},     {"ge", 0x2265},    {"ne", 0x2260},
};

// Tags that stay inside a line of text: the words either side of them run on.
constexpr const char* kInlineTags[] = {"a",      "abbr", "b",   "big", "cite", "code",  "em",
                                       "font",   "i",    "kbd", "s",   "samp", "small", "span",
                                       "strong", "sub",  "sup", "tt",  "u",    "var"};

// Tags whose content is no text of the page.
constexpr const char* kHiddenTags[] = {"head", "script", "style", "title"};

bool Contains(const auto& names, const std::string& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return name == n; });
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Builds the plain text, one blank between words at most.
class TPlainWriter {
  public:
    void Char(char c) {
        if (IsSpace(c)) return Blank();
        if (blank_ && !out_.empty()) out_ += ' ';
        blank_ = false;
        out_ += c;
    }
    void Blank() { blank_ = true; }
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
    bool blank_ = false;
};

// The end of the tag starting at `at` (one past its ">"), quoted attribute values passed over.
std::size_t TagEnd(std::string_view html, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

// The lower-case name of the tag at `at` ("p" for "<p class=x>" and "</P>").
std::string TagName(std::string_view html, std::size_t at) {
    std::size_t i = at + 1;
    if (i < html.size() && html[i] == '/') ++i;
    std::string name;
    while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
    return name;
}

bool IsTagStart(std::string_view html, std::size_t at) {
    if (at + 1 >= html.size()) return false;
    unsigned char next = static_cast<unsigned char>(html[at + 1]);
    return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

// One past the end of the element whose opening tag ends at `from`; the text's end when it
// is not closed.
std::size_t ElementEnd(std::string_view html, std::size_t from, const std::string& name) {
    std::string upper = UpperCase(html.substr(from));
    std::size_t close = upper.find("</" + UpperCase(name));
    return close == std::string::npos ? html.size() : TagEnd(html, from + close);
}

std::optional<char32_t> NamedEntity(std::string_view name) {
    for (const TEntity& e : kEntities)
        if (name == e.Name) return e.Unicode;
    return std::nullopt;
}

std::optional<char32_t> NumericEntity(std::string_view body) {
    bool hex = body.size() > 1 && (body[0] == 'x' || body[0] == 'X');
    std::string_view digits = hex ? body.substr(1) : body;
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        unsigned char u = static_cast<unsigned char>(c);
        if (hex ? !std::isxdigit(u) : !std::isdigit(u)) return std::nullopt;
        int digit = std::isdigit(u) ? c - '0' : std::tolower(u) - 'a' + 10;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The character of the entity at `at` ("&amp;", "&#233;", "&#x2014;") and its length; none
// when no known entity starts there.
std::optional<std::pair<char32_t, std::size_t>> Entity(std::string_view html, std::size_t at) {
    constexpr std::size_t kLongest = 10;
    std::size_t semi = html.find(';', at + 1);
    if (semi == std::string_view::npos || semi - at > kLongest) return std::nullopt;
    std::string_view body = html.substr(at + 1, semi - at - 1);
    std::optional<char32_t> c =
        !body.empty() && body[0] == '#' ? NumericEntity(body.substr(1)) : NamedEntity(body);
    if (!c) return std::nullopt;
    return std::pair{*c, semi - at + 1};
}

}  // namespace

std::string HelpPlainText(std::string_view html) {
    TPlainWriter out;
    std::size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<' && html.substr(i, 4) == "<!--") {
            std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            out.Blank();
        } else if (c == '<' && IsTagStart(html, i)) {
            std::string name = TagName(html, i);
            bool closing = html[i + 1] == '/';
            i = TagEnd(html, i);
            if (!closing && Contains(kHiddenTags, name)) i = ElementEnd(html, i, name);
            if (!Contains(kInlineTags, name)) out.Blank();
        } else if (c == '&') {
            auto entity = Entity(html, i);
            if (entity && entity->first != 0) out.Char(Cp1252OfUnicode(entity->first));
            i += entity ? entity->second : 1;
            if (!entity) out.Char('&');
        } else {
            out.Char(c);
            ++i;
        }
    }
    return out.Take();
}

std::string HelpPageTitle(std::string_view html) {
    std::string upper = UpperCase(html);
    auto elementText = [&](std::size_t open) {
        std::string name = TagName(html, open);
        std::size_t from = TagEnd(html, open);
        std::size_t close = upper.find("</" + UpperCase(name), from);
        if (close == std::string::npos) close = html.size();
        return HelpPlainText(html.substr(from, close - from));
    };
    if (std::size_t title = upper.find("<TITLE"); title != std::string::npos)
        if (std::string text = elementText(title); !text.empty()) return text;
    for (std::size_t at = upper.find("<H"); at != std::string::npos; at = upper.find("<H", at + 2))
        if (at + 2 < upper.size() && upper[at + 2] >= '1' && upper[at + 2] <= '6')
            return elementText(at);
    return std::string();
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

}  // namespace zt
