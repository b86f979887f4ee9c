// The assembler's listing: the assembled source in a normalised layout, one line per long,
// preceded by the markers and the extra labels at its address.
#include <algorithm>

#include "pasm/pasm.h"
#include "util/text.h"

namespace zt {

namespace {

// Indices of the entries below `limit`, ordered by address and, within one address, by
// their order in the list.
template <typename T>
std::vector<std::size_t> ByAddress(const std::vector<T>& entries, std::uint32_t limit) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Address < limit) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].Address < entries[b].Address;
    });
    return order;
}

}  // namespace

// Data: "%-14s %-7s %s" of label, "long", expression. Instruction: "%-14s %-7s %s " of
// label + two blanks + condition, mnemonic, operands.
std::string TAssembler::FormatListingLine(const TCogAddress& slot, const std::string& label) {
    if (slot.IsData) return PadRight(label, 14) + " " + PadRight("long", 7) + " " + slot.Operands;
    return PadRight(label + "  " + slot.ConditionName, 14) + " " + PadRight(slot.Mnemonic, 7) +
           " " + slot.Operands + " ";
}

std::string TAssembler::ListingLine(int address) const {
    std::string label;
    for (const TLabel& l : labels_.Labels())
        if (l.Address == static_cast<std::uint32_t>(address)) label = l.Name;
    return FormatListingLine(slots_.at(address), label);
}

void TAssembler::BuildListing(std::vector<std::string>& listing) const {
    listing.clear();
    const auto limit = static_cast<std::uint32_t>(slotCount_);
    const std::vector<TLabel>& labels = labels_.Labels();
    const std::vector<std::size_t> markerOrder = ByAddress(markers_, limit);
    const std::vector<std::size_t> labelOrder = ByAddress(labels, limit);
    std::size_t m = 0, l = 0;
    for (std::uint32_t address = 0; address < limit; ++address) {
        for (; m < markerOrder.size() && markers_[markerOrder[m]].Address == address; ++m)
            listing.push_back("'= " + markers_[markerOrder[m]].Name);
        std::string label;
        for (; l < labelOrder.size() && labels[labelOrder[l]].Address == address; ++l) {
            if (!label.empty()) listing.push_back(label);
            label = labels[labelOrder[l]].Name;
        }
        listing.push_back(FormatListingLine(slots_[address], label));
    }
}

}  // namespace zt
