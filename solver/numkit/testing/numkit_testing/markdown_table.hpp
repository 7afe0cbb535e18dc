// Test support for the checks of the user's manual: the rows of a Markdown table in a file of
// the repository, so a test can hold them against the code's own tables.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace numkit::testing {

// The cells of each row of the first table after the line that equals `heading`, trimmed; the
// header row and the separator row are left out. Empty when the file or heading is missing.
inline std::vector<std::vector<std::string>> markdown_table(const std::string& path, const std::string& heading) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line) && line != heading) {
  }
  bool inside = false;
  int seen = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() != '|') {
      if (inside) break;
      continue;
    }
    inside = true;
    if (++seen <= 2) continue;  // header and separator
    std::vector<std::string> cells;
    std::size_t start = 1;
    for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
      std::string cell = line.substr(start, bar - start);
      const auto first = cell.find_first_not_of(' ');
      const auto last = cell.find_last_not_of(' ');
      cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
      start = bar + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace numkit::testing
