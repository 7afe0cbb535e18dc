// The flow kernels' common nodes and rows (plain faces between cells of one flow kind) take paths
// of their own; they must give what the general paths give, to the bit, on a graded block with
// varying properties, a flow of both signs and plate faces inside it (general nodes among common
// ones on the same lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "core/thread_count.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/implicit_stage.hpp"
#include "linear/line_lanes.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/run_lengths.hpp"
#include "properties/time_step.hpp"
#include "state/fixed_codes.hpp"
#include "state/model_codes.hpp"
#include "state/task_params.hpp"
#include "state/work_arrays.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace common_paths_test {
namespace {

const std::vector<double> kShortX = {0.0, 0.01, 0.025, 0.045, 0.07, 0.1};
const std::vector<double> kShortY = {0.0, 0.004, 0.01, 0.018, 0.03, 0.045, 0.065, 0.09};
const std::vector<double> kShortZ = {0.0, 0.02, 0.035, 0.06, 0.08};

// Lines of 14 cells growing by 1.15: runs of common nodes long enough for the loop across them,
// beyond the reach of the walls and plates.
std::vector<double> long_lines() {
  std::vector<double> x = {0.0};
  for (double h = 0.002; x.size() < 15; h *= 1.15) x.push_back(x.back() + h);
  return x;
}

struct Grid {
  std::vector<double> x, y, z;
};
const Grid kShort = {kShortX, kShortY, kShortZ};
const Grid kLong = {long_lines(), long_lines(), long_lines()};

// The block, its walls all round, plates on faces inside it, and fields
// that vary along every axis.
void graded_block(bool mass_sources, const Grid& lines = kShort, bool second = true) {
  const std::vector<double>&kX = lines.x, &kY = lines.y, &kZ = lines.z;
  reset_task();
  task().second = second;
  task().V_scale = 1.0;
  testing::TestModel({{kX, kY, kZ}}).count(&GridBlock::N_VOLEL, 1, 1).build();
  grid().HasMassSources = mass_sources;
  GridBlock& g = grid();
  g.MaxN1 = std::max(g.MaxN1, static_cast<int>(kY.size()) + 1);
  threads().NThreads = 1;
  Allocate_MainWorkArrays();
  const int ni = static_cast<int>(kX.size()) - 1, nj = static_cast<int>(kY.size()) - 1,
            nk = static_cast<int>(kZ.size()) - 1;
  VolElem& block = VolElemList(1, 1);
  block.kind = kVolBlock;
  block.iBeg = 1, block.iEnd = ni, block.jBeg = 1, block.jEnd = nj, block.kBeg = 1, block.kEnd = nk;
  auto cell = IntField(IntArray::idCell, 1);
  auto fx = IntField(IntArray::idFaceX, 1), fy = IntField(IntArray::idFaceY, 1), fz = IntField(IntArray::idFaceZ, 1);
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        const bool inside = i >= 1 && i <= ni && j >= 1 && j <= nj && k >= 1 && k <= nk;
        cell(i, j, k) = inside ? 0 : kGhostCellWord;
        if (i == 0 || i == ni) fx(i, j, k) = Make_Code(kFaceWall, 1);
        if (j == 0 || j == nj) fy(i, j, k) = Make_Code(kFaceWall, 1);
        if (k == 0 || k == nk) fz(i, j, k) = Make_Code(kFaceWall, 1);
      }
  // Plates inside: nodes one and two rows from them take the general path, and the common nodes
  // whose upwind reach crosses them keep the first-order value.
  for (const auto& [i, j, k] : {std::array<int, 3>{2, 3, 2}, {3, 5, 3}, {1, 2, 3}})
    fy(i, j, k) = Make_Code(kFacePlate, 1);
  for (const auto& [i, j, k] : {std::array<int, 3>{3, 4, 2}, {2, 2, 2}, {4, 6, 1}})
    fz(i, j, k) = Make_Code(kFacePlate, 1);
  for (const auto& [i, j, k] : {std::array<int, 3>{2, 4, 3}, {3, 2, 1}}) fx(i, j, k) = Make_Code(kFacePlate, 1);
  PoolView rho = Field(DoubleArray::rho), mu = Field(DoubleArray::mu), muG = Field(DoubleArray::mu_GAS),
           tau = Field(DoubleArray::tau);
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        rho(i, j, k) = static_cast<PoolReal>(1.1 + 0.03 * i + 0.02 * j - 0.01 * k);
        mu(i, j, k) = static_cast<PoolReal>(1.8e-5 * (1.0 + 0.3 * i + 0.2 * j * j + 0.1 * k));
        muG(i, j, k) = static_cast<PoolReal>(1.8e-5);
        tau(i, j, k) = static_cast<PoolReal>(0.02 + 0.005 * ((i + 2 * j + k) % 4));
        for (int a = 0; a < 3; ++a) {
          const double phase = 0.9 * i + 1.3 * j + 0.7 * k + 2.1 * a;
          Field(a == 0   ? DoubleArray::u
                : a == 1 ? DoubleArray::v
                         : DoubleArray::w)(i, j, k) = static_cast<PoolReal>(0.4 * std::sin(phase) + 0.05 * a);
        }
      }
}

