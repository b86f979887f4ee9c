// INI text: lines kept as read; lookups scan the lines of one section.
#include "util/ini_text.h"

#include <charconv>

#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// Blanks around the brackets are ignored, so "  [Main]  " is a header.
bool IsSectionHeader(const std::string& line) {
    std::string t = Trim(line);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// Only called on a line IsSectionHeader accepted, so the trimmed text holds both brackets; "[ Main
// ]" gives "Main".
std::string SectionName(const std::string& line) {
    std::string t = Trim(line);
    return Trim(t.substr(1, t.size() - 2));
}

// A commented-out "key=value" line is skipped by the key scans, never read as a key.
bool IsComment(const std::string& line) {
    std::string t = Trim(line);
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

}  // namespace

TIniText::TIniText(const std::string& text) : lines_(SplitLines(text)) {}

// Answers the first matching header, so keys under a later repeat of the same section are never
// found.
std::optional<std::size_t> TIniText::FindSection(const std::string& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (IsSectionHeader(lines_[i]) && SameText(SectionName(lines_[i]), section)) return i;
    return std::nullopt;
}

// Comment lines count as entries; blank ones do not. Example: header at 0, then "a=1", "", "b=2",
// "", "" and "[Next]" at 6 gives 4, so a new key lands after "b=2" and before the blank lines.
std::size_t TIniText::SectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    for (std::size_t i = header + 1; i < lines_.size() && !IsSectionHeader(lines_[i]); ++i)
        if (!IsBlank(lines_[i])) end = i + 1;
    return end;
}

// Scans up to the next header; the text before the first "=" is trimmed and compared without
// regard to case, and the first match wins.
std::optional<std::size_t> TIniText::FindKey(std::size_t header, const std::string& key) const {
    for (std::size_t i = header + 1; i < lines_.size() && !IsSectionHeader(lines_[i]); ++i) {
        const std::string& line = lines_[i];
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || IsComment(line)) continue;
        if (SameText(Trim(line.substr(0, eq)), key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> TIniText::Read(const std::string& section,
                                          const std::string& key) const {
    std::optional<std::size_t> header = FindSection(section);
    if (!header) return std::nullopt;
    std::optional<std::size_t> line = FindKey(*header, key);
    if (!line) return std::nullopt;
    // The value is everything after the first "=", untrimmed: "Width = 80" reads " 80".
    return lines_[*line].substr(lines_[*line].find('=') + 1);
}

void TIniText::Write(const std::string& section, const std::string& key, const std::string& value) {
    std::string entry = key + "=" + value;
    std::optional<std::size_t> header = FindSection(section);
    // An unknown section is added at the end of the text with the one entry.
    if (!header) {
        lines_.push_back("[" + section + "]");
        lines_.push_back(entry);
        return;
    }
    if (std::optional<std::size_t> line = FindKey(*header, key)) {
        // The key keeps the spelling the file gave it.
        lines_[*line] = lines_[*line].substr(0, lines_[*line].find('=') + 1) + value;
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)), entry);
}

std::map<std::string, std::string> TIniText::ReadSection(const std::string& section) const {
    std::map<std::string, std::string> entries;
    std::optional<std::size_t> header = FindSection(section);
    if (!header) return entries;
    for (std::size_t i = *header + 1; i < lines_.size() && !IsSectionHeader(lines_[i]); ++i) {
        const std::string& line = lines_[i];
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || IsComment(line)) continue;
        // emplace leaves an earlier entry in place, and keys are trimmed before upper-casing.
        entries.emplace(UpperCase(Trim(line.substr(0, eq))), line.substr(eq + 1));
    }
    return entries;
}

std::string TIniText::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    return Read(section, key).value_or(defaultValue);
}

int TIniText::ReadInteger(const std::string& section, const std::string& key,
                          int defaultValue) const {
    std::optional<std::string> text = Read(section, key);
    if (!text) return defaultValue;
    std::string t = Trim(*text);
    int value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars takes no leading "+", no trailing text and no value beyond int, so "+5", "12px"
    // and "99999999999" all give the default.
    if (error != std::errc() || end != t.data() + t.size() || t.empty()) return defaultValue;
    return value;
}

bool TIniText::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
    // "2" and "-1" read as true; "yes" does not parse and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniText::WriteInteger(const std::string& section, const std::string& key, int value) {
    Write(section, key, std::to_string(value));
}

void TIniText::WriteBool(const std::string& section, const std::string& key, bool value) {
    Write(section, key, value ? "1" : "0");
}

// Every line, the last included, gets CR LF, so text read with LF breaks comes back with CR LF.
std::string TIniText::Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

}  // namespace zt
