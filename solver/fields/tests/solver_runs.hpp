// Start-ups on run folders for the end-to-end tests of the field files (whole runs go through
// testing/program_run.hpp), and field files written for a model's grid.
#pragma once

#include <filesystem>
#include <string>

#include "element-input/input_state.hpp"
#include "fields/field_writer.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "run/solver_run.hpp"
#include "state/file_table.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {

// The solver state of a fresh process (the element input keeps the elements file's name).
inline void fresh_process() {
  Reset_SolverState();
  element_input::reset_input_state();
}

// Start-up only (restart read, no iteration), so the restored state can be looked at.
inline Captured start_up(const RunFolder& folder, const CaseSpec& desc) {
  fresh_process();
  const auto batch = folder.write(desc);
  const std::string inp = "-inp:" + batch.string();
  const char* argv[] = {"solver", inp.c_str()};
  return capture([&] { Run_StartUp(2, argv); });
}

// A one-block field file for the block of the case's grid (faces 0..N of each axis; the
// stored face beyond N continues the last cell), with no elements and the given levels. The
// caller fills the fields of the returned block before writing.
inline fieldtest::BlockData field_block_for(const GridBlockSpec& block, double P_level, double T_level) {
  const int n[3] = {static_cast<int>(block.x.size()) - 1, static_cast<int>(block.y.size()) - 1,
                    static_cast<int>(block.z.size()) - 1};
  fieldtest::BlockData b = fieldtest::make_block(1, n[0], n[1], n[2], 0, 0);
  const std::vector<double>* faces[3] = {&block.x, &block.y, &block.z};
  std::vector<double>* stored[3] = {&b.rec.grid.x, &b.rec.grid.y, &b.rec.grid.z};
  for (int d = 0; d < 3; ++d) {
    *stored[d] = *faces[d];
    stored[d]->push_back(2 * faces[d]->back() - (*faces[d])[faces[d]->size() - 2]);
  }
  b.rec.params.entry[kP_PLevel] = P_level;
  b.rec.params.entry[kP_TLevel] = T_level;
  b.rec.params.entry[kP_RadModel] = 0;
  b.rec.params.entry[kP_ModelTime] = 0;
  b.rec.params.entry[kP_IterNo] = 0;
  b.bind();
  return b;
}

// Writes the block as the whole field file `path` of a one-block model.
inline void write_field_file(const std::filesystem::path& path, fieldtest::BlockData& block) {
  fresh_process();
  block.bind();
  files().output_fields_name = path.string();
  Write_FieldBlock(block.rec, 1, "field file of a test", {});
}

}  // namespace solver::testing
