// The object host: puts a Zenthra Spin object into the chip's hub memory and plays the Spin side
// (its methods, run by a small interpreter) and the top object that owns the terminal line.
//
// Hub layout, as the Spin tool builds a program whose top object holds the two mailbox words and
// uses the Zenthra object:
//   $0000  the 16-byte program header (clock frequency 80 MHz, clock mode, pbase, vbase, dbase,
//          pcurr, dcurr), as the boot loader reads it;
//   $0010  pbase: the object: one header long (size, method count + 1), one long per method,
//          then the DAT blocks in file order, each item aligned to its own size counted from
//          the object's start (so the "long 0" before Kernel puts the kernel on a long);
//          the Spin bytecode of the methods is not produced, as the host plays them itself;
//   vbase  the variables: first the top object's two mailbox words (emit, key), then the
//          object's VAR blocks with all longs first, then all words, then all bytes, each group
//          in declaration order over all VAR blocks (the Spin tool's rule; it keeps FirstWord
//          long-aligned for COGNEW's PAR and the kernel's words in the generated order);
//   then   the Spin stack, up to $8000: two marker longs ($FFF9FFFF), then from dbase the frames
//          (result, parameters) of the methods being played, so @P1 and LongMove see the
//          arguments in hub memory as Spin would.
// (The header's checksum byte is left 0: nothing here downloads or checks the image.)
// The Spin side's statements take no chip time: only its waits (`repeat while FirstWord`) and
// LONGMOVE (32 clocks a long: a hub read and a hub write) run the chip, so both end at
// the clock limit.
//
// Cogs, as the shipped top object (lib/Spin/ZenthraTop.spin) leaves them on a board: cog 0 runs
// the Spin side from boot, its first statement starts the serial driver in cog 1, and Start
// puts the kernel in the next free cog (2), so a program sees a board's cog numbers. The host
// plays cogs 0 and 1 itself and holds them in the chip; a program that stops cog 1 stops the
// line, one that stops cog 0 stops the Spin side (no further call or wait of it ends).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/chip.h"
#include "sim/mailbox.h"
#include "sim/spin_object.h"

namespace zt {

// Why a run stopped before the Spin side got what it waited for.
class ESimHalt : public std::runtime_error {
  public:
    enum class TReason { CogError, TimeLimit, SpinStopped };  // CogError: the Spin side's too
    ESimHalt(TReason reason, const std::string& text) : std::runtime_error(text), Reason(reason) {}
    TReason Reason;
};

struct THubLayout {
    static constexpr std::uint32_t kProgramBase = 0x0010;
    static constexpr std::uint32_t kMinStackBytes = 256;  // room the played methods need

    std::uint32_t Data = 0;  // the first DAT byte
    std::uint32_t Vars = 0;  // vbase: the emit mailbox, then the key mailbox, then VAR
    std::uint32_t Stack = 0;
    std::map<std::string, std::uint32_t> VarAddress;  // upper-case name -> hub address
    std::uint32_t EmitMailbox() const { return Vars; }
    std::uint32_t KeyMailbox() const { return Vars + 2; }
    std::uint32_t FirstFrame() const { return Stack + 8; }  // dbase, above the stack marker
};

// The layout of `object` (throws ESpinObject when it does not fit in hub memory).
THubLayout LayOut(const TSpinObject& object);
// Writes the program header, the object's header and method table and its data at `layout`.
void WriteObject(THub& hub, const TSpinObject& object, const THubLayout& layout);

class TObjectHost {
  public:
    static constexpr std::uint64_t kPollClocks = 64;  // chip clocks between mailbox services
    static constexpr int kSpinCog = 0;                // the Spin side, played by the host
    static constexpr int kSerialCog = 1;              // the serial driver, played by the mailboxes

    // Lays the object out in the chip's hub memory; throws ESpinObject when it does not fit.
    TObjectHost(TChip& chip, const TSpinObject& object);

