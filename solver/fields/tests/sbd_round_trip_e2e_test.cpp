// End-to-end: a sub-domain round trip through two whole runs. Run 1, a larger model with a
// sub-domain output box, starts from a field file with linear pressure, velocity and
// temperature fields and writes the box's boundary file at its end; run 2, the sub-model of
// the box, reads that file and covers its enclosure with openings and fans, whose values must
// be run 1's final fields at the sub-model's boundary faces (its flow step moves pressure and
// velocities on; its single microsecond step leaves the temperature on the linear field).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "elements/element_store.hpp"
#include "fields/field_layout.hpp"
#include "fields/sbd_enclosure.hpp"
#include "fields/tests/case_field_file.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/element_records.hpp"

namespace solver::testing {
namespace {

namespace fs = std::filesystem;

// Run 1: 6 x 6 x 6 cells of 0.1 m, the box is cells 2..5 along every axis, so its faces lie
// on the planes 0.1 and 0.5 and every side is inside the block.
constexpr int kCells = 6;
constexpr double kWidth = 0.1;
constexpr int kBoxLow = 2, kBoxHigh = 5;
constexpr double kBoxOrigin = (kBoxLow - 1) * kWidth;  // the box's low corner in run 1
constexpr int kSubCells = kBoxHigh - kBoxLow + 1;

using Point = std::array<double, 3>;

// The linear fields of run 1, relative to its levels.
double pressure(const Point& q) { return 3.0 + 20.0 * q[0] - 10.0 * q[1] + 5.0 * q[2]; }
double temperature(const Point& q) { return 15.0 + 30.0 * q[0] + 10.0 * q[1] - 20.0 * q[2]; }

// Run 1's starting velocities: the discrete curl of a vector potential (Ax, 0, Az) on the cell
// edges that vanishes on the walls, so that every cell's net outflow is zero to round-off and
// no air crosses the sealed walls. A start the flow step has to project (air through the walls,
// or sources in the cells) would need pressures of order rho u L / dt in a microsecond step.
double bubble(double s) { return s * (kCells * kWidth - s); }
double potential_z(double x, double y) { return 10.0 * bubble(x) * bubble(y); }
double potential_x(double y, double z) { return 7.0 * bubble(y) * bubble(z); }
// The velocity along `axis` on its face `c[axis]` of cell column c (faces 0..kCells, cells
// 1..kCells); 0 off the grid's own faces and cells.
double velocity(int axis, const std::array<int, 3>& c) {
  for (int d = 0; d < 3; ++d) {
    const int low = d == axis ? 0 : 1;
    if (c[d] < low || c[d] > kCells) return 0.0;
  }
  auto face = [](int m) { return m * kWidth; };
  const int i = c[0], j = c[1], k = c[2];
  switch (axis) {
    case 0: return (potential_z(face(i), face(j)) - potential_z(face(i), face(j - 1))) / kWidth;
    case 1:
      return (potential_x(face(j), face(k)) - potential_x(face(j), face(k - 1))) / kWidth -
             (potential_z(face(i), face(j)) - potential_z(face(i - 1), face(j))) / kWidth;
    default: return -(potential_x(face(j), face(k)) - potential_x(face(j - 1), face(k))) / kWidth;
  }
}

// Walls over the six faces of a block of n cells a side, as the enclosure must be covered.
void enclose(ElementBlockSpec& block, int n) {
  int id = 100;
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, n}) {
      ++id;
      append(block.records, wall_record(id, "Wall" + std::to_string(id), {axis, plane, 1, n, 1, n}));
      ++block.counts.wall;
    }
}

