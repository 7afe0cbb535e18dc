// The information rectangle over a hand-made result written as the solver writes its nodes: a duct
// along x between walls at y 0, 0.1 and z 0, 0.08 (cells of 2 cm, 10 cm along x), its cells'
// values known. Interior nodes are the mean of the cells around them; the nodes on the walls
// carry the walls' values (no velocity, the walls' own temperature).
#include <gtest/gtest.h>

#include <cmath>

#include "sections/plot_section.hpp"
#include "sections/tests/section_fixture.hpp"

namespace viewer {
namespace {

using testing::Even;

constexpr double kU = 1.7;          // m/s along the duct
constexpr double kWallT = 351.0;    // K, what the wall nodes carry
double CellT(const Point3& c) { return 300 + 20 * c.x + 100 * c.y + 50 * c.z; }

struct Duct {
  CGrid grid;
  CSVarDescriptor temperature;
  std::array<CSVarDescriptor, 3> c;
  CVVarDescriptor velocity;
  std::unique_ptr<CScalarFieldContainer> fields;

  Duct() {
    grid.SetAxis(0, Even(0, 0.3, 3));
    grid.SetAxis(1, Even(0, 0.1, 5));
    grid.SetAxis(2, Even(0, 0.08, 4));
    for (int a = 0; a < 3; ++a) velocity.components[static_cast<std::size_t>(a)] = &c[static_cast<std::size_t>(a)];
    fields = std::make_unique<CScalarFieldContainer>(&grid);
    CScalarFieldBlock* t = fields->AddField(&temperature)->AddBlock(grid);
    std::array<CScalarFieldBlock*, 3> v{};
    for (int a = 0; a < 3; ++a) v[static_cast<std::size_t>(a)] = fields->AddField(&c[static_cast<std::size_t>(a)])->AddBlock(grid);
    const auto n = grid.GetNodeCounts();
    for (int k = 0; k < n[2]; ++k)
      for (int j = 0; j < n[1]; ++j)
        for (int i = 0; i < n[0]; ++i) {
          const std::size_t at = t->Index(i, j, k);
          const bool wall = j == 0 || j == n[1] - 1 || k == 0 || k == n[2] - 1;
          // On a uniform grid the mean of the cells around a node of a linear field is its value
          // there; the duct's ends are open.
          t->values[at] = static_cast<float>(wall ? kWallT : CellT(grid.GetNodePoint(i, j, k)));
          v[0]->values[at] = static_cast<float>(wall ? 0 : kU);
          v[1]->values[at] = v[2]->values[at] = 0;
        }
    fields->Finish();
  }

