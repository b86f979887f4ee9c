// Dates as the library database stores them: local dates as text, compared as text.
#pragma once

#include <ctime>
#include <string>

namespace zt {

// "yy.mm.dd": Source.LastUpdate and the dates the update marks compare.
std::string FormatLibraryDate(std::time_t time);
// "yymmdd": Help.LastUpdate of the packed help pages.
std::string FormatHelpDate(std::time_t time);

}  // namespace zt
