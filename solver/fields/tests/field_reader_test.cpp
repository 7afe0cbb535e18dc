#include "fields/field_reader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "errors/error_stop.hpp"
#include "fields/field_file_state.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "linear/amg_params.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/marking_data.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/folder_test.hpp"

namespace solver {
namespace {

using namespace fieldtest;
namespace fs = std::filesystem;

// The model's grid: one entry of face coordinates (0..N along each axis) per block.
void set_model(const std::vector<std::array<std::vector<double>, 3>>& blocks) {
  reset_grid();
  GridBlock& g = grid();
  g.NBlocks = static_cast<std::int32_t>(blocks.size());
  AllocateNumbers();
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    const auto& f = blocks[static_cast<std::size_t>(b - 1)];
    OffsetVector<double>* axes[3] = {&g.metrics[b].x, &g.metrics[b].y, &g.metrics[b].z};
    BlockTable<std::int32_t>* counts[3] = {&g.Ni, &g.Nj, &g.Nk};
    for (int d = 0; d < 3; ++d) {
      const auto n = static_cast<long>(f[static_cast<std::size_t>(d)].size()) - 1;
      (*counts[d])[b] = static_cast<std::int32_t>(n);
      axes[d]->assign(-1, n + 1);
      for (long i = 0; i <= n; ++i) (*axes[d])[i] = f[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
      (*axes[d])[-1] = 2 * (*axes[d])[0] - (*axes[d])[1];
      (*axes[d])[n + 1] = 2 * (*axes[d])[n] - (*axes[d])[n - 1];
    }
  }
}

// The model grid of a written block (faces 0..N of its stored grid).
std::array<std::vector<double>, 3> model_faces(const StoredGrid& sg) {
  return {std::vector<double>(sg.x.begin(), sg.x.end() - 1), std::vector<double>(sg.y.begin(), sg.y.end() - 1),
          std::vector<double>(sg.z.begin(), sg.z.end() - 1)};
}

// Arrays of one model block for the reader.
struct Arrays {
  std::array<std::vector<std::int32_t>, 4> codes;
  std::array<std::vector<PoolReal>, kFileFieldCount> f;  // pool arrays
  int ni, nj, nk;
  explicit Arrays(std::int32_t ib, double fill_value = -5.0)
      : ni(grid().Ni[ib]), nj(grid().Nj[ib]), nk(grid().Nk[ib]) {
    const std::size_t n = static_cast<std::size_t>(ni + 2) * (nj + 2) * (nk + 2);
    for (auto& c : codes) c.assign(n, 0);
    for (auto& v : f) v.assign(n, fill_value);
  }
  RestartBlockArrays view() {
    RestartBlockArrays a;
    a.idCell = {codes[0].data(), ni, nj, nk};
    a.idFaceX = {codes[1].data(), ni, nj, nk};
    a.idFaceY = {codes[2].data(), ni, nj, nk};
    a.idFaceZ = {codes[3].data(), ni, nj, nk};
    for (int k = 0; k < kFileFieldCount; ++k) a.fields[static_cast<std::size_t>(k)] = {f[static_cast<std::size_t>(k)].data(), ni, nj, nk};
    return a;
  }
};

class FieldReaderTest : public testing::FolderTest {
 protected:
  FieldReaderTest() : FolderTest("fields-test") {}
  void SetUp() override {
    // A fresh run: the reader zeroes the pools' zero array after the last block (pools left by
    // another model lie out of these blocks), and whether the enclosure is sealed decides which
    // reference levels it takes over.
    Renew_RunModules();
    reset_error_context();
    reset_field_files();
    reset_task();
    file_ = (dir_ / "in.fld").string();
  }
  void TearDown() override {
    reset_field_files();
    reset_grid();
  }
  void write_file(std::vector<BlockData>& blocks, std::span<const double> rad = {}) {
    files().output_fields_name = file_;
    for (auto& b : blocks) Write_FieldBlock(b.rec, static_cast<std::int32_t>(blocks.size()), "title", rad);
    files().names[kInputFieldsFile] = file_;
  }
  // Reads every block as start-up does, stopping once FieldsFailed is set.
  testing::Captured read_all(std::vector<Arrays>& arrays) {
    return testing::capture([&] {
      for (std::int32_t ib = 1; ib <= grid().NBlocks && !task().FieldsReadFailed; ++ib)
        Read_FieldsInto(ib, arrays[static_cast<std::size_t>(ib - 1)].view());
    });
  }
  std::vector<Arrays> model_arrays() {
    std::vector<Arrays> a;
    for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) a.emplace_back(ib);
    return a;
  }
  std::string file_;
};

TEST_F(FieldReaderTest, SameModelRestoresEveryFieldAndCommitsTheTakeOvers) {
  std::vector<BlockData> blocks{make_block(1, 3, 2, 2, 1, 3), make_block(2, 2, 3, 2, 1, 3)};
  for (auto& b : blocks) {
    b.rec.params.entry[kP_IterNo] = 120;
    b.rec.params.entry[kP_ModelTime] = 2.5;
    b.rec.params.entry[kP_VScale] = 0.75;
  }
  write_file(blocks);
  set_model({model_faces(blocks[0].rec.grid), model_faces(blocks[1].rec.grid)});
  task().TurbModel = 3;
  task().StopTime = 10;
  auto arrays = model_arrays();
  const auto result = read_all(arrays);
  EXPECT_FALSE(result.stopped) << result.out;
  EXPECT_EQ(result.out, "") << "no interpolation, no complaint";
  EXPECT_FALSE(task().FieldsReadFailed);
  EXPECT_FALSE(task().InitTurbField);
  for (std::size_t b = 0; b < 2; ++b)
    for (int f = 0; f < kFileFieldCount; ++f)
      for (std::size_t n = 0; n < arrays[b].f[f].size(); ++n)
        ASSERT_EQ(arrays[b].f[f][n], static_cast<double>(static_cast<float>(blocks[b].fields[f][n])))
            << "block " << b + 1 << " field " << f << " value " << n;
  const RestartTakeOver& to = field_files().takeover;
  EXPECT_TRUE(to.committed);
  EXPECT_EQ(to.IterNo, 120);
  EXPECT_DOUBLE_EQ(to.model_time, 2.5);
  EXPECT_DOUBLE_EQ(task().StopTime, 12.5) << "the stop time grows by the restored time once";
  EXPECT_DOUBLE_EQ(task().V_scale, 0.75);
  EXPECT_FALSE(field_files().in) << "the file is closed after the last block";
}

// The negative table: exact texts and codes.
TEST_F(FieldReaderTest, BadFilesStopWithTheirTextsAndCodes) {
  std::vector<BlockData> blocks{make_block(1, 2, 2, 2, 0, 0)};
  write_file(blocks);
  const std::vector<unsigned char> good = file_bytes(file_);
  auto with_word = [&](std::size_t at, std::int32_t word) {
    auto b = good;
    std::memcpy(b.data() + at, &word, 4);
    return b;
  };
  auto with_real = [&](std::size_t at, float value) {
    std::int32_t word;
    std::memcpy(&word, &value, 4);
    return with_word(at, word);
  };
  const std::size_t ni_at = 24 + 4;  // header (0, version, title "title": length and 2 words, NBlocks), ib
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string out;
    int status;
  } cases[] = {
      {"first word", with_word(0, 7),
       " ERR 0004 (Sbr Read_Fields):\n The field file is incorrect.\n >>>>> Internal solver error #  40\n", 40},
      {"version", with_real(4, 21.37f),
       " ERR 0004 (Sbr Read_Fields):\n Wrong version number in the field file\n >>>>> Internal solver error #  40\n",
       40},
      {"truncated in a field", std::vector<unsigned char>(good.begin(), good.end() - 200),
       " ERR 0001 (Sbr Read_3d):\n Error I/O: -1\n >>>>> Internal solver error # 101\n", 101},
      {"truncated in the header", std::vector<unsigned char>(good.begin(), good.begin() + 10),
       " ERR 0001 (Sbr Read_Fields):\n Error I/O: -1\n >>>>> Internal solver error # 101\n", 101},
      {"block size beyond the file", with_word(ni_at, 1 << 30),
       " ERR 0001 (Sbr Read_Fields):\n Error I/O: -1\n >>>>> Internal solver error # 101\n", 101},
      {"negative block size", with_word(ni_at, -3),
       " ERR 0001 (Sbr Read_Fields):\n Error I/O: -1\n >>>>> Internal solver error # 101\n", 101},
      {"first block number", with_word(ni_at - 4, 2),
       " ERR 0001 (Sbr Read_Fields):\n Error I/O:  0\n >>>>> Internal solver error # 101\n", 101},
  };
  for (const Case& c : cases) {
    reset_error_context();
    reset_field_files();
    write_bytes(file_, c.bytes);
    reset_task();
    files().names[kInputFieldsFile] = file_;
    set_model({model_faces(blocks[0].rec.grid)});
    auto arrays = model_arrays();
    const auto result = read_all(arrays);
    EXPECT_TRUE(result.stopped) << c.name;
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_FALSE(field_files().takeover.committed) << c.name;
  }
}

