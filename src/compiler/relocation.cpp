// Relocation: copies each kept word down to its final place in the image, in place and
// never upward, dropping unused words, headers and fillers as the options ask; then the
// forward references and the dictionary variables "LATEST" and "DP".
#include <optional>

#include "compiler/optimiser.h"

namespace zt {

namespace {

// One walk over the kept words. O reads the first-pass image, N writes the final one;
// N <= O always holds, so no memory word is overwritten before it has been read.
class TRelocation {
  public:
    explicit TRelocation(TZT4Project& project) : p_(project), firstPassHere_(project.Here) {}

    std::optional<std::vector<TPendingReference>> Run();

  private:
    bool PlaceWord(TZT4Word& word);
    void CopyHeader(TZT4Word& word);
    void PlacePasmBody(const TZT4Word& word);
    void CopyBody(const TZT4Word& word);
    void CopyWordRef(const TZT4Word& word);

    void Put(std::uint16_t value, TMemoryTag tag, std::int32_t line) {
        p_.Memory[n_] = value;
        p_.Tags[n_] = tag;
        p_.MemoryLines[n_] = line;
        ++n_;
    }
    void CopyFromO() {
        Put(p_.Memory[o_], static_cast<TMemoryTag>(p_.Tags[o_]), p_.MemoryLines[o_]);
        ++o_;
    }

