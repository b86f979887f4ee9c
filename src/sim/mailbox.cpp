// The top object's side of the emit and key mailboxes (protocol in mailbox.h).
#include "sim/mailbox.h"

#include "sim/chip.h"

namespace zt {

std::uint64_t ClocksPerByte(std::uint32_t baud, int bits) {
    if (baud == 0) baud = kDefaultBaud;
    return (std::uint64_t{TChip::kClockHz} * static_cast<std::uint64_t>(bits) + baud - 1) / baud;
}

void TMailboxes::SetBaud(std::uint32_t baud) {
    sendClocks_ = ClocksPerByte(baud, kDriverSendBits);
    receiveClocks_ = ClocksPerByte(baud, kDriverReceiveBits);
}

void TMailboxes::Service(THub& hub, std::uint64_t clock) {
    if (!line_) return;
    if (clock >= sendFree_) {
        std::uint16_t value = hub.ReadWord(emit_);
        if (value != 0) {
            line_->Send(static_cast<std::uint8_t>(value));
            hub.WriteWord(emit_, 0);
            sendFree_ = clock + sendClocks_;
        }
    }
    // After a byte the next one needs a frame's time; after a look that found none, a byte that
    // arrives now waits at most that long, as one still on the wire would.
    if (clock >= nextLook_ && hub.ReadWord(key_) == 0) {
        std::uint8_t byte;
        if (line_->Receive(byte))
            hub.WriteWord(key_, static_cast<std::uint16_t>(byte + kMailboxFull));
        nextLook_ = clock + receiveClocks_;
    }
}

}  // namespace zt
