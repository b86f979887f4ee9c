// The stack editor's model and its write-back.
#include "debugger/stack_editor.h"

#include <utility>

namespace zt {

std::string StackEditorCaption(TStackKind kind) {
    // TStackKind::Aux, and any value not named in the switch, falls through to the "Algorithm
    // Stack" caption.
    switch (kind) {
        case TStackKind::Param:
            return "Stack Editor - Paramter Stack";
        case TStackKind::Return:
            return "Stack Editor - Return Stack";
        case TStackKind::Aux:
            break;
    }
    return "Stack Editor - Algorithm Stack";
}

TStackEditor::TStackEditor(TStackKind kind, std::vector<std::int32_t> entries)
    : kind_(kind), original_(entries), edited_(std::move(entries)) {}

std::string TStackEditor::Select(std::size_t index) {
    // An index out of range answers an empty text and keeps the previous selection.
    if (index >= edited_.size()) return {};
    selected_ = index;
    return Text(edited_[index]);
}

std::optional<std::string> TStackEditor::Update(std::string_view literal) {
    if (!selected_) return std::nullopt;
    TLiteral parsed = ParseLiteral(literal);
    // A literal that does not parse leaves the entry unchanged and hands back the parser's error
    // text.
    if (!parsed.Value) return parsed.Error;
    edited_[*selected_] = *parsed.Value;
    return std::nullopt;
}

void TStackEditor::MoveUp() {
    if (!selected_ || *selected_ == 0) return;
    std::swap(edited_[*selected_], edited_[*selected_ - 1]);
    // The selection follows the entry that was moved, so repeated MoveUp calls carry one entry
    // toward index 0.
    --*selected_;
}

void TStackEditor::MoveDown() {
    if (!selected_ || *selected_ + 1 >= edited_.size()) return;
    std::swap(edited_[*selected_], edited_[*selected_ + 1]);
    ++*selected_;
}

bool WriteBackStack(const std::vector<std::int32_t>& current,
                    const std::vector<std::int32_t>& edited, std::uint16_t base,
                    const THubLongWriter& write) {
    std::uint16_t address = base;
    // Going from the last entry down, the address is advanced before each write. With n = 3, entry
    // 2 goes to base + 4, entry 1 to base + 8 and entry 0 to base + 12, which matches base + 4 *
    // (n - k).
    for (std::size_t k = edited.size(); k-- > 0;) {
        address = static_cast<std::uint16_t>(address + 4);
        // Entries with no counterpart in `current` count as changed and are always written.
        bool changed = k >= current.size() || current[k] != edited[k];
        if (changed && !write(address, static_cast<std::uint32_t>(edited[k]))) return false;
    }
    return true;
}

}  // namespace zt
