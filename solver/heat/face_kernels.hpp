// The heat face kernels: how heat crosses one face that is not plain conduction between two
// fluid cells (a boundary element, an opening, a plate, the face between two different bodies).
// Each turns the face into terms of the own cell's row: aP (diagonal), aX (coefficient of the
// cell behind the own cell), aN (coefficient of the cell across the face) and b (right-hand
// side), per unit cell volume, with the face temperature eliminated from the face's balance.
// The kernels run inside parallel loops: they read module data and write only their result.
#pragma once

#include <cstdint>

#include "codes/code_word.hpp"

namespace solver::heat {

// What a kernel knows of the run besides its arguments; filled once per assembly.
struct FaceContext {
  std::int32_t ib = 1;      // block of the own cell (and, unless set below, of everything else)
  std::int32_t other_ib = 0;  // block of the cell across the face when it is another (an interface)
  std::int32_t face_ib = 0;   // block of the face's element when it is another
  int dir = 1;              // axis of the face, 1 x, 2 y, 3 z
  double T_ref = 0.0;       // temperatures are stored relative to it
  bool wall_functions = false;  // turbulence with wall functions
  double Pr_t = 0.9, Cp_ref = 1.0;
  bool radiation = false;
  bool vacuum = false;
  double extr_near = 1.0, extr_far = 0.0;  // boundary value = near T(c) + far T(behind)

