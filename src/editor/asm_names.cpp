// The colourers' assembly name tables, derived from the assembler's own tables and sorted
// for binary search.
#include "editor/asm_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "pasm/pasm_tables.h"
#include "util/text.h"

namespace zt {

namespace {

// One colourer table: upper-case copies of assembler names, sorted for binary search.
class TNameTable {
  public:
    // Gathers every name from all `lists`, keeping only those `keep` accepts when it is given,
    // upper-cases each one and sorts them.
    TNameTable(std::initializer_list<std::span<const std::string_view>> lists,
               bool (*keep)(std::string_view) = nullptr) {
        for (std::span<const std::string_view> list : lists)
            for (std::string_view name : list)
                if (!keep || keep(name)) upper_.push_back(UpperCase(std::string(name)));
        std::sort(upper_.begin(), upper_.end());
        // `sorted_` holds views into the strings of `upper_`, which is not changed after this
        // point, so the views stay valid for the table's life.
        sorted_.assign(upper_.begin(), upper_.end());
    }
    std::span<const std::string_view> Members() const { return sorted_; }

  private:
    std::vector<std::string> upper_;
    std::vector<std::string_view> sorted_;
};

// Combined conditions ("if_c_and_z") have more than one underscore; plain ones ("if_z") one,
// instructions none.
bool IsCombinedCondition(std::string_view name) {
    // For example, "if_c_and_z" has three underscores and counts as combined, and "if_z" has one.
    // Instruction names have none, so IsNoCombinedCondition keeps them.
    return std::count(name.begin(), name.end(), '_') > 1;
}
bool IsNoCombinedCondition(std::string_view name) {
    return !IsCombinedCondition(name);
}

// "long" is added to the macro words and to the file directives.
constexpr std::array<std::string_view, 1> kLong = {"long"};

struct TTables {
    TNameTable Instructions{{PasmInstructionNames()}};
    TNameTable Registers{{PasmSpecialRegisterNames()}};
    TNameTable Conditions{{PasmConditionNames()}};
    TNameTable MacroWords{{PasmMacroNames(), kLong}};
    TNameTable Effects{{PasmEffectNames()}};
    // The instructions together with the plain conditions only. The combined conditions go to
    // PasmKeywordsB below.
    TNameTable PasmKeywordsA{{PasmInstructionNames(), PasmConditionNames()}, IsNoCombinedCondition};
    TNameTable PasmRegisters{{PasmEffectNames(), PasmSpecialRegisterNames()}};
    TNameTable PasmKeywordsB{{PasmConditionNames()}, IsCombinedCondition};
    TNameTable PasmDirectives{{PasmUnsupportedDirectives(), kLong}};
};

// All nine tables are built together on first use. C++ makes the initialisation of this
// function-local static happen exactly once.
const TTables& Tables() {
    static const TTables tables;
    return tables;
}

// No name in the tables is longer.
constexpr std::size_t kLongestName = 12;

}  // namespace

std::span<const std::string_view> AsmNameMembers(TAsmNames table) {
    const TTables& t = Tables();
    switch (table) {
        case TAsmNames::Instructions:
            return t.Instructions.Members();
        case TAsmNames::Registers:
            return t.Registers.Members();
        case TAsmNames::Conditions:
            return t.Conditions.Members();
        case TAsmNames::MacroWords:
            return t.MacroWords.Members();
        case TAsmNames::Effects:
            return t.Effects.Members();
        case TAsmNames::PasmKeywordsA:
            return t.PasmKeywordsA.Members();
        case TAsmNames::PasmRegisters:
            return t.PasmRegisters.Members();
        case TAsmNames::PasmKeywordsB:
            return t.PasmKeywordsB.Members();
        case TAsmNames::PasmDirectives:
            return t.PasmDirectives.Members();
    }
    // Reached only by a value outside the enum, which gets an empty span.
    return {};
}

bool IsAsmNameUpper(TAsmNames table, std::string_view upper) {
    // Empty keys and keys longer than kLongestName answer false without a search. Members are
    // upper case, so a lower-case key is never found.
    if (upper.empty() || upper.size() > kLongestName) return false;
    auto members = AsmNameMembers(table);
    // Valid because std::string sorting and string_view comparison order characters the same way.
    return std::binary_search(members.begin(), members.end(), upper);
}

}  // namespace zt
