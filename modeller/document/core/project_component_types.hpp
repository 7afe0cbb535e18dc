// The project's component types of the classic boards, the first object of a project file.
// Their container's class lives in a layer above and registers itself here; without one the
// slot stays empty (written as none, and a stored container is refused).
#pragma once

#include <memory>

#include "common/archive/class_registry.hpp"

namespace modeller {

void SetProjectComponentTypesClass(const common::ClassInfo* info);
const common::ClassInfo* ProjectComponentTypesClass();
// An empty container of the registered class, or null.
std::unique_ptr<common::Persistent> NewProjectComponentTypes();

}  // namespace modeller