// Pressure and velocities of run 1's block at its end, looked up at points of its grid as the
// boundary file takes them: the pressure of a cell, the normal velocity of a face, and a
// tangential velocity at a face as the mean of the centre values of the two cells beside it.
struct RunFields {
  std::vector<double> p, vel[3];
  int n = 0;
  std::size_t at(int i, int j, int k) const {
    return static_cast<std::size_t>(i + (n + 2) * (j + (n + 2) * k));
  }
  static int cell(double x) { return static_cast<int>(std::floor(x / kWidth + 1e-9)) + 1; }
  static int face(double x) { return static_cast<int>(std::lround(x / kWidth)); }
  double pressure(const Point& q) const { return p[at(cell(q[0]), cell(q[1]), cell(q[2]))]; }
  double normal_velocity(int a, const Point& q) const {
    int c[3] = {cell(q[0]), cell(q[1]), cell(q[2])};
    c[a] = face(q[a]);
    return vel[a][at(c[0], c[1], c[2])];
  }
  double tangential_velocity(int t, int a, const Point& q) const {
    double sum = 0.0;
    for (int side = 0; side < 2; ++side) {
      int c[3] = {cell(q[0]), cell(q[1]), cell(q[2])};
      c[a] = face(q[a]) + side;
      int lo[3] = {c[0], c[1], c[2]};
      lo[t] -= 1;
      sum += 0.25 * (vel[t][at(c[0], c[1], c[2])] + vel[t][at(lo[0], lo[1], lo[2])]);
    }
    return sum;
  }
};

RunFields snapshot_block1() {
  RunFields f;
  f.n = kCells;
  auto copy = [](DoubleArray a) {
    const PoolView v = Field(a, 1);
    return std::vector<double>(v.data(), v.data() + v.size());
  };
  f.p = copy(DoubleArray::p);
  f.vel[0] = copy(DoubleArray::u);
  f.vel[1] = copy(DoubleArray::v);
  f.vel[2] = copy(DoubleArray::w);
  return f;
}

CaseSpec big_model(const fs::path& sbd_file) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0] = uniform_block(1, {0, 0, 0}, {kCells * kWidth, kCells * kWidth, kCells * kWidth},
                                      {kCells, kCells, kCells});
  ElementBlockSpec block;
  block.counts.max_table_size = 2;
  enclose(block, kCells);
  block.counts.sbdout = 1;
  append(block.records, sbdout_record(1, "Board bay", {kBoxLow, kBoxHigh, kBoxLow, kBoxHigh, kBoxLow, kBoxHigh},
                                      sbd_file.string()));
  desc.elements.blocks = {block};
  desc.task.ReadFields = true;
  desc.task.MIter = 3;
  // One transient step of a microsecond: the storage term holds the temperature on the file's
  // linear field. Steady iterations would rightly take the air to the walls' temperature.
  desc.task.steady = false;
  desc.task.tSteps = {{0.0, 1e-6}};
  desc.task.StopTime = 1e-6;
  return desc;
}

CaseSpec sub_model() {
  CaseSpec desc = minimal_case();
  const double size = kSubCells * kWidth;
  desc.grid.blocks[0] = uniform_block(1, {0, 0, 0}, {size, size, size}, {kSubCells, kSubCells, kSubCells});
  desc.task.ReadSbdFile = true;
  // The checks are of the elements the set-up builds from the file; one iteration runs them.
  desc.task.MIter = 1;
  return desc;
}

