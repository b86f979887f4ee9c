// Local calendar dates of the library database.
#include "library/library_date.h"

namespace zt {

namespace {

// Both branches use the thread-safe local-time call of their platform. The 16-byte buffer holds
// the eight characters of "yy.mm.dd" and the terminator.
std::string Format(std::time_t time, const char* format) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char buf[16];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

}  // namespace

std::string FormatLibraryDate(std::time_t time) {
    return Format(time, "%y.%m.%d");
}
std::string FormatHelpDate(std::time_t time) {
    return Format(time, "%y%m%d");
}

}  // namespace zt
