// The source scanner: blank-separated tokens over the file's text (lines joined with CR LF,
// NUL-ended), whole lines for assembly sections, comments and quoted strings.
#include "compiler/project_files.h"

namespace zt {

namespace {
inline unsigned char At(const std::string& text, std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}
inline bool IsLineEndOrNul(unsigned char c) {
    return c == 0 || c == '\r' || c == '\n';
}
}  // namespace

// token = run of bytes 33..255; bytes 1..32 separate; a LF before a token counts a line
bool TZT4File::NextToken() {
    Token.clear();
    std::size_t start = Cursor;
    for (unsigned char c = At(Text, Cursor); c != 0; c = At(Text, Cursor)) {
        if (c >= 33) {
            ++Cursor;
            continue;
        }
        if (Cursor > start) break;
        if (c == '\n') ++Line;
        ++Cursor;
        start = Cursor;
    }
    if (Cursor == start) return false;
    Token = Text.substr(start, Cursor - start);
    return true;
}

// the next whole line (an empty one as " "); the rest of the current line is discarded
bool TZT4File::NextLine() {
    Token.clear();
    while (!IsLineEndOrNul(At(Text, Cursor))) ++Cursor;
    if (At(Text, Cursor) == 0) return false;
    if (At(Text, Cursor) == '\r') ++Cursor;
    if (At(Text, Cursor) == '\n') ++Cursor;
    if (At(Text, Cursor) == 0) return false;
    std::size_t start = Cursor;
    while (!IsLineEndOrNul(At(Text, Cursor))) ++Cursor;
    if (At(Text, Cursor) == 0) return false;
    Token = Cursor == start ? std::string(" ") : Text.substr(start, Cursor - start);
    return true;
}

// \ text-to-line-end   |   ( text )   |   .( text )
void TZT4File::SkipComment() {
    bool lineComment = Token == "\\";
    if (At(Text, Cursor) != 0) ++Cursor;
    if (lineComment) {
        while (!IsLineEndOrNul(At(Text, Cursor))) ++Cursor;
        return;
    }
    const std::int32_t opened = Line;
    for (unsigned char c = At(Text, Cursor); c != 0 && c != ')'; c = At(Text, Cursor)) {
        if (c == '\n') ++Line;
        ++Cursor;
    }
    if (At(Text, Cursor) == ')')
        ++Cursor;
    else
        ReportHint("The comment is not closed: the rest of the file is skipped.", opened);
}

// ." text"   S" text"   ," text"  (one separating character, then up to the closing quote)
std::optional<std::string> TZT4File::ReadQuoted() {
    if (At(Text, Cursor) == 0) return std::nullopt;
    ++Cursor;
    std::size_t start = Cursor;
    const std::int32_t opened = Line;
    for (unsigned char c = At(Text, Cursor); c != 0 && c != '"'; c = At(Text, Cursor)) {
        if (c == '\n') ++Line;
        ++Cursor;
    }
    if (At(Text, Cursor) == '"') {
        ++Cursor;
        return Text.substr(start, Cursor - 1 - start);
    }
    // Unterminated: everything up to the end of the text except its very last character.
    ReportHint("The string is not closed: it takes the rest of the file.", opened);
    std::size_t length = Cursor - start;
    return Text.substr(start, length > 0 ? length - 1 : 0);
}

}  // namespace zt
