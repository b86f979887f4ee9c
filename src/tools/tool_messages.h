// The error and warning lines of the Spin compilers, read into a file, a line and a text:
//   openspin:  FILE(LINE:COL) : error : TEXT
//   flexspin:  FILE:LINE: error: TEXT   (also "warning:")
// so that the messages panel shows them as locations a double click opens.
#pragma once

#include <optional>
#include <string>

namespace zt {

class TLibraryFolders;

struct TToolMessage {
    bool IsError = true;  // false: a warning
    std::string File;     // as the tool wrote it
    int Line = 0;         // 1-based, as the tool counts
    std::string Text;
};

// None for a line that is neither form (a banner, a progress line, a context line).
std::optional<TToolMessage> ParseToolMessage(const std::string& line);

// The message in the form of the compiler's own located messages ("Spin Error: TEXT Line N :
// FILE", N counted from 0 as they count, FILE as a {Zenthra} name where it lies in the
// library); a relative FILE is taken from `folder`, where the tool ran.
std::string LocatedToolMessage(const TToolMessage& message, const std::string& folder,
                               const TLibraryFolders& folders);

}  // namespace zt
