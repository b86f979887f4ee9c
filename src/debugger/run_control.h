// TRunControl: what happens at a break and how the target is driven on: break entry (stacks,
// disassembly of the current output file, current position), soft breakpoints, step into,
// step over, run; and the stack editor's write-back and the memory dumps, which need the
// break state too. The debugger page implements TRunView and routes commands and keys here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debugger/debug_link.h"
#include "debugger/forth_disassembly.h"
#include "debugger/memory_views.h"
#include "debugger/target_stacks.h"

namespace zt {

// What run control asks of the debugger page.
class TRunView {
  public:
    virtual ~TRunView() = default;
    // The step and run commands (buttons, menu items) follow the break state.
    virtual void SetStepCommandsEnabled(bool on) = 0;
    // Break entry: open the source panel and the stack and memory panes and scroll the
    // terminal down a page.
    virtual void OpenDebugPanes() = 0;
    // "Run" with debug info hidden: collapse the source panel, close the stack and memory panes.
    virtual void CloseDebugPanes() = 0;
    virtual void ShowStacks(const TTargetStacks& stacks) = 0;
    // Select this disassembly row (which shows its source line) and focus the grid; nothing
    // when no row has the current address. Repaints the grid either way.
    virtual void ShowPosition(std::optional<std::size_t> row) = 0;
    // The name of the word in the current cell, while stepping.
    virtual void ShowWord(const std::string& name) = 0;
    virtual void RepaintGrid() = 0;
    // A file error (the map of the output file cannot be read), shown in a message box.
    virtual void ReportError(const std::string& text) = 0;
};

// Keys of the debugger page and what they do.
enum class TDebugKey { F7, F8, F9, F10, Backspace, D, B, Other };
enum class TDebugAction {
    None,
    StepInto,
    StepOver,
    RunToBreak,
    Run,
    GoBack,
    DefinitionOf,
    ToggleBreak
};
// The action of a key on the debugger page; the last three only while the grid has the focus.
TDebugAction DebugKeyAction(TDebugKey key, bool gridHasFocus);
// A key typed in the terminal at a break: G runs on with debug info shown, Q with it hidden.
TDebugAction TerminalKeyAction(char key);

class TRunControl {
  public:
    // Takes over the link's break handler. All three outlive this object.
    TRunControl(TDebugLink& link, TForthDisassembly& disassembly, TRunView& view);

    void EnterBreak();
    const TTargetStacks& Stacks() const { return stacks_; }
    // Relative address of the cell that executes next.
    int CurrentAddress() const { return current_; }

    // Soft breakpoints; false when the link abandoned the write.
    bool SetBreak(int address);
    bool ClearBreak(int address);
    // Double click, "Toggle Break", key B: on the row at relative address `rowAddress`.
    void ToggleBreak(int rowAddress);
    // Plants a breakpoint at the first breakable cell after `address` (none: nothing).
    bool BreakAfter(int address);

    void Step(bool into);
    void Resume(bool hide);
    // Runs the action of a key or command; the navigation actions stay with the page.
    void Perform(TDebugAction action);

    // Reads the stacks again and shows them.
    bool RefreshStacks();
    // The stack editor accepted `edited` for stack `kind`: writes the changed entries and
    // reads the stacks again (also when nothing changed).
    bool WriteStack(TStackKind kind, const std::vector<std::int32_t>& edited);
    // "Get Hub Memory" and "Get Cog Memory" (with the kernel listing's lines).
    std::optional<std::vector<std::string>> DumpHub();
    std::optional<std::vector<TCogDumpLine>> DumpCog(const std::vector<std::string>& listing);

  private:
    TMapVars* UsableMap();
    bool RestoreSoftBreak();
    bool StepFromWord(const TMapVars& map, bool into, const TMapWord& word, int cell);

    TDebugLink& link_;
    TForthDisassembly& disassembly_;
    TRunView& view_;
    TTargetStacks stacks_;
    int current_ = 0;
};

}  // namespace zt
