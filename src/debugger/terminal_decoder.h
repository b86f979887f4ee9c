// TTerminalDecoder: tells apart what the target sends while its program runs: terminal
// text, control bytes (shown as "$hh" tokens) and the break signature 2, 18, 5, 1, 11, which
// may arrive split over several chunks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

enum class TTextStyle { Normal, Token };  // token: bold blue, for control bytes

// Where the decoded terminal output goes (the terminal pane of the debugger page).
class TTerminalSink {
  public:
    virtual ~TTerminalSink() = default;
    // Appends text at the end of the terminal in the given style.
    virtual void ShowText(std::string_view text, TTextStyle style) = 0;
    // Scrolls the terminal down by one page (after each chunk).
    virtual void ScrollTerminal() = 0;
};

class TTerminalDecoder {
  public:
    static constexpr std::array<std::uint8_t, 5> kSignature = {2, 18, 5, 1, 11};

    explicit TTerminalDecoder(TTerminalSink& sink) : sink_(sink) {}

    // Byte 8 (backspace) is shown as a token only with local echo on.
    void SetLocalEcho(bool on) { localEcho_ = on; }
    // Back to no signature bytes matched (on connect and after the target resumes).
    void Reset() { matched_ = 0; }
    int Matched() const { return matched_; }

    // Decodes bytes from `chunk`; stops right after a completed signature and answers the
    // count of bytes consumed (the rest is debug data). Pending text is shown before the
    // answer in either case.
    std::size_t Decode(std::string_view chunk);
    // True once the last Decode completed the signature.
    bool SignatureComplete() const { return matched_ == kSignature.size(); }

  private:
    void DecodeByte(std::uint8_t b);
    void ShowMatchedAsTokens();
    void ShowToken(std::uint8_t b);
    void Flush(TTextStyle style);

    TTerminalSink& sink_;
    bool localEcho_ = false;
    std::size_t matched_ = 0;
    std::string pending_;
};

}  // namespace zt
