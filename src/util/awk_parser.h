// TAwkParser splits one line into numbered fields, awk style: field 0 is the whole line,
// fields 1..FieldCount are the words (blank-separated mode) or the pieces between
// occurrences of one separator character (explicit mode, where empty fields count).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

class TAwkParser {
  public:
    static constexpr int kMaxFields = 256;

    TAwkParser() = default;
    TAwkParser(std::string_view separatorSpec, std::string_view line);

    // Empty: blank-separated words. "^X" (X upper case or '['): the control character X-64.
    // Otherwise the first character is the separator.
    void SetSeparator(std::string_view separatorSpec);
    const std::string& Separator() const { return separatorSpec_; }

    void Parse(std::string_view line);
    // Field 0 is the line; above FieldCount (or an empty field) gives "".
    std::string Field(int n) const;
    int FieldCount() const { return fieldCount_; }
    // 1-based start of a field in the line (0 for an empty trailing field or none).
    int FieldStart(int n) const;

  private:
    std::string separatorSpec_;
    char sep_ = ' ';
    bool whitespace_ = true;
    std::string line_;
    int fieldCount_ = 0;
    std::array<std::int32_t, kMaxFields> starts_{};
    std::array<std::int32_t, kMaxFields> lengths_{};
};

}  // namespace zt
