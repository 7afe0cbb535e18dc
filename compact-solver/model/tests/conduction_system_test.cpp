#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "model/case_fields.hpp"

using namespace tessar;

namespace {

SolidRecord solid(int shape, std::array<float, 3> lo, std::array<float, 3> hi, float k, float power) {
  SolidRecord s;
  s.Shape = shape;
  s.Origin = lo;
  s.Corner = hi;
  s.Cond = {k, k, k};
  s.Power = power;
  return s;
}

struct Assembled {
  Package package;
  PackageGrid grid;
  CaseFields fields;
  Assembled(std::vector<SolidRecord> solids, std::array<float, 3> refine) {
    package.Solids = std::move(solids);
    std::ostringstream quiet;
    ConsoleRedirect redirect(quiet);
    grid = Build_Grid(package, refine);
    Set_Props(fields, package, grid);
    Assemble_System(fields, grid);
  }
};

double rhs_sum(const Assembled& s) {
  double sum = 0;
  for (int k = 1; k <= s.grid.N(2); ++k)
    for (int j = 1; j <= s.grid.N(1); ++j)
      for (int i = 1; i <= s.grid.N(0); ++i) sum += s.fields.Rhs(i, j, k);
  return sum;
}

}  // namespace

TEST(ConductionSystem, UniformBlockCouplingsAndBottomCondition) {
  Assembled s({solid(kBlock, {0, 0, 0}, {0.01f, 0.01f, 0.001f}, 2.0f, 1.0f)}, {2, 2, 10});
  const float dz = 1e-4f, dA = 0.005f * 0.005f;
  EXPECT_NEAR(rhs_sum(s), 1.0, 1e-6);
  // z coupling: -A k / dz; x coupling: -(dy dz) k / dx.
  EXPECT_NEAR(s.fields.Coef[3](1, 1, 2), -dA * 2.0f / dz, 1e-6);
  EXPECT_NEAR(s.fields.Coef[1](2, 1, 1), -(0.005f * dz) * 2.0f / 0.005f, 1e-9);
  EXPECT_EQ(s.fields.Coef[3](1, 1, 1), 0.0f);  // nothing couples across the package faces
  EXPECT_EQ(s.fields.Coef[1](1, 2, 3), 0.0f);
  const float diag_before = s.fields.Coef[0](1, 1, 1);
  Set_BCs(s.fields, s.grid, 3, 1, kBcFixedT, 0.0f);
  EXPECT_NEAR(s.fields.Coef[0](1, 1, 1) - diag_before, 2.0f * 2.0f * dA / dz, 1e-4);
  EXPECT_EQ(s.fields.FaceBCType[2][0], kBcFixedT);
}

TEST(ConductionSystem, SeriesCouplingOfTwoConductivities) {
  // Two cells of 1 mm in x with k 1 and 4: coupling -A / (dx/(2 k1) + dx/(2 k2)).
  Assembled s({solid(kBlock, {0, 0, 0}, {0.001f, 0.001f, 0.001f}, 1.0f, 0.0f),
           solid(kBlock, {0.001f, 0, 0}, {0.002f, 0.001f, 0.001f}, 4.0f, 0.0f)},
          {1, 1, 1});
  ASSERT_EQ(s.grid.N(0), 2);
  const float A = 1e-6f;
  EXPECT_NEAR(s.fields.Coef[1](2, 1, 1), -A / (0.0005f / 1.0f + 0.0005f / 4.0f), 1e-9);
  EXPECT_NEAR(s.fields.Coef[0](1, 1, 1), A / (0.0005f / 1.0f + 0.0005f / 4.0f), 1e-9);
}

TEST(ConductionSystem, InnerPlateAddsResistanceAndSplitsItsPower) {
  // Plate normal to x between two equal cells: k/t = 1000 W/(m2 K), 2000 W/m2 over 1 mm2.
  Assembled s({solid(kBlock, {0, 0, 0}, {0.002f, 0.001f, 0.001f}, 1.0f, 0.0f),
           solid(kPlateX, {0.001f, 0, 0}, {0.001f, 0.001f, 0.001f}, 1.0f, 0.002f)},
          {1, 1, 1});
  ASSERT_EQ(s.grid.N(0), 2);
  const float A = 1e-6f;
  EXPECT_NEAR(s.fields.PlateCond[0](1, 1, 1), 1000.0f, 1e-3);
  EXPECT_NEAR(s.fields.Coef[1](2, 1, 1), -A / (0.0005f + 0.0005f + 0.001f), 1e-9);
  EXPECT_NEAR(s.fields.Rhs(1, 1, 1), 0.001, 1e-8);
  EXPECT_NEAR(s.fields.Rhs(2, 1, 1), 0.001, 1e-8);
}

