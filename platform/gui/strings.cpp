#include "platform/gui/strings.hpp"

#include <map>

namespace gui {

namespace {
std::map<int, std::string>& Table() {
  static std::map<int, std::string> table;
  return table;
}
}  // namespace

void RegisterStrings(std::initializer_list<std::pair<int, const char*>> strings) {
  for (const auto& [id, text] : strings) Table()[id] = text;
}

std::string LoadString(int id) {
  auto it = Table().find(id);
  return it == Table().end() ? std::string() : it->second;
}

bool HasString(int id) { return Table().count(id) != 0; }

}  // namespace gui
