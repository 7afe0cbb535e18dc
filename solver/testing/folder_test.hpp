// Test support: a fixture that gives each test a fresh temporary folder (dir_), removed when the
// test is over, after its own TearDown has closed what it had open there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "numkit_testing/temp_folder.hpp"

namespace solver::testing {

class FolderTest : public ::testing::Test {
 protected:
  // `tag` starts the folder's name, so a folder left by a crashed test tells whose it was.
  explicit FolderTest(const std::string& tag) : folder_(tag), dir_(folder_.path()) {}

  numkit::testing::TempFolder folder_;
  std::filesystem::path dir_;
};

}  // namespace solver::testing