// Run 1's starting fields: the linear fields at cell centres, the velocities at their faces.
void write_linear_field_file(const fs::path& path, const GridBlockSpec& grid, double P_level, double T_level) {
  fieldtest::BlockData file = field_block_for(grid, P_level, T_level);
  // What a run would have left besides the linear fields: no density change over the last
  // step (a transient run's heat and mass balances take it as this step's), no pressure
  // correction, no heat fluxes, and a steady pressure level.
  for (int f : {kF_delta_r, kF_delta_p, kF_cond_X, kF_cond_Y, kF_cond_Z, kF_conv_X, kF_conv_Y, kF_conv_Z})
    std::fill(file.fields[static_cast<std::size_t>(f)].begin(), file.fields[static_cast<std::size_t>(f)].end(), 0.0);
  file.rec.params.entry[kP_dPlevel_dt] = 0.0;
  const StoredGrid& g = file.rec.grid;
  const std::vector<double>* faces[3] = {&g.x, &g.y, &g.z};
  // Cell m's centre along an axis (the halo cell 0 lies one width below face 0).
  auto centre = [&](int d, int m) {
    const auto& f = *faces[d];
    return m == 0 ? f[0] - 0.5 * (f[1] - f[0]) : 0.5 * (f[static_cast<std::size_t>(m - 1)] + f[static_cast<std::size_t>(m)]);
  };
  const int n[3] = {g.Ni, g.Nj, g.Nk};
  for (int k = 0; k <= n[2] + 1; ++k)
    for (int j = 0; j <= n[1] + 1; ++j)
      for (int i = 0; i <= n[0] + 1; ++i) {
        const auto at = static_cast<std::size_t>(i + (n[0] + 2) * (j + (n[1] + 2) * k));
        const Point c{centre(0, i), centre(1, j), centre(2, k)};
        file.fields[kF_p][at] = pressure(c);
        file.fields[kF_th][at] = temperature(c);
        const int velocity_field[3] = {kF_u, kF_v, kF_w};
        for (int d = 0; d < 3; ++d) file.fields[velocity_field[d]][at] = velocity(d, {i, j, k});
      }
  write_field_file(path, file);
}

