// Assembly colourer: one handler per first character, chosen through a 256-entry table.
#include "editor/pasm_rtf.h"

#include <utility>
#include <vector>

#include "editor/asm_names.h"
#include "editor/name_index.h"

namespace zt {

namespace {

using TKind = TztPasmRTF::TKind;

// The colour class and style bits that each token kind is shown with.
struct TPresentation {
    std::uint8_t ColourClass;
    std::uint8_t Style;
};

// Indexed by TKind.
constexpr std::array<TPresentation, 11> kPresentation = {{
    {1, rsItalic},  // Comment
    {2, rsPlain},   // Identifier
    {3, rsBold},    // Keyword
    {4, rsPlain},   // Number
    {5, rsPlain},   // Blank
    {6, rsPlain},   // String
    {7, rsPlain},   // Symbol
    {8, rsBold},    // Unrecognised
    {8, rsBold},    // Register
    {9, rsBold},    // Marker
    {9, rsPlain},   // End
}};

const std::vector<TColour>& Palette() {
    static const std::vector<TColour> palette = {
        RGBColour(255, 0, 0), RGBColour(0, 0, 0),   RGBColour(0, 0, 0),
        RGBColour(0, 0, 255), RGBColour(0, 0, 0),   RGBColour(0, 0, 0),
        RGBColour(0, 0, 128), RGBColour(0, 128, 0), RGBColour(0, 0, 255)};
    return palette;
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentifierChar(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
// A NUL inside the text is a blank; only the end of the text ends the pass.
bool IsBlankChar(unsigned char c) {
    // CR and LF are left out so they get their own handlers, which also lets them end strings and
    // comments.
    return c <= 32 && c != '\r' && c != '\n';
}
bool IsHexChar(unsigned char c) {
    // '_' is accepted as a digit separator, so "$FF_FF" is a single number token.
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '_';
}

// A longer name cannot be in the tables, so Identifier skips the look-up; the limit is also the
// size of its upper-case buffer.
constexpr std::size_t kLongestName = 12;

// The kind of a name from the four keyword lists, in look-up order (the first list that
// holds a name decides its kind).
const TNameIndex<TKind>& Names() {
    // The index is built once, on the first call. Because Add keeps the first value, a name in
    // both PasmKeywordsA and PasmRegisters is a Keyword.
    static const TNameIndex<TKind> index = [] {
        TNameIndex<TKind> ix;
        const std::pair<TAsmNames, TKind> order[] = {{TAsmNames::PasmKeywordsA, TKind::Keyword},
                                                     {TAsmNames::PasmRegisters, TKind::Register},
                                                     {TAsmNames::PasmKeywordsB, TKind::Keyword},
                                                     {TAsmNames::PasmDirectives, TKind::Keyword}};
        for (const auto& [table, kind] : order)
            for (std::string_view w : AsmNameMembers(table)) ix.Add(w, kind);
        return ix;
    }();
    return index;
}

}  // namespace

TztPasmRTF::TztPasmRTF() {
    // The order of the tests decides each byte's handler: digits are tested before identifier
    // characters, so a leading digit starts a number. '|' and bytes from 127 up are Unrecognised,
    // and every other unmatched byte, such as '+' or '(', goes to Symbol.
    for (int c = 0; c < 256; ++c) {
        auto u = static_cast<unsigned char>(c);
        THandler h = &TztPasmRTF::Symbol;
        if (u == '\n')
            h = &TztPasmRTF::LineFeed;
        else if (u == '\r')
            h = &TztPasmRTF::CarriageReturn;
        else if (IsBlankChar(u))
            h = &TztPasmRTF::BlankRun;
        else if (u == '"')
            h = &TztPasmRTF::StringToken;
        else if (u == '$')
            h = &TztPasmRTF::HexNumber;
        else if (u == '%')
            h = &TztPasmRTF::BinaryNumber;
        else if (u == '\'')
            h = &TztPasmRTF::QuoteComment;
        else if (IsDigit(u))
            h = &TztPasmRTF::DecimalNumber;
        else if (IsIdentifierChar(u))
            h = &TztPasmRTF::Identifier;
        else if (u == '{')
            h = &TztPasmRTF::BraceComment;
        else if (u == '|' || u >= 127)
            h = &TztPasmRTF::Unrecognised;
        handlers_[static_cast<std::size_t>(c)] = h;
    }
    MakeColourTable(Palette(), static_cast<int>(Palette().size()) - 1);
}

int TztPasmRTF::GetTokenClass() const {
    return kPresentation[static_cast<std::size_t>(kind_)].ColourClass;
}

std::uint8_t TztPasmRTF::GetTokenStyle() const {
    return kPresentation[static_cast<std::size_t>(kind_)].Style;
}

// Each pass starts over on the whole text, so a brace comment left open by an earlier pass does
// not carry into this one.
void TztPasmRTF::SetLine(std::string_view text, int /*firstLine*/) {
    BeginPass(text);
    inBraceComment_ = false;
    Next();
}

// mark_ holds the token's start before the handler moves cursor_. The brace-comment state is
// checked before dispatch, so bytes inside { } are never tokenised as code.
void TztPasmRTF::Next() {
    mark_ = cursor_;
    if (IsEndAt(cursor_))
        EndToken();
    else if (inBraceComment_)
        ContinueBraceComment();
    else
        (this->*handlers_[At(cursor_)])();
}

void TztPasmRTF::EndToken() {
    kind_ = TKind::End;
    atEnd_ = true;
}

void TztPasmRTF::LineFeed() {
    ++cursor_;
    kind_ = TKind::Blank;
}

void TztPasmRTF::CarriageReturn() {
    ++cursor_;
    // A CR LF pair makes one Blank token; a lone CR makes its own token.
    if (!IsEndAt(cursor_) && At(cursor_) == '\n') ++cursor_;
    kind_ = TKind::Blank;
}

void TztPasmRTF::BlankRun() {
    ++cursor_;
    while (!IsEndAt(cursor_) && IsBlankChar(At(cursor_))) ++cursor_;
    kind_ = TKind::Blank;
}

// "text", with "" standing for one quote; an unclosed string ends at the line end.
void TztPasmRTF::StringToken() {
    kind_ = TKind::String;
    ++cursor_;
    // For "a""b" the doubled quote is skipped and the single quote after b ends the token. An
    // unclosed string stops before the CR or LF, which stays a token of its own.
    while (!AtLineEndOrEnd(cursor_)) {
        if (At(cursor_++) != '"') continue;
        if (IsEndAt(cursor_) || At(cursor_) != '"') return;
        ++cursor_;
    }
}

void TztPasmRTF::HexNumber() {
    kind_ = TKind::Number;
    ++cursor_;
    while (!IsEndAt(cursor_) && IsHexChar(At(cursor_))) ++cursor_;
}

void TztPasmRTF::BinaryNumber() {
    kind_ = TKind::Number;
    ++cursor_;
    while (!IsEndAt(cursor_) && (At(cursor_) == '0' || At(cursor_) == '1' || At(cursor_) == '_'))
        ++cursor_;
}

// '= and '# lines are the markers that name a kernel's words.
void TztPasmRTF::QuoteComment() {
    // A quote followed by '=' or '#' colours the rest of the line as a Marker, and any other quote
    // starts a comment to the line end. Unlike IsMarkerLine, no space is needed after the sign.
    unsigned char next = At(cursor_ + 1);
    kind_ =
        (!IsEndAt(cursor_ + 1) && (next == '=' || next == '#')) ? TKind::Marker : TKind::Comment;
    while (!AtLineEndOrEnd(cursor_)) ++cursor_;
}

// Digits with a fraction and exponent; "1..5" is a range, so ".." ends the number.
void TztPasmRTF::DecimalNumber() {
    kind_ = TKind::Number;
    ++cursor_;
    while (!IsEndAt(cursor_)) {
        unsigned char c = At(cursor_);
        bool part = IsDigit(c) || c == '.' || c == 'E' || c == 'e' || c == '_';
        // "1.5E3" is one token, while for "1..5" the first '.' sees another '.' after it and
        // stops, leaving "1". A '-' in an exponent also ends the number.
        if (!part || (c == '.' && !IsEndAt(cursor_ + 1) && At(cursor_ + 1) == '.')) break;
        ++cursor_;
    }
}

void TztPasmRTF::Identifier() {
    std::size_t end = cursor_;
    while (!IsEndAt(end) && IsIdentifierChar(At(end))) ++end;
    std::size_t length = end - cursor_;
    kind_ = TKind::Identifier;
    if (length <= kLongestName) {
        char buf[kLongestName];
        for (std::size_t i = 0; i < length; ++i) {
            char c = text_[cursor_ + i];
            // Only ASCII lower-case letters are shifted to upper case; digits and '_' are copied
            // as they are.
            buf[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        }
        kind_ = Names().Find(std::string_view(buf, length)).value_or(TKind::Identifier);
    }
    cursor_ = end;
}

void TztPasmRTF::BraceComment() {
    // The flag stays set from one Next call to the next until '}' is reached, so a { } comment
    // spanning several lines is coloured a line at a time.
    inBraceComment_ = true;
    ContinueBraceComment();
}

// Inside { }: line ends stay their own tokens, the rest of each line is comment.
void TztPasmRTF::ContinueBraceComment() {
    unsigned char c = At(cursor_);
    if (c == '\n') return LineFeed();
    if (c == '\r') return CarriageReturn();
    kind_ = TKind::Comment;
    // The opening '{' is passed over on the first turn, so "{ x }" is one Comment token that
    // includes both braces. Stopping at a line end leaves the flag set, and the next line
    // continues the comment.
    while (true) {
        if (At(cursor_) == '}') {
            ++cursor_;
            inBraceComment_ = false;
            return;
        }
        ++cursor_;
        if (AtLineEndOrEnd(cursor_)) return;
    }
}

// Makes a token from exactly one byte, with the kind the caller passes.
void TztPasmRTF::OneCharacter(TKind kind) {
    ++cursor_;
    kind_ = kind;
}

}  // namespace zt
