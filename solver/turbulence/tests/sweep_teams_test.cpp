// The wall law and the solid faces' values on a board crowded with bodies: each sweep wakes its
// thread team once, however many bodies start its runs (a region per body made a busy machine's
// turbulence stage four times dearer), and four threads give one thread's values to the bit.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numkit/team_regions.hpp"
#include "state/array_pools.hpp"
#include "turbulence/solid_face_values.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {
namespace {

using testing::TurbBlock;
using testing::TurbBody;

// 40 x 40 x 6 cells with rows x rows solid bodies of 2 x 2 x 2 cells, every third listed twice
// (the same starts: the later one takes no run).
TurbBlock crowded_board(int rows) {
  TurbBlock b{testing::Faces(40, 0.0, 0.4), testing::Faces(40, 0.0, 0.4), testing::Faces(6, 0.0, 0.06), {}, {}};
  const int pitch = 40 / rows;
  for (int bi = 0; bi < rows; ++bi)
    for (int bj = 0; bj < rows; ++bj) {
      const TurbBody body{kCellSolid, pitch * bi + 2, pitch * bi + 3, pitch * bj + 2, pitch * bj + 3, 2, 3};
      if (b.bodies.size() % 3 == 0) b.bodies.push_back(body);
      b.bodies.push_back(body);
    }
  return b;
}

struct Outcome {
  std::vector<double> values;  // the wall stresses, then the eddy viscosities of the solid faces
  std::int64_t regions = 0;
};

Outcome wall_values(int rows, int threads) {
  testing::Build_TurbModel({crowded_board(rows)}, 6, threads);
  const testing::ExactTeams exact;
  omp_set_num_threads(threads);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_CellField(DoubleArray::u,
                         [](double x, double y, double z) { return 2.0 + std::sin(40 * y + 90 * z) + x; });
  testing::Set_CellField(DoubleArray::v,
                         [](double x, double y, double z) { return 1.0 + std::cos(30 * x + 70 * z) - y; });
  testing::Set_CellField(DoubleArray::w, [](double x, double y, double) { return 0.5 * std::sin(25 * x + 35 * y); });
  const std::int64_t before = linear::regions_in_teams().load();
  turbStress_X();
  turbStress_Y();
  turbStress_Z();
  Turb_SolidBC_All();
  Outcome o;
  o.regions = linear::regions_in_teams().load() - before;
  for (const DoubleArray a :
       {DoubleArray::stressX, DoubleArray::stressY, DoubleArray::stressZ, DoubleArray::mu, DoubleArray::tu}) {
    const auto f = Field(a);
    o.values.insert(o.values.end(), f.data(), f.data() + f.size());
  }
  return o;
}

TEST(TurbulenceSweepTeams, EachSweepWakesItsTeamOnceHoweverManyBodiesStartItsRuns) {
  const Outcome few = wall_values(2, 4), many = wall_values(10, 4);
  EXPECT_EQ(few.regions, 6) << "three stress sweeps and three of the solid faces";
  EXPECT_EQ(many.regions, few.regions) << "about 130 bodies against 6";
}

TEST(TurbulenceSweepTeams, FourThreadsGiveOneThreadsBitsAmongCrowdedBodies) {
  const Outcome one = wall_values(10, 1), four = wall_values(10, 4);
  EXPECT_EQ(one.regions, 0);
  ASSERT_EQ(one.values.size(), four.values.size());
  std::int64_t differ = 0, stressed = 0;
  for (std::size_t n = 0; n < one.values.size(); ++n) {
    differ += one.values[n] != four.values[n] ? 1 : 0;
    stressed += one.values[n] > 0.0 ? 1 : 0;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(stressed, 2000) << "the law must reach the bodies' walls";
}

}  // namespace
}  // namespace solver
