// Terminal text, control-byte tokens and the break signature, matched across chunks.
#include "debugger/terminal_decoder.h"

#include "debugger/hex_text.h"

namespace zt {

namespace {
bool IsText(std::uint8_t b) {
    return b == 10 || b == 13 || b >= 32;
}
}  // namespace

std::size_t TTerminalDecoder::Decode(std::string_view chunk) {
    if (SignatureComplete()) matched_ = 0;
    std::size_t used = 0;
    while (used < chunk.size() && !SignatureComplete())
        DecodeByte(static_cast<std::uint8_t>(chunk[used++]));
    Flush(TTextStyle::Normal);
    return used;
}

void TTerminalDecoder::DecodeByte(std::uint8_t b) {
    if (IsText(b)) {
        ShowMatchedAsTokens();
        matched_ = 0;
        pending_.push_back(static_cast<char>(b));
        return;
    }
    if (b == kSignature[matched_]) {
        ++matched_;
        return;
    }
    // A mismatching byte never starts a new match, even when it is 2.
    ShowMatchedAsTokens();
    matched_ = 0;
    ShowToken(b);
}

void TTerminalDecoder::ShowMatchedAsTokens() {
    for (std::size_t i = 0; i < matched_; ++i) ShowToken(kSignature[i]);
}

void TTerminalDecoder::ShowToken(std::uint8_t b) {
    Flush(TTextStyle::Normal);
    if (b == 8 && !localEcho_) return;
    pending_ = "$" + Hex4(b).substr(2);
    Flush(TTextStyle::Token);
}

void TTerminalDecoder::Flush(TTextStyle style) {
    if (pending_.empty()) return;
    sink_.ShowText(pending_, style);
    pending_.clear();
}

}  // namespace zt
