// libFuzzer target: the terminal decoder over arbitrary target bytes in arbitrary chunks.
// Each chunk is consumed up to a completed signature and no further; the bytes before it are
// shown, nothing is lost or made up.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "debugger/terminal_decoder.h"

namespace {

class TCountingSink : public zt::TTerminalSink {
  public:
    void ShowText(std::string_view text, zt::TTextStyle) override { shown += text.size(); }
    void ScrollTerminal() override {}
    std::size_t shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    TCountingSink sink;
    zt::TTerminalDecoder decoder(sink);
    decoder.SetLocalEcho(input.ConsumeBool());
    while (input.remaining_bytes() > 0) {
        std::string chunk = input.ConsumeRandomLengthString(64);
        std::size_t used = decoder.Decode(chunk);
        if (used > chunk.size()) std::abort();
        if (used < chunk.size() && !decoder.SignatureComplete()) std::abort();
        if (decoder.SignatureComplete()) decoder.Reset();
        if (decoder.Matched() > static_cast<int>(zt::TTerminalDecoder::kSignature.size()))
            std::abort();
    }
    return 0;
}
