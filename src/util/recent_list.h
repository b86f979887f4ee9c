// A most-recent-first list of paths (recent files, recent projects), kept in one setting as
// one path per line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zt {

class TRecentList {
  public:
    static constexpr std::size_t kLongest = 10;

    // From the stored setting; blank lines and repeats are dropped.
    explicit TRecentList(const std::string& stored = {});

    // `path` moves (or comes) to the front; the oldest beyond the longest falls off.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Paths() const { return paths_; }
    std::string Stored() const;

  private:
    std::vector<std::string> paths_;
};

}  // namespace zt
