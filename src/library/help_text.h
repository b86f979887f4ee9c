// The text of a help page as a reader sees it: tags and comments removed, entities decoded,
// white space run together; the page's title; and text escaped for writing a page.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// The page's words as shown: tags, comments and the head's text removed, entities turned
// into code page 1252 characters, every run of white space a single blank, none at the ends.
// A tag that starts a block (a paragraph, a line break, a table cell ...) separates words;
// a tag inside a line (<b>, <code>, <a> ...) does not.
std::string HelpPlainText(std::string_view html);

// The page's <title>, else its first heading (<h1> to <h6>), as plain text; empty when it
// has neither.
std::string HelpPageTitle(std::string_view html);

// `text` safe inside a page, also within a quoted attribute: < > & and " as entities.
std::string HtmlEscape(std::string_view text);

}  // namespace zt
