// The Spin side of the object host: a small interpreter of the generated methods' statements,
// with variables in hub memory, frames on the Spin stack and COGNEW/COGSTOP/LONGMOVE built in.
#include <algorithm>
#include <cstdio>

#include "sim/object_host.h"
#include "util/text.h"

namespace zt {

namespace {

// Keeps the low 16 bits, which wraps any value into the 64 KB hub range. For example, -4 becomes
// $FFFC and $12345 becomes $2345.
std::uint32_t Address16(std::int64_t value) {
    return static_cast<std::uint32_t>(value) & 0xFFFF;
}

// The 64 KB of hub addresses (RAM, then ROM).
constexpr std::int64_t kHubAddresses = 0x10000;

// A hub address as Spin writes it ($1F0), or an address arithmetic gave outside hub memory.
std::string Hex(std::int64_t value) {
    // The buffer holds a sign, the '$', up to 16 hex digits of a 64-bit magnitude and the
    // terminator. For example, 496 gives "$1F0" and -5 gives "-$5".
    char text[24];
    std::snprintf(text, sizeof text, "%s$%llX", value < 0 ? "-" : "",
                  static_cast<unsigned long long>(value < 0 ? -value : value));
    return text;
}

// The deepest the Spin side evaluates, counting the levels of every expression being worked on
// over all calls in progress: the evaluation recurses per level, and the stack must hold it.
constexpr int kMaxEvaluationDepth = 1024;

// Counts one level of evaluation while it lives.
class TEvaluationLevel {
  public:
    // The destructor undoes the increment, so the depth comes back down even when Fail throws out
    // of a nested evaluation. Copying is deleted so that each level is counted exactly once.
    explicit TEvaluationLevel(int& depth) : depth_(depth) { ++depth_; }
    ~TEvaluationLevel() { --depth_; }
    TEvaluationLevel(const TEvaluationLevel&) = delete;
    TEvaluationLevel& operator=(const TEvaluationLevel&) = delete;

