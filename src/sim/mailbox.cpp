// The top object's side of the emit and key mailboxes (protocol in mailbox.h).
#include "sim/mailbox.h"

#include "sim/chip.h"

namespace zt {

std::uint64_t ClocksPerByte(std::uint32_t baud) {
    if (baud == 0) baud = kDefaultBaud;
    return (std::uint64_t{TChip::kClockHz} * 10 + baud - 1) / baud;
}

void TMailboxes::Service(THub& hub, std::uint64_t clock) {
    if (!line_) return;
    if (clock >= sendFree_) {
        std::uint16_t value = hub.ReadWord(emit_);
        if (value != 0) {
            line_->Send(static_cast<std::uint8_t>(value));
            hub.WriteWord(emit_, 0);
            sendFree_ = clock + clocksPerByte_;
        }
    }
    if (clock >= receiveFree_ && hub.ReadWord(key_) == 0) {
        std::uint8_t byte;
        if (line_->Receive(byte)) {
            hub.WriteWord(key_, static_cast<std::uint16_t>(byte + kMailboxFull));
            receiveFree_ = clock + clocksPerByte_;
        }
    }
}

}  // namespace zt
