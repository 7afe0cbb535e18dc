// Test fixture of the element input: a model of one or more uniform blocks whose element
// counts are taken from the sections of an elements file (as the counting pass would), the
// element store allocated from them, and get_Elms run on the file with its console output
// and listing captured.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "stores/hybrid_cells.hpp"
#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"

namespace solver::element_input::testing {

struct BlockSetup {
  int number = 1;
  std::array<int, 3> cells{4, 4, 4};
  std::array<double, 3> low{0, 0, 0}, high{1, 1, 1};
  solver::testing::Lines records;
  // Header counts written instead of the ones counted from the records (keyword -> count).
  std::map<std::string, long> count_overrides;
  int max_table_size = 5;
};

struct ModelSetup {
  std::vector<BlockSetup> blocks{BlockSetup{}};
  solver::testing::Lines probes;
  int probe_count = -1;  // -1: as many as probe sections
  solver::testing::Lines arbprops;  // the records; the count line is written before them
  int arbprop_count = -1;
  bool printFields = true, Siunit = true, steady = true;
  int Rad_Model = 0, TurbModel = 0;
  // Hybrid cells of block 1 (the hybrid-cell file as read before the elements file).
  std::vector<HybridCell> hybrid;
  // Whole file text instead of the generated one (the model's sizes still come from `blocks`).
  std::optional<std::string> raw_file;
};

struct RunResult {
  std::string console;
  std::string listing;
  int status = -1;  // -1: get_Elms returned; otherwise the stop's exit status
};

// Builds the model, writes the elements file into a fresh folder and runs get_Elms.
RunResult run_model(const ModelSetup& setup);
// The elements-file text of a model.
std::string model_file_text(const ModelSetup& setup);
// The elements-file description of a model, for the case writer.
solver::testing::ElementsSpec model_elements(const ModelSetup& setup);
// Prepares the model (sizes, counts, store) without reading a file.
void prepare_model(const ModelSetup& setup);
// A 4 x 4 x 4 block over the unit cube with one element of every kind, a nested 2 x 2 x 2
// block over its upper corner, two probes and one arbitrary-property record.
ModelSetup every_kind_model();

}  // namespace solver::element_input::testing