  CPlotSection Across(double x) const {
    CPlotSection s;
    s.SetNormal(2, false);
    s.SetPosition(x, false);
    s.SetScalarVariable(&temperature, false);
    s.SetVectorVariable(&velocity, false);
    s.UpdateFields(fields.get());
    return s;
  }
};

TEST(SectionCells, TheWholeCrossSectionCarriesTheDuctsFlowAndTheCellsMeanTemperature) {
  const Duct duct;
  // A plane inside a cell takes the cell's value, one on a node layer the layer's.
  for (const auto& [x, cell_x] : {std::pair{0.13, 0.15}, std::pair{0.1, 0.1}, std::pair{0.29, 0.25}}) {
    CPlotSection s = duct.Across(x);
    s.SetClipRect(0, 0, 0.1, 0.08);
    const double area = 0.1 * 0.08;
    EXPECT_NEAR(s.rect.area, area, 1e-15) << x;
    EXPECT_NEAR(s.rect.flux, kU * area, 1e-6 * kU * area) << x;
    EXPECT_NEAR(s.rect.full_flux, kU * area, 1e-6 * kU * area) << x;
    EXPECT_NEAR(s.rect.average, CellT({cell_x, 0.05, 0.04}), 1e-4) << x;
  }
}

TEST(SectionCells, ARectangleWeightsEachCellByTheAreaItCovers) {
  const Duct duct;
  CPlotSection s = duct.Across(0.13);
  // Half of the first cell along y (y 0.01 to 0.02) and the whole second one, across the duct in z.
  s.SetClipRect(0.01, 0, 0.04, 0.08);
  const double area = 0.03 * 0.08;
  EXPECT_NEAR(s.rect.area, area, 1e-15);
  EXPECT_NEAR(s.rect.flux, kU * area, 1e-6 * kU * area);
  const double mean_y = (0.5 * 0.01 + 1.0 * 0.03) / 1.5;  // the cells' centres, weighted
  EXPECT_NEAR(s.rect.average, CellT({0.15, mean_y, 0.04}), 1e-4);
  // A corner cell's quarter: the value of that cell alone.
  s.SetClipRect(0.09, 0.07, 0.1, 0.08);
  EXPECT_NEAR(s.rect.area, 1e-4, 1e-15);
  EXPECT_NEAR(s.rect.flux, kU * 1e-4, 1e-6 * kU * 1e-4);
  EXPECT_NEAR(s.rect.average, CellT({0.15, 0.09, 0.07}), 1e-4);
}

// A stream that is no formula: faces of a 6 x 4 cross-section (cells of 1 and 2 cm) given one by
// one, a jet along one wall and a back flow in a corner, each node off the walls the mean of the
// four faces around it, the walls' nodes still. The whole cross-section carries the faces' flow.
TEST(SectionCells, AnUnevenStreamThroughTheWholeCrossSectionIsTheFacesFlow) {
  const std::vector<double> y = {0, 0.01, 0.02, 0.04, 0.06, 0.07, 0.08}, z = {0, 0.02, 0.04, 0.05, 0.06};
  const double face[4][6] = {{0.9, 1.4, 1.1, 0.8, 0.5, 0.2},
                             {0.7, 1.2, 1.0, 0.6, 0.3, -0.1},
                             {0.6, 0.9, 0.7, 0.4, 0.1, -0.3},
                             {0.2, 0.5, 0.4, 0.2, -0.2, -0.4}};
  CGrid grid;
  grid.SetAxis(0, {0, 0.1, 0.2});
  grid.SetAxis(1, y);
  grid.SetAxis(2, z);
  CSVarDescriptor t;
  std::array<CSVarDescriptor, 3> c;
  CVVarDescriptor velocity;
  for (int a = 0; a < 3; ++a) velocity.components[static_cast<std::size_t>(a)] = &c[static_cast<std::size_t>(a)];
  CScalarFieldContainer fields(&grid);
  CScalarFieldBlock* tb = fields.AddField(&t)->AddBlock(grid);
  std::array<CScalarFieldBlock*, 3> vb{};
  for (int a = 0; a < 3; ++a) vb[static_cast<std::size_t>(a)] = fields.AddField(&c[static_cast<std::size_t>(a)])->AddBlock(grid);
  double flow = 0, either_way = 0;
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 6; ++j) {
      const double a = (y[static_cast<std::size_t>(j + 1)] - y[static_cast<std::size_t>(j)]) *
                       (z[static_cast<std::size_t>(k + 1)] - z[static_cast<std::size_t>(k)]);
      flow += a * face[k][j];
      either_way += a * std::fabs(face[k][j]);
    }
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k <= 4; ++k)
      for (int j = 0; j <= 6; ++j) {
        const std::size_t at = tb->Index(i, j, k);
        const bool wall = j == 0 || j == 6 || k == 0 || k == 4;
        tb->values[at] = 300;
        vb[0]->values[at] = static_cast<float>(
            wall ? 0 : (face[k - 1][j - 1] + face[k - 1][j] + face[k][j - 1] + face[k][j]) / 4);
        vb[1]->values[at] = vb[2]->values[at] = 0;
      }
  fields.Finish();
  CPlotSection s;
  s.SetNormal(2, false);
  s.SetPosition(0.1, false);
  s.SetScalarVariable(&t, false);
  s.SetVectorVariable(&velocity, false);
  s.UpdateFields(&fields);
  s.SetClipRect(0, 0, 0.08, 0.06);
  EXPECT_NEAR(s.rect.flux, flow, 1e-6 * either_way);
  // Back and forth add up to more than the net flow; the faces' own signs give it within the
  // ends' estimates.
  EXPECT_GT(s.rect.full_flux, s.rect.flux);
  EXPECT_NEAR(s.rect.full_flux, either_way, 0.05 * either_way);
  EXPECT_NEAR(s.rect.average, 300, 1e-4);
}

}  // namespace
}  // namespace viewer
