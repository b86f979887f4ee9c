// The colourers' assembly name tables, sorted at compile time for binary search.
#include "editor/asm_names.h"

#include <algorithm>
#include <array>

#include "util/sorted_names.h"

namespace zt {

namespace {

template <std::size_t N, std::size_t M>
constexpr std::array<std::string_view, N + M> Joined(const std::array<std::string_view, N>& a,
                                                     const std::array<std::string_view, M>& b) {
    std::array<std::string_view, N + M> out{};
    std::copy(a.begin(), a.end(), out.begin());
    std::copy(b.begin(), b.end(), out.begin() + N);
    std::sort(out.begin(), out.end());
    return out;
}

constexpr auto kInstructions = Sorted<78>({
    "ABS",     "ABSNEG",  "ADD",    "ADDABS", "ADDS",   "ADDSX",   "ADDX",    "AND",     "ANDN",
    "CALL",    "CLKSET",  "CMP",    "CMPS",   "CMPSUB", "CMPSX",   "CMPX",    "COGID",   "COGINIT",
    "COGSTOP", "DJNZ",    "HUBOP",  "JMP",    "JMPRET", "LOCKCLR", "LOCKNEW", "LOCKRET", "LOCKSET",
    "MAX",     "MAXS",    "MIN",    "MINS",   "MOV",    "MOVD",    "MOVI",    "MOVS",    "MUXC",
    "MUXNC",   "MUXNZ",   "MUXZ",   "NEG",    "NEGC",   "NEGNC",   "NEGNZ",   "NEGZ",    "NOP",
    "OR",      "RDBYTE",  "RDWORD", "RDLONG", "RCL",    "RCR",     "RET",     "REV",     "ROL",
    "ROR",     "SAR",     "SHL",    "SHR",    "SUB",    "SUBABS",  "SUBS",    "SUBSX",   "SUBX",
    "SUMC",    "SUMNC",   "SUMNZ",  "SUMZ",   "TEST",   "TJNZ",    "TJZ",     "WAITCNT", "WAITPEQ",
    "WAITPNE", "WAITVID", "WRBYTE", "WRWORD", "WRLONG", "XOR",
});

constexpr auto kRegisters =
    Sorted<16>({"CNT", "PAR", "INA", "INB", "DIRA", "DIRB", "OUTA", "OUTB", "CTRA", "CTRB", "FRQA",
                "FRQB", "PHSA", "PHSB", "VCFG", "VSCL"});

constexpr auto kPlainConditions =
    Sorted<12>({"IF_A", "IF_AE", "IF_ALWAYS", "IF_B", "IF_E", "IF_NE", "IF_NEVER", "IF_BE", "IF_C",
                "IF_NC", "IF_Z", "IF_NZ"});

constexpr auto kCombinedConditions = Sorted<20>({
    "IF_C_EQ_Z",  "IF_C_NE_Z",   "IF_C_AND_Z",   "IF_C_AND_NZ", "IF_C_OR_Z",
    "IF_C_OR_NZ", "IF_NC_AND_Z", "IF_NC_AND_NZ", "IF_NC_OR_Z",  "IF_NC_OR_NZ",
    "IF_Z_EQ_C",  "IF_Z_NE_C",   "IF_Z_AND_C",   "IF_Z_AND_NC", "IF_Z_OR_C",
    "IF_Z_OR_NC", "IF_NZ_AND_C", "IF_NZ_AND_NC", "IF_NZ_OR_C",  "IF_NZ_OR_NC",
});

constexpr auto kMacroWords = Sorted<11>({"LONG", "NEXT", "NIP-NEXT", "DROP-NEXT", "EXIT", "PUSH",
                                         "POP", "R-PUSH", "R-POP", "A-PUSH", "A-POP"});

constexpr auto kEffects = Sorted<4>({"WR", "NR", "WC", "WZ"});

constexpr auto kDirectives = Sorted<4>({"FIT", "ORG", "RES", "LONG"});

constexpr auto kConditions = Joined(kPlainConditions, kCombinedConditions);
constexpr auto kPasmKeywordsA = Joined(kInstructions, kPlainConditions);
constexpr auto kPasmRegisters = Joined(kEffects, kRegisters);

constexpr std::size_t kLongestName = 12;

}  // namespace

std::span<const std::string_view> AsmNameMembers(TAsmNames table) {
    switch (table) {
        case TAsmNames::Instructions:
            return kInstructions;
        case TAsmNames::Registers:
            return kRegisters;
        case TAsmNames::Conditions:
            return kConditions;
        case TAsmNames::MacroWords:
            return kMacroWords;
        case TAsmNames::Effects:
            return kEffects;
        case TAsmNames::PasmKeywordsA:
            return kPasmKeywordsA;
        case TAsmNames::PasmRegisters:
            return kPasmRegisters;
        case TAsmNames::PasmKeywordsB:
            return kCombinedConditions;
        case TAsmNames::PasmDirectives:
            return kDirectives;
    }
    return {};
}

bool IsAsmNameUpper(TAsmNames table, std::string_view upper) {
    if (upper.empty() || upper.size() > kLongestName) return false;
    auto members = AsmNameMembers(table);
    return std::binary_search(members.begin(), members.end(), upper);
}

}  // namespace zt
