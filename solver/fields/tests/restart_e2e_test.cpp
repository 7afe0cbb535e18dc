// End-to-end: the solver started through its program entry on small run folders that write
// field files, restart from them (also onto a refined grid) and refuse bad ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "element-input/input_state.hpp"
#include "fields/field_file_state.hpp"
#include "fields/field_writer.hpp"
#include "fields/tests/case_field_file.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "run/solver_run.hpp"
#include "run/velocity_scale.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"
#include "testing/closed_case.hpp"
#include "testing/pool_tolerance.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

namespace fs = std::filesystem;

// What a field file holds for its first block: the parameter block and the solution fields.
struct StoredFields {
  StoredParams params;
  std::vector<std::vector<double>> fields;
  std::vector<std::size_t> offsets;  // byte offset of each field's first value
};

StoredFields read_fields(const fs::path& path) {
  MemorySource in(fieldtest::file_bytes(path));
  StoredFields c;
  const FieldFileHeader h = Read_FieldHeader(in);
  Get_Int(in);
  const StoredGrid g = Read_StoredGrid(in);
  Read_StoredElements(in, h.E);
  c.params = Read_StoredParams(in, h.E);
  const std::size_t cells = static_cast<std::size_t>(g.Ni + 2) * (g.Nj + 2) * (g.Nk + 2);
  const int n = Stored_FieldCount(static_cast<std::int32_t>(c.params.entry[kP_TurbModel]));
  for (int f = 0; f < n; ++f) {
    c.fields.emplace_back(cells);
    c.offsets.push_back(in.position());
    Get_Reals(in, c.fields.back());
  }
  return c;
}

int stored_iteration(const fs::path& path) { return static_cast<int>(read_fields(path).params.entry[kP_IterNo]); }

TEST(RestartEndToEnd, FieldsEveryIterationKeepThreeNumberedCopies) {
  RunFolder folder;
  CaseSpec desc = writing_case(5);
  desc.task.SaveFrqn = 1;
  desc.task.FilesKeep = 3;
  const ProgramRun run = run_program(folder, desc);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> names = files().FieldFileNames;
  ASSERT_EQ(names.size(), 3u);
  // Iterations 1 to 4 write periodic files (the last pass ends the loop before its periodic
  // write); the end of the run writes iteration 5 under the first name.
  EXPECT_EQ(stored_iteration(names[0]), 5);
  EXPECT_EQ(stored_iteration(names[1]), 3);
  EXPECT_EQ(stored_iteration(names[2]), 2);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().extension(), entry.path().extension() == ".tmp" ? ".none" : entry.path().extension())
        << "no temporary file is left behind";
}

TEST(RestartEndToEnd, RestartContinuesTheCountAndReproducesTheUninterruptedRun) {
  RunFolder whole, split;
  const ProgramRun uninterrupted = run_program(whole, writing_case(6));
  ASSERT_EQ(uninterrupted.status, 0) << uninterrupted.out;
  const ProgramRun first = run_program(split, writing_case(3));
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(stored_iteration(split.file("task.fld")), 3);
  CaseSpec second = writing_case(3);
  second.task.ReadFields = true;
  const ProgramRun restarted = run_program(split, second);
  ASSERT_EQ(restarted.status, 0) << restarted.out;
  EXPECT_EQ(restarted.out.find("Reading fields failed"), std::string::npos) << restarted.out;

  const StoredFields a = read_fields(whole.file("task.fld"));
  const StoredFields b = read_fields(split.file("task.fld"));
  EXPECT_EQ(static_cast<int>(b.params.entry[kP_IterNo]), 6) << "the count goes on from the restored iteration";
  ASSERT_EQ(a.fields.size(), b.fields.size());
  for (std::size_t f = 0; f < a.fields.size(); ++f)
    for (std::size_t n = 0; n < a.fields[f].size(); ++n) {
      // Both runs store float32; the restart starts from float-rounded fields.
      const double scale = std::max(1.0, std::abs(a.fields[f][n]));
      ASSERT_NEAR(b.fields[f][n], a.fields[f][n], 1e-5 * scale) << "field " << f << " value " << n;
    }
}