// A file of another model: the run starts fresh, with nothing of the file taken over.
TEST_F(FieldReaderTest, FileOfAnotherModelLeavesNoTakeOverBehind) {
  std::vector<BlockData> blocks{make_block(1, 2, 2, 2, 1, 0), make_block(2, 2, 2, 2, 1, 0)};
  for (auto& b : blocks) {
    b.rec.params.entry[kP_IterNo] = 77;
    b.rec.params.entry[kP_ModelTime] = 4;
    b.rec.params.entry[kP_VScale] = 9;
  }
  struct Case {
    const char* name;
    int model_blocks;
    bool break_block2_number;
  } cases[] = {{"block count", 3, false}, {"block count", 1, false}, {"second block number", 2, true}};
  for (const Case& c : cases) {
    reset_field_files();
    reset_task();
    task().StopTime = 10;
    task().V_scale = 1;
    write_file(blocks);
    if (c.break_block2_number) {
      auto bytes = file_bytes(file_);
      // Header: 0, version, title "title" (length and two words), NBlocks: 24 bytes; then two
      // records of equal size, each starting with its block number.
      const std::size_t block2 = 24 + (bytes.size() - 24) / 2;
      std::int32_t three = 3;
      std::memcpy(bytes.data() + block2, &three, 4);
      write_bytes(file_, bytes);
    }
    std::vector<std::array<std::vector<double>, 3>> model;
    for (int b = 0; b < c.model_blocks; ++b) model.push_back(model_faces(blocks[0].rec.grid));
    set_model(model);
    auto arrays = model_arrays();
    const auto result = read_all(arrays);
    EXPECT_FALSE(result.stopped) << c.name << result.out;
    EXPECT_EQ(result.out, "  Reading fields failed. Fields will be init.\n") << c.name;
    EXPECT_TRUE(task().FieldsReadFailed) << c.name;
    EXPECT_FALSE(field_files().takeover.committed) << c.name;
    EXPECT_EQ(field_files().takeover.IterNo, 0) << c.name;
    EXPECT_DOUBLE_EQ(task().StopTime, 10) << c.name;
    EXPECT_DOUBLE_EQ(task().V_scale, 1) << c.name;
    EXPECT_FALSE(field_files().in) << c.name << ": the file is closed";
  }
}

