// TStackEditor: the "Stack Editor" dialog without its window. It holds the stack as it was
// and as edited (same entries, changed or reordered, never added or removed), and writes
// the changed entries back into the target's hub memory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debugger/stack_literals.h"
#include "debugger/target_stacks.h"

namespace zt {

// The dialog's caption for a stack: "Stack Editor - " and the stack's name.
std::string StackEditorCaption(TStackKind kind);

class TStackEditor {
  public:
    TStackEditor(TStackKind kind, std::vector<std::int32_t> entries);

    TStackKind Kind() const { return kind_; }
    const std::vector<std::int32_t>& Original() const { return original_; }
    const std::vector<std::int32_t>& Edited() const { return edited_; }

    TEntryForm Form = TEntryForm::Decimal;
    std::string Text(std::int32_t value) const { return FormatEntry(value, Form); }

    std::optional<std::size_t> Selected() const { return selected_; }
    // Selecting an entry answers its display form for the edit field.
    std::string Select(std::size_t index);

    // "Update Value": the selected entry becomes the literal; the error text when the
    // literal is not valid (nothing changes then). Nothing happens without a selection.
    std::optional<std::string> Update(std::string_view literal);
    void MoveUp();
    void MoveDown();

  private:
    TStackKind kind_;
    std::vector<std::int32_t> original_;
    std::vector<std::int32_t> edited_;
    std::optional<std::size_t> selected_;
};

// Writes one long into hub memory (the link's command 3); false ends the write-back.
using THubLongWriter = std::function<bool(std::uint16_t address, std::uint32_t value)>;

// Writes every entry of `edited` that differs from `current`, deepest first: entry k of n
// lives at base + 4 * (n - k). False when a write failed (the rest is not written).
bool WriteBackStack(const std::vector<std::int32_t>& current,
                    const std::vector<std::int32_t>& edited, std::uint16_t base,
                    const THubLongWriter& write);

}  // namespace zt