// Under the placeholder physics every field stays as it starts, so a restart that ignored the
// file would pass the comparison above. Here the first run's file gets pressures and
// temperatures no start-up makes (a different value in every cell); the restart's start-up must
// hold them, and a fresh start in the same folder must not.
TEST(RestartEndToEnd, RestartStartsFromTheStoredFieldsNotFromAFreshStart) {
  RunFolder folder;
  const ProgramRun first = run_program(folder, writing_case(3));
  ASSERT_EQ(first.status, 0) << first.out;
  const StoredFields stored = read_fields(folder.file("task.fld"));
  auto seeded = [](int field, int i, int j, int k) {
    const int n = i + 4 * (j + 4 * k);  // 2 x 2 x 2 cells and their halo
    return (field == kF_p ? 50.0 : 300.0) + 0.25 * n;
  };
  auto bytes = fieldtest::file_bytes(folder.file("task.fld"));
  for (int f : {kF_p, kF_th})
    for (int k = 0; k <= 3; ++k)
      for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 3; ++i) {
          const float value = static_cast<float>(seeded(f, i, j, k));
          const std::size_t at = stored.offsets[static_cast<std::size_t>(f)] + 4 * static_cast<std::size_t>(i + 4 * (j + 4 * k));
          std::memcpy(bytes.data() + at, &value, 4);
        }
  fieldtest::write_bytes(folder.file("task.fld"), bytes);

  CaseSpec restart = writing_case(3);
  restart.task.ReadFields = true;
  const Captured restarted = start_up(folder, restart);
  ASSERT_FALSE(restarted.stopped) << restarted.out;
  EXPECT_EQ(restarted.out.find("Reading fields failed"), std::string::npos) << restarted.out;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Field(DoubleArray::p, 1)(i, j, k), seeded(kF_p, i, j, k)) << i << ' ' << j << ' ' << k;
        EXPECT_EQ(Field(DoubleArray::th, 1)(i, j, k), seeded(kF_th, i, j, k)) << i << ' ' << j << ' ' << k;
      }

  const Captured fresh = start_up(folder, writing_case(3));
  ASSERT_FALSE(fresh.stopped) << fresh.out;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) {
        EXPECT_NE(Field(DoubleArray::p, 1)(i, j, k), seeded(kF_p, i, j, k));
        EXPECT_NE(Field(DoubleArray::th, 1)(i, j, k), seeded(kF_th, i, j, k));
      }
}

