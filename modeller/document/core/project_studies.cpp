#include "modeller/document/core/project_studies.hpp"

#include <array>

namespace modeller {

namespace {
std::array<const common::ClassInfo*, kStudySlotCount>& RegisteredStudyClasses() {
  static std::array<const common::ClassInfo*, kStudySlotCount> classes{};
  return classes;
}
}  // namespace

void SetProjectStudyClass(StudySlot slot, const common::ClassInfo* info) {
  RegisteredStudyClasses()[static_cast<std::size_t>(slot)] = info;
}

const common::ClassInfo* ProjectStudyClass(StudySlot slot) { return RegisteredStudyClasses()[static_cast<std::size_t>(slot)]; }

std::unique_ptr<common::Persistent> NewProjectStudy(StudySlot slot) {
  const common::ClassInfo* info = ProjectStudyClass(slot);
  return std::unique_ptr<common::Persistent>(info != nullptr && info->factory != nullptr ? info->factory() : nullptr);
}

}  // namespace modeller
