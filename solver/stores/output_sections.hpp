// What a run writes out, from the plot, listing and output-time sections of the task file:
// result-file variables (PlotVars), listing tables (ListVars) and planes, and the output times
// of a transient run. Filled by get_PlotPar, get_ListPar and get_OutTime inside get_TASK and
// trimmed by Adjust_PlotVars once the solved equations are final (input/output_section_readers).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

struct OutputSections {
  std::array<bool, 21> PlotVars{};  // elements 1..20 (0 unused)
  std::array<bool, 17> ListVars{};  // elements 1..16 (0 unused)
  std::int32_t NumPlanes = 0;
  std::vector<std::int32_t> ListPlaneDir, ListPlanePos;  // listing plane n at [n - 1], n = 1..NumPlanes
  std::int32_t AllPlanesX = 0, AllPlanesY = 0, AllPlanesZ = 0;
  std::int32_t NumOutTimes = 0;
  std::vector<double> OutTime{-1.0};  // [0] = -1, [1..OutTimeCount] the output times
  std::int32_t OutTimeCount = 0;      // the results output zeroes it after the last time
};

OutputSections& output_sections();
void reset_output_sections();

}  // namespace solver
