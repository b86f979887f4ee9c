// The dictionary word record of the first pass, the tags of the image's memory words, the
// control-structure kinds and the compiler's exception.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/word_kind.h"

namespace zt {

class TProjectFile;

// What a memory word of the first-pass image is, for the optimiser.
enum TMemoryTag : std::uint8_t {
    mtData = 0,       // a final value
    mtLongLow = 1,    // low half of a long-aligned 32-bit value (the high half is mtData)
    mtWordRef = 2,    // a compiled word reference: holds the word's Index
    mtName = 3,       // first memory word of a name: length byte and first character
    mtLink = 4,       // a link field: previous link index x 2
    mtPad = 5,        // an alignment filler: 0
    mtCodeField = 6,  // a code field running another word's routine: holds that word's Index
};

// Kinds of open control structures on the project's control stack.
enum TControlKind : std::uint8_t {
    ckNone = 0,  // what an empty control stack pops
    ckIf = 1,
    ckElse = 2,
    ckBegin = 3,
    ckWhile = 4,
    ckDo = 5,
};

// The compiler's exception: carries only a message. Raised for the compile-time capacity
// limits (which end the compile command) and for popping an empty literal stack.
class TZT4Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A compile-time limit with the file and line where it was reached appended (" Line N : FILE").
class TZT4LocatedError : public TZT4Error {
  public:
    using TZT4Error::TZT4Error;
};

// One dictionary word. Owned by the file whose name space holds it (TProjectFile::OwnWords).
struct TZT4Word {
    static constexpr std::size_t kMaxStoredName = 40;  // longer names are cut

    explicit TZT4Word(std::string name) : Name(std::move(name)) {
        if (Name.size() > kMaxStoredName) Name.resize(kMaxStoredName);
    }

    std::string Name;               // spelled as at the definition, at most 40 characters
    std::uint16_t UseCount = 0;     // how often use marking reached it; 0 = unused
    std::uint16_t HeaderIndex = 0;  // memory-word index of the link field (first pass)
    // Relative byte address of the code field. 32 bits: a first-pass image may pass 32767
    // memory words (byte addresses above 65535) before the optimiser removes what is unused.
    std::uint32_t CodeAddress = 0;
    std::uint16_t FinalHeaderIndex = 0;  // link field index after relocation
    std::uint16_t CogAddress = 0;        // cog address of its assembly routine (wkCore, wkPasm)
    std::int32_t SpinInputs = 0;         // parameter counts given with SPIN
    std::int32_t SpinOutputs = 0;
    TWordKind Kind = wkNone;
    bool Private = false;                // defined between <PRIVATE and PRIVATE>
    bool SpinExported = false;           // named by SPIN
    TProjectFile* Owner = nullptr;       // the defining file (a Forth file for CORE: words)
    std::int32_t DefLine = 0;            // line of the definition, from 0
    std::vector<TZT4Word*> References;   // words compiled into its body or code field
    std::vector<std::string> PasmLines;  // assembly lines of wkCore and wkPasm words
    std::string PasmImage;               // assembled bytes of a PASM: word
    std::int32_t Index = -1;             // position in the project's WordList; -1 until entered
};

}  // namespace zt
