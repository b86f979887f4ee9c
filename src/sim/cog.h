// One cog's state: its 512 longs with their predecoded forms, PC, flags, counters, and where it is
// on the chip's clock. The chip (chip_run.cpp) executes it; nothing here knows about other cogs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/chip.h"
#include "sim/cog_alu.h"
#include "sim/cog_op.h"
#include "sim/counter.h"

namespace zt {

// The flags (2*C + Z) after an instruction: C and Z of `res` where it has WC and WZ.
inline unsigned MergeFlags(unsigned flags, std::uint8_t effects, const alu::TResult& res) {
    const unsigned mask = effects & (kEffZ | kEffC);
    return (flags & ~mask) | (((unsigned(res.C) << 1) | unsigned(res.Z)) & mask);
}

enum class TCogState : std::uint8_t {
    Stopped,
    Loading,   // reading its image from hub memory, one long per hub window, until Time
    Running,   // executing
    WaitPins,  // in WAITPEQ/WAITPNE until the pins match
    Held,      // taken by a part played outside the chip (the object host's Spin side): runs
               // nothing, drives no pin, and COGNEW passes it over
};

struct TCog {
    static constexpr int kLongs = 512;
    static constexpr int kImageLongs = 496;  // loaded by COGINIT; the rest are special registers

    std::array<std::uint32_t, kLongs> Ram{};  // $1F0-$1FF hold the shadows
    std::array<TOp, kLongs> Ops{};
    TOp StaleOp{};  // the old form of the long marked kOpStale
    std::uint32_t Pc = 0;
    unsigned Flags = 0;  // 2*C + Z
    std::uint32_t Par = 0;
    std::uint64_t Time = 0;      // clock at which the next instruction starts
    std::uint64_t SyncTime = 0;  // earliest clock at which it may next affect other cogs or pins
    // A load in progress: the image's hub address and the next of its longs to read, at SyncTime.
    std::uint32_t LoadAddress = 0;
    int LoadNext = 0;
    std::uint64_t Instructions = 0;
    std::uint32_t HubBus = 0;  // last long the hub gave this cog
    TCogState State = TCogState::Stopped;
    bool Interrupted = false;  // stopped or reloaded by its own hub operation
    int Id = 0;
    std::array<TCounter, 2> Counters;

    // A WAITPEQ/WAITPNE in progress.
    TOp WaitOp{};
    std::uint32_t WaitD = 0;
    std::uint32_t WaitS = 0;

    // Trace ring.
    std::vector<TChip::TTraceEntry> Trace;
    std::size_t TraceNext = 0;
    bool TraceFull = false;

    bool C() const { return Flags >> 1; }
    bool Z() const { return Flags & 1; }
    // Starts a load (COGINIT): the cog is reset (special registers, counters and flags cleared,
    // its pins released) and reads the image at hub `codeAddress` one long per hub window from
    // `firstRead`; once its 496 longs and the 16 cleared special registers have taken their
    // windows it runs from PC $000.
    void StartLoad(std::uint32_t codeAddress, std::uint32_t par, std::uint64_t firstRead);
    void MarkAllForDecode();
};

}  // namespace zt
