#include "numkit_testing/patterns.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <regex>

namespace numkit::testing {
namespace {

std::vector<std::string> Groups(const std::smatch& m) {
  std::vector<std::string> groups;
  groups.reserve(m.size());
  for (const auto& group : m) groups.push_back(group.str());
  return groups;
}

// Each pattern is compiled once for the program: the tests ask for the same few many times
// (a line of a file at a time, a poll of a log), and compiling one costs far more than matching
// it on a line. Matching does not change a compiled expression, so tests on several threads
// share it.
const std::regex& Compiled(const std::string& pattern) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<const std::regex>, std::less<>> compiled;
  const std::lock_guard<std::mutex> hold(guard);
  auto at = compiled.find(pattern);
  if (at == compiled.end()) at = compiled.emplace(pattern, std::make_unique<const std::regex>(pattern)).first;
  return *at->second;
}

}  // namespace

bool PatternMatches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, Compiled(pattern));
}

std::vector<std::string> PatternSearch(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, Compiled(pattern))) return {};
  return Groups(m);
}

std::vector<std::vector<std::string>> PatternFindAll(const std::string& text, const std::string& pattern) {
  std::vector<std::vector<std::string>> all;
  const std::regex& re = Compiled(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    all.push_back(Groups(*it));
  return all;
}

std::string PatternReplace(const std::string& text, const std::string& pattern, const std::string& format) {
  return std::regex_replace(text, Compiled(pattern), format);
}

}  // namespace numkit::testing
