// The temporary test folder: made with a unique name under the system's temporary folder.
#include "support/temp_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "util/files.h"
#include "util/text.h"

namespace zt::test {

namespace fs = std::filesystem;

// Tries up to 100 names built from two random_device draws; create_directory answers false when
// the name already exists, so a clash moves on to the next attempt, and only after 100 failures
// does the constructor throw.
TTempFolder::TTempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate =
            fs::temp_directory_path() /
            ("zenthra_test_" + std::to_string(random()) + std::to_string(random()));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) path_ = candidate.string();
    }
    if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
}

TTempFolder::~TTempFolder() {
    std::error_code ec;
    // A test may have made the folder read-only to provoke a write error.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // Errors go to ec, so the destructor never throws; a folder that cannot be removed stays where
    // it is.
    fs::remove_all(path_, ec);
}

std::string TTempFolder::operator/(const std::string& name) const {
    return JoinPath(path_, name);
}

std::string TTempFolder::Write(const std::string& name, const std::string& text) const {
    std::string path = JoinPath(path_, name);
    // Missing parent folders are made first, so a name like "lib/Spin/ZenthraTop.spin" works in a
    // fresh folder.
    ForceFolder(ExtractFileDir(path));
    if (!WriteFileBytes(path, text)) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TTempFolder::CopyFixture(const std::string& fixture, const std::string& name) const {
    auto bytes = ReadFileBytes(FixtureFile(fixture));
    if (!bytes) throw std::runtime_error("missing fixture " + fixture);
    return Write(name, *bytes);
}

std::string FixtureFile(const std::string& name) {
    // ZENTHRA_FIXTURES is a preprocessor definition naming the fixtures folder; the name is
    // appended after a forward slash as given.
    return std::string(ZENTHRA_FIXTURES) + "/" + name;
}

}  // namespace zt::test
