/*
 * Settings go to the library database while the window's database pointer is set and that database
 * is open, otherwise to a map that lasts for this run. Each call checks again, so values kept in
 * the map are not moved into a database opened later.
 */
#include "ide/program_settings.h"

#include "library/data_module.h"

namespace zt {

TDM* TProgramSettings::OpenDatabase() const {
    return dm_ && dm_->IsOpen() ? dm_ : nullptr;
}

std::string TProgramSettings::Read(const std::string& key, const std::string& defaultValue) const {
    if (TDM* dm = OpenDatabase()) return dm->ReadSetting(key, defaultValue);
    // Only reached without an open database; while one is open, the map is never consulted, even
    // for a key it holds.
    auto kept = kept_.find(key);
    return kept == kept_.end() ? defaultValue : kept->second;
}

void TProgramSettings::Write(const std::string& key, const std::string& value) {
    if (TDM* dm = OpenDatabase())
        dm->WriteSetting(key, value);
    else
        kept_[key] = value;
}

}  // namespace zt