TEST(SubDomainRoundTrip, TheSubModelsBoundaryElementsCarryTheBigRunsFieldsAtItsFaces) {
  RunFolder big, sub;
  const fs::path sbd_file = big.file("bay.sbd");
  CaseSpec desc1 = big_model(sbd_file);
  // The run's own levels, so the file needs no shift.
  CaseSpec fresh = desc1;
  fresh.task.ReadFields = false;
  const Captured levels = start_up(big, fresh);
  ASSERT_FALSE(levels.stopped) << levels.out;
  const double P1 = task().P_gas, T1 = static_cast<float>(task().T_ref);
  write_linear_field_file(big.file("task.fld"), desc1.grid.blocks[0], P1, T1);
  // The modeller's stub (its project archive) goes in front of the data.
  big.write("sbdstub.dat", "project archive of the big model\n");

  const ProgramRun run1 = run_program(big, desc1);
  ASSERT_EQ(run1.status, 0) << run1.out;
  EXPECT_EQ(run1.out.find("Reading fields failed"), std::string::npos) << run1.out;
  ASSERT_TRUE(fs::exists(sbd_file)) << run1.out;

  // Run 1 solves the flow for its step, so the box's faces carry its final pressure and
  // velocities; in a microsecond the temperature moves far less than the tolerance.
  const RunFields final1 = snapshot_block1();

  fs::copy_file(sbd_file, sub.file("sbdblock.dat"));
  const ProgramRun run2 = run_program(sub, sub_model());
  ASSERT_EQ(run2.status, 0) << run2.out;

  // Every face cell of the sub-model's six faces got an element.
  const GridBlock& g = grid();
  EXPECT_EQ(sbd_counters().faces, 6 * kSubCells * kSubCells);
  EXPECT_EQ(sbd_counters().opens + sbd_counters().fans, sbd_counters().faces);
  EXPECT_GT(sbd_counters().opens, 0);
  EXPECT_GT(sbd_counters().fans, 0);
  const TaskParams& t = task();
  const BlockMetrics& m = g.metrics[1];
  const OffsetVector<double>* axes[3] = {&m.x, &m.y, &m.z};
  int checked = 0;
  for (std::int32_t e = 1; e <= g.N_FACEEL[1]; ++e) {
    const FaceElem& f = FaceElemList(e, 1);
    const int a = std::abs(f.orient) - 1, t1 = (a + 1) % 3, t2 = (a + 2) % 3;
    const bool high = f.plane == kSubCells;
    // The face centre in run 1's coordinates.
    Point q{};
    q[a] = (*axes[a])[f.plane] + kBoxOrigin;
    q[t1] = 0.5 * ((*axes[t1])[f.aMin - 1] + (*axes[t1])[f.aMin]) + kBoxOrigin;
    q[t2] = 0.5 * ((*axes[t2])[f.bMin - 1] + (*axes[t2])[f.bMin]) + kBoxOrigin;
    const double vn = final1.normal_velocity(a, q), v1 = final1.tangential_velocity(t1, a, q),
                 v2 = final1.tangential_velocity(t2, a, q);
    ASSERT_NE(vn, 0.0) << "the field must say which way the air goes";
    // The side's pressure is that of the cell just below its plane.
    Point below = q;
    below[a] -= 0.5 * kWidth;
    const double P_abs = P1 + final1.pressure(below), T_abs = T1 + temperature(q);
    // The file keeps 4-byte reals: a pressure of some thousand pascals (the flow step's answer to
    // the microsecond step) holds a few 1e-4 Pa.
    const double P_tol = std::max(1e-4, 2.0 * std::numeric_limits<float>::epsilon() * std::abs(final1.pressure(below)));
    const std::string where = "axis " + std::to_string(a + 1) + (high ? " high" : " low") + " face " +
                              std::to_string(f.aMin) + "," + std::to_string(f.bMin);
    const bool outflow = high ? vn > 0 : vn < 0;
    if (f.kind == kFaceOpen) {
      EXPECT_TRUE(outflow) << where;
      OpenStore& o = opens();
      EXPECT_NEAR(t.T_ref + o.thOut_OPEN(f.elem, 1), T_abs, 1e-4) << where;
      EXPECT_NEAR(t.P_gas + o.pOut_OPEN(f.elem, 1), P_abs, P_tol) << where;
      EXPECT_NEAR(o.velT1_OPEN(f.elem, 1), v1, 1e-6) << where;
      EXPECT_NEAR(o.velT2_OPEN(f.elem, 1), v2, 1e-6) << where;
    } else {
      ASSERT_EQ(f.kind, kFaceFan) << where;
      EXPECT_FALSE(outflow) << where;
      FanStore& fan = fans();
      const double area = kWidth * kWidth, speed = std::sqrt(vn * vn + v1 * v1 + v2 * v2);
      EXPECT_NEAR(t.T_ref + fan.thOut_FAN(f.elem, 1), T_abs, 1e-4) << where;
      EXPECT_NEAR(t.P_gas + fan.pOut_FAN(f.elem, 1), P_abs, P_tol) << where;
      // The fan set-up turns the one-point curve's flow into the speed along the fan's
      // direction over its area: the air crosses the face at the big run's normal velocity.
      EXPECT_NEAR(fan.area_FAN(f.elem, 1), area, 1e-12) << where;
      EXPECT_NEAR(fan.Table_FAN(f.elem, 2, 1, 1), speed, 1e-5) << where;
      EXPECT_NEAR(fan.Table_FAN(f.elem, 2, 1, 1) * std::abs(fan.iProject_FAN(f.elem, 1)), std::abs(vn), 1e-6) << where;
      EXPECT_NEAR(fan.iProject_FAN(f.elem, 1), vn / speed, 1e-5) << where;
      EXPECT_NEAR(fan.jProject_FAN(f.elem, 1), v1 / speed, 1e-5) << where;
      EXPECT_NEAR(fan.kProject_FAN(f.elem, 1), v2 / speed, 1e-5) << where;
      // A one-point curve: the fan runs at that point's flow whatever the pressure rise, not at
      // the set-up's first guess of 0.8 of it.
      EXPECT_EQ(fan.type_FAN(f.elem, 1), kSbdFanType) << where;
      EXPECT_NEAR(fan.velocity_FAN(f.elem, 1), speed, 1e-5) << where;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 6 * kSubCells * kSubCells);
}

}  // namespace
}  // namespace solver::testing
