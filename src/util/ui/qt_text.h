// The one crossing between the core's text (code page 1252 bytes) and Qt's QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zt {

QString ToQString(std::string_view text);
// Characters that code page 1252 cannot hold become "?".
std::string FromQString(const QString& text);

}  // namespace zt