    const TSpinObject& Object() const { return object_; }
    const THubLayout& Layout() const { return layout_; }
    TMailboxes& Mailboxes() { return mailboxes_; }
    // Waits stop with ESimHalt(TimeLimit) at this chip clock (none by default).
    void SetClockLimit(std::uint64_t clock) { limit_ = clock; }
    std::uint64_t ClockLimit() const { return limit_; }
    // Calls `hook` whenever at least `clocks` chip clocks have passed since its last call, from
    // every run and wait (a program at a terminal keeps chip time in step with the wall clock).
    void SetPeriodicHook(std::uint64_t clocks, std::function<void()> hook) {
        hookClocks_ = clocks;
        hook_ = std::move(hook);
        nextHook_ = chip_.Clock() + clocks;
    }

    // Plays a method with its arguments; its result when it has one. A method without a result
    // may return as soon as it has handed the kernel its word (see WaitUntilDone). Throws
    // ESimHalt when a wait ends because a cog failed, time ran out or the program stopped the
    // Spin side, std::invalid_argument for an unknown or private method or a wrong number of
    // arguments.
    std::optional<std::int32_t> Call(const std::string& method,
                                     const std::vector<std::int32_t>& args = {});
    // Start(emit, key) with the top object's mailboxes.
    void Start();

    // Runs the chip for `clocks`, serving the mailboxes; throws ESimHalt when a cog fails or the
    // run reaches the clock limit.
    void Run(std::uint64_t clocks);
    // Runs until every emitted byte has left the line (none waits in the emit mailbox and the
    // last one has been sent), or at once when the program stopped the serial cog.
    void Drain();
    // Runs until the kernel has finished the word it was given (FirstWord back to 0) and every
    // byte it emitted has left the line: the end of a call as its caller sees it. Throws as
    // Call's waits do.
    void WaitUntilDone();

    // Hub address of a variable, a DAT label or a local, as @Name gives it.
    std::uint32_t AddressOf(const std::string& name) const;

  private:
    struct TFrame {
        const TSpinMethod* Method;
        std::uint32_t Base;  // hub address of the result long; parameters follow
    };

    std::int32_t Invoke(const TSpinMethod& method, const std::vector<std::int32_t>& args);
    void Execute(const std::vector<TSpinStatement>& statements);
    std::int32_t Evaluate(const TSpinExpr& e);
    std::int32_t EvaluateName(const std::string& name);
    std::int32_t CallNamed(const TSpinExpr& e);
    std::int32_t Assign(const TSpinExpr& e);
    // LONGMOVE(to, from, count), in step with the chip; ESpinObject when it leaves hub memory.
    void LongMove(std::uint32_t to, std::uint32_t from, std::int32_t count);
    std::int32_t ReadMemory(std::uint32_t address, int size) const;
    // ESimHalt(CogError) when a read of `size` bytes at `address` reaches ROM not modelled.
    void CheckRead(std::uint32_t address, int size) const;
    void WriteMemory(std::uint32_t address, int size, std::int32_t value);
    std::optional<std::uint32_t> LocalAddress(const std::string& name) const;
    // The hub address and element size of a variable or local (nothing when neither).
    bool FindStorage(const std::string& name, std::uint32_t& address, int& size) const;
    // Runs the chip for at most `most` clocks (less at the limit), then serves the mailboxes.
    void RunChunk(std::uint64_t most);
    // ESimHalt(SpinStopped) once the program has stopped the Spin side's cog.
    void CheckSpinSide() const;
    // One chunk of a wait of the Spin side.
    void WaitAChunk();
    [[noreturn]] void Fail(const std::string& what) const;  // ESpinObject at the current line

    TChip& chip_;
    const TSpinObject& object_;
    THubLayout layout_;
    TMailboxes mailboxes_;
    std::vector<TFrame> frames_;
    std::uint64_t limit_ = UINT64_MAX;
    int line_ = 0;   // of the statement being played, for messages
    int depth_ = 0;  // of the expressions being evaluated, over all calls in progress
    std::function<void()> hook_;
    std::uint64_t hookClocks_ = 0, nextHook_ = UINT64_MAX;
};

}  // namespace zt
