// The assembly colourer: tokenises a .pasm or .kernel text by the first character of each
// token, colours instructions, registers, numbers, strings, comments and the kernel's word
// markers. It learns nothing and raises no events.
#pragma once

#include <array>
#include <cstdint>

#include "editor/rtf_syntax.h"

namespace zt {

class TztPasmRTF : public TztRTFSyntax {
  public:
    enum class TKind : std::uint8_t {
        Comment,
        Identifier,
        Keyword,
        Number,
        Blank,
        String,
        Symbol,
        Unrecognised,
        Register,
        Marker,
        End,
    };

    TztPasmRTF();

    void SetLine(std::string_view text, int firstLine) override;
    void Next() override;
    int GetTokenClass() const override;
    std::uint8_t GetTokenStyle() const override;

    TKind Kind() const { return kind_; }

  private:
    using THandler = void (TztPasmRTF::*)();

    bool inBraceComment_ = false;
    TKind kind_ = TKind::End;
    std::array<THandler, 256> handlers_{};

    void EndToken();
    void LineFeed();
    void CarriageReturn();
    void BlankRun();
    void StringToken();
    void HexNumber();
    void BinaryNumber();
    void QuoteComment();
    void DecimalNumber();
    void Identifier();
    void BraceComment();
    void ContinueBraceComment();
    void OneCharacter(TKind kind);
    void Unrecognised() { OneCharacter(TKind::Unrecognised); }
    void Symbol() { OneCharacter(TKind::Symbol); }
    bool AtLineEndOrEnd(std::size_t i) const {
        return IsEndAt(i) || At(i) == '\n' || At(i) == '\r';
    }
};

}  // namespace zt
