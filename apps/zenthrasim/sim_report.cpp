// What zenthrasim reports at the end of a run: the last instructions of each cog (--trace) and
// the run's figures (--stats).
#include <cstdio>
#include <ostream>

#include "sim/disassemble.h"
#include "sim/object_host.h"
#include "sim_run.h"

namespace zt::sim {

void PrintTrace(const TChip& chip, int depth, std::ostream& err) {
    // A depth of 0 or less prints nothing, even when the chip recorded entries.
    if (depth <= 0) return;
    for (int cog = 0; cog < TChip::kCogCount; ++cog) {
        auto entries = chip.Trace(cog);
        // Cogs with no recorded entries are skipped, so only cogs that executed instructions are
        // listed.
        if (entries.empty()) continue;
        err << "Trace of cog " << cog << " (last " << entries.size() << " instructions):\n";
        for (const TChip::TTraceEntry& e : entries) {
            char head[64];
            // Each line has a fixed layout: the PC in three hex digits and the instruction long in
            // eight, followed by its disassembly.
            std::snprintf(head, sizeof head, "  cog %d  clock %llu  PC $%03X  $%08X  ", cog,
                          static_cast<unsigned long long>(e.Clock), e.PC, e.Instruction);
            err << head << DisassembleLong(e.Instruction) << "\n";
        }
    }
}

void PrintStats(const TChip& chip, double wallSeconds, std::ostream& err) {
    double chipSeconds = static_cast<double>(chip.Clock()) / TChip::kClockHz;
    err << "Clocks: " << chip.Clock() << " (" << chipSeconds << " s of chip time)\n";
    for (int cog = 0; cog < TChip::kCogCount; ++cog) {
        // A held cog is played by the host, so it has no instruction count; it is named after its
        // role instead. TObjectHost::kSpinCog tells which role it has.
        if (chip.CogHeld(cog))
            err << "Cog " << cog << ": "
                << (cog == TObjectHost::kSpinCog ? "the Spin side" : "the serial driver")
                << ", played by the host\n";
        else if (chip.InstructionCount(cog) > 0)
            err << "Cog " << cog << ": " << chip.InstructionCount(cog) << " instructions\n";
    }
    // Without measured wall time there is nothing to divide by, so the rate is left out. For
    // example, 8e7 clocks in 2 s of wall time reads as 40 MHz.
    if (wallSeconds > 0)
        err << "Simulated: " << static_cast<double>(chip.Clock()) / wallSeconds / 1e6 << " MHz ("
            << chipSeconds / wallSeconds << " x real time) in " << wallSeconds << " s\n";
}

}  // namespace zt::sim
