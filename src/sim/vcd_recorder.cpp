// VCD output: timescale 100 ps, so one 80 MHz clock (12.5 ns) is 125 units. Pin n is the wire
// "P<n>" with the one-character identifier '!' + n.
#include "sim/vcd_recorder.h"

#include <limits>

namespace zt {

namespace {

constexpr std::uint64_t kUnitsPerClock = 125;

char Identifier(int pin) {
    // '!' + 31 is '@', so the 32 pins get distinct printable one-character identifiers.
    return static_cast<char>('!' + pin);
}

char Level(std::uint32_t outputs, std::uint32_t directions, int pin) {
    // A pin whose direction bit is clear is not driven by the chip, so it shows as z whatever its
    // output bit.
    if (!((directions >> pin) & 1)) return 'z';
    return ((outputs >> pin) & 1) ? '1' : '0';
}

}  // namespace

TVcdRecorder::TVcdRecorder(std::ostream& out, std::uint32_t pins) : out_(out), pins_(pins) {
    out_ << "$version Zenthra P8X32A simulator $end\n$timescale 100ps $end\n"
         << "$scope module p8x32a $end\n";
    for (int pin = 0; pin < 32; ++pin)
        if ((pins_ >> pin) & 1)
            out_ << "$var wire 1 " << Identifier(pin) << " P" << pin << " $end\n";
    out_ << "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
    for (int pin = 0; pin < 32; ++pin)
        if ((pins_ >> pin) & 1) out_ << 'z' << Identifier(pin) << '\n';
    out_ << "$end\n";
}

void TVcdRecorder::WriteTime(std::uint64_t clock) {
    // A stamp is written only when the clock moves, so changes at one clock share one; lastClock_
    // starts at 0, matching the header's #0.
    if (clock != lastClock_) out_ << '#' << clock * kUnitsPerClock << '\n';
    lastClock_ = clock;
}

void TVcdRecorder::PinsChanged(TChip&, std::uint64_t clock, std::uint32_t outputs,
                               std::uint32_t directions) {
    // A pin is rewritten when its output or its direction changes, so an output change on an
    // undriven pin writes z again.
    std::uint32_t changed = ((outputs ^ outputs_) | (directions ^ directions_)) & pins_;
    if (changed) {
        WriteTime(clock);
        for (int pin = 0; pin < 32; ++pin)
            if ((changed >> pin) & 1)
                out_ << Level(outputs, directions, pin) << Identifier(pin) << '\n';
    }
    outputs_ = outputs;
    directions_ = directions;
}

std::uint64_t TVcdRecorder::NextEventClock() const {
    // Never asks for an event; it only reacts to pin changes.
    return std::numeric_limits<std::uint64_t>::max();
}

void TVcdRecorder::Finish(std::uint64_t clock) {
    WriteTime(clock);
    out_.flush();
}

}  // namespace zt
