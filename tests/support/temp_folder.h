// TTempFolder: a fresh temporary folder for one test, removed with everything in it when the
// object goes; with helpers to write files into it and copy fixtures there.
#pragma once

#include <string>

namespace zt::test {

class TTempFolder {
  public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of `name` (a relative path) inside the folder.
    std::string operator/(const std::string& name) const;
    // Writes `text` to `name`, making missing folders; answers the real path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Copies tests/fixtures/<fixture> to `name`; answers the real path.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const;

  private:
    std::string path_;
};

// The path of tests/fixtures/<name>.
std::string FixtureFile(const std::string& name);

}  // namespace zt::test
