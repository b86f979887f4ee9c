// The object host's run control: loading, method calls from outside, and running the chip in
// small chunks with the mailboxes served between them.
#include "sim/object_host.h"

#include <algorithm>

namespace zt {

TObjectHost::TObjectHost(TChip& chip, const TSpinObject& object)
    : chip_(chip),
      object_(object),
      layout_(LayOut(object)),
      mailboxes_(layout_.EmitMailbox(), layout_.KeyMailbox()) {
    // Cogs 0 and 1 are held so that the chip does not run them; the host plays the Spin side and
    // the serial driver itself.
    WriteObject(chip_.Hub(), object_, layout_);
    chip_.HoldCog(kSpinCog);
    chip_.HoldCog(kSerialCog);
}

std::optional<std::int32_t> TObjectHost::Call(const std::string& name,
                                              const std::vector<std::int32_t>& args) {
    const TSpinMethod* method = object_.FindMethod(name);
    if (!method || !method->Public) throw std::invalid_argument("the object has no method " + name);
    if (args.size() != method->Params.size())
        throw std::invalid_argument(method->Name + " takes " +
                                    std::to_string(method->Params.size()) + " argument(s), not " +
                                    std::to_string(args.size()));
    // Each outside call starts with no frames, so nothing left behind by an earlier call that
    // ended in an exception remains.
    frames_.clear();
    CheckSpinSide();
    std::int32_t result = Invoke(*method, args);
    // The value Invoke returned is dropped for a method that declares no result.
    if (method->Result.empty()) return std::nullopt;
    return result;
}

void TObjectHost::Start() {
    Call("Start", {static_cast<std::int32_t>(layout_.EmitMailbox()),
                   static_cast<std::int32_t>(layout_.KeyMailbox())});
}

void TObjectHost::RunChunk(std::uint64_t most) {
    // Already at the limit, the chunk throws before running. Otherwise the step is clipped, so a
    // run never passes the limit.
    if (chip_.Clock() >= limit_) throw ESimHalt(ESimHalt::TReason::TimeLimit, "time ran out");
    std::uint64_t clocks = std::min(most, limit_ - chip_.Clock());
    if (!chip_.Run(clocks)) throw ESimHalt(ESimHalt::TReason::CogError, chip_.ErrorText());
    // Once the program stops cog 1 it is no longer held, and the line stops: bytes wait in the
    // mailboxes.
    if (chip_.CogHeld(kSerialCog)) mailboxes_.Service(chip_.Hub(), chip_.Clock());
    if (hook_ && chip_.Clock() >= nextHook_) {
        // The next hook time counts from now, so a chunk that overruns several periods calls the
        // hook once.
        nextHook_ = chip_.Clock() + hookClocks_;
        hook_();
    }
}

void TObjectHost::Run(std::uint64_t clocks) {
    // The inner min keeps the sum from wrapping. At clock 100, Run(UINT64_MAX) gives end =
    // min(limit, UINT64_MAX).
    std::uint64_t end =
        std::min(limit_, chip_.Clock() + std::min(clocks, UINT64_MAX - chip_.Clock()));
    while (chip_.Clock() < end) RunChunk(std::min(kPollClocks, end - chip_.Clock()));
    // A run that ends exactly at the limit also throws.
    if (chip_.Clock() >= limit_) throw ESimHalt(ESimHalt::TReason::TimeLimit, "time ran out");
}

void TObjectHost::CheckSpinSide() const {
    if (!chip_.CogHeld(kSpinCog))
        throw ESimHalt(
            ESimHalt::TReason::SpinStopped,
            "the program stopped cog " + std::to_string(kSpinCog) + ", where the Spin side runs");
}

void TObjectHost::WaitAChunk() {
    CheckSpinSide();
    RunChunk(kPollClocks);
}

void TObjectHost::Drain() {
    // This also ends as soon as the program stops the serial cog, even with bytes still pending.
    while (chip_.CogHeld(kSerialCog) && mailboxes_.Sending(chip_.Hub(), chip_.Clock()))
        RunChunk(kPollClocks);
}

void TObjectHost::WaitUntilDone() {
    // The name is looked up in upper case. An object with no FirstWord variable skips the wait and
    // only drains.
    auto firstWord = layout_.VarAddress.find("FIRSTWORD");
    if (firstWord != layout_.VarAddress.end())
        while (chip_.Hub().ReadWord(firstWord->second) != 0) WaitAChunk();
    Drain();
}

}  // namespace zt
