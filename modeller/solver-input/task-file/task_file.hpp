// The solver's task file: every global setting of a run, one item a line, read by position.
// Built from the solver and global settings and the few values the document derives.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"

namespace modeller {

// What the task file needs beyond the two settings objects.
struct TaskFileContext {
  std::string header;             // the three header lines ("# Project" ... "# Version"), with their ends
  std::array<std::string, 3> versions{" 0.00.0000", " 0.00.0000", " 0.00.0000"};  // modeller, viewer, solver
  double modelSize = 1.0;         // the largest extent of the model's box
  bool hasBoundaryData = false;   // the model root carries sub-model boundary data
  bool fullHistory = false;       // a batch runs items on remote servers
  bool hasFanCurve = false;       // some fan's flow rate follows a curve
  double suggestedCourant = 10;   // used when the Courant number is automatic
  double temperatureFloor = 293.15;  // used when the HTC reference temperature is automatic
  double minimumTemperature = 213.15;
};

// The version text of a version line: the formatted version right-aligned in 10 columns.
std::string VersionText10(std::uint32_t version);

// The whole task file text.
std::string TaskFileText(const CSolverSettings& ss, const CGlobalSettings& gs, const TaskFileContext& context);

}  // namespace modeller
