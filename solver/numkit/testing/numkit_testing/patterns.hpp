// Regular-expression checks for tests (the ECMAScript grammar of std::regex). Compiled once, in
// their own library: the regex templates cost every test batch that instantiates them about two
// and a half seconds of compile time.
#pragma once

#include <string>
#include <vector>

namespace numkit::testing {

// Whether the whole text matches.
bool PatternMatches(const std::string& text, const std::string& pattern);
// The first match: [0] the whole match, [i] group i (empty if it took no part); empty if none.
std::vector<std::string> PatternSearch(const std::string& text, const std::string& pattern);
// Every match, each as PatternSearch gives it.
std::vector<std::vector<std::string>> PatternFindAll(const std::string& text, const std::string& pattern);
// Every match replaced by `format` ($1 ... for its groups).
std::string PatternReplace(const std::string& text, const std::string& pattern, const std::string& format);

}  // namespace numkit::testing
