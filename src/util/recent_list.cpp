/*
 * Keeps at most kLongest paths, newest first and without repeats: the constructor reads the stored
 * setting, Add and Remove change the list, and Stored gives the setting back, each path ended by
 * LF.
 */
#include "util/recent_list.h"

#include <algorithm>
#include <sstream>

#include "util/text.h"

namespace zt {

TRecentList::TRecentList(const std::string& stored) {
    std::istringstream lines(stored);
    std::string line;
    std::vector<std::string> read;
    while (std::getline(lines, line)) {
        // Strips the CR of a CR LF break, so that a setting written with CR LF gives the same
        // paths as one written with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Repeats are compared byte for byte, so paths differing only in letter case are both
        // kept.
        if (!IsBlank(line) && std::find(read.begin(), read.end(), line) == read.end())
            read.push_back(line);
    }
    if (read.size() > kLongest) read.resize(kLongest);
    paths_ = std::move(read);
}

void TRecentList::Add(const std::string& path) {
    if (IsBlank(path)) return;
    // Removing first means a path already listed moves to the front instead of appearing twice.
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kLongest) paths_.resize(kLongest);
}

void TRecentList::Remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

std::string TRecentList::Stored() const {
    std::string text;
    for (const std::string& path : paths_) text += path + "\n";
    return text;
}

}  // namespace zt
