// The project's three study objects (the model parameters, the optimisation study, the
// parametric study). Their classes live in a layer above and register here; a slot without a
// class stays empty (written as none, and a stored object of it is refused).
#pragma once

#include <cstddef>
#include <memory>

#include "common/archive/class_registry.hpp"

namespace modeller {

enum class StudySlot : std::size_t { kParameters = 0, kOptimisation = 1, kParametrization = 2 };
inline constexpr std::size_t kStudySlotCount = 3;

void SetProjectStudyClass(StudySlot slot, const common::ClassInfo* info);
const common::ClassInfo* ProjectStudyClass(StudySlot slot);
// A new object of the slot's registered class, or null.
std::unique_ptr<common::Persistent> NewProjectStudy(StudySlot slot);

}  // namespace modeller