// A restart onto a refined grid: a field that is linear in space comes back exactly between
// the stored cell centres.
TEST_F(FieldReaderTest, RefinedGridReproducesALinearFieldBetweenSourceCentres) {
  BlockData b = make_block(1, 4, 3, 2, 0, 0);
  const StoredGrid& sg = b.rec.grid;
  auto lin = [](double x, double y, double z) { return 2.0 + 4.0 * x - 2.0 * y + 8.0 * z; };
  for (int k = 0; k <= sg.Nk + 1; ++k)
    for (int j = 0; j <= sg.Nj + 1; ++j)
      for (int i = 0; i <= sg.Ni + 1; ++i) {
        const std::size_t n = static_cast<std::size_t>(i + (sg.Ni + 2) * (j + (sg.Nj + 2) * k));
        auto c = [](const std::vector<double>& f, int m) { return m == 0 ? f[0] : 0.5 * (f[m - 1] + f[m]); };
        b.fields[kF_p][n] = lin(c(sg.x, i), c(sg.y, j), c(sg.z, k));
        b.fields[kF_u][n] = lin(sg.x[i], c(sg.y, j), c(sg.z, k));
      }
  std::vector<BlockData> blocks{b};
  write_file(blocks);
  // Twice as many cells along every axis over the same extent.
  auto refine = [](const std::vector<double>& f, int n) {
    std::vector<double> r;
    for (int i = 0; i < n; ++i) {
      r.push_back(f[i]);
      r.push_back(0.5 * (f[i] + f[i + 1]));
    }
    r.push_back(f[n]);
    return r;
  };
  set_model({{refine(sg.x, sg.Ni), refine(sg.y, sg.Nj), refine(sg.z, sg.Nk)}});
  auto arrays = model_arrays();
  const auto result = read_all(arrays);
  EXPECT_EQ(result.out, "  Interpolation fields.\n");
  const BlockMetrics& m = grid().metrics[1];
  int checked = 0;
  for (int k = 1; k <= grid().Nk[1]; ++k)
    for (int j = 1; j <= grid().Nj[1]; ++j)
      for (int i = 1; i <= grid().Ni[1]; ++i) {
        const double x = 0.5 * (m.x[i - 1] + m.x[i]), y = 0.5 * (m.y[j - 1] + m.y[j]), z = 0.5 * (m.z[k - 1] + m.z[k]);
        const bool inner_y = y > 0.5 * (sg.y[0] + sg.y[1]) && y < 0.5 * (sg.y[sg.Nj - 1] + sg.y[sg.Nj]);
        const bool inner_z = z > 0.5 * (sg.z[0] + sg.z[1]) && z < 0.5 * (sg.z[sg.Nk - 1] + sg.z[sg.Nk]);
        const bool inner_x = x > 0.5 * (sg.x[0] + sg.x[1]) && x < 0.5 * (sg.x[sg.Ni - 1] + sg.x[sg.Ni]);
        const auto n = static_cast<std::size_t>(i + (grid().Ni[1] + 2) * (j + (grid().Nj[1] + 2) * k));
        if (!(inner_y && inner_z)) continue;
        // Float storage of the source values bounds the agreement.
        EXPECT_NEAR(arrays[0].f[kF_u][n], lin(m.x[i], y, z), 2e-6);
        if (inner_x) {
          EXPECT_NEAR(arrays[0].f[kF_p][n], lin(x, y, z), 2e-6);
          ++checked;
        }
      }
  EXPECT_GT(checked, 10);
  EXPECT_TRUE(field_files().takeover.blocks[0].interpolated);
  EXPECT_FALSE(field_files().takeover.blocks[0].wall_values) << "walls of another grid are not taken over";
}