// A field file of a coarser grid over the same box, with a pressure linear in space: the
// restart interpolates it and reproduces the linear field between the stored cell centres.
TEST(RestartEndToEnd, RestartOntoARefinedGridInterpolatesExactlyBetweenSourceCentres) {
  RunFolder folder;
  auto lin = [](double x, double y, double z) { return 5.0 + 3.0 * x - 2.0 * y + 4.0 * z; };
  fieldtest::BlockData coarse = fieldtest::make_block(1, 4, 4, 4, 0, 0);
  StoredGrid& g = coarse.rec.grid;
  g.x = fieldtest::faces_from(0, 4, 0.25);
  g.y = g.x;
  g.z = g.x;
  coarse.rec.params.entry[kP_PLevel] = 101325.0;  // the run's reference levels: no shift
  coarse.rec.params.entry[kP_TLevel] = 293.15;
  coarse.rec.params.entry[kP_RadModel] = 0;
  auto centre = [&](int m) { return m == 0 ? 0.0 : 0.25 * (m - 0.5); };
  for (int k = 0; k <= 5; ++k)
    for (int j = 0; j <= 5; ++j)
      for (int i = 0; i <= 5; ++i)
        coarse.fields[kF_p][static_cast<std::size_t>(i + 6 * (j + 6 * k))] = lin(centre(i), centre(j), centre(k));
  coarse.bind();
  fresh_process();
  files().output_fields_name = folder.file("coarse.fld").string();
  Write_FieldBlock(coarse.rec, 1, "coarse", {});

  CaseSpec desc = closed_case(8);
  desc.task.ReadFields = true;
  desc.run_files[3] = "coarse.fld";
  const Captured result = start_up(folder, desc);
  ASSERT_FALSE(result.stopped) << result.out;
  EXPECT_NE(result.out.find("\n  Interpolation fields.\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Reading fields failed"), std::string::npos);
  const PoolView p = Field(DoubleArray::p, 1);
  int checked = 0;
  for (int k = 1; k <= 8; ++k)
    for (int j = 1; j <= 8; ++j)
      for (int i = 1; i <= 8; ++i) {
        const double x = 0.125 * (i - 0.5), y = 0.125 * (j - 0.5), z = 0.125 * (k - 0.5);
        if (x < 0.125 || x > 0.875 || y < 0.125 || y > 0.875 || z < 0.125 || z > 0.875) continue;
        EXPECT_NEAR(p(i, j, k), lin(x, y, z), 1e-5) << i << ' ' << j << ' ' << k;
        ++checked;
      }
  EXPECT_EQ(checked, 6 * 6 * 6);
}

// A restart that changes the turbulence model starts tu anew. With an automatic scale the
// scale goes on from the stored one (5 m/s) and is relaxed once toward the largest speed of the
// fields read: a uniform 2 m/s along x gives 5 + 0.1 (2 - 5) = 4.7 m/s (the centre cell of the
// 3 x 3 x 3 box has no wall face, so the largest speed is 2 whatever the walls do).
TEST(RestartEndToEnd, ChangedTurbulenceModelTakesTheScaleOfTheFieldsRead) {
  struct Case {
    int stored, model;
    double expected_tu;  // every value of tu, halo included
  } cases[] = {
      {3, 2, 1.5 * (0.1 * 4.7) * (0.1 * 4.7)},
      {3, 5, 0.1},
  };
  for (const Case& c : cases) {
    RunFolder folder;
    CaseSpec desc = closed_case(3);
    fieldtest::BlockData file = field_block_for(desc.grid.blocks[0], 101325.0, 293.15);
    file.rec.params.entry[kP_TurbModel] = c.stored;
    file.rec.params.entry[kP_VScale] = 5.0;
    for (auto& f : file.fields) std::fill(f.begin(), f.end(), 0.0);
    std::fill(file.fields[kF_u].begin(), file.fields[kF_u].end(), 2.0);
    std::fill(file.fields[kF_tu].begin(), file.fields[kF_tu].end(), 0.07);
    write_field_file(folder.file("task.fld"), file);
    desc.task.ReadFields = true;
    desc.task.TurbModel = c.model;
    desc.task.Turb_level = 0.1;
    const Captured restarted = start_up(folder, desc);
    ASSERT_FALSE(restarted.stopped) << restarted.out;
    EXPECT_NE(restarted.out.find("  V (scale, dt, max, avr):     4.700    4.700    2.000"), std::string::npos)
        << c.stored << "->" << c.model << restarted.out;
    EXPECT_NEAR(task().V_scale, 4.7, 1e-12) << c.stored << "->" << c.model;
    for (const double tu : Field(DoubleArray::tu, 1).span())
      ASSERT_NEAR(tu, c.expected_tu, pool_tolerance(c.expected_tu, 1e-12)) << c.stored << "->" << c.model;
  }
}

