// The recent files and recent projects: kept with the program's settings (newest first, by
// their {Zenthra} names inside the library folder).
#pragma once

#include <string>

#include "ide/program_settings.h"
#include "library/library_folders.h"
#include "util/recent_list.h"

namespace zt {

enum class TRecentKind { File, Project };

class TRecentLists {
  public:
    TRecentLists(const TLibraryFolders& folders, TProgramSettings& settings)
        : folders_(folders), settings_(settings) {}

    TRecentList List(TRecentKind kind) const;
    void Note(TRecentKind kind, const std::string& path);
    void Remove(TRecentKind kind, const std::string& name);

  private:
    const TLibraryFolders& folders_;
    TProgramSettings& settings_;

    void Store(TRecentKind kind, const TRecentList& list);
};

}  // namespace zt
