// The emit and key mailboxes between the Forth kernel and the top object that owns the terminal
// line. This comment is the one description of the protocol; the kernel follows it too.
//
// Each mailbox is one hub word owned by the top object; Start(emit, key) hands their addresses to
// the kernel, which keeps them in PutC and GetC.
//   EMIT (kernel -> top object): the kernel waits until the word at PutC is 0, then writes the
//     character + $100 (so a NUL character is still non-zero). The top object, seeing a non-zero
//     value, sends the low byte down the line and writes 0.
//   KEY (top object -> kernel): when the word at GetC is 0 and a byte has arrived, the top object
//     writes the byte + $100. The kernel waits for a non-zero value, takes the low byte and
//     writes 0.
// Each side only ever writes the value the other side waits for, so no lock is needed.
// The line is paced as the shipped serial driver carries it, in chip clocks at 80 MHz of the
// chosen baud rate: a byte out per frame the driver sends, a byte in per frame it receives.
#pragma once

#include <cstdint>

#include "sim/hub.h"
#include "sim/line_end.h"

namespace zt {

constexpr std::uint16_t kMailboxFull = 0x100;  // added to the byte so a full mailbox is non-zero
constexpr std::uint32_t kDefaultBaud = 115200;

// The framing of the shipped serial driver (lib/Spin/ZenthraSerial.spin), in bit times per
// byte: it sends a start bit, 8 data bits and two stop bits, and receives with one stop bit.
constexpr int kDriverSendBits = 11;
constexpr int kDriverReceiveBits = 10;

// The chip clocks one byte of `bits` bit times takes on a line of `baud`.
std::uint64_t ClocksPerByte(std::uint32_t baud, int bits);

// The top object's side of both mailboxes.
class TMailboxes {
  public:
    TMailboxes(std::uint32_t emitAddress, std::uint32_t keyAddress)
        : emit_(emitAddress), key_(keyAddress) {}

    void Connect(TLineEnd* line) { line_ = line; }  // not owned; none: bytes wait in the mailbox
    void SetBaud(std::uint32_t baud);

    // Serves both mailboxes at chip clock `clock`: passes on at most one byte each way when the
    // line is free again. The line end is asked for a byte at most once per received frame's
    // time, since no byte arrives faster: a look costs a system call on a terminal line.
    void Service(THub& hub, std::uint64_t clock);
    // True while an emitted byte waits in the mailbox.
    bool EmitPending(const THub& hub) const { return hub.ReadWord(emit_) != 0; }
    // True until every emitted byte has left the line: one waits in the mailbox, or the last one
    // taken is still being sent at chip clock `clock`.
    bool Sending(const THub& hub, std::uint64_t clock) const {
        return EmitPending(hub) || clock < sendFree_;
    }

    std::uint32_t EmitAddress() const { return emit_; }
    std::uint32_t KeyAddress() const { return key_; }

  private:
    std::uint32_t emit_, key_;
    TLineEnd* line_ = nullptr;
    std::uint64_t sendClocks_ = ClocksPerByte(kDefaultBaud, kDriverSendBits);
    std::uint64_t receiveClocks_ = ClocksPerByte(kDefaultBaud, kDriverReceiveBits);
    std::uint64_t sendFree_ = 0;  // clock from which the line can carry the next byte out
    std::uint64_t nextLook_ = 0;  // clock from which the line end is asked for the next byte in
};

}  // namespace zt
