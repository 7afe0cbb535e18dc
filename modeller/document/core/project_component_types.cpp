#include "modeller/document/core/project_component_types.hpp"

namespace modeller {

namespace {
const common::ClassInfo*& Registered() {
  static const common::ClassInfo* info = nullptr;
  return info;
}
}  // namespace

void SetProjectComponentTypesClass(const common::ClassInfo* info) { Registered() = info; }
const common::ClassInfo* ProjectComponentTypesClass() { return Registered(); }

std::unique_ptr<common::Persistent> NewProjectComponentTypes() {
  const common::ClassInfo* info = Registered();
  return std::unique_ptr<common::Persistent>(info != nullptr && info->factory != nullptr ? info->factory() : nullptr);
}

}  // namespace modeller
