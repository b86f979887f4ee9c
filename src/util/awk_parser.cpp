// Field splitter. Lines with more than 255 fields keep their first 255; the rest of the
// line belongs to no field.
#include "util/awk_parser.h"

namespace zt {

TAwkParser::TAwkParser(std::string_view separatorSpec, std::string_view line) {
    SetSeparator(separatorSpec);
    Parse(line);
}

// An empty spec means blank-separated fields, where only the space separates and not tabs.
// Otherwise the first character separates. Caret notation such as `^I` gives the control character
// (73 - 64 = 9, a tab). After any other second character, the caret itself is the separator.
void TAwkParser::SetSeparator(std::string_view separatorSpec) {
    separatorSpec_ = std::string(separatorSpec);
    whitespace_ = separatorSpec.empty();
    sep_ = ' ';
    if (whitespace_) return;
    sep_ = separatorSpec[0];
    if (separatorSpec.size() >= 2 && separatorSpec[0] == '^') {
        char c = separatorSpec[1];
        bool control = (c >= 'A' && c <= 'Z') || c == '[' || (c >= 'a' && c <= 'z');
        if (control) sep_ = static_cast<char>(c - 64);
    }
}

void TAwkParser::Parse(std::string_view line) {
    line_ = std::string(line);
    starts_.fill(0);
    lengths_.fill(0);
    int f = 0;
    bool inField = false;
    const int last = kMaxFields - 1;
    // Positions are counted from 1, so a start of 0 means no field.
    for (std::size_t i = 1; i <= line_.size(); ++i) {
        char c = line_[i - 1];
        if (c == sep_) {
            if (inField) {
                inField = false;
                if (f == last) break;
                starts_[++f] = 0;
                lengths_[f] = 0;
            } else if (!whitespace_) {
                starts_[f] = static_cast<std::int32_t>(i);
                lengths_[f] = 0;
                if (f == last) break;
                starts_[++f] = 0;
                lengths_[f] = 0;
            }
        } else if (!inField) {
            inField = true;
            starts_[f] = static_cast<std::int32_t>(i);
            lengths_[f] = 1;
        } else {
            ++lengths_[f];
        }
    }
    // A line ending in blanks leaves an opened slot after the last field, and removing it makes `a
    // b ` count 2. An empty or all-blank line ends with a count of 0 because starts_[0] stays 0.
    if (whitespace_ && !inField) --f;
    // Fields are stored from index 0 here; field n of the caller is index n-1.
    fieldCount_ = starts_[0] > 0 ? f + 1 : 0;
}

std::string TAwkParser::Field(int n) const {
    if (n == 0) return line_;
    if (n < 1 || n > fieldCount_) return {};
    int i = n - 1;
    if (starts_[i] == 0 || lengths_[i] == 0) return {};
    return line_.substr(static_cast<std::size_t>(starts_[i] - 1),
                        static_cast<std::size_t>(lengths_[i]));
}

int TAwkParser::FieldStart(int n) const {
    if (n < 1 || n > fieldCount_) return 0;
    return starts_[n - 1];
}

}  // namespace zt
