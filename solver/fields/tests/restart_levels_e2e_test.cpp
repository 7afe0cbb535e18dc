// End-to-end: restarts whose field file was saved on other reference levels than the run's,
// in open and sealed enclosures, steady and transient; the reuse of the view factors of
// radiating surfaces by an unchanged model; and a file of another model, after which the run
// starts afresh with everything a fresh start computes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "elements/element_store.hpp"
#include "fields/tests/case_field_file.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"
#include "testing/pool_tolerance.hpp"

namespace solver::testing {
namespace {

// A unit cube of 2 x 2 x 2 cells with a solid in one corner cell and walls on its faces, but
// for an opening on the x-low face when it is open.
CaseSpec level_box_case(bool sealed, bool steady) {
  CaseSpec desc = minimal_case();
  ElementBlockSpec block;
  block.counts.max_table_size = 2;
  block.counts.solid = 1;
  append(block.records, solid_record(1, "Chip", {2, 2, 2, 2, 2, 2}));
  int id = 1;
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, 2}) {
      const Box6 face{axis, plane, 1, 2, 1, 2};
      if (!sealed && axis == 1 && plane == 0) {
        append(block.records, open_record(++id, "Inlet", face));
        block.counts.open = 1;
      } else {
        ++id;
        append(block.records, wall_record(id, "Wall" + std::to_string(id), face));
        ++block.counts.wall;
      }
    }
  desc.elements.blocks = {block};
  desc.task.steady = steady;
  return desc;
}

// Absolute values the elements stand for, whatever the levels they are kept on.
struct Absolute {
  std::string name;
  std::function<double()> value;
};

std::vector<Absolute> absolute_values(bool sealed) {
  std::vector<Absolute> list = {
      {"solid temperature", [] { return task().T_ref + solids().T_SOLID(1, 1); }},
      {"solid melting point", [] { return task().T_ref + solids().thLiq_SOLID(1, 1); }},
      {"wall temperature", [] { return task().T_ref + walls().Value_WALL(1, 1); }},
      {"wall table", [] { return task().T_ref + walls().hcndTime_WALL(1, 2, 1, 1); }},
  };
  if (!sealed) {
    list.push_back({"opening temperature", [] { return task().T_ref + opens().thOut_OPEN(1, 1); }});
    list.push_back({"opening temperature table", [] { return task().T_ref + opens().thOutTime_OPEN(1, 2, 1, 1); }});
    list.push_back({"opening pressure", [] { return task().P_gas + opens().pOut_OPEN(1, 1); }});
    list.push_back({"opening pressure table, 2nd point", [] { return task().P_gas + opens().pOutTime_OPEN(1, 2, 2, 1); }});
  }
  return list;
}

TEST(RestartLevelsEndToEnd, FileOnOtherLevelsKeepsEveryAbsoluteValueOfFieldsAndElements) {
  struct Case {
    bool sealed, steady;
    bool takes_P, takes_T;  // the run adopts the file's pressure / temperature level
  } cases[] = {
      {false, true, false, false},
      {true, true, true, false},
      {false, false, true, true},
      {true, false, true, true},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.steady ? "steady" : "transient") + (c.sealed ? " sealed" : " open");
    RunFolder folder;
    CaseSpec desc = level_box_case(c.sealed, c.steady);

    // A fresh start of the model gives its levels and its elements' absolute values.
    const Captured fresh = start_up(folder, desc);
    ASSERT_FALSE(fresh.stopped) << name << fresh.out;
    EXPECT_NE(fresh.out.find(c.sealed ? "Enclosure is sealed.\n" : "Enclosure is permeable.\n"), std::string::npos)
        << name << fresh.out;
    const double P_run = task().P_gas, T_run = task().T_ref;
    std::vector<double> expected;
    for (const Absolute& a : absolute_values(c.sealed)) expected.push_back(a.value());

    // The same model restarted from a file saved 500 Pa and 10 K above the run's levels.
    const double P_file = P_run + 500.0, T_file = T_run + 10.0;
    fieldtest::BlockData file = field_block_for(desc.grid.blocks[0], P_file, T_file);
    write_field_file(folder.file("task.fld"), file);
    desc.task.ReadFields = true;
    const Captured restarted = start_up(folder, desc);
    ASSERT_FALSE(restarted.stopped) << name << restarted.out;
    EXPECT_EQ(restarted.out.find("Reading fields failed"), std::string::npos) << name << restarted.out;
    EXPECT_EQ(restarted.out.find("Interpolation fields"), std::string::npos) << name << restarted.out;
    // The file keeps its levels in single precision.
    const double P_stored = static_cast<float>(P_file), T_stored = static_cast<float>(T_file);
    EXPECT_DOUBLE_EQ(task().P_gas, c.takes_P ? P_stored : P_run) << name;
    EXPECT_DOUBLE_EQ(task().T_ref, c.takes_T ? T_stored : T_run) << name;

    std::size_t k = 0;
    for (const Absolute& a : absolute_values(c.sealed)) EXPECT_NEAR(a.value(), expected[k++], 1e-9) << name << ": " << a.name;

    // A fluid cell's pressure and temperature are the file's, on whichever level.
    const PoolView p = Field(DoubleArray::p, 1), th = Field(DoubleArray::th, 1);
    const auto at = static_cast<std::size_t>(p.index(1, 1, 1));
    const double p_file = static_cast<float>(file.fields[kF_p][at]);
    const double th_file = static_cast<float>(file.fields[kF_th][at]);
    // The pool holds the value relative to the run's level, rounded once to its width.
    EXPECT_NEAR(task().P_gas + p(1, 1, 1), P_stored + p_file, pool_tolerance(p(1, 1, 1), 1e-9)) << name;
    EXPECT_NEAR(task().T_ref + th(1, 1, 1), T_stored + th_file, pool_tolerance(th(1, 1, 1), 1e-9)) << name;
  }
}