TEST_F(FieldReaderTest, ReferenceLevelsOfASteadyOpenRestartShiftTheFields) {
  BlockData b = make_block(1, 2, 2, 2, 0, 0);
  b.rec.params.entry[kP_PLevel] = 101000.0;
  b.rec.params.entry[kP_TLevel] = 300.0;
  std::vector<BlockData> blocks{b};
  write_file(blocks);
  set_model({model_faces(b.rec.grid)});
  task().steady = true;
  task().P_gas = 100000.0;
  task().T_ref = 290.0;
  auto arrays = model_arrays();
  const int solid = 2 * kKindUnit + 1;
  arrays[0].codes[0][arrays[0].view().idCell.index(1, 1, 1)] = solid;
  read_all(arrays);
  const auto view = arrays[0].view();
  auto stored = [&](int f, int i, int j, int k) {
    return static_cast<double>(static_cast<float>(b.fields[f][static_cast<std::size_t>(view.idCell.index(i, j, k))]));
  };
  EXPECT_DOUBLE_EQ(view.fields[kF_p](2, 1, 1), stored(kF_p, 2, 1, 1) + 1000.0) << "inner fluid cell";
  EXPECT_DOUBLE_EQ(view.fields[kF_p](1, 1, 1), stored(kF_p, 1, 1, 1)) << "solid cell keeps its pressure";
  EXPECT_DOUBLE_EQ(view.fields[kF_p](0, 1, 1), stored(kF_p, 0, 1, 1)) << "halo keeps its pressure";
  EXPECT_DOUBLE_EQ(view.fields[kF_th](0, 1, 1), stored(kF_th, 0, 1, 1) + 10.0) << "every temperature, halo too";
  EXPECT_DOUBLE_EQ(field_files().takeover.P_levelCur, 100000.0);
  EXPECT_DOUBLE_EQ(task().P_gas, 100000.0) << "the run keeps its levels";
  EXPECT_DOUBLE_EQ(task().T_ref, 290.0);
}

