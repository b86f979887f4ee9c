// RTF document layout shared by the colourers: header, font and colour tables, runs.
#include "editor/rtf_syntax.h"

#include <charconv>

namespace zt {

namespace {

constexpr std::uint8_t kModernFixedPitch = 0x31;  // family "modern", fixed pitch

// Digits 0 to 9 are appended as one character; longer values go through std::to_chars, whose
// returned pointer marks the end of the digits it wrote.
void AppendNumber(std::string& out, unsigned value) {
    if (value < 10) {
        out += static_cast<char>('0' + value);
        return;
    }
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Only the high nibble picks the family and the pitch bits are ignored: the editor font's 0x31
// masks to 0x30 and gives "fmodern". Nibbles above 0x50 fall back to "froman".
const char* FamilyKeyword(std::uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
        case 0x00:
            return "fdontcare";
        case 0x10:
            return "froman";
        case 0x20:
            return "fswiss";
        case 0x30:
            return "fmodern";
        case 0x40:
            return "fscript";
        case 0x50:
            return "fdecorative";
        default:
            return "froman";
    }
}

// Only the five listed sets have a keyword; any other value gives an empty string.
const char* CharSetKeyword(std::uint8_t charSet) {
    switch (charSet) {
        case 0:
            return "fcharset0";
        case 1:
            return "fcharset1";
        case 2:
            return "fcharset2";
        case 128:
            return "fcharset128";
        case 255:
            return "fcharset255";
        default:
            return "";
    }
}

// A run is a paragraph end only if it is exactly "\r\n" or a lone "\r". Escaping touches only
// backslashes and braces, so line-end bytes reach this test unchanged.
bool IsParagraphEnd(std::string_view escaped) {
    return escaped == "\r\n" || escaped == "\r";
}

// Appends the run for one token; the single place that turns class and style into RTF.
void AppendRun(std::string& out, int colourClass, std::uint8_t style, std::string_view escaped) {
    // The style keywords open in the order bold, italic, underline and close in reverse, so they
    // nest. Class 3 in bold gives "\cf3 \b ", then the text, then "\b0 ".
    out += "\\cf";
    AppendNumber(out, static_cast<unsigned>(colourClass));
    out += ' ';
    if (style & rsBold) out += "\\b ";
    if (style & rsItalic) out += "\\i ";
    if (style & rsUnderline) out += "\\ul ";
    out += escaped;
    if (style & rsUnderline) out += "\\ul0 ";
    if (style & rsItalic) out += "\\i0 ";
    if (style & rsBold) out += "\\b0 ";
}

// EscapeText's rule, appended straight to the output without a copy of the token.
void AppendEscaped(std::string& out, std::string_view text) {
    // `from` marks the start of the stretch not yet copied. At each backslash or brace, the
    // stretch before it and a backslash are appended. `from` then stays on the special character,
    // so it is copied as the start of the next stretch: "a{b" becomes "a\{b".
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' && c != '{' && c != '}') continue;
        out.append(text.data() + from, i - from);
        out += '\\';
        from = i;
    }
    out.append(text.data() + from, text.size() - from);
}

}  // namespace

TRTFFont EditorFont() {
    return TRTFFont{"Courier New", kModernFixedPitch, 0};
}

