// The heat assembly's fluid lines hold the line's arrays in locals for their inner faces; the
// system they leave must be the face by face loop's to the bit: faces served by a plate, a
// perforated plate and a mass source among them, flows of both signs along every axis, first and
// second order, with one medium and with a region of another, on graded widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "codes/code_word.hpp"
#include "heat/assembly.hpp"
#include "heat/directional_coefficients.hpp"
#include "heat/heat_block.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace fluid_lines_assembly_test {
namespace {

const std::vector<DoubleArray> kSystem = {DoubleArray::aph, DoubleArray::awh, DoubleArray::aeh,
                                          DoubleArray::ash, DoubleArray::anh, DoubleArray::adh,
                                          DoubleArray::auh, DoubleArray::RHS_bb, DoubleArray::tau,
                                          DoubleArray::thScale};

// The assembled system, every array whole, from the same steps.
std::vector<std::vector<PoolReal>> assembled(const std::vector<PoolReal>& steps, bool held) {
  const PoolView tau = Field(DoubleArray::tau, 1);
  std::copy(steps.begin(), steps.end(), tau.data());
  heat::Set_HeldFluidLineReads(held);
  const Captured run = capture([] { heat::Assemble_Heat(); });
  heat::Set_HeldFluidLineReads(true);
  EXPECT_FALSE(run.stopped) << run.out;
  std::vector<std::vector<PoolReal>> out;
  for (DoubleArray a : kSystem) {
    const ConstPoolView f = Field(a, 1);
    out.emplace_back(f.data(), f.data() + f.size());
  }
  return out;
}

// Faces of a kind on the three axes.
int faces_of(std::int32_t kind) {
  int count = 0;
  for (IntArray a : {IntArray::idFaceX, IntArray::idFaceY, IntArray::idFaceZ}) {
    const FieldView<std::int32_t> f = IntField(a, 1);
    for (std::int64_t p = 0; p < f.size(); ++p) count += Code_Kind(f.data()[p]) == kind ? 1 : 0;
  }
  return count;
}

TEST(FluidAssemblyLines, HeldReadsGiveTheFaceByFaceSystemToTheBit) {
  struct Run {
    const char* name;
    bool region, second;
  };
  for (const Run r : {Run{"one medium", false, false}, Run{"one medium, second order", false, true},
                      Run{"a region of water", true, false}, Run{"a region of water, second order", true, true}}) {
    SCOPED_TRACE(r.name);
    RunFolder folder;
    const int n[3] = {9, 7, 6};
    HeatCase c({n[0], n[1], n[2]}, {0.09, 0.07, 0.06});
    // Graded widths, so that each face's terms tell which cell's width they took.
    for (std::vector<double>* faces : {&c.description().grid.blocks[0].x, &c.description().grid.blocks[0].y,
                                       &c.description().grid.blocks[0].z}) {
      const double length = faces->back();
      const double cells = double(faces->size() - 1);
      for (std::size_t f = 0; f < faces->size(); ++f) (*faces)[f] = length * std::pow(double(f) / cells, 1.3);
    }
    c.solid({7, 8, 5, 6, 4, 5})
        .plate({1, 4, 2, 5, 2, 4})
        .perforated_plate({2, 3, 1, 4, 3, 5})
        .mass_source({3, 3, 2, 3, 2, 4})
        .heat_source({7, 8, 5, 6, 4, 5}, 3.0)
        .open({1, 0, 1, 7, 1, 6})
        .wall({1, 9, 1, 7, 1, 6}, 1, 310.0)
        .adiabatic_sides();
    if (r.region) c.region({1, 3, 1, 7, 1, 6});
    const Captured started = c.start(folder);
    ASSERT_FALSE(started.stopped) << started.out;
    EXPECT_GT(faces_of(kFacePlate), 0);
    EXPECT_GT(faces_of(kFacePerf), 0);
    EXPECT_GT(faces_of(kFaceMsrc), 0);
    EXPECT_EQ(grid().N_REGION[1] > 0, r.region);
    // A flow that turns round along every axis, temperatures that vary, then the solve's.
    const PoolView u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1), w = Field(DoubleArray::w, 1);
    for (int k = 0; k <= n[2] + 1; ++k)
      for (int j = 0; j <= n[1] + 1; ++j)
        for (int i = 0; i <= n[0] + 1; ++i) {
          u(i, j, k) = static_cast<PoolReal>(0.02 * std::sin(1.3 * i + 0.4 * j) + 0.004 * k);
          v(i, j, k) = static_cast<PoolReal>(0.015 * std::cos(0.7 * i - 1.1 * j + 0.3 * k));
          w(i, j, k) = static_cast<PoolReal>(0.01 * std::sin(0.9 * k + 0.5 * i - 0.2 * j));
        }
    ASSERT_FALSE(capture([] { run_heat(2); }).stopped);
    // Conductivities and densities that differ from cell to cell, so that each face's terms
    // tell which cells they came from.
    for (DoubleArray a : {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z, DoubleArray::rho}) {
      const PoolView f = Field(a, 1);
      for (std::int64_t p = 0; p < f.size(); ++p)
        f.data()[p] = static_cast<PoolReal>(f.data()[p] * (1.0 + 0.3 * std::sin(0.37 * double(p))));
    }
    task().second = r.second;
    const ConstPoolView tau = Field(DoubleArray::tau, 1);
    const std::vector<PoolReal> steps(tau.data(), tau.data() + tau.size());
    const auto held = assembled(steps, true), by_face = assembled(steps, false);
    int moving = 0;
    for (std::size_t a = 0; a < kSystem.size(); ++a) {
      SCOPED_TRACE(a);
      ASSERT_EQ(held[a].size(), by_face[a].size());
      EXPECT_EQ(std::memcmp(held[a].data(), by_face[a].data(), held[a].size() * sizeof(PoolReal)), 0);
      for (PoolReal f : held[a]) moving += f != 0 ? 1 : 0;
    }
    EXPECT_GT(moving, 3 * n[0] * n[1] * n[2]);
  }
}

