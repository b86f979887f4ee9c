// The recent files and recent projects: kept with the program's settings in the library
// database (newest first, by their {Zenthra} names inside the library folder), or in memory
// for a window without one.
#pragma once

#include <array>
#include <string>

#include "library/library_folders.h"
#include "util/recent_list.h"

namespace zt {

class TDM;

enum class TRecentKind { File, Project };

class TRecentLists {
  public:
    // `dm` is the window's pointer to the library database, read at each use.
    TRecentLists(const TLibraryFolders& folders, TDM* const& dm) : folders_(folders), dm_(dm) {}

    TRecentList List(TRecentKind kind) const;
    void Note(TRecentKind kind, const std::string& path);
    void Remove(TRecentKind kind, const std::string& name);

  private:
    const TLibraryFolders& folders_;
    TDM* const& dm_;
    std::array<TRecentList, 2> kept_;  // without a library database

    void Store(TRecentKind kind, const TRecentList& list);
};

}  // namespace zt
