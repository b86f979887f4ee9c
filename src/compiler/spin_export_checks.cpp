// The checks of SPIN beyond the name's characters: names Spin reserves or the generated object
// defines, clashing labels, a second export, too many inputs, and a result without Pop.
#include <algorithm>
#include <array>

#include "compiler/project.h"
#include "compiler/spin_names.h"
#include "util/text.h"

namespace zt {

namespace {

// Symbols every generated object defines (methods, constants, variables, DAT labels,
// parameters and locals); the parameters P1 to P15 of exported methods are checked apart.
constexpr std::array<std::string_view, 38> kObjectSymbols = {
    "Start",     "Stop",     "FirstWordPtr", "PushAll",  "kPSPSize", "kASPSize", "kRSPSize",
    "kTIBSize",  "TOS",      "ParStack",     "AuxStack", "RetStack", "TIBSpace", "Cog",
    "FirstWord", "CodeBase", "PSP0",         "RSP0",     "ASP0",     "Handler",  "PutC",
    "GetC",      "key_vec",  "emit_vec",     "ToIN",     "NumIN",    "TIB",      "TIBSize",
    "Base",      "State",    "Forth",        "Kernel",   "emit",     "key",      "okay",
    "val",       "Ptr",      "ctr",
};

// This accepts P or p followed by digits naming 1 to 15, with no leading zero. For example, "P15"
// passes, while "P16", "P0" and "P01" fail. The n > kSpinMaxInputs test stops a long digit run
// early, before n can overflow.
bool IsParameterName(std::string_view name) {
    if (name.size() < 2 || (name[0] != 'P' && name[0] != 'p')) return false;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9' || n > kSpinMaxInputs) return false;
        n = n * 10 + (c - '0');
    }
    return name[1] != '0' && n >= 1 && n <= kSpinMaxInputs;
}

// The match is exact and case-sensitive, unlike the SameText comparisons used on word names.
bool Selected(const std::vector<std::string>& spinInterface, std::string_view method) {
    return std::find(spinInterface.begin(), spinInterface.end(), method) != spinInterface.end();
}

void Warn(TZT4File& file, const std::string& why) {
    file.ReportWarning("Word definition is not valid for SPIN - " + why);
}

void CheckName(TZT4File& file, const TZT4Word& word) {
    const std::vector<std::string>& spinInterface = file.Project.SpinInterface;
    // The reserved-word check comes first, so a name gets at most one of these two warnings.
    if (IsSpinReservedWord(word.Name))
        Warn(file, word.Name + " is a reserved word of Spin.");
    else if (IsSpinObjectSymbol(word.Name, spinInterface))
        Warn(file, word.Name + " is already a symbol of the generated Spin object.");
    // Every clash is reported, not just the first. A `_` prefix is compared in both directions
    // because AppendSpinImage labels each exported code field "_" + Name.
    for (const TZT4Word* other : file.Project.SpinWords) {
        if (other == &word || SameText(other->Name, word.Name))
            Warn(file, word.Name + " is already exported to SPIN.");
        else if (SameText("_" + other->Name, word.Name))
            Warn(file, word.Name + " is the Spin label of the exported word " + other->Name + ".");
        else if (SameText(other->Name, "_" + word.Name))
            Warn(file,
                 "its Spin label _" + word.Name + " is the exported word " + other->Name + ".");
    }
}

}  // namespace

bool IsSpinObjectSymbol(std::string_view name, const std::vector<std::string>& spinInterface) {
    auto same = [&](std::string_view symbol) { return SameText(symbol, name); };
    // Letter case is ignored here. A stack method from kSpinInterfaceMethods is taken only when
    // SpinInterface selects it; otherwise its name stays free.
    if (std::any_of(kObjectSymbols.begin(), kObjectSymbols.end(), same)) return true;
    for (std::string_view method : kSpinInterfaceMethods)
        if (same(method) && Selected(spinInterface, method)) return true;
    // P1 to P15 are taken whatever number of inputs this word has.
    return IsParameterName(name);
}

void CheckSpinExport(TZT4File& file, const TZT4Word& word, std::int32_t inputs,
                     std::int32_t outputs) {
    CheckName(file, word);
    if (inputs > kSpinMaxInputs)
        Warn(file, word.Name + " has " + std::to_string(inputs) + " inputs, more than the " +
                       std::to_string(kSpinMaxInputs) + " parameters a Spin method can take.");
    // A method with one result ends with "val := Pop", so Pop must be selected. Several results
    // are left on the parameter stack and are not checked here.
    if (outputs == 1 && !Selected(file.Project.SpinInterface, "Pop"))
        Warn(file, word.Name +
                       " returns its result through Pop, which is not among the selected Spin "
                       "interface methods.");
}

}  // namespace zt