    TZT4Project& p_;
    const std::int32_t firstPassHere_;
    std::int32_t n_ = 1;         // next final index
    std::int32_t o_ = 0;         // next first-pass index to read
    std::int32_t lastLink_ = 0;  // final index of the last kept link field
    std::int32_t placing_ = 0;   // Index of the word being placed
    std::vector<TPendingReference> pending_;
};

std::optional<std::vector<TPendingReference>> TRelocation::Run() {
    for (TZT4Word* w : p_.WordList) {
        if (!IsKept(p_, *w)) continue;
        placing_ = w->Index;
        if (!PlaceWord(*w)) return std::nullopt;
    }
    p_.Here = n_;
    p_.LastLink = static_cast<std::uint16_t>(lastLink_);
    return std::move(pending_);
}

bool TRelocation::PlaceWord(TZT4Word& word) {
    p_.Messages.Message("Optimise: " + word.Name);
    o_ = word.HeaderIndex;
    if (o_ < n_) {
        // Only a negative ALLOT puts a word below the words defined before it.
        p_.Messages.FatalError(Located(
            "The word " + word.Name +
                " lies below the words defined before it in the image, so it cannot be placed!",
            word.DefLine, p_.DisplayPath(word.Owner->Path)));
        return false;
    }
    CopyHeader(word);
    word.CodeAddress = static_cast<std::uint32_t>(n_) * 2;
    if (word.Kind == wkPasm)
        PlacePasmBody(word);
    else
        CopyBody(word);
    return true;
}

// Link and name are copied as values only: the tags and lines at the new index stay.
void TRelocation::CopyHeader(TZT4Word& word) {
    if (!p_.RemoveHeaders) {
        p_.Memory[n_] = static_cast<std::uint16_t>(lastLink_ * 2);
        word.FinalHeaderIndex = static_cast<std::uint16_t>(n_);
        lastLink_ = n_;
        ++n_;
    }
    ++o_;
    std::int32_t nameWords = ((p_.Memory[o_] & 31) + 2) / 2;
    if (word.Private) p_.Memory[o_] |= 64;
    for (std::int32_t k = 0; k < nameWords; ++k, ++o_)
        if (!p_.RemoveHeaders) p_.Memory[n_++] = p_.Memory[o_];
}

// Code field, length in longs, a filler to an even index, then the overlay's own longs.
// The first-pass reservation was checked to hold this (AssembleKernel), so it ends at or
// before the next word's first-pass header.
void TRelocation::PlacePasmBody(const TZT4Word& word) {
    std::int32_t line = p_.MemoryLines[o_];
    const TZT4Word& routine = *p_.WordList[p_.Memory[o_]];
    std::size_t kernelBytes = p_.Kernel ? p_.Kernel->Image.size() : 0;
    // An overlay that was not assembled (unused, unused kernel words removed) is empty.
    std::size_t ownBytes =
        word.PasmImage.size() > kernelBytes ? word.PasmImage.size() - kernelBytes : 0;
    Put(routine.CogAddress, mtWordRef, line);
    Put(static_cast<std::uint16_t>(ownBytes / 4), mtData, line);
    if (n_ % 2 != 0) Put(0, mtPad, line);
    const auto* bytes = reinterpret_cast<const unsigned char*>(word.PasmImage.data());
    for (std::size_t b = kernelBytes; b + 1 < word.PasmImage.size(); b += 2)
        p_.Memory[n_++] = static_cast<std::uint16_t>(bytes[b] | (bytes[b + 1] << 8));
}

// The body up to the next link field (code compiled outside a definition belongs to the
// word before it).
void TRelocation::CopyBody(const TZT4Word& word) {
    while (o_ < firstPassHere_ && p_.Tags[o_] != mtLink) {
        switch (p_.Tags[o_]) {
            case mtData:
                CopyFromO();
                break;
            case mtLongLow:
                if (n_ % 2 != 0) Put(0, mtPad, p_.MemoryLines[o_]);
                CopyFromO();
                Put(p_.Memory[o_], mtData, p_.MemoryLines[o_]);
                ++o_;
                break;
            case mtWordRef:
                CopyWordRef(word);
                break;
            case mtCodeField:
                Put(p_.WordList[p_.Memory[o_]]->CogAddress, mtCodeField, p_.MemoryLines[o_]);
                ++o_;
                break;
            case mtPad:
                ++o_;
                break;
            default:
                p_.Messages.FatalError("How did we get here in the optimiser.");
                p_.Messages.Message("  --  ERROR --");
                ++o_;
                break;
        }
    }
}

void TRelocation::CopyWordRef(const TZT4Word& word) {
    std::uint16_t value = 0;
    if (word.Kind == wkCore) {
        value = word.CogAddress;  // the code field of a kernel or CORE: word
    } else {
        // Words are placed in dictionary order: the word itself and those before it are.
        const TZT4Word& target = *p_.WordList[p_.Memory[o_]];
        if (target.Index <= placing_)
            value = static_cast<std::uint16_t>(target.CodeAddress);
        else
            pending_.push_back({n_, target.Index});
    }
    Put(value, mtWordRef, p_.MemoryLines[o_]);
    ++o_;
}

// The memory word after the code field of a kept "LATEST" or "DP" that holds data.
void FillVariable(TZT4Project& project, const std::string& name, std::uint16_t value) {
    TZT4Word* w = project.Files[0]->Lookup(name);
    if (!w || !IsKept(project, *w)) return;
    switch (w->Kind) {
        case wkVar16:
        case wkVar32:
        case wkCreate:
        case wkCon16:
        case wkCon32:
            break;
        default:
            // Its next memory word is code or the next word's link: leave the image alone.
            project.Messages.Hint(name + " is not a variable, so it is left as compiled.");
            return;
    }
    std::int32_t f = w->FinalHeaderIndex;
    std::int32_t target = f + 3 + (project.Memory[f + 1] & 31) / 2;
    // The target must be the word's own data (a CREATE may have none), not the next header.
    std::int32_t end = project.Here;
    for (std::size_t k = static_cast<std::size_t>(w->Index) + 1; k < project.WordList.size(); ++k)
        if (IsKept(project, *project.WordList[k])) {
            end = project.WordList[k]->FinalHeaderIndex;
            break;
        }
    if (target < end) project.Memory[target] = value;
}

}  // namespace

bool IsKept(const TZT4Project& project, const TZT4Word& word) {
    return !project.RemoveUnusedForth || word.UseCount > 0;
}

std::optional<std::vector<TPendingReference>> Relocate(TZT4Project& project) {
    return TRelocation(project).Run();
}

void ResolveForwardReferences(TZT4Project& project, const std::vector<TPendingReference>& pending) {
    for (const TPendingReference& ref : pending)
        project.Memory[ref.Position] =
            static_cast<std::uint16_t>(project.WordList[ref.WordIndex]->CodeAddress);
}

void FillDictionaryVariables(TZT4Project& project) {
    if (project.Files.empty()) return;
    FillVariable(project, "LATEST", static_cast<std::uint16_t>(project.LastLink * 2));
    FillVariable(project, "DP", static_cast<std::uint16_t>(project.Here * 2));
}

}  // namespace zt