// A plate normal to each axis, inside the package and on either package face. The package has
// two cells of 1 mm along the axis and two across the first tangential axis (in x, y, z order),
// and the plate covers only the first of those: conductance k / t on its face, and its power as
// a flux on an inner face or into the cell behind a package face, nowhere else.
TEST(ConductionSystem, PlatePropertiesAlongEachAxis) {
  const int plate_shape[3] = {kPlateX, kPlateY, kPlateZ};
  for (int axis = 0; axis < 3; ++axis)
    for (int line = 0; line <= 2; ++line) {
      SCOPED_TRACE("axis " + std::to_string(axis) + ", plate on line " + std::to_string(line));
      const std::size_t a = static_cast<std::size_t>(axis), across = axis == 0 ? 1 : 0;
      // Two blocks of 1 mm along the axis, so that its middle line is there whatever the plate;
      // 2 mm across, cut in two by the plate's edge.
      std::array<float, 3> first_corner{0.001f, 0.001f, 0.001f}, second_origin{0, 0, 0}, plate_origin{0, 0, 0};
      first_corner[across] = 0.002f;
      std::array<float, 3> second_corner = first_corner;
      second_origin[a] = 0.001f;
      second_corner[a] = 0.002f;
      plate_origin[a] = 0.001f * static_cast<float>(line);
      // k 1 over a thickness of 1 mm (the corner along the normal), 2 mW over 1 mm2.
      Assembled s({solid(kBlock, {0, 0, 0}, first_corner, 1.0f, 0.0f),
                   solid(kBlock, second_origin, second_corner, 1.0f, 0.0f),
                   solid(plate_shape[axis], plate_origin, {0.001f, 0.001f, 0.001f}, 1.0f, 0.002f)},
                  {1, 1, 1});
      ASSERT_EQ(s.grid.N(axis), 2);
      ASSERT_EQ(s.grid.N(static_cast<int>(across)), 2);
      Set_Props(s.fields, s.package, s.grid);  // the properties alone, before the assembly
      const auto at = [a, across](int along, int beside) {
        std::array<int, 3> index{1, 1, 1};
        index[a] = along;
        index[across] = beside;
        return index;
      };
      for (int beside = 1; beside <= 2; ++beside) {
        const bool covered = beside == 1;
        const auto [pi, pj, pk] = at(line, beside);
        EXPECT_NEAR(s.fields.PlateCond[a](pi, pj, pk), covered ? 1000.0f : 0.0f, 1e-2) << "beside " << beside;
        EXPECT_NEAR(s.fields.PlateFlux[a](pi, pj, pk), covered && line == 1 ? 2000.0f : 0.0f, 1e-2)
            << "beside " << beside;
        for (int cell = 1; cell <= 2; ++cell) {
          const auto [i, j, k] = at(cell, beside);
          const bool heated = covered && ((line == 0 && cell == 1) || (line == 2 && cell == 2));
          EXPECT_NEAR(s.fields.Rhs(i, j, k), heated ? 0.002f : 0.0f, 1e-9) << "cell " << cell << " beside " << beside;
        }
      }
      for (int other = 0; other < 3; ++other) {
        if (other == axis) continue;
        for (float v : s.fields.PlateCond[static_cast<std::size_t>(other)].values()) ASSERT_EQ(v, 0.0f) << other;
      }
    }
}

TEST(ConductionSystem, FaceConditionsByType) {
  Assembled s({solid(kBlock, {0, 0, 0}, {0.002f, 0.002f, 0.001f}, 1.0f, 0.0f)}, {2, 2, 1});
  const float dA = 1e-6f;  // z face of one cell
  // Heat flow -0.5 W on the top spreads by area.
  Set_BCs(s.fields, s.grid, 3, 2, kBcHeatFlow, -0.5f);
  EXPECT_NEAR(rhs_sum(s), -0.5, 1e-7);
  EXPECT_NEAR(s.fields.Rhs(1, 1, 1), -0.5f * dA / 4e-6f, 1e-7);
  // Film on the low x face: each cell's diagonal grows by dA / (w/(2k) + 0.25).
  const float before = s.fields.Coef[0](1, 1, 1);
  Set_BCs(s.fields, s.grid, 1, 1, kBcFilm, 0.0f);
  const float dA_x = s.grid.width(1, 1) * s.grid.width(2, 1);
  EXPECT_NEAR(s.fields.Coef[0](1, 1, 1) - before, dA_x / (s.grid.width(0, 1) / 2.0f + 0.25f), 1e-10);
  EXPECT_EQ(s.fields.Coef[0](2, 1, 1), before);  // only the boundary layer
  // Out-of-range faces stop with code 5 and change nothing.
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  for (auto [d, side] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{3, 0}, std::pair{3, 3}}) {
    try {
      Set_BCs(s.fields, s.grid, d, side, kBcFixedT, 0.0f);
      ADD_FAILURE() << "no stop for " << d << "," << side;
    } catch (const TessarExit& stop) {
      EXPECT_EQ(stop.code, kErrFace);
    }
  }
}

TEST(ConductionSystem, EveryCaseStartsFromTheSameProperties) {
  Assembled s({solid(kBlock, {0, 0, 0}, {0.01f, 0.01f, 0.001f}, 1.0f, 1.0f)}, {2, 2, 4});
  const auto coef = s.fields.Coef[0].values();
  const auto rhs = s.fields.Rhs.values();
  Set_BCs(s.fields, s.grid, 3, 1, kBcFixedT, 1.0f);
  Set_Props(s.fields, s.package, s.grid);
  Assemble_System(s.fields, s.grid);
  EXPECT_EQ(s.fields.Coef[0].values(), coef);
  EXPECT_EQ(s.fields.Rhs.values(), rhs);
  EXPECT_EQ(s.fields.FaceBCType[2][0], kBcHeatFlow);
}
