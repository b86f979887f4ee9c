// The colouring framework: a colourer steps through the whole text token by token, gives each
// token a colour class and style, and turns the tokens into coloured runs and one RTF document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/word_list.h"
#include "util/colour.h"

namespace zt {

// Text attributes of a run, combinable.
enum TRunStyle : std::uint8_t {
    rsPlain = 0,
    rsBold = 1,
    rsItalic = 2,
    rsUnderline = 4,
};

// One coloured token: bytes [Start, Start + Length) of the text. ColourClass is the index into
// the colour table (0 is black, palette entry i is class i + 1).
struct TColourRun {
    std::size_t Start = 0;
    std::size_t Length = 0;
    std::uint8_t ColourClass = 0;
    std::uint8_t Style = rsPlain;

    bool operator==(const TColourRun&) const = default;
};

// A font as the font table needs it: its name, pitch-and-family byte and character set.
struct TRTFFont {
    std::string Name;
    std::uint8_t PitchAndFamily = 0;
    std::uint8_t CharSet = 0;
};

// The editor font: a fixed-pitch modern face with the Western character set.
TRTFFont EditorFont();

// Receivers of the events the Forth colourer raises.
using TIncludeFileEvent = std::function<void(const std::string& fileName, TWordList& knownWords)>;
using TDefinitionEvent = std::function<void(const std::string& word, const std::string& location)>;

class TztRTFSyntax {
  public:
    TztRTFSyntax();
    virtual ~TztRTFSyntax() = default;
    TztRTFSyntax(const TztRTFSyntax&) = delete;
    TztRTFSyntax& operator=(const TztRTFSyntax&) = delete;

    // Tokeniser protocol. SetLine copies the text and makes its first token current; tokens
    // cover the text without gaps, and the empty end token is never part of the output.
    virtual void SetLine(std::string_view text, int firstLine) = 0;
    void SetText(std::string_view text) { SetLine(text, 1); }
    virtual void Next() = 0;
    bool AtEnd() const { return atEnd_; }
    std::string_view GetToken() const {
        return std::string_view(text_).substr(mark_, cursor_ - mark_);
    }
    std::size_t TokenStart() const { return mark_; }
    virtual int GetTokenClass() const = 0;
    virtual std::uint8_t GetTokenStyle() const = 0;

    // Forgets what earlier passes learned; the Forth colourer keeps words and includes.
    virtual void ResetWords() {}

    // One whole pass: the runs of `text`, and the RTF document of `text` written from those
    // runs, so the editor's colours and the RTF always agree.
    std::vector<TColourRun> Colour(std::string_view text);
    std::string GetRTF(std::string_view text);
    // The RTF document of runs that cover `text`.
    std::string DocumentOf(std::string_view text, const std::vector<TColourRun>& runs) const;

    // The document of the text given to the last SetText, from its current token on.
    void SaveToStream(std::ostream& out);
    std::string GetRTF();

    // RTF pieces, public so that callers and tests can build and check them.
    static void EscapeText(std::string& text);
    static std::string FormatToken(int colourClass, std::uint8_t style, std::string_view escaped);
    static std::string ColourEntry(TColour colour);
    void MakeFontTable(const std::vector<TRTFFont>& fonts, int highest);
    void MakeColourTable(const std::vector<TColour>& colours, int highest);

    // The colour of each class: index 0 is black, then the subclass palette.
    const std::vector<TColour>& ColourTable() const { return colours_; }

    TIncludeFileEvent OnIncludeFile;
    TDefinitionEvent OnDefinition;
    std::string FileName;  // display name of the file being coloured, used in locations

  protected:
    // The text of the pass and the current token [mark_, cursor_).
    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t mark_ = 0;
    bool atEnd_ = true;

    // The byte at `i`; the end of the text reads as NUL.
    unsigned char At(std::size_t i) const {
        return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0;
    }
    bool IsEndAt(std::size_t i) const { return i >= text_.size(); }
    void BeginPass(std::string_view text);

  private:
    std::string header_;
    std::string fontEntries_;
    std::string fontTableClose_;
    std::string colourTable_;
    std::string bodyPrefix_;
    int codePage_ = 1252;
    std::vector<TColour> colours_;

    TColourRun CurrentRun() const;
    void AppendHead(std::string& out, std::size_t textSize) const;
    static void AppendRunText(std::string& out, std::string& escaped, std::string_view text,
                              const TColourRun& run);
};

}  // namespace zt