// Which levels a restart takes over: the file's pressure level in a transient run or a sealed
// enclosure, its temperature level in a transient run; what it does not take over it moves
// the fields onto.
TEST_F(FieldReaderTest, ReferenceLevelsTakenOverByRunKindAndEnclosure) {
  BlockData b = make_block(1, 2, 2, 2, 0, 0);
  b.rec.params.entry[kP_PLevel] = 101000.0;
  b.rec.params.entry[kP_TLevel] = 300.0;
  std::vector<BlockData> blocks{b};
  write_file(blocks);
  struct Case {
    bool steady, sealed;
    double P_gas, T_ref, p_shift, th_shift;
  } cases[] = {
      {true, false, 100000.0, 290.0, 1000.0, 10.0},
      {true, true, 101000.0, 290.0, 0.0, 10.0},
      {false, false, 101000.0, 300.0, 0.0, 0.0},
      {false, true, 101000.0, 300.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    reset_field_files();
    reset_task();
    reset_marking();
    files().names[kInputFieldsFile] = file_;
    set_model({model_faces(b.rec.grid)});
    task().steady = c.steady;
    task().P_gas = 100000.0;
    task().T_ref = 290.0;
    marking().EnclosureSealed = c.sealed;
    auto arrays = model_arrays();
    const auto result = read_all(arrays);
    ASSERT_FALSE(result.stopped) << result.out;
    const auto view = arrays[0].view();
    auto stored = [&](int f) {
      return static_cast<double>(static_cast<float>(b.fields[f][static_cast<std::size_t>(view.idCell.index(1, 2, 1))]));
    };
    const std::string name = std::string(c.steady ? "steady" : "transient") + (c.sealed ? " sealed" : " open");
    EXPECT_DOUBLE_EQ(task().P_gas, c.P_gas) << name;
    EXPECT_DOUBLE_EQ(task().T_ref, c.T_ref) << name;
    EXPECT_DOUBLE_EQ(view.fields[kF_p](1, 2, 1), stored(kF_p) + c.p_shift) << name;
    EXPECT_DOUBLE_EQ(view.fields[kF_th](1, 2, 1), stored(kF_th) + c.th_shift) << name;
    // Absolute pressure and temperature of the cell are the file's in every case.
    EXPECT_DOUBLE_EQ(task().P_gas + view.fields[kF_p](1, 2, 1), 101000.0 + stored(kF_p)) << name;
    EXPECT_DOUBLE_EQ(task().T_ref + view.fields[kF_th](1, 2, 1), 300.0 + stored(kF_th)) << name;
  }
  reset_marking();
}

// Onto a changed grid the heat step restarts with a tenth of the stored step factor (not below
// 0.001), unless the heat equation is solved by multigrid (the second set of amg.in).
TEST_F(FieldReaderTest, HeatStepFactorOfAnInterpolatedRestartFollowsTheHeatSolver) {
  // The interpolation traces points outside the stored grid into the diagnostic file, which a
  // run without run files keeps in its working folder: a folder of its own.
  numkit::testing::WorkingFolder here("field-reader");
  struct Case {
    double stored;
    bool interpolated, amg_heat;
    double expected;
  } cases[] = {
      {0.5, true, false, 0.05},
      {0.005, true, false, 0.001},
      {0.5, true, true, 0.5},
      {0.5, false, false, 0.5},
  };
  for (const Case& c : cases) {
    reset_field_files();
    reset_task();
    amg::reset_amg_params();
    BlockData b = make_block(1, 2, 2, 2, 0, 0);
    b.rec.params.entry[kP_HeatStepFactor] = c.stored;
    std::vector<BlockData> blocks{b};
    write_file(blocks);
    auto faces = model_faces(b.rec.grid);
    if (c.interpolated) faces[0].back() += 0.2;  // the last x face moved by more than half a cell
    set_model({faces});
    amg::amg_params().set[2].use = c.amg_heat;
    auto arrays = model_arrays();
    const auto result = read_all(arrays);
    ASSERT_FALSE(result.stopped) << result.out;
    EXPECT_EQ(field_files().InterpFields, c.interpolated);
    EXPECT_DOUBLE_EQ(task().HeatTauFactor, c.expected) << c.stored << (c.interpolated ? " interpolated" : "") << (c.amg_heat ? " multigrid" : "");
  }
  amg::reset_amg_params();
  Diag_Close();
}

// A changed model marks tu for a new start (the values need the velocity scale of the fields
// read, which the run measures after the last block); a kept one leaves the stored tu.
TEST_F(FieldReaderTest, TurbulenceModelChangesReinitialiseOrKeepTu) {
  struct Case {
    int stored, model;
    bool reinit;
    bool distance_due;
  } cases[] = {
      {4, 3, false, false}, {5, 6, false, false}, {3, 2, true, false},
      {3, 5, true, false},  {1, 5, true, true},   {3, 0, false, false},
  };
  for (const Case& c : cases) {
    reset_field_files();
    reset_task();
    BlockData b = make_block(1, 2, 2, 2, 0, c.stored);
    b.rec.params.entry[kP_VScale] = 2.0;
    std::vector<BlockData> blocks{b};
    write_file(blocks);
    set_model({model_faces(b.rec.grid)});
    task().TurbModel = c.model;
    task().Turb_level = 0.1;
    auto arrays = model_arrays();
    read_all(arrays);
    EXPECT_EQ(field_files().takeover.blocks[0].reinit_tu, c.reinit) << c.stored << "->" << c.model;
    if (c.stored > 1 && !c.reinit) {
      EXPECT_FLOAT_EQ(arrays[0].f[kF_tu][5], static_cast<float>(b.fields[kF_tu][5])) << c.stored << "->" << c.model;
    }
    EXPECT_EQ(task().InitTurbField, c.distance_due) << c.stored << "->" << c.model;
  }
}

TEST_F(FieldReaderTest, WallRecordAndRadiationMatrixAreTakenOverOnlyWhenTheyFit) {
  BlockData b = make_block(1, 2, 2, 2, 0, 0);
  b.rec.params.entry[kP_RadModel] = 2;
  b.rec.params.entry[kP_PatchSizeExt] = 0.5;
  b.rec.params.entry[kP_PatchSizeInt] = 0.25;
  std::vector<BlockData> blocks{b};
  const std::vector<double> rad{1, 2, 3, 4};
  write_file(blocks, rad);
  struct Case {
    std::int32_t nwall, npatch;
    bool wall_values, rad_matrix;
  } cases[] = {{4, 2, true, true}, {5, 2, false, true}, {4, 3, true, false}};
  for (const Case& c : cases) {
    reset_field_files();
    reset_task();
    files().names[kInputFieldsFile] = file_;
    radiation_tables().RadMatrix.assign(c.npatch, 0.0);
    set_model({model_faces(b.rec.grid)});
    grid().NWall[1] = c.nwall;
    task().Rad_Model = 2;
    task().Patch_Size_Ext = 0.5;
    task().Patch_Size_Int = 0.25;
    auto arrays = model_arrays();
    const auto result = read_all(arrays);
    ASSERT_FALSE(result.stopped) << result.out;
    const RestartTakeOver& to = field_files().takeover;
    EXPECT_EQ(to.blocks[0].wall_values, c.wall_values) << c.nwall;
    if (c.wall_values) {
      EXPECT_EQ(to.blocks[0].Tw, b.Tw);
    }
    EXPECT_FALSE(to.blocks[0].clear_wall_coefficients);
    EXPECT_EQ(to.has_RadMatrix, c.rad_matrix) << c.npatch;
    EXPECT_EQ(task().NewViewFactors, !c.rad_matrix) << c.npatch;
    if (c.rad_matrix) {
      EXPECT_EQ(to.RadMatrix, rad);
      // Stored with the first index fastest.
      EXPECT_EQ(radiation_tables().RadMatrix(2, 1), 2.0);
      EXPECT_EQ(radiation_tables().RadMatrix(1, 2), 3.0);
    }
  }
}

}  // namespace
}  // namespace solver
