// The projection's face rows in vector lanes against the face-by-face loop (Set_CommonPaths):
// the same velocities and pressures to the bit, and the same first face beyond the velocity limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/projection.hpp"
#include "marking/marking_data.hpp"
#include "properties/time_step.hpp"
#include "state/control_table.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

// A block of odd rows whose faces take every arm of the correction: closed and half-open faces
// (cut-cell shape codes), faces without a pressure coupling, velocities at rest and of both
// signs that the correction turns round, and ghost cells without a density.
void faces_of_every_kind(bool steady, int ni, int nj, int nk) {
  reset_task();
  task().Project = true;
  task().steady = steady;
  task().DivLimit_P = 1e9;
  task().DivLimit_V = 1e9;
  TestModel().box({ni, nj, nk}).field(DoubleArray::rho, 1.2).field(DoubleArray::tau, 0.1).build();
  Allocate_MarkingData();
  AllocateControl();
  time_step_state().StepFactor = 0.07;
  auto cell = IntField(IntArray::idCell, 1);
  auto tri = IntField(IntArray::idTri, 1);
  const PoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  const PoolView rho = Field(DoubleArray::rho), tau = Field(DoubleArray::tau), delta = Field(DoubleArray::delta);
  const PoolView aw = Field(DoubleArray::aw), as = Field(DoubleArray::as), au = Field(DoubleArray::au);
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        const bool ghost = i == 0 || j == 0 || k == 0 || i == ni + 1 || j == nj + 1 || k == nk + 1;
        if (ghost) cell(i, j, k) = kGhostCellWord;
        if (!ghost && (5 * i + 3 * j + k) % 4 == 0) tri(i, j, k) = (i + 7 * j + 11 * k) % 54;
        const double s = std::sin(1.3 * i + 0.7 * j - 0.4 * k), c = std::cos(0.9 * i - 1.1 * j + 0.3 * k);
        const bool rest = (i + 2 * j + k) % 5 == 0;
        u(i, j, k) = static_cast<PoolReal>(rest ? 0.0 : 0.2 * s);
        v(i, j, k) = static_cast<PoolReal>(rest ? 0.0 : -0.15 * c);
        w(i, j, k) = static_cast<PoolReal>((i + j) % 3 == 0 ? 0.0 : 0.1 * s * c);
        rho(i, j, k) = static_cast<PoolReal>(ghost && (i + j + k) % 2 == 0 ? 0.0 : 1.2 + 0.1 * c);
        tau(i, j, k) = static_cast<PoolReal>(0.05 + 0.02 * s * s);
        delta(i, j, k) = static_cast<PoolReal>(3.0 * c + 2.0 * s);
        const bool uncoupled = (2 * i + j + 3 * k) % 7 == 0;
        aw(i, j, k) = static_cast<PoolReal>(uncoupled ? 0.0 : 0.4 + 0.2 * s);
        as(i, j, k) = static_cast<PoolReal>(uncoupled ? 0.0 : 0.3 + 0.2 * c);
        au(i, j, k) = static_cast<PoolReal>(uncoupled ? 0.0 : 0.35 + 0.1 * s);
      }
}

std::vector<PoolReal> values(DoubleArray a) {
  const PoolView f = Field(a);
  return std::vector<PoolReal>(f.data(), f.data() + f.size());
}

struct Projected {
  std::vector<PoolReal> u, v, w, p;
  testing::Captured run;
};

Projected project(bool steady, bool rows, double velocity_limit, std::array<int, 3> n = {9, 5, 4}) {
  faces_of_every_kind(steady, n[0], n[1], n[2]);
  task().DivLimit_V = velocity_limit;
  Projected out;
  out.u = values(DoubleArray::u);
  Set_CommonPaths(rows);
  RegionLevels levels;
  out.run = testing::capture([&] { UPDATEPROJECT(Block_Arrays(1), levels); });
  Set_CommonPaths(true);
  out.u = values(DoubleArray::u), out.v = values(DoubleArray::v), out.w = values(DoubleArray::w);
  out.p = values(DoubleArray::p);
  return out;
}

bool same_bits(const std::vector<PoolReal>& a, const std::vector<PoolReal>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PoolReal)) == 0;
}

TEST(ProjectionRows, RowsGiveTheFaceByFaceVelocitiesToTheBit) {
  for (const bool steady : {true, false}) {
    SCOPED_TRACE(steady ? "steady" : "transient");
    faces_of_every_kind(steady, 9, 5, 4);
    const std::vector<PoolReal> u0 = values(DoubleArray::u), v0 = values(DoubleArray::v);
    const Projected rows = project(steady, true, 1e9), faces = project(steady, false, 1e9);
    ASSERT_FALSE(rows.run.stopped);
    ASSERT_FALSE(faces.run.stopped);
    EXPECT_TRUE(same_bits(rows.u, faces.u));
    EXPECT_TRUE(same_bits(rows.v, faces.v));
    EXPECT_TRUE(same_bits(rows.w, faces.w));
    EXPECT_TRUE(same_bits(rows.p, faces.p));
    // The block reaches every arm: velocities turned round, started from rest, faces closed.
    int turned = 0, started = 0, closed = 0;
    for (std::size_t n = 0; n < u0.size(); ++n) {
      turned += (u0[n] * rows.u[n] < 0) + (v0[n] * rows.v[n] < 0);
      started += (u0[n] == 0 && rows.u[n] != 0) + (v0[n] == 0 && rows.v[n] != 0);
      closed += (u0[n] != 0 && rows.u[n] == 0) + (v0[n] != 0 && rows.v[n] == 0);
    }
    EXPECT_GT(turned, 5);
    EXPECT_GT(started, 5);
    EXPECT_GT(closed, 5);
  }
}

// Several faces beyond the limit, in rows of 301 faces (more than one stretch of the rows' loop)
// and in later rows and planes: both stop at the same first face (in storage order) with the
// same velocity.
TEST(ProjectionRows, RowsStopAtTheFaceByFaceFirstFaceBeyondTheLimit) {
  for (const double limit : {0.5, 2.0, 4.0}) {
    SCOPED_TRACE(limit);
    const std::array<int, 3> n{300, 3, 2};
    const Projected rows = project(true, true, limit, n), faces = project(true, false, limit, n);
    ASSERT_TRUE(faces.run.stopped);
    EXPECT_TRUE(rows.run.stopped);
    EXPECT_EQ(rows.run.out, faces.run.out);
    EXPECT_NE(faces.run.out.find("Computed velocity"), std::string::npos) << faces.run.out;
  }
}

}  // namespace
}  // namespace solver::flow