// The font table is built first. The header takes its code page from codePage_, which is 1252
// unless changed, and opens the font table group that fontTableClose_ closes. The colour table
// stays empty until MakeColourTable is called.
TztRTFSyntax::TztRTFSyntax() {
    MakeFontTable({EditorFont()}, 0);
    header_ = "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage_) + "\\deff0\\deftab720{\\fonttbl";
    fontTableClose_ = "}\r\n";
    bodyPrefix_ = "\\deflang1033\\pard\\plain\\f0\\fs20";
}

// The text is copied so that GetToken views stay valid after the caller's text goes away; clearing
// atEnd_ starts a new pass.
void TztRTFSyntax::BeginPass(std::string_view text) {
    text_.assign(text);
    cursor_ = 0;
    mark_ = 0;
    atEnd_ = false;
}

// The escaped copy replaces the text in place by swapping, and is reserved at the text's size for
// the common case with few escapes.
void TztRTFSyntax::EscapeText(std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    text.swap(out);
}

std::string TztRTFSyntax::FormatToken(int colourClass, std::uint8_t style,
                                      std::string_view escaped) {
    std::string out;
    AppendRun(out, colourClass, style, escaped);
    return out;
}

// TColour keeps red in the low byte, then green, then blue, so 0x0000FF is written as
// \red255\green0\blue0.
std::string TztRTFSyntax::ColourEntry(TColour colour) {
    std::string out = "\\red";
    AppendNumber(out, colour & 0xFF);
    out += "\\green";
    AppendNumber(out, (colour >> 8) & 0xFF);
    out += "\\blue";
    AppendNumber(out, (colour >> 16) & 0xFF);
    out += ';';
    return out;
}

// Entries stop at index `highest` or at the end of `fonts`, whichever comes first, so a negative
// `highest` leaves the table empty. Font i is written as \fi.
void TztRTFSyntax::MakeFontTable(const std::vector<TRTFFont>& fonts, int highest) {
    fontEntries_.clear();
    for (int i = 0; i <= highest && i < static_cast<int>(fonts.size()); ++i) {
        const TRTFFont& f = fonts[static_cast<std::size_t>(i)];
        fontEntries_ += "{\\f" + std::to_string(i) + "\\" + FamilyKeyword(f.PitchAndFamily) + "\\" +
                        CharSetKeyword(f.CharSet) + " " + f.Name + ";}";
    }
}

// Black is always entry 0, both in colours_ and in the RTF table, so palette entry i becomes
// colour class i + 1. Both tables are rebuilt from scratch on each call.
void TztRTFSyntax::MakeColourTable(const std::vector<TColour>& colours, int highest) {
    colours_.assign(1, RGBColour(0, 0, 0));
    colourTable_ = "{\\colortbl\\red0\\green0\\blue0;";
    for (int i = 0; i <= highest && i < static_cast<int>(colours.size()); ++i) {
        colours_.push_back(colours[static_cast<std::size_t>(i)]);
        colourTable_ += ColourEntry(colours[static_cast<std::size_t>(i)]);
    }
    colourTable_ += "}\r\n";
}

void TztRTFSyntax::AppendHead(std::string& out, std::size_t textSize) const {
    // Room is reserved for the fixed head and up to four output bytes per text byte, to cover
    // escapes and the run keywords.
    out.reserve(out.size() + header_.size() + colourTable_.size() + 64 + textSize * 4);
    out += header_;
    out += fontEntries_;
    out += fontTableClose_;
    out += colourTable_;
    out += bodyPrefix_;
    out += "\\f0 ";
}

void TztRTFSyntax::AppendRunText(std::string& out, std::string& escaped, std::string_view text,
                                 const TColourRun& run) {
    // `escaped` is a scratch buffer the caller reuses across runs. The run must lie inside `text`,
    // because substr throws when Start is past its end. A paragraph-end run gets "\par " before it
    // and keeps its line-end bytes inside the run.
    escaped.clear();
    AppendEscaped(escaped, text.substr(run.Start, run.Length));
    if (IsParagraphEnd(escaped)) out += "\\par ";
    AppendRun(out, run.ColourClass, run.Style, escaped);
}

TColourRun TztRTFSyntax::CurrentRun() const {
    // The subclass's token class is narrowed to one byte to fit TColourRun.
    return TColourRun{mark_, cursor_ - mark_, static_cast<std::uint8_t>(GetTokenClass()),
                      GetTokenStyle()};
}

void TztRTFSyntax::SaveToStream(std::ostream& out) {
    // GetRTF advances the tokeniser to the end, so a second call without a new SetText writes a
    // document with no runs.
    std::string doc = GetRTF();
    out.write(doc.data(), static_cast<std::streamsize>(doc.size()));
}

std::string TztRTFSyntax::GetRTF() {
    std::string doc, escaped;
    AppendHead(doc, text_.size());
    // The loop starts at the current token, not at the start of the text, and leaves the tokeniser
    // at its end.
    for (; !AtEnd(); Next()) AppendRunText(doc, escaped, text_, CurrentRun());
    doc += "\\par }";
    return doc;
}

std::string TztRTFSyntax::GetRTF(std::string_view text) {
    // The runs come from Colour and the document is written from those same runs, so the two
    // cannot disagree.
    return DocumentOf(text, Colour(text));
}

std::string TztRTFSyntax::DocumentOf(std::string_view text,
                                     const std::vector<TColourRun>& runs) const {
    std::string doc, escaped;
    AppendHead(doc, text.size());
    for (const TColourRun& run : runs) AppendRunText(doc, escaped, text, run);
    doc += "\\par }";
    return doc;
}

std::vector<TColourRun> TztRTFSyntax::Colour(std::string_view text) {
    std::vector<TColourRun> runs;
    // The reserve is only a size guess of one run per three bytes; SetText restarts the pass on
    // `text`.
    runs.reserve(text.size() / 3 + 1);
    for (SetText(text); !AtEnd(); Next()) runs.push_back(CurrentRun());
    return runs;
}

}  // namespace zt