  private:
    int& depth_;
};

}  // namespace

// A frame is the result long at Base followed by one long per argument. A new frame starts just
// past the caller's frame: a caller at $100 with two parameters puts the callee at $100 + 4*3 =
// $10C. The call fails if the frame would pass the end of RAM or if more than 64 frames are
// already in progress.
std::int32_t TObjectHost::Invoke(const TSpinMethod& method, const std::vector<std::int32_t>& args) {
    std::uint32_t base = layout_.FirstFrame();
    if (!frames_.empty())
        base = frames_.back().Base + 4 * (1 + frames_.back().Method->Params.size());
    if (base + 4 * (1 + args.size()) > THub::kRamBytes || frames_.size() > 64)
        throw ESpinObject(object_.FileName + " line " + std::to_string(method.Line) +
                          ": the Spin stack is full (calls too deep)");
    // The result starts at 0 whether or not the body assigns it.
    chip_.Hub().WriteLong(base, 0);
    for (std::size_t i = 0; i < args.size(); ++i)
        chip_.Hub().WriteLong(base + 4 * (1 + static_cast<std::uint32_t>(i)),
                              static_cast<std::uint32_t>(args[i]));
    // The frame is pushed before the body runs so that LocalAddress resolves the callee's names.
    // Only the newest frame is searched, so a callee never sees its caller's parameters.
    frames_.push_back({&method, base});
    Execute(method.Body);
    frames_.pop_back();
    // The frame is already popped, but nothing writes its result long in between, so it still
    // holds the value the body left there.
    return static_cast<std::int32_t>(chip_.Hub().ReadLong(base));
}

// line_ follows each statement for error messages. RepeatWhile re-evaluates its condition after
// every WaitAChunk, which lets the rest of the chip run until the condition reads 0.
void TObjectHost::Execute(const std::vector<TSpinStatement>& statements) {
    for (const TSpinStatement& s : statements) {
        line_ = s.Line;
        switch (s.Kind) {
            case TSpinStatement::TKind::Expression:
                Evaluate(s.Expr);
                break;
            case TSpinStatement::TKind::RepeatWhile:
                while (Evaluate(s.Expr) != 0) WaitAChunk();
                break;
            case TSpinStatement::TKind::If:
                if (Evaluate(s.Expr) != 0) Execute(s.Body);
                break;
        }
    }
}

void TObjectHost::Fail(const std::string& what) const {
    throw ESpinObject(object_.FileName + " line " + std::to_string(line_) + ": " + what);
}

// "result" and the method's declared result name both map to Base. Parameter i maps to Base +
// 4*(1+i): with parameters (a, b), b is at Base+8. Names are matched without regard to letter
// case.
std::optional<std::uint32_t> TObjectHost::LocalAddress(const std::string& name) const {
    if (frames_.empty()) return std::nullopt;
    const TFrame& f = frames_.back();
    if (SameText(name, "result") || SameText(name, f.Method->Result)) return f.Base;
    for (std::size_t i = 0; i < f.Method->Params.size(); ++i)
        if (SameText(name, f.Method->Params[i]))
            return f.Base + 4 * (1 + static_cast<std::uint32_t>(i));
    return std::nullopt;
}

// Locals are looked up first, so they shadow a VAR of the same name, and they are always longs. A
// VAR's size comes from its declaration (4, 2 or 1).
bool TObjectHost::FindStorage(const std::string& name, std::uint32_t& address, int& size) const {
    if (auto local = LocalAddress(name)) {
        address = *local;
        size = 4;
        return true;
    }
    auto var = layout_.VarAddress.find(UpperCase(name));
    if (var == layout_.VarAddress.end()) return false;
    address = var->second;
    size = object_.FindVar(name)->Size;
    return true;
}

// Variables are checked before DAT labels, and a label's offset is added to the data base. Fail
// throws, so no value is returned after it.
std::uint32_t TObjectHost::AddressOf(const std::string& name) const {
    std::uint32_t address;
    int size;
    if (FindStorage(name, address, size)) return address;
    auto label = object_.Data.Labels.find(UpperCase(name));
    if (label != object_.Data.Labels.end()) return layout_.Data + label->second;
    Fail("unknown name " + name);
}

// A read of ROM that is not modelled stops the run as it stops a cog that reads it.
void TObjectHost::CheckRead(std::uint32_t address, int size) const {
    // Addresses without the kRamBytes bit are returned at once. For the others, any non-empty text
    // from UnmodelledRead halts the run as a cog error.
    if (!(address & THub::kRamBytes)) return;
    std::string unmodelled = THub::UnmodelledRead(address, size);
    if (!unmodelled.empty())
        throw ESimHalt(ESimHalt::TReason::CogError,
                       object_.FileName + " line " + std::to_string(line_) + ": " + unmodelled);
}

std::int32_t TObjectHost::ReadMemory(std::uint32_t address, int size) const {
    CheckRead(address, size);
    const THub& hub = chip_.Hub();
    if (size == 4) return static_cast<std::int32_t>(hub.ReadLong(address));
    return size == 2 ? hub.ReadWord(address) : hub.ReadByte(address);
}

// Only the low bytes of the value are stored: $1234 written as a byte stores $34.
void TObjectHost::WriteMemory(std::uint32_t address, int size, std::int32_t value) {
    THub& hub = chip_.Hub();
    if (size == 4)
        hub.WriteLong(address, static_cast<std::uint32_t>(value));
    else if (size == 2)
        hub.WriteWord(address, static_cast<std::uint16_t>(value));
    else
        hub.WriteByte(address, static_cast<std::uint8_t>(value));
}

// A bare name is tried as storage, then as a constant, and last as a call with no arguments. So a
// method named without parentheses is called, and an unknown name fails inside CallNamed.
std::int32_t TObjectHost::EvaluateName(const std::string& name) {
    std::uint32_t address;
    int size;
    if (FindStorage(name, address, size)) return ReadMemory(address, size);
    auto constant = object_.Constants.find(UpperCase(name));
    if (constant != object_.Constants.end()) return static_cast<std::int32_t>(constant->second);
    TSpinExpr call;
    call.Kind = TSpinExpr::TKind::Call;
    call.Name = name;
    return CallNamed(call);
}

// COGNEW, COGSTOP and LONGMOVE as Spin runs them, then the object's own methods.
std::int32_t TObjectHost::CallNamed(const TSpinExpr& e) {
    // All arguments are evaluated left to right before dispatch. A built-in matches only with its
    // exact argument count; any other count falls through to the object's methods.
    std::vector<std::int32_t> args;
    for (const TSpinExpr& a : e.Args) args.push_back(Evaluate(a));
    auto wants = [&](const char* name, std::size_t count) {
        return SameText(e.Name, name) && args.size() == count;
    };
    // Both addresses are wrapped to 16 bits and rounded down to a long: $1F3 becomes $1F0.
    if (wants("CogNew", 2)) return chip_.CogNew(Address16(args[0]) & ~3u, Address16(args[1]) & ~3u);
    if (wants("CogStop", 1)) {
        // A cog id outside 0 to kCogCount-1 is ignored, and the call still returns 0.
        if (args[0] >= 0 && args[0] < TChip::kCogCount) chip_.CogStop(args[0]);
        return 0;
    }
    if (wants("LongMove", 3)) {
        LongMove(Address16(args[0]) & ~3u, Address16(args[1]) & ~3u, args[2]);
        return 0;
    }
    const TSpinMethod* method = object_.FindMethod(e.Name);
    if (!method) Fail("unknown name " + e.Name);
    if (method->Params.size() != args.size()) Fail("wrong number of arguments for " + e.Name);
    // The callee's statements overwrite line_. Restoring it keeps later failures in the caller
    // reported at the caller's line.
    int line = line_;
    std::int32_t result = Invoke(*method, args);
    line_ = line;
    return result;
}

// Timed as a move loop in a cog would take it: a hub read and a hub write a long, each in its own
// hub window. The other cogs run meanwhile, and the clock limit ends a long move as it ends a wait.
void TObjectHost::LongMove(std::uint32_t to, std::uint32_t from, std::int32_t count) {
    constexpr std::uint64_t kClocksPerLong = 32;
    // The bounds are checked in 64 bits, so the sum cannot wrap. For example, to=$FFF0 with 5
    // longs reaches $10004 and fails.
    std::int64_t bytes = 4 * std::int64_t{count};
    if (count < 0 || to + bytes > kHubAddresses || from + bytes > kHubAddresses)
        Fail("LongMove of " + std::to_string(count) + " longs from " + Hex(from) + " to " +
             Hex(to) + " runs outside hub memory");
    THub& hub = chip_.Hub();
    // Each chunk copies as many longs as fit in kPollClocks, then lets the other cogs run for the
    // clocks the chunk took. Longs are copied from the lowest address up.
    for (std::uint32_t done = 0, total = static_cast<std::uint32_t>(count); done < total;) {
        std::uint32_t longs = std::min<std::uint32_t>(total - done, kPollClocks / kClocksPerLong);
        for (std::uint32_t i = done; i < done + longs; ++i) {
            CheckRead(from + 4 * i, 4);
            hub.WriteLong(to + 4 * i, hub.ReadLong(from + 4 * i));
        }
        done += longs;
        CheckSpinSide();
        RunChunk(longs * kClocksPerLong);
    }
}

// For a memory target, the address is evaluated before the value, and the size is the target's own
// Size. For a named target, FindStorage supplies the size. A compound operator applies its first
// character to the old and new values.
std::int32_t TObjectHost::Assign(const TSpinExpr& e) {
    const TSpinExpr& target = e.Args[0];
    std::uint32_t address;
    int size = target.Size;
    if (target.Kind == TSpinExpr::TKind::Memory)
        address = Address16(Evaluate(target.Args[0]));
    else if (!FindStorage(target.Name, address, size))
        Fail("cannot assign to " + target.Name);
    std::int32_t value = Evaluate(e.Args[1]);
    if (e.Op != ":=") value = SpinArithmetic(e.Op[0], ReadMemory(address, size), value);
    WriteMemory(address, size, value);
    // The value returned is the untruncated result: a byte holding 250 after "+= 10" returns 260
    // but stores 4.
    return value;
}

std::int32_t TObjectHost::Evaluate(const TSpinExpr& e) {
    using K = TSpinExpr::TKind;
    // The level is counted before the check, so the 1025th nested level fails.
    TEvaluationLevel level(depth_);
    if (depth_ > kMaxEvaluationDepth)
        Fail("expressions and calls nested deeper than " + std::to_string(kMaxEvaluationDepth) +
             " levels");
    switch (e.Kind) {
        case K::Number:
            return static_cast<std::int32_t>(e.Value);
        case K::Name:
            return EvaluateName(e.Name);
        case K::Address: {
            std::uint32_t address = AddressOf(e.Name);
            if (e.Args.empty()) return static_cast<std::int32_t>(address);
            std::uint32_t storage;
            int size = 4;
            if (!FindStorage(e.Name, storage, size)) Fail("cannot index " + e.Name);
            std::int32_t index = Evaluate(e.Args[0]);
            // The index is scaled by the variable's element size: a word variable at $200 gives
            // @w[3] = $206. A DAT label has no storage and cannot be indexed.
            std::int64_t indexed = address + std::int64_t{size} * index;
            if (indexed < 0 || indexed >= kHubAddresses)
                Fail("@" + e.Name + "[" + std::to_string(index) + "] is " + Hex(indexed) +
                     ", outside hub memory");
            return static_cast<std::int32_t>(indexed);
        }
        case K::Memory:
            return ReadMemory(Address16(Evaluate(e.Args[0])), e.Size);
        case K::Call:
            return CallNamed(e);
        case K::PostClear: {
            // The name is read first, then cleared through Assign on a copy of this node turned
            // into a Name. The value from before the clear is returned.
            std::int32_t value = EvaluateName(e.Name);
            TSpinExpr zero;
            TSpinExpr clear;
            clear.Kind = K::Assign;
            clear.Op = ":=";
            clear.Args = {e, zero};
            clear.Args[0].Kind = K::Name;
            Assign(clear);
            return value;
        }
        case K::Negate:
            return SpinNegate(Evaluate(e.Args[0]));
        case K::Binary: {
            // The operands are folded left to right, one operator character each, with no
            // precedence inside a node: operands 2, 3, 4 with Op "+*" give (2+3)*4 = 20.
            std::int32_t value = Evaluate(e.Args[0]);
            for (std::size_t i = 1; i < e.Args.size(); ++i)
                value = SpinArithmetic(e.Op[i - 1], value, Evaluate(e.Args[i]));
            return value;
        }
        case K::Assign:
            return Assign(e);
    }
    // Reached only for a Kind value the switch does not list.
    return 0;
}

}  // namespace zt
