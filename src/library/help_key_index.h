// The Help page's "Index": every help page of the library, A to Z, generated when it is shown
// from the pages there are, so it never misses a page nor names one that is gone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "library/help_search.h"

namespace zt {

// The key the index is shown under; it is no row of the database.
inline constexpr const char* kKeyIndexKey = "INDEX";

// The name a page is listed under: a word's page ("W\DUP") under its word ("DUP"), every
// other page under its key.
std::string KeyIndexTerm(const std::string& key);

// The index page: a row of letters linking to their groups, then every page, sorted by its
// term without regard to case and grouped by the term's first letter (one group for terms
// that start with a digit or a sign), each group in `columns` columns (at least one) read
// downwards. Each entry links to its page, with the page's title after it where that says
// more than the term.
std::string KeyIndexPage(const std::vector<THelpIndex::TPage>& pages, std::size_t columns);

}  // namespace zt
