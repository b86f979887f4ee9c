// The cog execution loop: runs one cog's predecoded longs on its own clock. Instructions that only
// touch the cog's own registers run ahead freely; hub access, pins and pin waits run only when no
// other cog or device could act earlier (the scheduler's `bound`), which keeps every run identical.
#include "sim/chip.h"
#include "sim/cog.h"
#include "sim/cog_alu.h"

namespace zt {

namespace {

// Lies outside the register range 0..511, so Store never sees it equal to an address; a write to
// the following long is then seen in its new form by the next instruction.
constexpr std::uint32_t kNoFetch = 0xFFFF;

// The long at `pc` ready to run: decoded again after a write, or its old form when it was written
// after being fetched.
inline TOp Fetch(TCog& cog, std::uint32_t pc, bool& stale) {
    TOp op = cog.Ops[pc];
    stale = false;
    // Kinds below kOpDecode are already decoded; kOpDecode and kOpStale both mean the long must be
    // decoded again.
    if (op.Kind < kOpDecode) return op;
    if (op.Kind == kOpStale) {
        stale = true;
        op = cog.StaleOp;
    }
    // The slot takes the current long's decoding even when the stale form is returned, so the next
    // pass over this address runs the written value.
    cog.Ops[pc] = DecodeLong(pc, cog.Ram[pc]);
    return stale ? op : cog.Ops[pc];
}

// Writes cog register `address`; the long already fetched as the next instruction keeps its old
// form.
inline void Store(TCog& cog, std::uint32_t address, std::uint32_t value, std::uint32_t fetched) {
    TOp& slot = cog.Ops[address];
    if (address == fetched) {
        // The old form is decoded before the Ram write below, so it is taken from the previous
        // value.
        cog.StaleOp = slot.Kind == kOpDecode ? DecodeLong(address, cog.Ram[address]) : slot;
        slot.Kind = kOpStale;
    } else {
        slot.Kind = kOpDecode;
    }
    cog.Ram[address] = value;
}

// RDBYTE/RDWORD/RDLONG give C = 0, Z = (R = 0); the writes give C = 0 and keep Z (both undefined
// on silicon).
inline alu::TResult HubAccess(THub& hub, unsigned kind, std::uint32_t d, std::uint32_t s, bool z) {
    std::uint32_t r = d;
    switch (kind) {
        // Kinds 0 to 2 are only reads here: DecodeLong gives the non-writing forms the kOpWr
        // kinds.
        case 0x00:
            r = hub.ReadByte(s);
            break;
        case 0x01:
            r = hub.ReadWord(s);
            break;
        case 0x02:
            r = hub.ReadLong(s);
            break;
        case kOpWrByte:
            hub.WriteByte(s, static_cast<std::uint8_t>(d));
            return {d, false, z};
        case kOpWrWord:
            hub.WriteWord(s, static_cast<std::uint16_t>(d));
            return {d, false, z};
        default:
            hub.WriteLong(s, d);
            return {d, false, z};
    }
    return {r, false, r == 0};
}

// A ring of fixed size: once TraceNext wraps, TraceFull is set and the oldest entry sits at
// TraceNext. An empty Trace records nothing.
void RecordTrace(TCog& cog, std::uint64_t clock, std::uint32_t pc) {
    if (cog.Trace.empty()) return;
    cog.Trace[cog.TraceNext] = {clock, pc, cog.Ram[pc]};
    if (++cog.TraceNext == cog.Trace.size()) {
        cog.TraceNext = 0;
        cog.TraceFull = true;
    }
}

}  // namespace

// Registers whose value is not held in Ram but is taken at `clock`; CNT is the clock's low 32
// bits.
std::uint32_t TChip::LiveSource(const TCog& cog, std::uint32_t address, std::uint64_t clock) const {
    switch (address) {
        case kRegPar:
            return cog.Par;
        case kRegCnt:
            return static_cast<std::uint32_t>(clock);
        case kRegIna:
            return ina_;
        case kRegPhsa:
            return cog.Counters[0].PhsAt(clock);
        case kRegPhsb:
            return cog.Counters[1].PhsAt(clock);
        default:
            return cog.Ram[address];
    }
}

// The cog's state is copied into locals and written back by `save`. Anything global runs only
// while its (clock << 5) | id is below `bound`, so cogs acting on the same clock are ordered by
// id. For example, cog 3 at clock 100 gives 3203.
template <bool kTrace>
void TChip::RunCog(TCog& cog, std::uint64_t bound, std::uint64_t end) {
    std::uint32_t* const ram = cog.Ram.data();
    const std::uint32_t id = static_cast<std::uint32_t>(cog.Id);
    std::uint32_t pc = cog.Pc;
    std::uint64_t t = cog.Time;
    unsigned flags = cog.Flags;
    std::uint64_t count = cog.Instructions;
    auto save = [&](std::uint64_t sync) {
        cog.Pc = pc;
        cog.Time = t;
        cog.Flags = flags;
        cog.Instructions = count;
        cog.SyncTime = sync;
    };

    while (t < end) {
        bool stale;
        TOp op = Fetch(cog, pc, stale);
        // Condition is a 16-bit mask indexed by the flags (2*C + Z). A cleared bit skips the long
        // in 4 clocks.
        if (!((op.Condition >> flags) & 1)) {
            if constexpr (kTrace) RecordTrace(cog, t, pc);
            pc = (pc + 1) & 511;
            t += 4;
            ++count;
            continue;
        }
        std::uint64_t effect = t;
        if (op.Effects & kEffGlobal) {
            // Cog `id`'s hub window falls on clocks equal to 2*id mod 16. For example, id 3 at t =
            // 100 gives (6 - 100) & 15 = 2, so the effect is at 102. Other global effects are at t
            // + 2.
            effect = (op.Effects & kEffHub) ? t + ((2 * id - t) & 15) : t + 2;
            if (effect >= end || ((effect << 5) | id) >= bound) {
                // Fetch has already redecoded the slot, so the old form is put back; on resuming,
                // the same stale instruction runs.
                if (stale) {
                    cog.StaleOp = op;
                    cog.Ops[pc].Kind = kOpStale;
                }
                return save(effect);
            }
        }
        if constexpr (kTrace) RecordTrace(cog, t, pc);
        std::uint32_t s = op.Source;
        if (!(op.Effects & kEffImm))
            s = (op.Effects & kEffLiveSrc) ? LiveSource(cog, s, t + 2) : ram[s];
        const std::uint32_t d = ram[op.Dest];
        const bool c = flags >> 1;
        const bool z = flags & 1;
        std::uint32_t next = (pc + 1) & 511;
        // The next long was fetched before this result is written, so Store keeps its old form.
        std::uint32_t fetched = next;
        std::uint64_t clocks = 4;
        alu::TResult res;
        switch (op.Kind) {
            case 0x00:
            case 0x01:
            case 0x02:
                // A read's size is 1 << Kind bytes: 1, 2 or 4.
                if ((s & THub::kRamBytes) && !ReadsModelledRom(cog, pc, s, 1 << op.Kind))
                    return save(t);
                [[fallthrough]];
            case kOpWrByte:
            case kOpWrWord:
            case kOpWrLong:
                res = HubAccess(hub_, op.Kind, d, s, z);
                break;
            case kOpHubOp:
                // HubOperation reports failures with cog.Pc, and StartLoad may rewrite the cog.
                // The Pc and this instruction's count are therefore stored first. When the cog
                // stopped or reloaded itself, `save` is skipped so it does not overwrite that new
                // state.
                cog.Pc = pc;
                cog.Instructions = count + 1;
                if (!HubOperation(cog, d, s, effect, res.R, res.C, res.Z) || cog.Interrupted) {
                    if (cog.Interrupted)
                        cog.Interrupted = false;
                    else
                        save(effect);
                    return;
                }
                break;
            case 0x04:
            case 0x05:
            case 0x06:
            case 0x07:
                // These kinds give the last long the hub gave this cog.
                res = {cog.HubBus, false, cog.HubBus == 0};
                break;
            case 0x17:
                // The return address `next` goes into D's low 9 bits, and the jump goes to S.
                res = alu::Field(d, s, (d & ~0x1FFu) | next);
                next = fetched = s & 511;
                break;
            case 0x39:
                // C is the borrow from d = 0. With d = 1, R is 0 and Z is set; the loop falls
                // through in 8 clocks with nothing prefetched.
                res = {d - 1, d == 0, d == 1};
                if (res.R != 0)
                    next = fetched = s & 511;
                else
                    fetched = kNoFetch, clocks = 8;
                break;
            case 0x3A:
            case 0x3B:
                res = {d, false, d == 0};
                // Kind 0x3A jumps when d is nonzero, and kind 0x3B jumps when it is zero.
                if ((d != 0) == (op.Kind == 0x3A))
                    next = fetched = s & 511;
                else
                    fetched = kNoFetch, clocks = 8;
                break;
            case kOpWaitCnt:
                // The wait wraps in 32 bits. For example, t = 100 and d = 200 give 6 + 97 = 103
                // clocks, so the next instruction starts at 203.
                clocks = 6 + static_cast<std::uint32_t>(d - static_cast<std::uint32_t>(t + 3));
                res = alu::Add(d, s);
                break;
            case kOpWaitPeq:
            case kOpWaitPne:
                cog.WaitOp = op;
                cog.WaitD = d;
                cog.WaitS = s;
                // Without an immediate match the cog parks in WaitPins, and FinishWait completes
                // it when the inputs change.
                if (!WaitMatches(cog)) {
                    cog.State = TCogState::WaitPins;
                    return save(t);
                }
                res = alu::AddX(d, s, op.Kind == kOpWaitPne, true);
                clocks = 6;
                break;
            case kOpWaitVid:
                save(t);
                return Fail(cog, pc, "WAITVID is not simulated");
            default:
                res = alu::Compute(op.Kind, d, s, c, z);
                break;
        }
        if (op.Effects & kEffHub) {
            // This is the wait for the window plus 8 clocks. Using the earlier example, t = 100
            // and effect = 102 give 10 clocks; an aligned t gives 8.
            clocks = effect - t + 8;
            if (op.Kind <= 2) cog.HubBus = res.R;
        }
        if (op.Effects & kEffR) {
            Store(cog, op.Dest, res.R, fetched);
            if (op.Effects & kEffPinDst) cog.Pc = pc;
            // The Ram write above comes first, so UpdatePins sees the new OUTA or DIRA value.
            if ((op.Effects & kEffPinDst) && !WritePinRegister(cog, op.Dest, res.R, effect)) {
                return save(t);
            }
        }
        if (op.Effects & (kEffZ | kEffC)) flags = MergeFlags(flags, op.Effects, res);
        pc = next;
        t += clocks;
        ++count;
        // A pin write or system operation may have given a device or another cog an earlier event
        // than `bound` allowed for: let the scheduler look again.
        if (op.Effects & kEffPinDst || op.Kind == kOpHubOp) break;
    }
    // `end` was reached, so the cog may next act at t.
    save(t);
}

// RunCog is defined in this file, so both forms are instantiated here.
template void TChip::RunCog<true>(TCog&, std::uint64_t, std::uint64_t);
template void TChip::RunCog<false>(TCog&, std::uint64_t, std::uint64_t);

}  // namespace zt
