// Line-end detection and conversion.
#include "editor/line_ends.h"

namespace zt {

// Only the first line end found decides the result, so a text whose first end is a lone CR gives
// Cr even if CR LF pairs follow.
TLineEnd DetectLineEnd(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') return TLineEnd::Lf;
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? TLineEnd::CrLf : TLineEnd::Cr;
    }
    // An empty text, or one with no line end at all, gives CrLf.
    return TLineEnd::CrLf;
}

std::string ToLfText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            out += bytes[i];
            continue;
        }
        // Each CR becomes one '\n', and a CR LF pair also takes its LF, so "a\r\nb\rc\nd" becomes
        // "a\nb\nc\nd".
        out += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return out;
}

std::string WithLineEnds(std::string_view lfText, TLineEnd lineEnd) {
    // Lf needs no conversion, so the text is returned as a copy.
    if (lineEnd == TLineEnd::Lf) return std::string(lfText);
    std::string out;
    // The reserve allows for about one extra byte per 16, as if one line in 16 bytes gained a CR.
    out.reserve(lfText.size() + lfText.size() / 16);
    for (char c : lfText) {
        if (c != '\n')
            out += c;
        else
            out += lineEnd == TLineEnd::Cr ? "\r" : "\r\n";
    }
    return out;
}

}  // namespace zt