// A closed box with one radiating surface across its middle, radiation by view factors.
CaseSpec radiating_case(double emissivity) {
  CaseSpec desc = level_box_case(true, false);
  ElementBlockSpec& block = desc.elements.blocks[0];
  block.counts.radsrf = 1;
  append(block.records, radsrf_record("Screen", {1, 1, 1, 2, 1, 2}, emissivity));
  desc.task.Rad_Model = 2;
  desc.task.writeFields = true;
  desc.task.MIter = 1000;
  desc.task.tSteps = {{0.0, 0.01}};
  desc.task.StopTime = 0.02;
  return desc;
}

TEST(RestartLevelsEndToEnd, UnchangedRadiatingSurfacesKeepTheirViewFactorsAChangedEmissivityDoesNot) {
  RunFolder folder;
  const ProgramRun first = run_program(folder, radiating_case(0.9));
  ASSERT_EQ(first.status, 0) << first.out;
  struct Case {
    double emissivity;
    bool new_view_factors;
  } cases[] = {{0.9, false}, {0.8, true}};
  for (const Case& c : cases) {
    CaseSpec desc = radiating_case(c.emissivity);
    desc.task.ReadFields = true;
    const Captured restarted = start_up(folder, desc);
    ASSERT_FALSE(restarted.stopped) << restarted.out;
    EXPECT_EQ(restarted.out.find("Reading fields failed"), std::string::npos) << restarted.out;
    EXPECT_EQ(task().NewViewFactors, c.new_view_factors) << "emissivity " << c.emissivity;
  }
}

TEST(RestartLevelsEndToEnd, FileOfAnotherModelLeavesWallDistancesAndViewFactorsToBeComputed) {
  RunFolder folder;
  CaseSpec desc = radiating_case(0.9);
  desc.task.TurbModel = 3;
  desc.task.Turb_level = 1e-5;
  fieldtest::BlockData file = field_block_for(desc.grid.blocks[0], 101325.0, 293.15);
  write_field_file(folder.file("task.fld"), file);
  // The same block, but the file says it belongs to a model of two blocks: the block count
  // follows the first word, the version and the title record.
  auto bytes = fieldtest::file_bytes(folder.file("task.fld"));
  std::int32_t title_length = 0, two = 2;
  std::memcpy(&title_length, bytes.data() + 8, 4);
  std::memcpy(bytes.data() + 12 + static_cast<std::size_t>((title_length + 3) / 4 * 4), &two, 4);
  fieldtest::write_bytes(folder.file("task.fld"), bytes);
  desc.task.ReadFields = true;
  const Captured restarted = start_up(folder, desc);
  ASSERT_FALSE(restarted.stopped) << restarted.out;
  EXPECT_NE(restarted.out.find("  Reading fields failed. Fields will be init.\n"), std::string::npos) << restarted.out;
  EXPECT_TRUE(task().InitTurbField) << "wall distances as for a fresh start";
  EXPECT_TRUE(task().NewViewFactors) << "view factors as for a fresh start";
}

}  // namespace
}  // namespace solver::testing
