#include "modeller/model/context/model_strings.hpp"

#include <map>

namespace modeller {

namespace {
std::map<std::int32_t, std::string>& Table() {
  static std::map<std::int32_t, std::string> table;
  return table;
}
}  // namespace

void RegisterModelStrings(std::initializer_list<std::pair<std::int32_t, const char*>> strings) {
  for (const auto& [id, text] : strings) Table()[id] = text != nullptr ? text : "";
}

void ClearModelStrings() { Table().clear(); }

std::string LoadModelString(std::int32_t id) {
  const auto it = Table().find(id);
  return it != Table().end() ? it->second : std::string();
}

}  // namespace modeller