// Without a change of model the restored scale and tu stay as stored, and the scale's next
// relaxation starts from the stored scale, not from the start-up estimate.
TEST(RestartEndToEnd, UnchangedTurbulenceModelKeepsTheStoredScaleAndTu) {
  RunFolder folder;
  CaseSpec desc = closed_case(3);
  fieldtest::BlockData file = field_block_for(desc.grid.blocks[0], 101325.0, 293.15);
  file.rec.params.entry[kP_TurbModel] = 2;
  file.rec.params.entry[kP_VScale] = 5.0;
  for (auto& f : file.fields) std::fill(f.begin(), f.end(), 0.0);
  std::fill(file.fields[kF_u].begin(), file.fields[kF_u].end(), 2.0);
  std::fill(file.fields[kF_tu].begin(), file.fields[kF_tu].end(), 0.25);
  write_field_file(folder.file("task.fld"), file);
  desc.task.ReadFields = true;
  desc.task.TurbModel = 2;
  desc.task.Turb_level = 0.1;
  const Captured restarted = start_up(folder, desc);
  ASSERT_FALSE(restarted.stopped) << restarted.out;
  EXPECT_EQ(restarted.out.find("    5.000"), std::string::npos) << "no scale measured at the restart" << restarted.out;
  EXPECT_DOUBLE_EQ(task().V_scale, 5.0);
  for (const double tu : Field(DoubleArray::tu, 1).span()) ASSERT_EQ(tu, 0.25);
  const Captured next = capture([] { Calc_VelScale(); });
  EXPECT_NE(next.out.find("  V (scale, dt, max, avr):     4.700    4.700    2.000"), std::string::npos) << next.out;
}

TEST(RestartEndToEnd, BadFieldFilesEndTheRunWithTheirTextsAndCodes) {
  RunFolder source;
  ASSERT_EQ(run_program(source, writing_case(2)).status, 0);
  const auto good = fieldtest::file_bytes(source.file("task.fld"));
  auto with_word = [&](std::size_t at, std::int32_t word) {
    auto b = good;
    std::memcpy(b.data() + at, &word, 4);
    return b;
  };
  float newer = 21.37f;
  std::int32_t newer_bits;
  std::memcpy(&newer_bits, &newer, 4);
  // Block count: after int 0, the version and the title record.
  std::int32_t title_length;
  std::memcpy(&title_length, good.data() + 8, 4);
  const std::size_t nblocks_at = 12 + static_cast<std::size_t>((title_length + 3) / 4 * 4);
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string tail;  // the end of standard output
    int status;
  } cases[] = {
      {"wrong first word", with_word(0, 1),
       " ERR 0004 (Sbr Read_Fields):\n The field file is incorrect.\n >>>>> Internal solver error #  40\n", 40},
      {"wrong version", with_word(4, newer_bits),
       " ERR 0004 (Sbr Read_Fields):\n Wrong version number in the field file\n >>>>> Internal solver error #  40\n",
       40},
      {"truncated", std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       " Error I/O: -1\n >>>>> Internal solver error # 101\n", 101},
  };
  for (const Case& c : cases) {
    RunFolder folder;
    fieldtest::write_bytes(folder.file("task.fld"), c.bytes);
    CaseSpec desc = closed_case();
    desc.task.ReadFields = true;
    const ProgramRun run = run_program(folder, desc);
    EXPECT_EQ(run.status, c.status) << c.name << run.out;
    ASSERT_GE(run.out.size(), c.tail.size()) << c.name;
    EXPECT_EQ(run.out.substr(run.out.size() - c.tail.size()), c.tail) << c.name;
  }
  // A file of another model (two blocks): the run starts as a fresh one and ends normally.
  RunFolder folder;
  fieldtest::write_bytes(folder.file("task.fld"), with_word(nblocks_at, 2));
  CaseSpec desc = closed_case();
  desc.task.ReadFields = true;
  const ProgramRun run = run_program(folder, desc);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("  Reading fields failed. Fields will be init.\n"), std::string::npos) << run.out;
  EXPECT_EQ(run_state().IterCount, run_state().RunPass) << "counted from a fresh start, not from the file's 2";
}

}  // namespace
}  // namespace solver::testing
