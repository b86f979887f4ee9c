// The text of an INI file held as its lines: reads by section and key, writes a value in
// place (or appends the key to its section, or a new section at the end), and leaves every
// other line as it was, comments and keys nobody knows included.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class TIniText {
  public:
    TIniText() = default;
    explicit TIniText(const std::string& text);

    // Section and key names are matched without regard to case.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    void Write(const std::string& section, const std::string& key, const std::string& value);

    // Every key of the section (in upper case) with its value, in one pass: the first of a
    // repeated key, as Read answers.
    std::map<std::string, std::string> ReadSection(const std::string& section) const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // A value that is missing or does not parse gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // An integer other than 0 is true.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // The lines joined with CR LF, each line ended.
    std::string Text() const;

  private:
    std::vector<std::string> lines_;

    // Index of the section header, or none.
    std::optional<std::size_t> FindSection(const std::string& section) const;
    // Index one past the section's last entry line (before trailing blank lines).
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, const std::string& key) const;
};

}  // namespace zt
