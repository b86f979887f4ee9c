// Forth colourer: a state machine over the text, one token per Next. The states follow the
// compiler's scanner: names after defining words, include names, strings and comments that run
// over lines, and assembly bodies from a CORE:/PASM: header to the ";" that ends them.
#include "editor/zt4_rtf.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "compiler/keywords.h"
#include "editor/asm_names.h"
#include "editor/name_index.h"

namespace zt {

namespace {

using TKind = TztZT4RTF::TKind;

struct TPresentation {
    std::uint8_t ColourClass;
    std::uint8_t Style;
};

// Indexed by TKind.
constexpr std::array<TPresentation, 13> kPresentation = {{
    {1, rsItalic},              // Comment
    {2, rsBold},                // Control
    {9, rsPlain},               // End
    {4, rsPlain},               // Number
    {5, rsPlain},               // Blank
    {6, rsPlain},               // String
    {7, rsPlain},               // Known
    {8, rsBold | rsUnderline},  // Unrecognised
    {3, rsBold},                // Defining
    {3, rsBold},                // Directive
    {9, rsBold},                // Name
    {10, rsBold},               // Instruction
    {3, rsBold},                // Register
}};

const std::vector<TColour>& Palette() {
    static const std::vector<TColour> palette = {
        RGBColour(255, 0, 0), RGBColour(0, 0, 0),   RGBColour(0, 128, 0), RGBColour(0, 0, 255),
        RGBColour(0, 0, 0),   RGBColour(0, 0, 255), RGBColour(0, 0, 0),   RGBColour(255, 0, 0),
        RGBColour(0, 0, 255), RGBColour(0, 0, 0)};
    return palette;
}

// Blank characters separate words; CR and LF are line ends. A NUL inside the text is taken as
// a blank so that nothing after it is lost; only the end of the text ends the pass.
bool IsBlankChar(unsigned char c) {
    return c <= 32 && c != '\r' && c != '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllAfterFirst(std::string_view w, bool (*ok)(char)) {
    for (std::size_t i = 1; i < w.size(); ++i)
        if (!ok(w[i])) return false;
    return true;
}

bool IsDecimalTail(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == '_';
}
bool IsHexTail(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || c == '_';
}
bool IsBinaryTail(char c) {
    return c == '0' || c == '1' || c == '_';
}

// The number forms, for a non-empty upper-case word.
bool IsDecimalNumber(std::string_view w) {
    return (w[0] == '-' || IsDigit(w[0])) && AllAfterFirst(w, IsDecimalTail);
}
bool IsHexNumber(std::string_view w) {
    return w[0] == '$' && AllAfterFirst(w, IsHexTail);
}
bool IsBinaryNumber(std::string_view w) {
    return w[0] == '%' && AllAfterFirst(w, IsBinaryTail);
}
bool IsCharLiteral(std::string_view w) {
    return w[0] == '"' && w.size() >= 3 && w.size() <= 6 && w.back() == '"';
}

// A word starting with one of these is a number or nothing: the Forth number forms.
bool IsNumberStart(char c) {
    return c == '-' || IsDigit(c) || c == '$' || c == '%' || c == '"';
}
bool IsNumberWord(std::string_view w) {
    return IsDecimalNumber(w) || IsHexNumber(w) || IsBinaryNumber(w) || IsCharLiteral(w);
}

// Which keyword table holds a word: one look-up instead of four. Built from the compiler's
// tables.
const TNameIndex<TKeywordTable>& Keywords() {
    static const TNameIndex<TKeywordTable> index = [] {
        TNameIndex<TKeywordTable> ix;
        for (TKeywordTable t : {TKeywordTable::TextWords, TKeywordTable::DefiningWords,
                                TKeywordTable::CompilerWords, TKeywordTable::ControlWords})
            for (std::string_view w : KeywordMembers(t)) ix.Add(w, t);
        return ix;
    }();
    return index;
}

// The kind of an assembly name inside a CORE:/PASM: body, from the five assembly tables.
const TNameIndex<TKind>& AsmBodyNames() {
    static const TNameIndex<TKind> index = [] {
        TNameIndex<TKind> ix;
        const std::pair<TAsmNames, TKind> order[] = {{TAsmNames::Instructions, TKind::Instruction},
                                                     {TAsmNames::Conditions, TKind::Instruction},
                                                     {TAsmNames::Registers, TKind::Register},
                                                     {TAsmNames::MacroWords, TKind::Register},
                                                     {TAsmNames::Effects, TKind::Register}};
        for (const auto& [table, kind] : order)
            for (std::string_view w : AsmNameMembers(table)) ix.Add(w, kind);
        return ix;
    }();
    return index;
}

// Punctuation that stands alone as a one-character token in an assembly body.
bool IsAsmSymbol(char c) {
    static constexpr std::string_view kSymbols = "!#&()*+,-./:;<=>?@[\\]^`}~";
    return kSymbols.find(c) != std::string_view::npos;
}

}  // namespace

TztZT4RTF::TztZT4RTF() {
    MakeColourTable(Palette(), static_cast<int>(Palette().size()) - 1);
}

bool TztZT4RTF::IsTextClass(int colourClass) {
    for (TKind kind : {TKind::Comment, TKind::String})
        if (kPresentation[static_cast<std::size_t>(kind)].ColourClass == colourClass) return true;
    return false;
}

int TztZT4RTF::GetTokenClass() const {
    return kPresentation[static_cast<std::size_t>(kind_)].ColourClass;
}

std::uint8_t TztZT4RTF::GetTokenStyle() const {
    return kPresentation[static_cast<std::size_t>(kind_)].Style;
}

void TztZT4RTF::ResetWords() {
    private_ = false;
    KnownWords.Clear();
    SeenIncludes.Clear();
    PrivateWords.Clear();
}

void TztZT4RTF::SetLine(std::string_view text, int firstLine) {
    BeginPass(text);
    inColon_ = false;
    state_ = TState::Normal;
    line_ = firstLine;
    Next();
}

void TztZT4RTF::Next() {
    mark_ = cursor_;
    switch (state_) {
        case TState::Normal:
            NextNormal();
            break;
        case TState::Name:
            NextName();
            break;
        case TState::IncludeZt4:
            NextInclude(".ZT4");
            break;
        case TState::IncludePasm:
            NextInclude(".PASM");
            break;
        case TState::String:
            NextQuoted(TKind::String, '"');
            break;
        case TState::Comment:
            NextQuoted(TKind::Comment, ')');
            break;
        case TState::HeaderName:
            NextHeaderName();
            break;
        case TState::HeaderRest:
            NextHeaderRest();
            break;
        case TState::AsmBody:
            NextAsmBody();
            break;
    }
}

// The word at the cursor. In an assembly body a comma ends the word and a leading comma is a
// word of its own, so operands separate without blanks.
void TztZT4RTF::TakeWord(bool cutAtComma) {
    std::size_t end = cursor_;
    if (cutAtComma && At(end) == ',')
        ++end;
    else
        while (At(end) > 32 && !(cutAtComma && At(end) == ',')) ++end;
    wordLength_ = end - cursor_;
    word_.assign(text_, cursor_, wordLength_);
    for (char& c : word_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

// The end token, a line end or a blank run at the cursor; false when a word starts there.
// The caller tells a line end from a blank run by the token's first character.
bool TztZT4RTF::LineBreakOrBlank() {
    if (IsEndAt(cursor_)) {
        kind_ = TKind::End;
        atEnd_ = true;
        return true;
    }
    unsigned char c = At(cursor_);
    if (c == '\n') {
        ++cursor_;
    } else if (c == '\r') {
        ++cursor_;
        if (At(cursor_) == '\n' && !IsEndAt(cursor_)) ++cursor_;
        ++line_;
    } else if (IsBlankChar(c)) {
        ++cursor_;
        while (!IsEndAt(cursor_) && IsBlankChar(At(cursor_))) ++cursor_;
    } else {
        return false;
    }
    kind_ = TKind::Blank;
    return true;
}

void TztZT4RTF::RestOfLineComment() {
    while (!IsEndAt(cursor_) && At(cursor_) != '\n' && At(cursor_) != '\r') ++cursor_;
    kind_ = TKind::Comment;
}

void TztZT4RTF::DefineName() {
    if (KnownWords.AddUpper(word_) && OnDefinition)
        OnDefinition(word_, std::to_string(line_ - 1) + ":" + FileName);
    if (private_) PrivateWords.AddUpper(word_);
    lastName_ = word_;
}

void TztZT4RTF::IncludeName(const char* extension) {
    if (OnIncludeFile && SeenIncludes.AddUpper(word_)) OnIncludeFile(word_ + extension, KnownWords);
}

void TztZT4RTF::NextNormal() {
    TakeWord();
    if (wordLength_ == 0) {
        LineBreakOrBlank();
        return;
    }
    const std::string_view w = word_;
    const std::optional<TKeywordTable> table = Keywords().Find(w);
    if (w == "\\") {
        RestOfLineComment();
    } else if (table == TKeywordTable::DefiningWords) {
        PassWord(TKind::Defining);
        if (w == "CORE:" || w == "PASM:") {
            state_ = TState::HeaderName;
        } else if (!inColon_) {
            state_ = TState::Name;
            nameAfterColon_ = w == ":";
        } else if (w == "CREATE") {
            kind_ = TKind::Known;
        }
    } else if (table == TKeywordTable::CompilerWords) {
        PassWord(TKind::Directive);
        if (inColon_ && w == ";")
            inColon_ = false;
        else if (w == "<PRIVATE")
            private_ = true;
        else if (w == "PRIVATE>")
            private_ = false;
    } else if (table == TKeywordTable::ControlWords) {
        PassWord(TKind::Control);
    } else if (table == TKeywordTable::TextWords) {
        bool comment = w == "(" || w == ".(";
        PassWord(comment ? TKind::Comment : TKind::String);
        state_ = comment ? TState::Comment : TState::String;
    } else if (KnownWords.ContainsUpper(w)) {
        PassWord(TKind::Known);
    } else if (w == "NEEDS" || w == "KERNEL") {
        PassWord(TKind::Defining);
        state_ = w == "NEEDS" ? TState::IncludeZt4 : TState::IncludePasm;
    } else if (IsNumberStart(w[0])) {
        PassWord(IsNumberWord(w) ? TKind::Number : TKind::Unrecognised);
    } else if (w[0] == ',') {
        if (w.size() > 1 && w[1] == '"')
            DataStringAgainstText();
        else
            PassWord(TKind::Unrecognised);
    } else if ((w.back() == '!' || w.back() == '@') &&
               KnownWords.ContainsUpper(w.substr(0, w.size() - 1))) {
        PassWord(TKind::Known);
    } else {
        PassWord(TKind::Unrecognised);
    }
}

// ,"text written against its opener: a string up to the closing quote or the line end.
void TztZT4RTF::DataStringAgainstText() {
    kind_ = TKind::String;
    cursor_ += 2;
    while (!IsEndAt(cursor_) && At(cursor_) != '\n' && At(cursor_) != '\r' && At(cursor_) != '"')
        ++cursor_;
    if (!IsEndAt(cursor_) && At(cursor_) == '"') ++cursor_;
}

void TztZT4RTF::NextName() {
    TakeWord();
    if (wordLength_ == 0) {
        unsigned char c = At(cursor_);
        LineBreakOrBlank();
        if (kind_ == TKind::End || c == '\r' || c == '\n') state_ = TState::Normal;
        return;
    }
    if (nameAfterColon_) inColon_ = true;
    DefineName();
    PassWord(TKind::Name);
    state_ = TState::Normal;
}

void TztZT4RTF::NextInclude(const char* extension) {
    TakeWord();
    if (wordLength_ == 0) {
        LineBreakOrBlank();
        return;
    }
    IncludeName(extension);
    PassWord(TKind::Name);
    state_ = TState::Normal;
}

void TztZT4RTF::NextQuoted(TKind kind, char closing) {
    if (LineBreakOrBlank()) return;
    kind_ = kind;
    while (!IsEndAt(cursor_) && At(cursor_) != '\n' && At(cursor_) != '\r' &&
           At(cursor_) != static_cast<unsigned char>(closing))
        ++cursor_;
    if (!IsEndAt(cursor_) && At(cursor_) == static_cast<unsigned char>(closing)) {
        ++cursor_;
        state_ = TState::Normal;
    }
}

// A blank or line break inside an assembly section's header line; a line end opens the body.
bool TztZT4RTF::HeaderBreak() {
    unsigned char c = At(cursor_);
    if (LineBreakOrBlank()) {
        if (kind_ == TKind::End)
            state_ = TState::Normal;
        else if (c == '\r' || c == '\n')
            state_ = TState::AsmBody;
        return true;
    }
    return false;
}

void TztZT4RTF::NextHeaderName() {
    if (HeaderBreak()) return;
    TakeWord();
    DefineName();
    PassWord(TKind::Name);
    state_ = TState::HeaderRest;
}

void TztZT4RTF::NextHeaderRest() {
    if (HeaderBreak()) return;
    RestOfLineComment();
}

void TztZT4RTF::NextAsmBody() {
    if (LineBreakOrBlank()) return;
    if (At(cursor_) == ';') {
        ++cursor_;
        kind_ = TKind::Directive;
        state_ = TState::Normal;
        return;
    }
    TakeWord(true);
    const std::string_view w = word_;
    if (std::optional<TKind> name = AsmBodyNames().Find(w)) {
        PassWord(*name);
    } else if (w[0] == '\'') {
        RestOfLineComment();
    } else if (w[0] == '%' || w[0] == '$' || w[0] == '"' || IsDigit(w[0])) {
        bool number = IsBinaryNumber(w) || IsHexNumber(w) || IsCharLiteral(w) ||
                      (IsDigit(w[0]) && IsDecimalNumber(w));
        PassWord(number ? TKind::Number : TKind::Unrecognised);
    } else if (IsAsmSymbol(w[0])) {
        ++cursor_;
        kind_ = TKind::String;
    } else {
        PassWord(TKind::Known);
    }
}

}  // namespace zt
