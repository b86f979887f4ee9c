// Helpers for the chip tests: assemble PASM with our assembler, put it in hub memory, start a cog
// on it and read its registers by label.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "library/library_folders.h"
#include "pasm/pasm.h"
#include "sim/chip.h"
#include "util/comp_status.h"

namespace zt::sim_test {

// The load time of a cog: COGINIT to its first instruction is a little over this.
constexpr std::uint64_t kCogStartClocks = 8192 + 16;

// One assembled program and its labels.
class TProgram {
  public:
    explicit TProgram(const std::vector<std::string>& lines) : pasm_(status_, folders_) {
        pasm_.Reset();
        std::vector<std::uint8_t> bytes;
        ok_ = pasm_.AssembleLines("test.pasm", 0, lines) && pasm_.WriteCode(bytes);
        EXPECT_TRUE(ok_) << pasm_.LocatedError();
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            longs_.push_back(std::uint32_t{bytes[i]} | std::uint32_t{bytes[i + 1]} << 8 |
                             std::uint32_t{bytes[i + 2]} << 16 | std::uint32_t{bytes[i + 3]} << 24);
    }
    bool Ok() const { return ok_; }
    const std::vector<std::uint32_t>& Longs() const { return longs_; }
    // The cog address of a label (lower case, as the assembler keeps them).
    int Label(const std::string& name) const {
        auto address = pasm_.Labels().Find(name);
        EXPECT_TRUE(address.has_value()) << "no label " << name;
        return address ? static_cast<int>(*address) : -1;
    }
    // Copies the longs into hub memory at `address`.
    void Place(TChip& chip, std::uint32_t address) const {
        for (std::size_t i = 0; i < longs_.size(); ++i)
            chip.Hub().WriteLong(address + 4 * static_cast<std::uint32_t>(i), longs_[i]);
    }

  private:
    TLibraryFolders folders_;  // no library folder: file names stay as written
    TStatus status_;
    TAssembler pasm_;
    bool ok_ = false;
    std::vector<std::uint32_t> longs_;
};

// A chip with one program loaded at hub `kCode` and started in `cog` with PAR = kMailbox.
struct TRig {
    static constexpr std::uint32_t kCode = 0x1000;
    static constexpr std::uint32_t kMailbox = 0x0100;

    TChip Chip;
    TProgram Program;
    int Cog;

    explicit TRig(const std::vector<std::string>& lines, int cog = 0) : Program(lines), Cog(cog) {
        Program.Place(Chip, kCode);
        Chip.CogInit(cog, kCode, kMailbox);
    }
    std::uint32_t Reg(const std::string& label) const {
        return Chip.CogLong(Cog, Program.Label(label));
    }
    // Runs until the cog's PC is at `label` (or the clock budget is spent); false if it never got
    // there.
    bool RunTo(const std::string& label, std::uint64_t budget = 200000) {
        const std::uint32_t target = static_cast<std::uint32_t>(Program.Label(label));
        for (std::uint64_t spent = 0; spent < budget; spent += 64) {
            if (!Chip.Run(64)) return false;
            if (Chip.CogRunning(Cog) && Chip.CogPC(Cog) == target && Chip.Clock() > kCogStartClocks)
                return true;
        }
        return false;
    }
};

// Records every change of the chip's driven pins.
class TPinLog : public TPinDevice {
  public:
    struct TChange {
        std::uint64_t Clock;
        std::uint32_t Outputs;
        std::uint32_t Directions;
    };
    std::vector<TChange> Changes;

    void PinsChanged(TChip&, std::uint64_t clock, std::uint32_t outputs,
                     std::uint32_t directions) override {
        Changes.push_back({clock, outputs, directions});
    }
    std::uint64_t NextEventClock() const override { return UINT64_MAX; }
    void OnEvent(TChip&, std::uint64_t) override {}
    // Clocks at which `pin`'s driven level changed.
    std::vector<std::uint64_t> Edges(int pin) const {
        std::vector<std::uint64_t> out;
        std::uint32_t last = 0;
        for (const TChange& c : Changes) {
            std::uint32_t level = (c.Outputs >> pin) & 1;
            if (level != last) out.push_back(c.Clock);
            last = level;
        }
        return out;
    }
};

}  // namespace zt::sim_test
