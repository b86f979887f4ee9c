// Break entry, soft breakpoints and stepping over the debug link and the image map.
#include "debugger/run_control.h"

#include "debugger/disasm_navigation.h"
#include "debugger/stack_editor.h"
#include "util/text.h"

namespace zt {

namespace {

constexpr int kHubBytes = 32768;
constexpr int kCogLongs = 512;
constexpr int kColonKind = 2;

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (SameText(name, n)) return true;
    return false;
}

// Words the target's debug monitor itself uses: step into runs over them.
bool IsMonitorWord(std::string_view name) {
    return IsOneOf(name, {"KEY", "EMIT", "BREAK", "(.\")", "TYPE"});
}

bool IsBranch(std::string_view name) {
    return IsOneOf(name, {"(IF)", "(JMP)", "(LOOP)", "(+LOOP)"});
}

}  // namespace

TDebugAction DebugKeyAction(TDebugKey key, bool gridHasFocus) {
    switch (key) {
        case TDebugKey::F7:
            return TDebugAction::StepInto;
        case TDebugKey::F8:
            return TDebugAction::StepOver;
        case TDebugKey::F9:
            return TDebugAction::RunToBreak;
        case TDebugKey::F10:
            return TDebugAction::Run;
        case TDebugKey::Backspace:
            return gridHasFocus ? TDebugAction::GoBack : TDebugAction::None;
        case TDebugKey::D:
            return gridHasFocus ? TDebugAction::DefinitionOf : TDebugAction::None;
        case TDebugKey::B:
            return gridHasFocus ? TDebugAction::ToggleBreak : TDebugAction::None;
        case TDebugKey::Other:
            break;
    }
    return TDebugAction::None;
}

TDebugAction TerminalKeyAction(char key) {
    if (key == 'G' || key == 'g') return TDebugAction::RunToBreak;
    if (key == 'Q' || key == 'q') return TDebugAction::Run;
    return TDebugAction::None;
}

TRunControl::TRunControl(TDebugLink& link, TForthDisassembly& disassembly, TRunView& view)
    : link_(link), disassembly_(disassembly), view_(view) {
    link_.OnBreak = [this] { EnterBreak(); };
}

// The map of the code on the target; none before a map was built for the current output
// file (a failed build leaves an empty one behind).
TMapVars* TRunControl::UsableMap() {
    return disassembly_.NeedsRebuild() ? nullptr : disassembly_.Map();
}

// --- break entry -----------------------------------------------------------------------

void TRunControl::EnterBreak() {
    view_.SetStepCommandsEnabled(true);
    view_.OpenDebugPanes();
    if (!RefreshStacks()) return;
    if (disassembly_.NeedsRebuild()) {
        auto readHub = [this](std::uint16_t start, int count) {
            return link_.ReadHubBytes(start, count);
        };
        TBuildResult built = disassembly_.BuildDisassembly(readHub, stacks_.CodeBase);
        if (!built.Built) {
            if (!built.Error.empty()) view_.ReportError(built.Error);
            return;
        }
    }
    if (stacks_.Return.empty()) return;
    current_ = RelativeToCode(stacks_.Return[0], stacks_.CodeBase);
    if (!RestoreSoftBreak()) return;
    view_.ShowStacks(stacks_);
    view_.ShowPosition(disassembly_.GotoAddress(HubAddressText(stacks_.Return[0])));
}

// At a soft breakpoint BREAK ran in the cell before the stop: that cell gets its own word
// code back and executes next.
bool TRunControl::RestoreSoftBreak() {
    TMapVars* map = UsableMap();
    if (!map || !map->SoftBreak(current_ - 2)) return true;
    current_ -= 2;
    map->SetSoftBreak(current_, false);
    if (!link_.FixupStep(map->Tokens.ValueAt(current_))) return false;
    stacks_.Return[0] = stacks_.CodeBase + current_;
    return true;
}

// --- soft breakpoints ------------------------------------------------------------------

bool TRunControl::SetBreak(int address) {
    TMapVars* map = UsableMap();
    if (!map) return false;
    // Marked before the write: should the echo be lost after the target patched the cell,
    // the mark still gets it restored when it is hit.
    map->SetSoftBreak(address, true);
    return link_.WriteHubWord(static_cast<std::uint16_t>(stacks_.CodeBase + address),
                              map->BreakWordCode);
}