// The whole axis's scan for kind-11 faces, which lets the lines skip theirs: any one such face,
// wherever it lies, is seen; the kinds beside it and negative codes are not taken for one.
TEST(FluidAssemblyLines, AxisScanSeesAnyInterfaceFace) {
  constexpr std::int32_t kUnit = std::int32_t(1) << 24;
  const std::int32_t plain = kCellFluid * kUnit + 5, interface = kFaceInterface * kUnit + 3;
  struct Case {
    const char* name;
    std::int64_t n, at;  // at: where the one interface face lies, -1 for none
    std::int32_t other;  // what every other position holds
    bool expected;
  };
  for (const Case c : {Case{"none", 1000, -1, plain, false}, Case{"empty", 0, -1, plain, false},
                       Case{"first", 1000, 0, plain, true}, Case{"middle", 37, 18, plain, true},
                       Case{"last", 1000, 999, plain, true}, Case{"one position", 1, 0, plain, true},
                       Case{"the kind below", 1000, -1, kFaceInterface * kUnit - 1, false},
                       Case{"the kind above", 1000, -1, (kFaceInterface + 1) * kUnit, false},
                       Case{"negative codes", 1000, -1, -kFaceInterface * kUnit - 7, false},
                       Case{"last among negative codes", 1001, 1000, -kFaceInterface * kUnit, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> faces(static_cast<std::size_t>(c.n) + 1, c.other);
    faces.back() = interface;  // past the end: never read
    if (c.at >= 0) faces[static_cast<std::size_t>(c.at)] = interface;
    EXPECT_EQ(heat::Faces_HaveInterface(faces.data(), c.n), c.expected);
  }
}

}  // namespace
}  // namespace fluid_lines_assembly_test
}  // namespace solver::testing
