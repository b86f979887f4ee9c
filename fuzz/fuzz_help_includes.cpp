// libFuzzer target: help pages with includes. The input is a set of pages, separated by NUL
// bytes, each a key on its first line and the page's text after it; every page is shown,
// then the history is walked back and forward. Includes must stay bounded however the pages
// include each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "library/help_pages.h"
#include "util/text.h"

namespace {

// Pages of the input by upper-case key, the first of a repeated key winning.
std::map<std::string, std::string> ReadPages(const std::string& input,
                                             std::vector<std::string>& keys) {
    std::map<std::string, std::string> pages;
    std::size_t from = 0;
    while (from <= input.size()) {
        std::size_t end = input.find('\0', from);
        if (end == std::string::npos) end = input.size();
        std::string page = input.substr(from, end - from);
        std::size_t eol = page.find('\n');
        std::string key = page.substr(0, eol);
        std::string text = eol == std::string::npos ? std::string() : page.substr(eol + 1);
        if (pages.emplace(zt::UpperCase(key), text).second) keys.push_back(key);
        from = end + 1;
    }
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys;
    std::map<std::string, std::string> rows =
        ReadPages(std::string(reinterpret_cast<const char*>(data), size), keys);
    std::size_t fetches = 0;
    zt::THelpPages pages([&](const std::string& key) -> std::optional<std::string> {
        ++fetches;
        auto it = rows.find(zt::UpperCase(key));
        if (it == rows.end()) return std::nullopt;
        return it->second;
    });
    for (const std::string& key : keys) {
        fetches = 0;
        pages.ShowPage(key, true);
        // Each page shown loads a bounded number of pages (a few thousand at most), whatever
        // they include and however many fall-back marks end the key.
        if (fetches > 4096) std::abort();
    }
    while (pages.GoBack()) {
    }
    while (pages.GoForward()) {
    }
    return 0;
}
