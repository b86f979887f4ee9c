// The index page's markup: the letter row, then one heading and list per letter.
#include "library/help_key_index.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "library/help_text.h"
#include "util/text.h"

namespace zt {

namespace {

// The group of terms that start with a digit or a sign; it comes before "A".
constexpr char kSignsGroup = '#';

struct TEntry {
    std::string Term;
    std::string SortTerm;  // upper case
    const THelpIndex::TPage* Page;
};

// The first character of the upper-cased term names the group when it is A to Z; anything else,
// and an empty term, goes to '#'. For example "DUP" gives 'D', and "2DROP" or "?DUP" give '#'.
char GroupOf(const std::string& sortTerm) {
    char c = sortTerm.empty() ? kSignsGroup : sortTerm[0];
    return c >= 'A' && c <= 'Z' ? c : kSignsGroup;
}

// The letter groups get anchors such as "group-D", while the signs group gets "group-signs"
// instead of "group-#". The same name is used by the letter row's links and by each group heading.
std::string Anchor(char group) {
    return group == kSignsGroup ? "group-signs" : std::string("group-") + group;
}

// All 27 labels are always shown, '#' first. Only letters that have a group become links; the rest
// are grey text, so the row keeps one layout whatever pages exist.
std::string LetterRow(const std::map<char, std::vector<TEntry>>& groups) {
    std::string row = "<p>";
    std::string letters = std::string(1, kSignsGroup) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char letter : letters) {
        std::string label(1, letter);
        row += groups.count(letter)
                   ? "<a href=\"#" + Anchor(letter) + "\"><b>" + label + "</b></a> "
                   : "<font color=gray>" + label + "</font> ";
    }
    return row + "</p>\r\n";
}

// The title follows the term only when it differs from the term ignoring case and is not just the
// key. For key "W\DUP" with title "W\DUP", only "DUP" is shown.
std::string EntryLine(const TEntry& e) {
    std::string line = "<a href=\"" + HtmlEscape(e.Page->Key) + "\">" + HtmlEscape(e.Term) + "</a>";
    if (!SameText(e.Page->Title, e.Term) && e.Page->Title != e.Page->Key)
        line += " &ndash; " + HtmlEscape(e.Page->Title);
    return line;
}

// A group's entries in columns of equal width read top to bottom, then left to right, as a
// printed index.
std::string GroupColumns(const std::vector<TEntry>& entries, std::size_t columns) {
    // Entries per column are rounded up: 7 entries in 3 columns give 3, 3 and 1. With 2 entries in
    // 3 columns, perColumn is 1 and the third cell stays empty. The widths are integer
    // percentages, 33% each here.
    std::size_t perColumn = (entries.size() + columns - 1) / columns;
    std::string html = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>\r\n";
    for (std::size_t column = 0; column < columns; ++column) {
        html += "<td valign=\"top\" width=\"" + std::to_string(100 / columns) + "%\">";
        for (std::size_t i = column * perColumn;
             i < std::min(entries.size(), (column + 1) * perColumn); ++i)
            html += (i > column * perColumn ? "<br>\r\n" : "") + EntryLine(entries[i]);
        html += "</td>\r\n";
    }
    return html + "</tr></table>\r\n";
}

}  // namespace

std::string KeyIndexTerm(const std::string& key) {
    // The size check keeps a bare "W\" key as its own term, instead of turning it into an empty
    // one.
    return StartsWithText(key, "W\\") && key.size() > 2 ? key.substr(2) : key;
}

std::string KeyIndexPage(const std::vector<THelpIndex::TPage>& pages, std::size_t columns) {
    // Zero columns become one, which keeps the division in GroupColumns from dividing by zero.
    columns = std::max<std::size_t>(columns, 1);
    // The map orders groups by character, and '#' (0x23) is below 'A' (0x41). So the signs group
    // comes first both here and in the letter row.
    std::map<char, std::vector<TEntry>> groups;  // '#' sorts before the letters
    for (const THelpIndex::TPage& page : pages) {
        std::string term = KeyIndexTerm(page.Key);
        std::string sortTerm = UpperCase(term);
        // The entry holds a pointer into `pages`, which only has to stay valid for the rest of
        // this call.
        groups[GroupOf(sortTerm)].push_back({term, sortTerm, &page});
    }
    std::string html =
        "<h2>Index</h2>\r\n<p>Every help page, A to Z; a word's page is listed under the word. "
        "<a href=\"WORDS\">All words</a> lists the words by the file that defines them.</p>\r\n" +
        LetterRow(groups);
    for (auto& [group, entries] : groups) {
        // Ties on the upper-case term are broken by key. Keys "DUP" and "W\DUP" both list as DUP,
        // and they always come out in the same order.
        std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
            return std::tie(a.SortTerm, a.Page->Key) < std::tie(b.SortTerm, b.Page->Key);
        });
        html += "<h3><a name=\"" + Anchor(group) + "\"></a>" + std::string(1, group) + "</h3>\r\n" +
                GroupColumns(entries, columns);
    }
    return html;
}

}  // namespace zt
