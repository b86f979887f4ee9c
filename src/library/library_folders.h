// The library's folders and the "{Zenthra}" names of files that lie in the library folder.
// Stored names keep "\" as separator ({Zenthra}\Lib\Core.zt4); real paths use the platform's.
#pragma once

#include <string>

namespace zt {

class TLibraryFolders {
  public:
    static constexpr const char* kPrefix = "{Zenthra}";

    // The platform's folders (XDG data home and documents folder + Pellmoor/Zenthra).
    static TLibraryFolders FromPlatform();
    TLibraryFolders() = default;
    TLibraryFolders(std::string appData, std::string library, std::string userDocuments);

    const std::string& AppDataFolder() const { return appData_; }
    const std::string& LibraryFolder() const { return library_; }
    const std::string& UserDocumentsFolder() const { return userDocuments_; }

    // "{Zenthra}" + the rest when `path` lies in the library folder; else `path` unchanged.
    std::string ToLibraryName(const std::string& path) const;
    // The real path of a library name; any other name unchanged.
    std::string FromLibraryName(const std::string& name) const;

  private:
    std::string appData_;
    std::string library_;
    std::string userDocuments_;
};

}  // namespace zt
