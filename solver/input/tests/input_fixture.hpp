// Runs the solver's input stages in process on a run folder written by the case writer.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "element-input/input_state.hpp"
#include "errors/error_stop.hpp"
#include "input/element_counts.hpp"
#include "input/grid_reader.hpp"
#include "input/input.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "stores/output_sections.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"

namespace solver::testing {

enum class Stage { kFilesNGrid, kGrid, kTask, kElementCounts };

// The element reader keeps the last elements file's name over a process: a read after another
// test's would look for that file.
inline void reset_input_state() {
  reset_input();
  reset_grid();
  reset_error_context();
  element_input::reset_input_state();
}

// Writes the case and runs the input stages up to and including `last`, capturing the console.
inline Captured run_input(const RunFolder& folder, const CaseSpec& desc, Stage last = Stage::kElementCounts) {
  reset_input_state();
  const auto batch = folder.write(desc);
  return capture([&] {
    std::ifstream list(batch);
    Files_n_Grid(list);
    if (last == Stage::kFilesNGrid) return;
    AllocateMetrics();
    get_Grid();
    if (last == Stage::kGrid) return;
    get_TASK();
    if (last == Stage::kTask) return;
    get_Elms_Num();
  });
}

// A message line as the readers write it: padded with blanks to 50 columns.
inline std::string padded50(const std::string& text) { return text + std::string(50 - text.size(), ' '); }

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The console lines after the banner and the file-name echo.
inline std::vector<std::string> after_echo(const std::string& text) {
  auto lines = lines_of(text);
  const std::size_t echo_end = 3 + 2 + 16;
  if (lines.size() <= echo_end) return {};
  return {lines.begin() + echo_end, lines.end()};
}

// The console lines after the echo, without the notices of placeholder services.
inline std::vector<std::string> reported(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string& line : after_echo(text))
    if (line.rfind("  [placeholder]", 0) != 0) lines.push_back(std::move(line));
  return lines;
}

}  // namespace solver::testing
