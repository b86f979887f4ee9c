// libFuzzer target: the project file reader over arbitrary INI text. What it reads, written
// back and read again, must be the same settings, and the written file must not count as
// changed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "project/project_file.h"
#include "util/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::TIniText ini(std::string(reinterpret_cast<const char*>(data), size));
    zt::TProjectSettings settings = zt::ReadProjectSettings(ini, zt::TProjectSettings{});
    zt::ProjectContentChanged(ini, settings);
    zt::WriteProjectSettings(ini, settings);
    zt::TIniText again(ini.Text());
    if (!(zt::ReadProjectSettings(again, zt::TProjectSettings{}) == settings)) std::abort();
    if (zt::ProjectContentChanged(again, settings)) std::abort();
    return 0;
}
