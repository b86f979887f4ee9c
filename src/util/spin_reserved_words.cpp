// The reserved words of the Spin language (Propeller 1), in upper case and byte order, so that
// a binary search answers whether a name would clash with one.
#include "util/spin_reserved_words.h"

#include <algorithm>
#include <array>

#include "util/text.h"

namespace zt {

namespace {
// clang-format off
constexpr std::array<std::string_view, 211> kSpinReservedWords = {
    "ABORT", "ABS", "ABSNEG", "ADD", "ADDABS", "ADDS", "ADDSX", "ADDX", "AND", "ANDN", "ARCHIVE",
    "BYTE", "BYTEFILL", "BYTEMOVE", "CALL", "CASE", "CHIPVER", "CLKFREQ", "CLKMODE", "CLKSET",
    "CMP", "CMPS", "CMPSUB", "CMPSX", "CMPX", "CNT", "COGID", "COGINIT", "COGNEW", "COGSTOP",
    "CON", "CONSTANT", "CTRA", "CTRB", "DAT", "DEV", "DIRA", "DIRB", "DJNZ", "ELSE", "ELSEIF",
    "ELSEIFNOT", "ENC", "FALSE", "FILE", "FIT", "FLOAT", "FROM", "FRQA", "FRQB", "HUBOP", "IF",
    "IFNOT", "IF_A", "IF_AE", "IF_ALWAYS", "IF_B", "IF_BE", "IF_C", "IF_C_AND_NZ", "IF_C_AND_Z",
    "IF_C_EQ_Z", "IF_C_NE_Z", "IF_C_OR_NZ", "IF_C_OR_Z", "IF_E", "IF_NC", "IF_NC_AND_NZ",
    "IF_NC_AND_Z", "IF_NC_OR_NZ", "IF_NC_OR_Z", "IF_NE", "IF_NEVER", "IF_NZ", "IF_NZ_AND_C",
    "IF_NZ_AND_NC", "IF_NZ_OR_C", "IF_NZ_OR_NC", "IF_Z", "IF_Z_AND_C", "IF_Z_AND_NC", "IF_Z_EQ_C",
    "IF_Z_NE_C", "IF_Z_OR_C", "IF_Z_OR_NC", "INA", "INB", "JMP", "JMPRET", "LOCKCLR", "LOCKNEW",
    "LOCKRET", "LOCKSET", "LONG", "LONGFILL", "LONGMOVE", "LOOKDOWN", "LOOKDOWNZ", "LOOKUP",
    "LOOKUPZ", "MAX", "MAXS", "MIN", "MINS", "MOV", "MOVD", "MOVI", "MOVS", "MUL", "MULS", "MUXC",
    "MUXNC", "MUXNZ", "MUXZ", "NEG", "NEGC", "NEGNC", "NEGNZ", "NEGX", "NEGZ", "NEXT", "NOP",
    "NOT", "NR", "OBJ", "ONES", "OR", "ORG", "ORGX", "OTHER", "OUTA", "OUTB", "PAR", "PHSA",
    "PHSB", "PI", "PLL16X", "PLL1X", "PLL2X", "PLL4X", "PLL8X", "POSX", "PRECOMPILE", "PRI",
    "PUB", "QUIT", "RCFAST", "RCL", "RCR", "RCSLOW", "RDBYTE", "RDLONG", "RDWORD", "REBOOT",
    "REPEAT", "RES", "RESULT", "RET", "RETURN", "REV", "ROL", "ROR", "ROUND", "SAR", "SHL", "SHR",
    "SOFTWARE", "SPR", "STEP", "STRCOMP", "STRING", "STRSIZE", "SUB", "SUBABS", "SUBS", "SUBSX",
    "SUBX", "SUMC", "SUMNC", "SUMNZ", "SUMZ", "TEST", "TESTN", "TJNZ", "TJZ", "TO", "TRUE",
    "TRUNC", "UNTIL", "VAR", "VCFG", "VSCL", "WAITCNT", "WAITPEQ", "WAITPNE", "WAITVID", "WC",
    "WHILE", "WORD", "WORDFILL", "WORDMOVE", "WR", "WRBYTE", "WRLONG", "WRWORD", "WZ", "XINPUT",
    "XOR", "XTAL1", "XTAL2", "XTAL3"
};
// clang-format on
}  // namespace

// The span views the namespace-level array, so it stays valid for the whole run and nothing is
// copied. Callers that list the words get them in the same upper case and order the search relies
// on.
std::span<const std::string_view> SpinReservedWords() {
    return kSpinReservedWords;
}

// The name is upper-cased first and then searched in the table, whose binary search needs the
// upper-case words kept in byte order; a word added out of place could go unfound. Upper-casing
// touches only a to z, so "WaitCnt" and "if_z" match "WAITCNT" and "IF_Z", while a name with other
// bytes is compared as it stands. "Index" is not found.
bool IsSpinReservedWord(std::string_view name) {
    return std::binary_search(kSpinReservedWords.begin(), kSpinReservedWords.end(),
                              UpperCase(name));
}

}  // namespace zt
