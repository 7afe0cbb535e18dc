#include "modeller/objects/parametric/parametric_hooks.hpp"

#include <map>

namespace modeller {

namespace {
std::map<std::string, ParametricKindHooks, std::less<>>& Registry() {
  static std::map<std::string, ParametricKindHooks, std::less<>> hooks;
  return hooks;
}
}  // namespace

void RegisterParametricKindHooks(const std::string& class_name, ParametricKindHooks hooks) {
  Registry()[class_name] = std::move(hooks);
}

void SetParametricKindReport(const std::string& class_name, decltype(ParametricKindHooks::write_report) section) {
  Registry()[class_name].write_report = std::move(section);
}

const ParametricKindHooks& GetParametricKindHooks(const std::string& class_name) {
  static const ParametricKindHooks none;
  const auto& registry = Registry();
  const auto found = registry.find(class_name);
  return found != registry.end() ? found->second : none;
}

}  // namespace modeller
