// The rich text of the current-object descriptions: putting names into it safely, and reading
// it back as the plain text the view shows and copies. The reader knows the subset the
// descriptions write: paragraphs, tabs, table cells and rows, hidden text, the font and colour
// tables and the rule picture (skipped).
#pragma once

#include <cstdarg>
#include <string>

namespace common {

// A name or text as rich-text characters: "\", "{" and "}" escaped; UTF-8 characters outside
// ASCII as code-page escapes (\'e9) up to U+00FF, beyond as Unicode escapes (\u8364?).
std::string EscapeRich(const std::string& text);

// printf into a string (the description formats are printf formats).
std::string RichPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The visible text: hidden text ("{\v www.}") left out, \par and \row as line ends, \tab and
// \cell as tabs, escapes decoded to UTF-8.
std::string RichTextToPlain(const std::string& rich);

// The rich text as it is copied: the hidden link prefixes ("{\v www.}") left out.
std::string RichTextWithoutLinkPrefixes(const std::string& rich);

// The same as HTML for the view: colours of the colour table, bold and underline, the rule as
// a line, and each unit link (a name after the hidden "www.") as <a href="unit:NAME">.
std::string RichTextToHtml(const std::string& rich);

}  // namespace common