bool TRunControl::ClearBreak(int address) {
    TMapVars* map = UsableMap();
    if (!map) return false;
    map->SetSoftBreak(address, false);
    return link_.WriteHubWord(static_cast<std::uint16_t>(stacks_.CodeBase + address),
                              map->Tokens.ValueAt(address));
}

void TRunControl::ToggleBreak(int rowAddress) {
    TMapVars* map = UsableMap();
    if (!link_.InBreak() || !map || !map->Breakable(rowAddress)) return;
    if (map->SoftBreak(rowAddress))
        ClearBreak(rowAddress);
    else
        SetBreak(rowAddress);
    view_.RepaintGrid();
}

bool TRunControl::BreakAfter(int address) {
    TMapVars* map = UsableMap();
    if (!map) return true;
    for (int cell = address + 2; cell < map->CodeSize; cell += 2)
        if (map->Breakable(cell)) return SetBreak(cell);
    return true;
}

// --- stepping and running --------------------------------------------------------------

void TRunControl::Step(bool into) {
    TMapVars* map = UsableMap();
    if (!link_.InBreak() || !map) return;
    const TMapWord* word = map->WordAt(map->Tokens.ValueAt(current_));
    bool planted = word ? StepFromWord(*map, into, *word, current_) : BreakAfter(current_);
    // A breakpoint the link could not plant abandons the step; the target stays stopped.
    if (planted) Resume(false);
}

bool TRunControl::StepFromWord(const TMapVars& map, bool into, const TMapWord& word, int cell) {
    if (word.Name == ";;") {
        if (stacks_.Return.size() < 2) return true;
        return BreakAfter(RelativeToCode(stacks_.Return[1], stacks_.CodeBase) - 2);
    }
    if (into && word.Kind == kColonKind)
        return BreakAfter(IsMonitorWord(word.Name) ? cell : map.Tokens.ValueAt(cell));
    view_.ShowWord(word.Name);
    if (IsBranch(word.Name)) {
        // The offset is relative to the operand cell: BreakAfter lands on the target.
        int target = (cell + map.Tokens.ValueAt(cell + 2)) & 0xFFFF;
        if (!BreakAfter(target)) return false;
        return SameText(word.Name, "(JMP)") || BreakAfter(cell);
    }
    return SameText(word.Name, "BREAK") || BreakAfter(cell);
}

void TRunControl::Resume(bool hide) {
    // Without "G" on the line the target stays stopped, and so do the step commands.
    if (link_.InBreak() && !link_.Resume()) return;
    if (hide) view_.CloseDebugPanes();
    view_.SetStepCommandsEnabled(false);
}

void TRunControl::Perform(TDebugAction action) {
    switch (action) {
        case TDebugAction::StepInto:
            return Step(true);
        case TDebugAction::StepOver:
            return Step(false);
        case TDebugAction::RunToBreak:
            return Resume(false);
        case TDebugAction::Run:
            return Resume(true);
        default:
            return;
    }
}

// --- stacks and memory -----------------------------------------------------------------

bool TRunControl::RefreshStacks() {
    std::optional<TTargetStacks> stacks = link_.ReadStacks();
    if (!stacks) return false;
    stacks_ = std::move(*stacks);
    view_.ShowStacks(stacks_);
    return true;
}

bool TRunControl::WriteStack(TStackKind kind, const std::vector<std::int32_t>& edited) {
    auto write = [this](std::uint16_t address, std::uint32_t value) {
        return link_.WriteHubLong(address, value);
    };
    if (!WriteBackStack(stacks_.Entries(kind), edited, stacks_.Base(kind), write)) return false;
    return RefreshStacks();
}

std::optional<std::vector<std::string>> TRunControl::DumpHub() {
    std::optional<std::string> bytes = link_.ReadHubBytes(0, kHubBytes);
    if (!bytes) return std::nullopt;
    return HubDumpLines(*bytes);
}

std::optional<std::vector<TCogDumpLine>> TRunControl::DumpCog(
    const std::vector<std::string>& listing) {
    std::optional<std::string> longs = link_.ReadCogLongs(0, kCogLongs);
    if (!longs) return std::nullopt;
    return CogDumpLines(*longs, listing);
}

}  // namespace zt
