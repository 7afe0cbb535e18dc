// The laminar plate heated through a thin solid body: the plate's heated wall replaced by an
// aluminium body along it whose underside is held at the plate's rise, so that the heat crosses a
// held face into the body's cells and the body's face into the air, a package's path. The run
// meets its convergence precision, the heat that enters through the held face is the heat the air
// carries out, and the layer's Nusselt number lies on the similarity solution.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/capture.hpp"
#include "testing/laminar_plate.hpp"

namespace solver::testing {
namespace {

struct Body {
  double thickness;  // m
  int cells;         // across it
  double conductivity;
  double watts;        // released in the body
  bool layer_checked;  // its Nusselt number against the similarity solution
};

// The plate of `LaminarPlate.ConvergesToTheSimilaritySolution` with the body on it, its cells
// across the body even and the air's graded from its top face as the plate's are from the wall.
FlowCase thin_body_case(const LaminarPlate& p, const Body& b) {
  FlowCase c = laminar_plate_case(p);
  std::vector<double> y;
  for (int n = 0; n < b.cells; ++n) y.push_back(b.thickness * n / b.cells);
  for (const double f : faces_graded_from(p.height - b.thickness, p.first, p.growth)) y.push_back(b.thickness + f);
  c.faces(1, y);
  c.solid({p.lead, 0.0, 0.0}, {p.lead + p.length, b.thickness, 1.0}, b.conductivity);
  if (b.watts != 0.0) c.heat_source({p.lead, 0.0, 0.0}, {p.lead + p.length, b.thickness, 1.0}, b.watts);
  return c;
}

// The heat through the held face under the body and the heat the air carries out through the
// opening, from the faces' fluxes of the finished run, and the heat the cells release, W.
struct HeatPaths {
  double held = 0.0, opening = 0.0, released = 0.0;
};
HeatPaths heat_paths() {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const ConstPoolView qx = Field(DoubleArray::q_x, 1), qy = Field(DoubleArray::q_y, 1), src = Field(DoubleArray::heat_src, 1);
  HeatPaths r;
  for (int k = 1; k <= g.Nk[1]; ++k) {
    for (int j = 1; j <= g.Nj[1]; ++j)
      for (int i = 1; i <= g.Ni[1]; ++i) r.released += double(src(i, j, k)) * m.dx[i] * m.dy[j] * m.dz[k];
    for (int i = 1; i <= g.Ni[1]; ++i) r.held += double(qy(i, 0, k)) * m.dx[i] * m.dz[k];
    for (int j = 1; j <= g.Nj[1]; ++j) r.opening += double(qx(g.Ni[1], j, k)) * m.dy[j] * m.dz[k];
  }
  return r;
}

// A 0.1 mm body of one cell, 4e6 W/(m2 K) from the held face to its cell against 170 from the
// cell to the air, gave the held face 7 % more heat, cell by cell, than left the cell (the
// difference of two temperatures held within a few units of the 4-byte pool's rounding): the
// balance stood at 2 % of the heat from pass 100 on and the run never converged; at ten times
// the conductivity 6.6 %. The 2 mm body of four cells converged with its balance 0.4 % off.
// Measured now: 240 passes for the 0.1 mm bodies, the paths within 4e-6 of each other, Nu 1.026
// and 1.027 of the similarity solution's at half and nine tenths of the length (the held wall's
// 1.017 and 1.019), as the 8-byte pool gives them. The body that releases heat of its own sends
// part of it to the held face and the rest to the air.
TEST(ThinBodyPlate, HeldFaceGivesTheHeatTheAirCarriesAndTheRunConverges) {
  LaminarPlate p;
  p.lead = 0.03, p.length = 0.3, p.height = 0.3, p.plate_cells = 60, p.first = 3e-4, p.growth = 1.12;
  for (const Body b : {Body{1e-4, 1, 200.0, 0.0, true}, Body{1e-4, 1, 2000.0, 0.0, true}, Body{2e-3, 4, 200.0, 0.0, false},
                       Body{2e-3, 4, 200.0, 0.1, false}}) {
    FlowCase c = thin_body_case(p, b);
    c.task().MIter = 400;
    const FlowResult r = c.run();
    char label[64];
    std::snprintf(label, sizeof label, "%.1f mm, %d cells, %.0f W/(m K), %.1f W", b.thickness * 1e3, b.cells,
                  b.conductivity, b.watts);
    const std::string which = label;
    ASSERT_EQ(r.status, 0) << which << "\n" << console_tail(r.out);
    EXPECT_NE(r.out.find("Case converged"), std::string::npos) << which << "\n" << console_tail(r.out);
    const HeatPaths q = heat_paths();
    std::printf("[ body     ] %s: held face %.6f W, released %.6f W, opening %.6f W\n", which.c_str(), q.held,
                q.released, q.opening);
    EXPECT_GT(q.opening, 0.2) << which;
    EXPECT_NEAR(q.released, b.watts, 1e-6 * b.watts) << which;
    EXPECT_NEAR((q.held + q.released) / q.opening, 1.0, 1e-5) << which;
    if (!b.layer_checked) continue;
    for (const double share : {0.5, 0.9}) {
      const PlateFigures f = plate_figures(p, share * p.length);
      EXPECT_NEAR(f.nusselt / f.nusselt_similarity, 1.0, 0.035) << which << ", x/L " << share;
    }
  }
}

}  // namespace
}  // namespace solver::testing
