// Command templates of the external tools (the Spin compiler, the loader): a line such as
// `openspin -q -L {spin} -o {binary} {top}` turned into the argument list a process is started
// with. No shell takes part: words are split at blanks (double quotes keep blanks inside one
// word), each placeholder is replaced by its value, and a path with blanks stays one argument.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zt {

class TLibraryFolders;

// The values of the placeholders, by name without braces ("top", "binary", ...). A word that is
// nothing but a placeholder becomes the value's words (none for an empty value: `{eeprom}` on a
// RAM load); a placeholder inside a longer word is replaced by its text.
using TToolValues = std::map<std::string, std::vector<std::string>>;

struct TToolCommand {
    std::vector<std::string> Arguments;  // program first; empty when Error is set
    std::string Error;                   // why the template cannot be used
};

// Expands `commandTemplate`. Words starting with a {Zenthra} name become real paths. An unknown
// placeholder, an open quote or an empty template is an error.
TToolCommand ExpandToolCommand(const std::string& commandTemplate, const TToolValues& values,
                               const TLibraryFolders& folders);

// The argument list as a person would type it, for messages: words with blanks or quotes in
// double quotes.
std::string CommandLineText(const std::vector<std::string>& arguments);

}  // namespace zt
