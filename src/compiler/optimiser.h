// The stages after the first pass: the assembly phase, relocation into the final image, the
// dictionary variables and the map file. Optimise (a TZT4Project member) runs them in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler/map_format.h"
#include "compiler/project.h"

namespace zt {

// The most longs a cog can load: cog addresses $1F0 to $1FF are the special registers.
inline constexpr int kCogLongs = 496;

// The most memory words an image may have: its byte addresses are 16 bits.
inline constexpr std::int32_t kMaxImageWords = 32768;

// Kernel and CORE: words that are assembled: every word unless "Remove unused Kernel
// words" is set, then only used words with assembly lines.
bool IsRetained(const TZT4Project& project, const TZT4Word& word);

// Assembles the preamble, the retained kernel and CORE: words, "(PASM)" last, into
// Kernel->Image; sets every retained word's CogAddress; writes the kernel listing; then
// assembles each used PASM: word on top of the kernel into its PasmImage. False (with a
// fatal error reported) when anything failed to assemble or does not fit into the cog or
// into its first-pass reservation: nothing may then be relocated.
bool AssembleKernel(TZT4Project& project);

// Words that stay in the final image: used words when "Remove unused Forth words" is set.
bool IsKept(const TZT4Project& project, const TZT4Word& word);

// A word reference to a word placed after the referring one: filled in after relocation.
struct TPendingReference {
    std::int32_t Position;   // memory-word index in the final image
    std::int32_t WordIndex;  // the referenced word's Index
};

// Copies each kept word down to its final place in Memory (never upward) and sets Here to
// the final length; answers the references to words not yet placed at the time. Nothing
// (after a fatal error) when a word lies below the words before it.
std::optional<std::vector<TPendingReference>> Relocate(TZT4Project& project);
void ResolveForwardReferences(TZT4Project& project, const std::vector<TPendingReference>& pending);

// Fills the 16-bit variables "LATEST" (last kept link address) and "DP" (first free
// address) when they exist and were kept; only meaningful with headers kept.
void FillDictionaryVariables(TZT4Project& project);

// The map records of the final image, one per line, fields separated by kMapSeparator.
std::vector<std::string> BuildMap(const TZT4Project& project);
// Saves BuildMap to MapPath; TZT4Error when the file cannot be written.
void WriteMap(const TZT4Project& project);

}  // namespace zt
