// Test support: the whole text of the set-up diagnostic file in the working folder, closed first
// so that everything written so far is in it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "marking/diagnostic_file.hpp"

namespace solver::testing {

inline std::string diagnostics() {
  Diag_Close();
  std::ifstream in("fort.555");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace solver::testing
