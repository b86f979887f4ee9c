// TAssembler: assembles Propeller (P8X32A) cog assembly - the Forth kernel, CORE: and PASM:
// words - into cog longs, a listing and marker addresses, in two passes over a slot table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_folders.h"
#include "pasm/pasm_labels.h"
#include "pasm/pasm_tables.h"
#include "util/comp_status.h"

namespace zt {

// One cog long being assembled: an instruction or a data long, and where it came from.
struct TCogAddress {
    std::uint32_t FileIndex = 0;   // into the assembler's file name list
    std::uint32_t LineNumber = 0;  // counted from 0
    std::string Operands;          // instruction operands, or the expression of a data long
    std::string ConditionName;     // as written, empty when none
    std::uint32_t ConditionBits = kConditionAlways;  // condition code in bits 21..18
    std::string Mnemonic;                            // lower case
    std::uint32_t OpcodeBits = 0;                    // base long from the instruction table
    std::uint8_t OpType = 0;                         // TOpType, 0 for a data long
    std::uint32_t EffectSet = 0;                     // bits set by "wz", "wc", "wr"
    std::uint32_t EffectClear = 0;                   // bits cleared by "nr"
    bool IsData = false;

    void Reset() { *this = TCogAddress(); }
};

struct TMarker {
    std::string Name;  // case kept
    std::uint32_t Address = 0;
};

// How a caller uses it:
//
//   TAssembler pasm(status, folders);    // or the compile context's Pasm
//   pasm.Reset();
//   if (!pasm.AssembleLines("/path/Kernel.pasm", 0, lines)   // pass 1, any number of calls
//       || !pasm.WriteCode(bytes))                           // pass 2
//       report(pasm.LocatedError());     // or ErrorMessage(), ErrorLine(), ErrorFileName()
//   // bytes: SlotCount() longs, least significant byte first; long n is at cog address n.
//   std::vector<std::string> listing;
//   pasm.BuildListing(listing);          // the normalised source; ListingLine(n) is long n's line
//   std::uint16_t dup = pasm.MarkerAddress("DUP");           // "'= DUP" or "'# DUP" lines
//
// Overlays: after the kernel, SetMark(); then per overlay RollbackToMark(), AssembleLines(),
// WriteCode(): the stream holds the kernel's longs followed by the overlay's. Overlay labels
// vanish at the next rollback; kernel labels stay and cannot be defined again.
//
// A jump or call target written without "#" or "*" in code assembled since the last mark
// draws a hint in the message sink given to the constructor (the target is then taken as a
// register). So does an expression whose "-" groups to the right (a-b+c is a-(b+c)), and a
// string literal with upper-case letters (read in lower case). File names in messages are
// shown as library names ({Zenthra}\...).
class TAssembler {
  public:
    // Cog addresses 0 to 496: a source that needs more slots fails.
    static constexpr int kSlotCapacity = 497;

    // Messages go to `status`; files are named by `folders` ({Zenthra}\... in the library
    // folder). Both must outlive the assembler.
    TAssembler(TStatus& status, const TLibraryFolders& folders);

    void Reset();
    // Pass 1 over `lines`, numbered from `firstLine`; false with the error recorded.
    bool AssembleLines(const std::string& fileName, int firstLine,
                       const std::vector<std::string>& lines);
    // Pass 2 over every slot: `stream` is cleared and receives 4 bytes per long (what was
    // encoded before a failure stays in it).
    bool WriteCode(std::vector<std::uint8_t>& stream);
    void BuildListing(std::vector<std::string>& listing) const;
    // The listing line of the long at `address` (below SlotCount()).
    std::string ListingLine(int address) const;
    // Address of the first marker with exactly this name (case-sensitive); 0 when none.
    std::uint16_t MarkerAddress(std::string_view name) const;
    void SetMark();
    void RollbackToMark();

    const std::string& ErrorMessage() const { return errorMessage_; }
    int ErrorLine() const { return errorLine_; }
    std::string ErrorFileName() const;
    // ErrorMessage + " Line " + ErrorLine + " : " + display name of ErrorFileName.
    std::string LocatedError() const;

    int SlotCount() const { return slotCount_; }
    const TCogAddress& Slot(int address) const { return slots_.at(address); }
    const TLabelTable& Labels() const { return labels_; }
    const std::vector<TMarker>& Markers() const { return markers_; }
    const std::vector<std::string>& FileNames() const { return fileNames_; }

  private:
    // Pass 1 (pasm_pass1.cpp).
    bool AssembleLine(std::string_view line);
    void HintUpperCaseInString(std::string_view text);
    std::uint32_t FileIndexOf(const std::string& fileName);
    bool ReadWords(std::string_view text);
    bool AddDataLongs(std::string_view rest);
    bool AddInstruction(const TInstruction& ins, std::string_view operands);
    bool ExpandMacro(const TMacro& macro, std::string_view rest);
    TCogAddress* NextSlot();

    // Pass 2 (pasm_pass2.cpp); each works on the slot at encodeAddress_.
    bool EncodeSlot(TCogAddress& slot, std::uint32_t& code);
    bool EncodeDestSource(TCogAddress& slot, std::uint32_t& code);
    bool EncodeDestOnly(TCogAddress& slot, std::uint32_t& code);
    bool EncodeJump(TCogAddress& slot, std::uint32_t& code);
    bool EncodeCall(TCogAddress& slot, std::uint32_t& code);
    std::string_view TakeTargetPrefix(TCogAddress& slot, std::string_view target);
    bool Evaluate(std::string_view text, std::int64_t& value);
    bool RegisterValue(std::string_view text, std::uint32_t& value);
    // Sends a hint located at the slot being encoded to the message sink.
    void HintAtSlot(const std::string& text);

    std::string DisplayName(std::uint32_t fileIndex) const;
    static std::string FormatListingLine(const TCogAddress& slot, const std::string& label);

    bool Fail(std::string message, std::uint32_t fileIndex, std::uint32_t line);
    bool FailAtLine(std::string message) { return Fail(std::move(message), fileIndex_, line_); }
    bool FailAtSlot(std::string message);

    TStatus& status_;
    const TLibraryFolders& folders_;
    std::array<TCogAddress, kSlotCapacity> slots_;
    int slotCount_ = 0;
    int markCount_ = 0;
    std::size_t markLabelCount_ = 0;
    TLabelTable labels_;
    std::vector<TMarker> markers_;
    std::vector<std::string> fileNames_;

    std::uint32_t fileIndex_ = 0;  // pass-1 position
    std::uint32_t line_ = 0;
    int encodeAddress_ = 0;  // pass-2 position

    std::string errorMessage_;
    std::uint32_t errorFileIndex_ = 0;
    int errorLine_ = 0;
};

}  // namespace zt
