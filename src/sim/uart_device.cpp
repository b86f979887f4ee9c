// The UART's receiver samples the chip's TX line in the middle of each bit, timed from the falling
// edge of the start bit; its transmitter drives the chip's RX pin bit by bit.
#include "sim/uart_device.h"

#include <algorithm>
#include <limits>

#include "sim/chip.h"

namespace zt {

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
constexpr int kStopBit = 9;
constexpr int kFrameBits = 10;

}  // namespace

TUartDevice::TUartDevice(std::uint32_t baud, int chipTxPin, int chipRxPin)
    : clocksPerBit_((TChip::kClockHz + baud / 2) / std::max<std::uint32_t>(baud, 1)),
      txMask_(1u << chipTxPin),
      rxMask_(1u << chipRxPin),
      rxPin_(chipRxPin),
      rxSample_(kNever),
      txNext_(kNever) {}

void TUartDevice::Send(std::string_view bytes) {
    toChip_.insert(toChip_.end(), bytes.begin(), bytes.end());
    if (txBit_ < 0) txNext_ = 0;  // start at once: the chip clamps a past clock to its present
}

std::string TUartDevice::TakeReceived() {
    std::string out;
    out.swap(received_);
    return out;
}

void TUartDevice::PinsChanged(TChip&, std::uint64_t clock, std::uint32_t outputs,
                              std::uint32_t directions) {
    bool high = !(directions & txMask_) || (outputs & txMask_);
    if (high == lineHigh_) return;
    lineHigh_ = high;
    if (!high && rxBit_ < 0) {
        rxBit_ = 0;
        rxStart_ = clock;
        rxSample_ = clock + clocksPerBit_ / 2;
    }
}

std::uint64_t TUartDevice::NextEventClock() const {
    return std::min(rxSample_, txNext_);
}

void TUartDevice::OnEvent(TChip& chip, std::uint64_t clock) {
    if (clock >= rxSample_) SampleReceived();
    if (clock >= txNext_) SendNextBit(chip, clock);
}

void TUartDevice::SampleReceived() {
    if (rxBit_ == 0 && lineHigh_) {  // a glitch, not a start bit
        rxBit_ = -1;
    } else if (rxBit_ >= 1 && rxBit_ <= 8) {
        rxByte_ |= static_cast<std::uint32_t>(lineHigh_) << (rxBit_ - 1);
    } else if (rxBit_ == kStopBit) {
        if (lineHigh_)
            received_.push_back(static_cast<char>(rxByte_));
        else
            ++framingErrors_;
        rxBit_ = -1;
    }
    if (rxBit_ < 0) {
        rxSample_ = kNever;
        rxByte_ = 0;
        return;
    }
    ++rxBit_;
    rxSample_ = rxStart_ + clocksPerBit_ / 2 + clocksPerBit_ * static_cast<std::uint64_t>(rxBit_);
}

// Frame: start bit 0, eight data bits from bit 0, stop bit 1; then the next byte at once.
void TUartDevice::SendNextBit(TChip& chip, std::uint64_t clock) {
    if (txBit_ < 0 || txBit_ == kFrameBits - 1) {
        if (toChip_.empty()) {
            txBit_ = -1;
            txNext_ = kNever;
            chip.SetInputs(rxMask_, rxMask_);
            return;
        }
        txFrame_ = (std::uint32_t{toChip_.front()} << 1) | (1u << kStopBit);
        toChip_.pop_front();
        txBit_ = 0;
    } else {
        ++txBit_;
    }
    chip.SetInputs(rxMask_, ((txFrame_ >> txBit_) & 1u) << rxPin_);
    txNext_ = clock + clocksPerBit_;
}

}  // namespace zt
