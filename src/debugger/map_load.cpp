// LoadMap: reads the compiler's .map file into TMapVars, record by record, skipping and
// reporting any line that does not fit the record forms (see map_vars.h).
#include <algorithm>
#include <charconv>
#include <optional>

#include "debugger/map_vars.h"
#include "util/awk_parser.h"
#include "util/comp_status.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// Which of the record forms described in map_vars.h a parsed line turned out to be; only Name,
// Kind and Line fields that the form uses are filled in.
enum class TRecordForm { Line, File, Word };

struct TRecord {
    TRecordForm Form = TRecordForm::Line;
    int Address = 0;
    int Kind = 0;
    std::string Name;
    int Line = 0;
};

constexpr const char* kBadAddress = "Map record skipped: the address is not a decimal number.";
constexpr const char* kOddAddress = "Map record skipped: the address is odd.";
constexpr const char* kBeyondImage =
    "Map record skipped: the address lies beyond the 32768-byte image.";
constexpr const char* kBackwards =
    "Map record skipped: its address is below the previous record's.";
constexpr const char* kBadKind = "Map record skipped: unknown record kind.";
constexpr const char* kBadLine =
    "Map record skipped: the line number is missing or not a decimal number.";
constexpr const char* kExtraFields = "Map record skipped: a line record has more than 3 fields.";
constexpr const char* kAfterEnd = "Map record skipped: it follows the end record.";
constexpr const char* kSecondWord =
    "Map record skipped: a second word record for the same address.";

// A plain decimal number: digits only, no sign, at most 9 digits (so it fits an int).
std::optional<int> Decimal(const std::string& text) {
    // Nine digits at most keep the value within an int (999999999 < 2^31), so the result of
    // from_chars below needs no overflow check.
    if (text.empty() || text.size() > 9) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Fields from..to joined again: a name or path may itself hold the separator.
std::string Joined(const TAwkParser& p, int from, int to) {
    // With to < from the loop never runs and the result is empty, which is how a file record with
    // no field after its kind becomes the end record.
    std::string out;
    for (int n = from; n <= to; ++n) {
        if (n > from) out += TMapVars::kSeparator;
        out += p.Field(n);
    }
    return out;
}

// Splits one non-blank map line into `r`; answers the problem when it fits no record form.
const char* ParseRecord(const TAwkParser& p, TRecord& r) {
    // Checks run in this order, so a line with several faults reports the first one: the address,
    // its parity, the image limit, then the kind and the line number.
    auto address = Decimal(p.Field(1));
    if (!address) return kBadAddress;
    r.Address = *address;
    if (r.Address % 2 != 0) return kOddAddress;
    // 32768 itself is accepted, since the end record of a full image stands there.
    if (r.Address > TMapVars::kImageLimit) return kBeyondImage;
    std::string kind = p.Field(2);
    int count = p.FieldCount();
    // The kind is compared as text before any attempt to read it as a number, because Decimal
    // rejects a sign.
    if (kind == std::to_string(kMapFileRecord)) {
        r.Form = TRecordForm::File;
        r.Name = Joined(p, 3, count);
        return nullptr;
    }
    std::optional<int> line = Decimal(p.Field(count));
    if (kind == std::to_string(kMapLineRecord)) {
        if (count > 3) return kExtraFields;
        if (count < 3 || !line) return kBadLine;
        r.Form = TRecordForm::Line;
        r.Line = *line;
        return nullptr;
    }
    std::optional<int> kindNumber = Decimal(kind);
    // Any other kind must be a positive decimal; a word record needs at least address, kind, name
    // and line, so count is 4 or more.
    if (!kindNumber || *kindNumber <= 0) return kBadKind;
    if (count < 4 || !line) return kBadLine;
    r.Form = TRecordForm::Word;
    r.Kind = *kindNumber;
    r.Name = Joined(p, 3, count - 1);
    r.Line = *line;
    return nullptr;
}

}  // namespace

TMapLoadResult TMapVars::LoadMap(const std::string& path, const TLibraryFolders& folders) {
    std::string display = folders.ToLibraryName(path);
    auto lines = ReadTextLines(NativePath(path));
    // An unreadable file still goes through LoadMapLines with no lines so that the previous map is
    // cleared; the fresh result returned here keeps Loaded false.
    if (!lines) {
        LoadMapLines({}, display);
        TMapLoadResult result;
        result.Error = "Cannot read the map file " + display + ".";
        return result;
    }
    return LoadMapLines(std::move(*lines), display);
}

TMapLoadResult TMapVars::LoadMapLines(std::vector<std::string> lines,
                                      const std::string& displayPath) {
    TMapLoadResult result;
    result.Loaded = true;
    MapFiles.clear();
    MapWords.clear();
    CodeSize = 0;
    ClearMarks();
    // ClearMarks leaves the source lines alone, so they are zeroed here; cells past the last
    // record keep 0.
    std::fill(sourceLines_.begin(), sourceLines_.end(), 0);
    MapLines = std::move(lines);

    // Every cell up to the next record takes the line of the record before it.
    int fill = 0;
    int current = 0;
    auto advance = [&](int address, int line) {
        for (; fill < address / 2; ++fill) sourceLines_[static_cast<std::size_t>(fill)] = current;
        current = line;
    };

    bool ended = false;
    int previous = 0;
    TAwkParser parser(std::string(1, kSeparator), "");
    for (std::size_t n = 0; n < MapLines.size(); ++n) {
        const std::string& text = MapLines[n];
        // Blank lines are skipped without a report, and they also do not end the map.
        if (IsBlank(text)) continue;
        auto report = [&](const char* problem) {
            result.Problems.push_back(Located(problem, static_cast<int>(n), displayPath));
        };
        if (ended) {
            report(kAfterEnd);
            continue;
        }
        parser.Parse(text);
        TRecord r;
        if (const char* problem = ParseRecord(parser, r)) {
            report(problem);
            continue;
        }
        // Equal addresses pass, as a file record and the word record it precedes share one
        // address.
        if (r.Address < previous) {
            report(kBackwards);
            continue;
        }
        previous = r.Address;
        switch (r.Form) {
            case TRecordForm::File:
                MapFiles.push_back({r.Address, r.Name});
                // A blank name marks the end record: it still goes into MapFiles as the last
                // entry, and its address becomes the image size.
                if (IsBlank(r.Name)) {
                    CodeSize = r.Address;
                    ended = true;
                }
                advance(r.Address, 0);
                break;
            case TRecordForm::Word:
                // emplace keeps the first word at an address; a duplicate is reported and does not
                // move the source line on.
                if (!MapWords.emplace(r.Address, TMapWord{r.Kind, r.Name, r.Line}).second) {
                    report(kSecondWord);
                    break;
                }
                advance(r.Address, r.Line);
                break;
            case TRecordForm::Line:
                advance(r.Address, r.Line);
                break;
        }
    }
    // Without an end record, CodeSize stays 0 and the load still counts as done, with the missing
    // end reported as a problem.
    if (!ended)
        result.Problems.push_back("The map file " + displayPath +
                                  " has no end record; the image size is unknown.");
    return result;
}

}  // namespace zt
