// Debug dumps of the solve step ("-va"): cell arrays appended to "fort.113" in the working
// folder, started afresh at the first dump of a run.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "numkit/field3.hpp"

namespace tessar {

class DebugDump {
 public:
  explicit DebugDump(std::string path = "fort.113") : path_(std::move(path)) {}
  // Appends the interior of the array under its name: per plane a " k:" line, then one row per j.
  void Dump_CellArray(solver::linear::Field3<const float> array, std::string_view name);

 private:
  std::string path_;
  std::ofstream out_;
};

}  // namespace tessar
