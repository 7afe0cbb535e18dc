// Test support: a plane laminar wall jet. A slot at the foot of the low x side blows along the
// wall y = 0 into still fluid; the rest of the low x side is a wall, the high x and high y sides
// are openings the jet entrains through and leaves by; one cell layer between symmetry planes.
// Far enough from the slot the jet takes Glauert's similarity form: with the exterior momentum
// flux F = int u (int_y^inf u^2) dy, which the boundary-layer equations conserve, the peak
// velocity falls as (x - x0)^-1/2 and the outer half-width grows as (x - x0)^3/4:
//   u_max = f'max (F / (4 nu J s))^1/2,  half width = eta_half (4 nu)^3/4 (J / F)^1/4 s^3/4,
// s = x - x0, f the solution of f''' + f f'' + 2 f'^2 = 0 (f(0) = f'(0) = 0) and J = int f' int
// f'^2. Each station thus gives s twice, from its peak and from its width, without the origin x0
// being known: the two must agree, and both must grow as x does.
#pragma once

#include <vector>

#include "testing/flow_case.hpp"

namespace solver::testing {

struct WallJet {
  double slot = 1.5e-3;   // height of the slot, m
  double speed = 1.0;     // of the slot's flow, m/s
  double length = 0.15;   // of the wall, m
  double height = 0.03;   // to the opening above, m
  double rho = 1.2, mu = 1.8e-5;
  int slot_cells = 6;     // even cells across the slot; the cells above grow by `growth`
  double growth = 1.08;
  double cell_x = 1e-3;   // even cells along the wall
};

// The case; `face_speeds` runs the solver with "-facespeeds".
FlowCase wall_jet_case(const WallJet& j, bool face_speeds = false);

// Glauert's solution scaled to f''(0) = 1: the peak of f', the outer eta where f' is half of it,
// J, and f far from the wall.
struct GlauertProfile {
  double peak = 0.0, half = 0.0, J = 0.0, f_inf = 0.0;
};
GlauertProfile glauert_profile();

// A station's figures from its column of cells (centres, widths and velocities along the wall,
// from the wall up): the peak velocity, the outer half-width, F, and the distance from the
// virtual origin from the peak (given F) and from the width (given F).
struct WallJetStation {
  double peak = 0.0, half_width = 0.0, F = 0.0, s_from_peak = 0.0, s_from_width = 0.0;
};
WallJetStation wall_jet_station(const WallJet& j, const std::vector<double>& centres, const std::vector<double>& widths,
                                const std::vector<double>& u);

}  // namespace solver::testing
