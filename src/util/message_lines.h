// The lines the message box shows for a text: its CR LF (or LF) breaks give the lines, and a
// message of two lines or fewer gets one blank line on top, which moves it towards the middle.
#pragma once

#include <string>
#include <vector>

namespace zt {

std::vector<std::string> MessageBoxLines(const std::string& text);

}  // namespace zt
