// The P8X32A chip: hub, eight cogs, locks, pins and attached pin devices on one deterministic
// clock. Hub RAM is $0000-$7FFF; of the ROM half the log, anti-log and sine tables are modelled
// and a read of the rest stops the run (hub.h). The clock is taken as 80 MHz for time
// conversions; CLKSET is only recorded (ClockMode).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/hub.h"
#include "sim/pin_device.h"

namespace zt {

struct TCog;

class TChip {
  public:
    static constexpr int kCogCount = 8;
    static constexpr std::uint32_t kClockHz = 80'000'000;

    TChip();
    ~TChip();
    TChip(const TChip&) = delete;
    TChip& operator=(const TChip&) = delete;

    THub& Hub() { return hub_; }
    const THub& Hub() const { return hub_; }
    // System clocks since reset; CNT is its low 32 bits.
    std::uint64_t Clock() const { return clock_; }

    // COGINIT as issued from outside (the Spin side): cog 0..7 loads 496 longs from hub
    // `codeAddress` (long-aligned), PAR = `par` (long-aligned, as the instruction passes it). As
    // on the chip it reads them during the following runs, one long per hub window: long i at
    // 16 * i clocks after the cog's first window at or after now, so a long written before then
    // is loaded as written. It starts executing 512 windows after that first one; while loading
    // it counts as running. CogNew takes the lowest free cog and returns it, or -1 when none is
    // free.
    void CogInit(int cog, std::uint32_t codeAddress, std::uint32_t par);
    int CogNew(std::uint32_t codeAddress, std::uint32_t par);
    void CogStop(int cog);
    bool CogRunning(int cog) const;  // loading, running, waiting or held
    // Marks a stopped cog as taken by a part that is played outside the chip, as the Spin
    // interpreter and the serial driver of a board's top object are by the object host: it runs
    // nothing and COGNEW passes it over, until a COGSTOP or COGINIT on it ends the hold.
    void HoldCog(int cog);
    bool CogHeld(int cog) const;

    // Advances the one deterministic clock by `clocks` (cogs, hub, devices in a fixed order). Stops
    // early and returns false when a cog hit something not simulated, such as WAITVID or a read of
    // ROM that is not modelled (ErrorText then says what, which cog, PC); later calls then return
    // false at once. When it returns, every hub access, pin
    // change and device event before Clock() has happened and none at or after it, so the caller
    // may read and write hub memory between calls; hub memory, pins and CNT values do not depend on
    // how a run is cut into calls.
    bool Run(std::uint64_t clocks);
    const std::string& ErrorText() const { return error_; }  // empty while nothing went wrong

    // Pins.
    void Attach(TPinDevice& device);   // not owned; must outlive the chip
    std::uint32_t Outputs() const;     // OR over cogs of (OUTA & DIRA), plus counter outputs
    std::uint32_t Directions() const;  // OR over cogs of DIRA
    // Outside levels of undriven pins, seen by INA; all high until set (a line with a pull-up).
    void SetInputs(std::uint32_t mask, std::uint32_t levels);

    // Inspection, for traces, statistics and the debugger. An instruction is taken whole when it
    // starts: a cog inside a long WAITCNT already shows the PC after it.
    // Cog RAM 0..511 (special registers as read by a source operand).
    std::uint32_t CogLong(int cog, int address) const;
    std::uint32_t CogPC(int cog) const;
    std::uint64_t InstructionCount(int cog) const;
    // Keeps the last N executed instructions per cog (0 = off, the default).
    void SetTraceDepth(int instructions);
    struct TTraceEntry {
        std::uint64_t Clock;
        std::uint32_t PC;
        std::uint32_t Instruction;
    };
    std::vector<TTraceEntry> Trace(int cog) const;          // oldest first
    std::uint32_t ClockMode() const { return clockMode_; }  // last CLKSET value, 0 before any

  private:
    template <bool kTrace>
    void RunCog(TCog& cog, std::uint64_t bound, std::uint64_t end);
    void LoadCog(TCog& cog, std::uint64_t bound, std::uint64_t end);
    void PlanKeys();
    void PlanOtherKeys();
    static std::uint64_t CogKey(const TCog& cog);
    std::uint32_t LiveSource(const TCog& cog, std::uint32_t address, std::uint64_t clock) const;
    // Hub system operation (COGID, COGINIT, LOCKSET ...) selected by s[2:0]; false on a stop.
    bool HubOperation(TCog& cog, std::uint32_t d, std::uint32_t s, std::uint64_t clock,
                      std::uint32_t& r, bool& c, bool& z);
    bool WritePinRegister(TCog& cog, std::uint32_t address, std::uint32_t value,
                          std::uint64_t clock);
    bool WaitMatches(const TCog& cog) const;
    void FinishWait(TCog& cog, std::uint64_t clock);
    void StartCog(int cog, std::uint32_t codeAddress, std::uint32_t par, std::uint64_t clock);
    void StopCog(int cog, std::uint64_t clock);
    int LowestFreeCog() const;
    // Recomputes pin levels at `clock`, tells the devices of changes, wakes pin waiters.
    void UpdatePins(std::uint64_t clock);
    void UpdateInputs(std::uint64_t clock);
    void PlanCounterEvent(std::uint64_t clock);
    // Stops the run: ErrorText becomes `what` and where, "(cog 2, PC $01A)" or "(cog 2, `doing`)".
    void Fail(const TCog& cog, std::uint32_t pc, const std::string& what);
    void Stop(const std::string& what, const TCog& cog, const std::string& doing);
    // False, with the run stopped, when a cog's read at `address` reaches ROM not modelled.
    bool ReadsModelledRom(const TCog& cog, std::uint32_t pc, std::uint32_t address, int bytes);

    THub hub_;
    std::uint64_t clock_ = 0;
    std::uint64_t now_ = 0;  // the clock of the event being handled inside Run
    std::string error_;
    std::uint32_t clockMode_ = 0;
    std::uint32_t inputs_ = 0xFFFFFFFF;  // undriven pins read high unless a device says otherwise
    std::uint32_t outputs_ = 0;
    std::uint32_t directions_ = 0;
    std::uint32_t ina_ = 0xFFFFFFFF;
    std::uint8_t lockAllocated_ = 0;
    std::uint8_t lockState_ = 0;
    std::uint64_t counterEvent_;
    int traceDepth_ = 0;
    std::vector<TPinDevice*> devices_;
    // Run's scheduler keys: each cog's, the two earliest of the counters' and devices', and
    // whether an event or a call from outside may have changed cogs' keys other than the acting
    // cog's own (starting, stopping and waking cogs set it).
    std::array<std::uint64_t, kCogCount> cogKeys_{};
    std::array<std::uint64_t, 2> otherKeys_{};
    bool replan_ = true;
    std::array<std::unique_ptr<TCog>, kCogCount> cogs_;
};

}  // namespace zt
