// The first-pass image and the compile-time stacks: emit operations, headers, use marking.
// Every write is bounds-checked against the fixed 65536-word arrays; the limits raise TZT4Error.
#include <utility>

#include "compiler/project.h"

namespace zt {

TZT4Project::TZT4Project(TCompileContext& context)
    : Messages(context.Messages), Folders(context.Folders), Pasm(context.Pasm) {
    Memory.assign(kImageWords, 0);
    Tags.assign(kImageWords, mtData);
    MemoryLines.assign(kImageWords, 0);
}

TZT4Project::~TZT4Project() = default;

std::string TZT4Project::DisplayPath(const std::string& path) const {
    return Folders.ToLibraryName(path);
}

void TZT4Project::Emit(std::uint16_t value, std::int32_t line) {
    if (Here < 0 || Here >= kImageWords) throw TZT4Error(kImageFullText);
    Memory[Here] = value;
    MemoryLines[Here] = line;
    ++Here;
}

void TZT4Project::EmitTagged(TMemoryTag tag, std::uint16_t value, std::int32_t line) {
    if (Here < 0 || Here >= kImageWords) throw TZT4Error(kImageFullText);
    Tags[Here] = tag;
    Emit(value, line);
}

void TZT4Project::EmitReference(TZT4Word& word, std::int32_t line) {
    if (Latest) AddReference(*Latest, word);
    EmitTagged(mtWordRef, static_cast<std::uint16_t>(word.Index), line);
}

void TZT4Project::EmitOwnCode(TZT4Word& word, std::int32_t line) {
    EmitTagged(mtWordRef, static_cast<std::uint16_t>(word.Index), line);
}

void TZT4Project::EmitLong(std::uint32_t value, std::int32_t line) {
    if (Here % 2 != 0) EmitTagged(mtPad, 0, line);
    EmitTagged(mtLongLow, static_cast<std::uint16_t>(value & 0xFFFF), line);
    Emit(static_cast<std::uint16_t>(value >> 16), line);
}

// Counted string: length and first character, then two characters per memory word (the
// earlier one low); an even length completes the last memory word with a blank.
void TZT4Project::EmitString(const std::string& text, std::int32_t line) {
    auto byte = [&](std::size_t i) -> std::uint16_t {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 32;
    };
    Emit(static_cast<std::uint16_t>((text.size() & 0xFF) | (byte(0) << 8)), line);
    for (std::size_t i = 1; i < text.size(); i += 2)
        Emit(static_cast<std::uint16_t>(byte(i) | (byte(i + 1) << 8)), line);
}

// link (mtLink) | counted name (mtName on its first word) | code field at CodeAddress / 2
void TZT4Project::AddHeader(TZT4Word& word, std::int32_t line) {
    Latest = &word;
    word.Index = static_cast<std::int32_t>(WordList.size());
    WordList.push_back(&word);
    word.HeaderIndex = static_cast<std::uint16_t>(Here);
    std::uint16_t link = LastLink;
    EmitTagged(mtLink, static_cast<std::uint16_t>(link * 2), line);
    LastLink = word.HeaderIndex;
    if (Here >= kImageWords) throw TZT4Error(kImageFullText);
    Tags[Here] = mtName;
    EmitString(word.Name, line);
    if (Here >= kImageWords) throw TZT4Error(kImageFullText);
    word.CodeAddress = static_cast<std::uint32_t>(Here) * 2;
}

void TZT4Project::MarkImmediate(TZT4Word& word) {
    Memory[(word.HeaderIndex + 1) % kImageWords] |= 128;
}

void TZT4Project::AddReference(TZT4Word& word, TZT4Word& target) {
    word.References.push_back(&target);
}

// A word reached more than six times is not expanded again, which ends cycles. Walked with
// an explicit stack so that long reference chains cannot exhaust the call stack.
void TZT4Project::MarkUsed(TZT4Word& root) {
    std::vector<std::pair<TZT4Word*, std::size_t>> pending;
    auto enter = [&](TZT4Word& w) {
        if (w.UseCount > 5) return;
        ++w.UseCount;
        pending.emplace_back(&w, 0);
    };
    enter(root);
    while (!pending.empty()) {
        auto& [word, next] = pending.back();
        if (next >= word->References.size()) {
            pending.pop_back();
            continue;
        }
        TZT4Word* target = word->References[next++];
        if (target != word) enter(*target);
    }
}

void TZT4Project::PushLiteral(std::int32_t value) {
    if (LiteralStack.size() >= kLiteralStackCapacity) throw TZT4Error(kLiteralStackFullText);
    LiteralStack.push_back(value);
}

std::int32_t TZT4Project::PopLiteral() {
    if (LiteralStack.empty()) throw TZT4Error(kStackEmptyText);
    std::int32_t v = LiteralStack.back();
    LiteralStack.pop_back();
    return v;
}

void TZT4Project::PushControl(std::uint8_t kind) {
    if (ControlStack.size() >= kControlStackCapacity) throw TZT4Error(kComplexityText);
    ControlStack.push_back(kind);
}

std::uint8_t TZT4Project::PopControl() {
    if (ControlStack.empty()) return ckNone;
    std::uint8_t k = ControlStack.back();
    ControlStack.pop_back();
    return k;
}

}  // namespace zt
