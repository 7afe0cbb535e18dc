// Shared by the studies' tests: the study kinds registered when the tests run (the class records
// are set up by then), once for the whole test program.
#pragma once

#include <gtest/gtest.h>

#include "modeller/studies/study_hooks.hpp"

namespace modeller::study_testing {

struct StudyKindsEnvironment : ::testing::Environment {
  void SetUp() override { RegisterStudyKinds(); }
};
inline const auto* const kStudyKindsEnvironment = ::testing::AddGlobalTestEnvironment(new StudyKindsEnvironment);

}  // namespace modeller::study_testing