  std::int32_t other_block() const { return other_ib > 0 ? other_ib : ib; }
  std::int32_t face_block() const { return face_ib > 0 ? face_ib : ib; }
};

// One cell beside the face as the kernels see it.
struct FaceCell {
  CodeWord code = 0;
  double r = 0.0;                    // inverse width along the axis
  double gF = -2.0, gC = 2.0, gN = 0.0;  // one-sided gradient weights toward the face
  double T = 0.0, T_behind = 0.0;    // own temperature and that of the next cell inward
  double V = 0.0, stress = 0.0;      // tangential speed and wall shear stress
  double lam = 0.0, lam_lin = 0.0, lam_p = 0.0, mu = 0.0, rho = 0.0;
  double Sc = 0.0, Sp = 0.0;         // linearised wall source of the cell's face
  double Tw = 0.0;                   // stored wall temperature of the face
};

struct FaceTerms {
  double aP = 0.0, aX = 0.0, aN = 0.0, b = 0.0;
};

// The own side's conduction toward the face: flux into the face = a Tf + bc Tc + x Tbehind.
struct OwnConduction {
  double a = 0.0, bc = 0.0, x = 0.0;
};

// Wall-function test and resistance of a fluid cell.
bool Uses_WallFunction(const FaceContext& ctx, const FaceCell& c);
double WallFunction_Resistance(const FaceContext& ctx, const FaceCell& c);
// Conductivity of a half of solid n of block ib toward its face on side s (contact resistances).
double Solid_FaceLambda(const FaceContext& ctx, std::int32_t n, double lam_p, double r, int s, std::int32_t ib);

// Peltier heat per area that the face on side s of a cell of block ib releases (0 for cells of
// no cooler and for faces off the cooler's axis).
double Cooler_FaceFlux(const FaceContext& ctx, CodeWord cell, int s, std::int32_t ib);
inline double Cooler_FaceFlux(const FaceContext& ctx, CodeWord cell, int s) { return Cooler_FaceFlux(ctx, cell, s, ctx.ib); }

// Boundary face (VENT, WALL, heat-releasing FAN, fixed-temperature FAN or OPEN) of cell c on
// side s. A radiating type-3 wall returns its linearised radiation in c.Sc, c.Sp.
// cu: specific heat times the face velocity, positive out of c; q: face heat per area.
FaceTerms Heat_BoundFace(const FaceContext& ctx, int s, CodeWord face, FaceCell& c, double cu, double q,
                         double rho_in);
// Opening or fan without heat release: outflow extrapolated, inflow at the element temperature.
FaceTerms Heat_OpenFace(const FaceContext& ctx, CodeWord face, const FaceCell& c, double cu, double rho_in);
// PLATE or PERF face between two fluid cells: terms of both cells (aN is the other cell's coefficient).
void Heat_PlateFace(const FaceContext& ctx, CodeWord face, const FaceCell& c1, const FaceCell& c2, double q,
                    FaceTerms& t1, FaceTerms& t2);
// Face between cell c and a cell n of another code (fluid, SOLID or POROUS), side s from c;
// T_beyond is the cell past n. cu as for Heat_BoundFace (0 from the solid passes).
FaceTerms Heat_BodyFace(const FaceContext& ctx, int s, CodeWord face, const FaceCell& c, const FaceCell& n,
                        double T_beyond, double cu, double q);
// The face joining end cell c (own side s) of a line to its partner p at the line's other end
// through a CYCLIC boundary: the two half-cell conductances in series with both faces' wall
// sources and the Peltier heat of a cooler face on either end, and upwind convection between flowing cells (cu as for Heat_BoundFace). aN is the
// coefficient of the partner's temperature.
FaceTerms Heat_CyclicFace(const FaceContext& ctx, int s, const FaceCell& c, const FaceCell& p, double cu);
// The side a mass source faces (+1 or -1; 0 counts as +1) and its fluid.
int Msrc_Orient(const FaceContext& ctx, std::int32_t e);
// Mass-source face between fluid cells c1 (low) and c2 (high) with face velocity u (positive
// toward c2): the side the source faces exchanges its fluid, the other side sees its back as a
// wall. The two cells are not coupled (aN stays 0).
void Heat_MsrcFace(const FaceContext& ctx, CodeWord face, double u, const FaceCell& c1, const FaceCell& c2,
                   FaceTerms& t1, FaceTerms& t2);
// Mass-source face at the end of a fluid run, or of a solid or porous body's line: os is the
// source's side times the face side s, cu as for Heat_BoundFace.
FaceTerms Heat_MsrcEndFace(const FaceContext& ctx, std::int32_t e, const FaceCell& c, double cu, double os);
// The resistance between cell c's centre and a plate's or perforated plate's face (the wall
// law's where it holds): the face's temperature is the cell's less the flux leaving it times it.
double Plate_HalfResistance(const FaceContext& ctx, CodeWord face, const FaceCell& c);
// The radiation the face passes into cell c, W/m^2, arguments as for Heat_MsrcEndFace: on the
// side the source faces, what the face takes in at the temperature it shows, which the terms of
// Heat_MsrcEndFace and Heat_MsrcFace hand on to the cell; none behind the source, whose face
// balances its own. The source's heat is what crosses the face less this.
double Msrc_FrontRadiation(const FaceContext& ctx, std::int32_t e, const FaceCell& c, double cu, double os);
// The temperature a mass-source face shows to cell c (the cell's wall temperature there, which
// a unit's return air is read from), arguments as for Heat_MsrcEndFace: on the side the source
// faces, the air that crosses it (the cell's where it leaves, the source's where it comes in);
// behind the source, the face balanced between the cell and the face's own heat.
double Msrc_FaceTemperature(const FaceContext& ctx, std::int32_t e, const FaceCell& c, double cu, double os);

// Temperature of the fluid entering through a boundary face on inflow (cu <= 0): the element's
// inflow temperature, or at a vent or heat-releasing fan the eliminated face temperature.
double Inflow_Temperature(const FaceContext& ctx, CodeWord face, const FaceCell& c, double q);
// The own side of Heat_BodyFace and Heat_BoundFace (for face temperatures after the solve).
OwnConduction Own_Conduction(const FaceContext& ctx, int s, CodeWord face, const FaceCell& c, CodeWord other);
// Face temperature from the own side's conduction q (per area, leaving the cell); the cell's
// own temperature where its side does not conduct.
double Face_Temperature(const OwnConduction& o, const FaceCell& c, double q);

}  // namespace solver::heat