std::vector<PoolReal> increments(bool mass_sources, int a, int d, const Grid& lines, bool second, bool face_speeds) {
  graded_block(mass_sources, lines, second);
  task().cmd.face_speeds = face_speeds;
  const BlockArrays A = Block_Arrays(1);
  const PoolView dv = A.dvel[a];
  std::fill_n(dv.data(), dv.size(), PoolReal{0});
  Tangential_Fluxes(A, a, d);
  return std::vector<PoolReal>(dv.data(), dv.data() + dv.size());
}

// A model with mass sources (none of its faces is one) sends every node of the tangential fluxes
// through the general path and carries nothing from node to node. The long block's runs of
// common nodes go through the loop across them, with the second-order upwind value and without.
TEST(TangentialFluxes, CommonNodesGiveTheGeneralPathsIncrementsToTheBit) {
  const int pairs[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  struct Case {
    const char* name;
    const Grid* lines;
    bool second, face_speeds;
  };
  // At the faces' own speeds ("-facespeeds", first order) no node takes the common path.
  const Case cases[] = {{"short lines", &kShort, true, false},
                        {"long lines", &kLong, true, false},
                        {"long lines, first order", &kLong, false, false},
                        {"long lines, at the faces' speeds", &kLong, false, true}};
  for (const Case& c : cases)
    for (const auto& pair : pairs) {
      const int a = pair[0], d = pair[1];
      SCOPED_TRACE(::testing::Message() << c.name << ": component " << a << " across " << d);
      const std::vector<PoolReal> common = increments(false, a, d, *c.lines, c.second, c.face_speeds),
                                  general = increments(true, a, d, *c.lines, c.second, c.face_speeds);
      ASSERT_EQ(common.size(), general.size());
      int moved = 0;
      for (std::size_t n = 0; n < common.size(); ++n) {
        EXPECT_EQ(common[n], general[n]) << n;
        moved += common[n] != 0 ? 1 : 0;
      }
      EXPECT_GT(moved, 40);  // most of the block's nodes took fluxes
    }
}

// Plates put on faces in the middle of the long block's runs, after the runs were formed.
void plates_inside_runs() {
  auto fx = IntField(IntArray::idFaceX, 1), fy = IntField(IntArray::idFaceY, 1), fz = IntField(IntArray::idFaceZ, 1);
  for (const auto& [i, j, k] : {std::array<int, 3>{7, 7, 7}, {5, 9, 6}}) {
    fx(i, j, k) = Make_Code(kFacePlate, 1);
    fy(i + 1, j - 1, k) = Make_Code(kFacePlate, 1);
    fz(i, j + 1, k - 1) = Make_Code(kFacePlate, 1);
  }
}

std::vector<PoolReal> tangential_pass(const BlockArrays& A, int a, int d) {
  const PoolView dv = A.dvel[a];
  std::fill_n(dv.data(), dv.size(), PoolReal{0});
  Tangential_Fluxes(A, a, d);
  return std::vector<PoolReal>(dv.data(), dv.data() + dv.size());
}

// The runs of common nodes are formed from the codes once; codes changed after that (as a
// restart's or the marking's are before the first pass) are taken once Forget_RunLengths is
// called, and the stale runs would miss them.
TEST(TangentialFluxes, RunsAreFormedAgainOnceTheCodesChange) {
  const int pairs[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  for (const auto& pair : pairs) {
    const int a = pair[0], d = pair[1];
    SCOPED_TRACE(::testing::Message() << "component " << a << " across " << d);
    graded_block(true, kLong);
    plates_inside_runs();
    const std::vector<PoolReal> general = tangential_pass(Block_Arrays(1), a, d);
    graded_block(false, kLong);
    const BlockArrays A = Block_Arrays(1);
    tangential_pass(A, a, d);  // forms the runs of the block without the plates
    plates_inside_runs();
    const std::vector<PoolReal> stale = tangential_pass(A, a, d);
    Forget_RunLengths();
    const std::vector<PoolReal> formed = tangential_pass(A, a, d);
    ASSERT_EQ(formed.size(), general.size());
    int missed = 0;
    for (std::size_t n = 0; n < formed.size(); ++n) {
      EXPECT_EQ(formed[n], general[n]) << n;
      missed += stale[n] != general[n] ? 1 : 0;
    }
    EXPECT_GT(missed, 0);  // the plates change the increments the stale runs give
  }
}

// The tangential fluxes of component a across d with the common paths and without them
// (Set_CommonPaths), the wall law on in every third cell (`law`) or in none.
std::vector<PoolReal> wall_increments(bool common, bool law, bool mass_sources, int a, int d, const Grid& lines) {
  graded_block(mass_sources, lines);
  auto flags = IntField(IntArray::Flags, 1);
  const PoolView stress[3] = {Field(DoubleArray::stressX, 1), Field(DoubleArray::stressY, 1),
                              Field(DoubleArray::stressZ, 1)};
  const GridBlock& g = grid();
  for (int k = 0; k <= g.Nk[1] + 1; ++k)
    for (int j = 0; j <= g.Nj[1] + 1; ++j)
      for (int i = 0; i <= g.Ni[1] + 1; ++i) {
        flags(i, j, k) = law && (i + 2 * j + k) % 3 == 0 ? 7 : 0;
        for (int e = 0; e < 3; ++e) stress[e](i, j, k) = static_cast<PoolReal>(0.01 * (1 + e) + 0.002 * (i + j * k));
      }
  const BlockArrays A = Block_Arrays(1);
  Set_CommonPaths(common);
  const std::vector<PoolReal> dv = tangential_pass(A, a, d);
  Set_CommonPaths(true);
  return dv;
}

// The nodes beside the walls and plates, with the wall law and without it, in cells of each
// kind among their neighbours: the common paths read the wall law's inputs only where it is on,
// and every increment is that of the path that reads them all.
TEST(TangentialFluxes, WallsWithoutTheLawGiveTheFullReadsIncrementsToTheBit) {
  const int pairs[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  struct Case {
    const char* name;
    const Grid* lines;
    bool mass_sources;
  };
  const Case cases[] = {{"short lines", &kShort, false},
                        {"long lines", &kLong, false},
                        {"short lines, mass sources", &kShort, true},
                        {"long lines, mass sources", &kLong, true}};
  for (const Case& c : cases)
    for (const auto& pair : pairs) {
      const int a = pair[0], d = pair[1];
      SCOPED_TRACE(::testing::Message() << c.name << ": component " << a << " across " << d);
      for (bool law : {false, true}) {
        const std::vector<PoolReal> fast = wall_increments(true, law, c.mass_sources, a, d, *c.lines),
                                    full = wall_increments(false, law, c.mass_sources, a, d, *c.lines);
        ASSERT_EQ(fast.size(), full.size());
        for (std::size_t n = 0; n < fast.size(); ++n) EXPECT_EQ(fast[n], full[n]) << (law ? "law " : "") << n;
      }
      // The law changes the walls' shear: the cells with it took its path.
      const std::vector<PoolReal> with = wall_increments(true, true, c.mass_sources, a, d, *c.lines),
                                  without = wall_increments(true, false, c.mass_sources, a, d, *c.lines);
      int changed = 0;
      for (std::size_t n = 0; n < with.size(); ++n) changed += with[n] != without[n] ? 1 : 0;
      EXPECT_GT(changed, 4);
    }
}

// The sweeps' line ends from the table against the walk along the cells, from every start of
// every line (ghost planes included): solids and a porous cell split the long block's lines, a
// ghost cell made fluid lets a run reach the far ghost plane (the walk takes it on), and cells
// made solid after the table was formed are taken once Forget_RunLengths is called.
TEST(FlowRunEnd, TheTableGivesTheWalksLineEnds) {
  graded_block(false, kLong);
  auto cell = IntField(IntArray::idCell, 1);
  for (const auto& [i, j, k] : {std::array<int, 3>{3, 3, 3}, {7, 2, 9}, {7, 12, 9}, {14, 5, 1}})
    cell(i, j, k) = Make_Code(kCellSolid, 1);
  cell(5, 8, 4) = Make_Code(kCellPorous, 1);
  cell(15, 6, 6) = 0;  // fluid in the ghost plane beyond x's last cell
  const BlockArrays A = Block_Arrays(1);
  auto compare = [&](const char* stage) {
    int split = 0;
    for (int d = 0; d < 3; ++d) {
      const int e1 = (d + 1) % 3, e2 = (d + 2) % 3;
      const std::int32_t* const runs = Flow_CellRuns(A, d);
      for (int q = 0; q <= A.N[e2] + 1; ++q)
        for (int p = 0; p <= A.N[e1] + 1; ++p) {
          const std::int64_t line = p * A.S[e1] + q * A.S[e2];
          for (int start = 0; start <= A.N[d] + 1; ++start) {
            const int end = Flow_RunEnd(A, runs, d, line, start);
            ASSERT_EQ(end, Flow_RunEnd(A, nullptr, d, line, start))
                << stage << ": axis " << d << ", line (" << p << ", " << q << "), start " << start;
            split += start == 1 && end >= 1 && end < A.N[d] ? 1 : 0;
          }
        }
    }
    EXPECT_GE(split, 9);  // the lines through the solids end before the block's last cell
  };
  compare("formed");
  cell(9, 9, 9) = Make_Code(kCellSolid, 1);
  Forget_RunLengths();
  compare("formed again");
}

// The normal fluxes of component a with the runs of common faces and without them
// (Set_CommonPaths), under a pressure that varies along every axis.
std::vector<PoolReal> normal_fluxes(bool common, int a, const Grid& lines, bool second, bool face_speeds) {
  graded_block(false, lines, second);
  task().cmd.face_speeds = face_speeds;
  PoolView p = Field(DoubleArray::p);
  for (std::int64_t n = 0; n < p.size(); ++n) p.data()[n] = static_cast<PoolReal>(3.0 * std::sin(0.11 * n));
  const BlockArrays A = Block_Arrays(1);
  const PoolView dv = A.dvel[a];
  for (std::int64_t n = 0; n < dv.size(); ++n) dv.data()[n] = static_cast<PoolReal>(0.01 * std::cos(0.37 * n));
  Set_CommonPaths(common);
  Normal_Fluxes(A, a);
  Set_CommonPaths(true);
  return std::vector<PoolReal>(dv.data(), dv.data() + dv.size());
}

// The long block's lines hold runs of common faces between the plates and walls; the short one's
// runs are too short for the loop. At the faces' own speeds no face takes a run.
TEST(NormalFluxes, RunsOfCommonFacesGiveTheGeneralPathsIncrementsToTheBit) {
  struct Case {
    const char* name;
    const Grid* lines;
    bool second, face_speeds;
  };
  const Case cases[] = {{"short lines", &kShort, true, false},
                        {"long lines", &kLong, true, false},
                        {"long lines, first order", &kLong, false, false},
                        {"long lines, at the faces' speeds", &kLong, false, true}};
  for (const Case& c : cases)
    for (int a = 0; a < 3; ++a) {
      SCOPED_TRACE(::testing::Message() << c.name << ": component " << a);
      const std::vector<PoolReal> runs = normal_fluxes(true, a, *c.lines, c.second, c.face_speeds),
                                  general = normal_fluxes(false, a, *c.lines, c.second, c.face_speeds);
      ASSERT_EQ(runs.size(), general.size());
      int moved = 0;
      for (std::size_t n = 0; n < runs.size(); ++n) {
        EXPECT_EQ(runs[n], general[n]) << n;
        moved += runs[n] != static_cast<PoolReal>(0.01 * std::cos(0.37 * static_cast<double>(n))) ? 1 : 0;
      }
      EXPECT_GT(moved, 40);  // most of the block's faces took fluxes
    }
}

// The cross-stream diagonal and line sweeps of each component across each axis, with the common
// rows' path and without it (Set_CommonPaths).
struct Swept {
  std::vector<PoolReal> du, dd;
};

Swept cross_sweeps(bool common, int a, int d, const Grid& lines) {
  graded_block(false, lines);
  const BlockArrays A = Block_Arrays(1);
  std::fill_n(A.dd[a].data(), A.dd[a].size(), PoolReal{1});
  const PoolView du = A.dvel[a];
  for (std::int64_t n = 0; n < du.size(); ++n) du.data()[n] = static_cast<PoolReal>(0.01 * std::cos(0.37 * n));
  Set_CommonPaths(common);
  CrossStream_DiagonalSweep(A, a, d);
  CrossStream_LineSweep(A, a, d);
  Set_CommonPaths(true);
  return {std::vector<PoolReal>(du.data(), du.data() + du.size()),
          std::vector<PoolReal>(A.dd[a].data(), A.dd[a].data() + A.dd[a].size())};
}

// The long block's runs of common rows go through the loops across them.
TEST(CrossStreamLine, CommonRowsGiveTheGeneralPathsIncrementsToTheBit) {
  const int pairs[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  for (const Grid* lines : {&kShort, &kLong})
    for (const auto& pair : pairs) {
      const int a = pair[0], d = pair[1];
      SCOPED_TRACE(::testing::Message() << (lines == &kLong ? "long" : "short") << " lines: component " << a
                                        << " across " << d);
      const Swept common = cross_sweeps(true, a, d, *lines), general = cross_sweeps(false, a, d, *lines);
      ASSERT_EQ(common.du.size(), general.du.size());
      int changed = 0;
      for (std::size_t n = 0; n < common.du.size(); ++n) {
        EXPECT_EQ(common.du[n], general.du[n]) << n;
        EXPECT_EQ(common.dd[n], general.dd[n]) << n;
        changed += common.dd[n] != PoolReal{1} ? 1 : 0;
      }
      EXPECT_GT(changed, 40);  // the sweeps reached most nodes
    }
}

// The cross-stream line sweep of component a across d with lines of equal length solved side by
// side and with each line solved on its own (Set_LinesTogether), after the diagonal sweep; cells
// made solid end some lines early, so lines of unequal length meet in a tile.
std::vector<PoolReal> line_sweep(bool together, int a, int d, const Grid& lines, bool second, bool face_speeds,
                                 bool blocked) {
  graded_block(false, lines, second);
  task().cmd.face_speeds = face_speeds;
  if (blocked) {
    auto cell = IntField(IntArray::idCell, 1);
    for (const auto& [i, j, k] : {std::array<int, 3>{3, 4, 2}, {2, 2, 4}, {4, 3, 3}, {1, 5, 1}})
      cell(i, j, k) = Make_Code(kCellSolid, 1);
  }
  const BlockArrays A = Block_Arrays(1);
  std::fill_n(A.dd[a].data(), A.dd[a].size(), PoolReal{1});
  const PoolView du = A.dvel[a];
  for (std::int64_t n = 0; n < du.size(); ++n) du.data()[n] = static_cast<PoolReal>(0.01 * std::cos(0.37 * n));
  CrossStream_DiagonalSweep(A, a, d);
  Set_LinesTogether(together);
  CrossStream_LineSweep(A, a, d);
  Set_LinesTogether(true);
  return std::vector<PoolReal>(du.data(), du.data() + du.size());
}

TEST(CrossStreamLine, LinesSolvedTogetherGiveTheOneByOneBits) {
  const int pairs[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  struct Case {
    const char* name;
    const Grid* lines;
    bool second, face_speeds, blocked;
  };
  const Case cases[] = {{"short lines", &kShort, true, false, false},
                        {"short lines with solid cells", &kShort, true, false, true},
                        {"long lines", &kLong, true, false, false},
                        {"long lines with solid cells", &kLong, true, false, true},
                        {"long lines, first order", &kLong, false, false, true},
                        {"long lines, at the faces' speeds", &kLong, false, true, true}};
  for (const Case& c : cases)
    for (const auto& pair : pairs) {
      const int a = pair[0], d = pair[1];
      SCOPED_TRACE(::testing::Message() << c.name << ": component " << a << " across " << d);
      const std::vector<PoolReal> together = line_sweep(true, a, d, *c.lines, c.second, c.face_speeds, c.blocked),
                                  alone = line_sweep(false, a, d, *c.lines, c.second, c.face_speeds, c.blocked);
      ASSERT_EQ(together.size(), alone.size());
      int solved = 0;
      for (std::size_t n = 0; n < together.size(); ++n) {
        EXPECT_EQ(together[n], alone[n]) << n;
        solved += together[n] != static_cast<PoolReal>(0.01 * std::cos(0.37 * static_cast<double>(n))) ? 1 : 0;
      }
      EXPECT_GT(solved, 40);  // the sweep reached most nodes
    }
}

// The streamwise line sweep of component a with lines of the same run solved side by side and
// each on its own, after the diagonal sweep: the velocity and, with artificial compressibility
// (not `projection`), the pressure increments the solution puts.
struct StreamwiseIncrements {
  std::vector<PoolReal> du, dp, dd;
};

// common: the runs of plain faces take their loops (Set_CommonPaths).
StreamwiseIncrements streamwise_sweep(bool together, int a, const Grid& lines, bool projection, bool blocked,
                                      bool common = true) {
  graded_block(false, lines);
  task().Project = projection;
  time_step_state().BetaAC = 1.7;
  if (blocked) {
    auto cell = IntField(IntArray::idCell, 1);
    for (const auto& [i, j, k] : {std::array<int, 3>{3, 4, 2}, {2, 2, 4}, {4, 3, 3}, {1, 5, 1}})
      cell(i, j, k) = Make_Code(kCellSolid, 1);
  }
  const BlockArrays A = Block_Arrays(1);
  std::fill_n(A.dd[a].data(), A.dd[a].size(), PoolReal{1});
  const PoolView du = A.dvel[a], delta = A.delta;
  for (std::int64_t n = 0; n < du.size(); ++n) du.data()[n] = static_cast<PoolReal>(0.01 * std::cos(0.37 * n));
  for (std::int64_t n = 0; n < delta.size(); ++n) delta.data()[n] = static_cast<PoolReal>(0.2 * std::sin(0.23 * n));
  Set_CommonPaths(common);
  Streamwise_DiagonalSweep(A, a);
  Set_LinesTogether(together);
  Streamwise_LineSweep(A, a);
  Set_LinesTogether(true);
  Set_CommonPaths(true);
  return {std::vector<PoolReal>(du.data(), du.data() + du.size()),
          std::vector<PoolReal>(delta.data(), delta.data() + delta.size()),
          std::vector<PoolReal>(A.dd[a].data(), A.dd[a].data() + A.dd[a].size())};
}

// Every case of the streamwise sweep's tests: both blocks, both forms of the pressure, with and
// without solid cells, each velocity component.
template <class Check>
void each_streamwise_case(Check&& check) {
  for (const Grid* lines : {&kShort, &kLong})
    for (const bool projection : {true, false})
      for (const bool blocked : {false, true})
        for (int a = 0; a < 3; ++a) {
          SCOPED_TRACE(::testing::Message() << (lines == &kLong ? "long" : "short") << " lines, projection "
                                            << projection << ", solid cells " << blocked << ": component " << a);
          check(*lines, projection, blocked, a);
        }
}

TEST(StreamwiseLine, LinesSolvedTogetherGiveTheOneByOneBits) {
  each_streamwise_case([](const Grid& lines, bool projection, bool blocked, int a) {
    const StreamwiseIncrements together = streamwise_sweep(true, a, lines, projection, blocked),
                               alone = streamwise_sweep(false, a, lines, projection, blocked);
    ASSERT_EQ(together.du.size(), alone.du.size());
    int solved = 0, pressures = 0;
    for (std::size_t n = 0; n < together.du.size(); ++n) {
      EXPECT_EQ(together.du[n], alone.du[n]) << n;
      EXPECT_EQ(together.dp[n], alone.dp[n]) << n;
      const double x = static_cast<double>(n);
      solved += together.du[n] != static_cast<PoolReal>(0.01 * std::cos(0.37 * x)) ? 1 : 0;
      pressures += together.dp[n] != static_cast<PoolReal>(0.2 * std::sin(0.23 * x)) ? 1 : 0;
    }
    EXPECT_GT(solved, 40);  // the sweep reached most nodes
    if (!projection) EXPECT_GT(pressures, 40);
  });
}

// The runs of plain faces against the general path, the plates and solid cells putting general
// faces among the runs' on the same lines: the diagonal factor, the velocity increments and, with
// artificial compressibility, the pressure increments.
TEST(StreamwiseLine, RunsOfPlainFacesGiveTheGeneralPathsIncrementsToTheBit) {
  each_streamwise_case([](const Grid& lines, bool projection, bool blocked, int a) {
    const StreamwiseIncrements runs = streamwise_sweep(true, a, lines, projection, blocked, true),
                               general = streamwise_sweep(true, a, lines, projection, blocked, false);
    ASSERT_EQ(runs.du.size(), general.du.size());
    int factors = 0;
    for (std::size_t n = 0; n < runs.du.size(); ++n) {
      EXPECT_EQ(runs.du[n], general.du[n]) << n;
      EXPECT_EQ(runs.dp[n], general.dp[n]) << n;
      EXPECT_EQ(runs.dd[n], general.dd[n]) << n;
      factors += runs.dd[n] != PoolReal{1} ? 1 : 0;
    }
    EXPECT_GT(factors, 40);  // the diagonal sweep reached most faces
  });
}

// The mass residual of each form (the residual or the accumulated change, steady or transient)
// with the runs of whole cells and without them, on the long block with a corner-cut cell (whose
// neighbours leave the runs) and ghosts without a density (whose faces take the cell's own).
std::vector<PoolReal> mass_residual(bool common, bool accumulate, bool steady) {
  graded_block(false, kLong);
  task().steady = steady;
  task().Project = false;
  time_step_state().BetaAC = 1.7;
  time_step_state().StepFactor = 0.013;
  IntField(IntArray::idTri, 1)(6, 7, 5) = 13;
  PoolView rho = Field(DoubleArray::rho), dr = Field(DoubleArray::delta_r);
  for (int j = 0; j < 15; j += 2) rho(0, j, 4) = 0.0f, rho(15, j + 1, 9) = 0.0f;
  for (int k = 0; k <= 15; ++k)
    for (int j = 0; j <= 15; ++j)
      for (int i = 0; i <= 15; ++i) dr(i, j, k) = static_cast<PoolReal>(1e-3 * std::cos(0.3 * i + 0.5 * j - 0.2 * k));
  const BlockArrays A = Block_Arrays(1);
  Set_CommonPaths(common);
  Calc_MassResidual(A, A.delta, accumulate);
  Set_CommonPaths(true);
  return std::vector<PoolReal>(A.delta.data(), A.delta.data() + A.delta.size());
}

TEST(MassResidual, RunsOfWholeCellsGiveTheGeneralPathsValuesToTheBit) {
  for (const bool accumulate : {false, true})
    for (const bool steady : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "accumulate " << accumulate << ", steady " << steady);
      const std::vector<PoolReal> runs = mass_residual(true, accumulate, steady),
                                  general = mass_residual(false, accumulate, steady);
      ASSERT_EQ(runs.size(), general.size());
      int set = 0;
      for (std::size_t n = 0; n < runs.size(); ++n) {
        EXPECT_EQ(runs[n], general[n]) << n;
        set += std::isfinite(runs[n]) && runs[n] != 0 ? 1 : 0;
      }
      EXPECT_GT(set, 2000);  // nearly all of the block's 2,744 cells
    }
}

// The media of the body forces' fixture and their gravity: a gas, and a fluid whose density
// table (temperature, density pairs) varies with the temperature.
struct BodyMedium {
  const char* name;
  MediumType type;
  std::array<double, 3> g;
};
const BodyMedium kGas{"gas", MediumType::gas, {2.5, -9.81, 0.0}};

// The body forces of the three components with the rows' loops and face by face (Set_CommonPaths),
// gravity along two axes at most, a solid and a covered cell among the fluid ones, and a pair of
// cells at the gas's reference density (a buoyancy of exactly 0 there); the temperatures vary from
// cell to cell, so that the fluid's table is looked up at different temperatures.
std::array<std::vector<PoolReal>, 3> body_forces(bool common, const BodyMedium& medium = kGas) {
  graded_block(false, kLong, false);
  task().g_x = medium.g[0], task().g_y = medium.g[1], task().g_z = medium.g[2];
  task().mediumType = code_of(medium.type);
  task().Rho_mean = 1.2;
  task().Rho_FLUID = {250.0, 1.4, 350.0, 1.0};
  task().Nrho_FLUID = 2;
  task().Rho_ref = 1.2;
  task().T_ref = 300.0;
  PoolView th = Field(DoubleArray::th);
  for (std::int64_t n = 0; n < th.size(); ++n) th.data()[n] = static_cast<PoolReal>(20.0 * std::cos(0.17 * n));
  auto cell = IntField(IntArray::idCell, 1);
  cell(5, 6, 7) = Make_Code(kCellSolid, 1);
  cell(9, 3, 4) = Make_Code(kCellCovered, 1);
  PoolView rho = Field(DoubleArray::rho), delta = Field(DoubleArray::delta);
  rho(5, 6, 7) = 0.0f;  // a solid's density: the rows must not let it reach a value
  rho(8, 8, 8) = rho(8, 9, 8) = static_cast<PoolReal>(1.2);
  for (std::int64_t n = 0; n < delta.size(); ++n) delta.data()[n] = static_cast<PoolReal>(std::sin(0.23 * n));
  const BlockArrays A = Block_Arrays(1);
  Set_CommonPaths(common);
  ADD_GRAVITATION(A);
  Set_CommonPaths(true);
  std::array<std::vector<PoolReal>, 3> out;
  for (int a = 0; a < 3; ++a) out[a].assign(A.dvel[a].data(), A.dvel[a].data() + A.dvel[a].size());
  return out;
}

// The body forces with every z face of the block closed (a wall's code) but one interior face
// left plain when `open_face`; with `held` the codes are held fixed around the call, after the
// stage's clear.
std::vector<PoolReal> body_forces_z(bool open_face, bool held) {
  body_forces(true);
  auto fz = IntField(IntArray::idFaceZ, 1);
  const GridBlock& g = grid();
  for (int k = 0; k <= g.Nk[1]; ++k)
    for (int j = 1; j <= g.Nj[1]; ++j)
      for (int i = 1; i <= g.Ni[1]; ++i) fz(i, j, k) = Make_Code(kFaceWall, 1);
  if (open_face) fz(6, 5, 4) = 0;
  const BlockArrays A = Block_Arrays(1);
  for (int a = 0; a < 3; ++a) std::fill_n(A.dvel[a].data(), A.dvel[a].size(), PoolReal{0});
  if (held) {
    const FixedCodes fixed;
    ADD_GRAVITATION(A);
  } else {
    ADD_GRAVITATION(A);
  }
  return std::vector<PoolReal>(A.dvel[2].data(), A.dvel[2].data() + A.dvel[2].size());
}

// An axis whose faces are all closed is left as the clear put it while the codes are held; the
// next span of held codes finds the face opened between them.
TEST(BodyForces, AnAxisOfClosedFacesIsFoundAgainEachTimeTheCodesAreHeld) {
  const std::vector<PoolReal> closed = body_forces_z(false, true);
  EXPECT_EQ(closed, body_forces_z(false, false));
  EXPECT_TRUE(std::all_of(closed.begin(), closed.end(), [](PoolReal v) { return v == 0.0f; }));
  const std::vector<PoolReal> opened = body_forces_z(true, true);
  EXPECT_EQ(opened, body_forces_z(true, false));
  const BlockArrays A = Block_Arrays(1);
  EXPECT_NE(opened[static_cast<std::size_t>(A.at(6, 5, 4))], 0.0f);
}

// The gas takes the rows along every axis; the fluid along the axes without gravity, and face by
// face along the one with it (its table's buoyancy is no gas's).
TEST(BodyForces, RowsGiveTheFaceByFaceValuesToTheBit) {
  const BodyMedium media[] = {kGas, {"fluid, gravity along y", MediumType::fluid, {0.0, -9.81, 0.0}}};
  for (const BodyMedium& medium : media) {
    SCOPED_TRACE(medium.name);
    const auto rows = body_forces(true, medium), faces = body_forces(false, medium);
    const BlockArrays A = Block_Arrays(1);
    for (int a = 0; a < 3; ++a) {
      SCOPED_TRACE(::testing::Message() << "component " << a);
      ASSERT_EQ(rows[a].size(), faces[a].size());
      int set = 0;
      for (std::size_t n = 0; n < rows[a].size(); ++n) {
        EXPECT_EQ(rows[a][n], faces[a][n]) << n;
        set += std::isfinite(rows[a][n]) && rows[a][n] != 0 ? 1 : 0;
      }
      EXPECT_GT(set, 2000);  // most of each axis's 2,940 faces (walls and the closed faces aside)
    }
    // The faces beside the solid and the covered cell take no force.
    EXPECT_EQ(rows[1][static_cast<std::size_t>(A.at(5, 6, 7))], 0.0f);
    EXPECT_EQ(rows[0][static_cast<std::size_t>(A.at(4, 6, 7))], 0.0f);
    EXPECT_EQ(rows[2][static_cast<std::size_t>(A.at(9, 3, 3))], 0.0f);
  }
}

}  // namespace
}  // namespace common_paths_test
}  // namespace solver::flow
