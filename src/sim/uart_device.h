// A serial line (8N1) on two chip pins: it receives what the chip sends on its TX pin (30) and
// sends queued bytes into the chip's RX pin (31), each bit lasting 80 MHz / baud clocks.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "sim/pin_device.h"

namespace zt {

class TUartDevice : public TPinDevice {
  public:
    static constexpr int kChipTxPin = 30;
    static constexpr int kChipRxPin = 31;

    explicit TUartDevice(std::uint32_t baud, int chipTxPin = kChipTxPin,
                         int chipRxPin = kChipRxPin);

    // Bytes for the chip, sent one after another from the next event on.
    void Send(std::string_view bytes);
    std::size_t PendingToChip() const { return toChip_.size() + (txBit_ >= 0 ? 1 : 0); }
    // Bytes the chip sent, taken out of the device.
    std::string TakeReceived();
    // Frames whose stop bit was low (the byte is dropped).
    int FramingErrors() const { return framingErrors_; }
    std::uint64_t ClocksPerBit() const { return clocksPerBit_; }

    void PinsChanged(TChip& chip, std::uint64_t clock, std::uint32_t outputs,
                     std::uint32_t directions) override;
    std::uint64_t NextEventClock() const override;
    void OnEvent(TChip& chip, std::uint64_t clock) override;

  private:
    void SampleReceived();
    void SendNextBit(TChip& chip, std::uint64_t clock);

    std::uint64_t clocksPerBit_;
    std::uint32_t txMask_;  // the chip's TX pin
    std::uint32_t rxMask_;  // the chip's RX pin
    int rxPin_;

    bool lineHigh_ = true;  // the chip's TX line; an undriven line idles high
    int rxBit_ = -1;        // -1 idle; 0 start bit; 1..8 data; 9 stop bit
    std::uint64_t rxStart_ = 0;
    std::uint64_t rxSample_;
    std::uint32_t rxByte_ = 0;
    std::string received_;
    int framingErrors_ = 0;

    std::deque<std::uint8_t> toChip_;
    int txBit_ = -1;  // -1 idle; 0..9 the bit being sent
    std::uint32_t txFrame_ = 0;
    std::uint64_t txNext_;
};

}  // namespace zt
