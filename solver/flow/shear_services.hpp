// The face shear services of the momentum kernels: for every situation of a face of a velocity
// control volume that is not a plain interior face (perforated plate, plate, solid, vent, wall,
// fluid-porous interface, fan, mass source, opening, symmetry, periodic boundary, nested grid
// block) an explicit twin, which gives the shear flux F of the current velocities (from the
// node toward the face) and the face value W it assumed, and an implicit twin, which gives the
// coefficients of the same flux in the increments (o1 of the face value, o2 of the node, o3 of
// the far value) and the face relation f0 xF + f1 xA + f2 xB = f3 that closes a line at the
// face. The derivative normal to the face is r (sF vF + sN vA + sR vB): r the inverse width of
// the node's cell, sF, sN, sR the wall-derivative weights of the face. Pure functions of their
// arguments and of read-only element data of the current block.
#pragma once

#include <cstdint>

namespace solver::flow {

struct ShearFlux {
  double F = 0.0, W = 0.0;
};
struct ShearCoef {
  double o1 = 0.0, o2 = 0.0, o3 = 0.0;
  double f0 = 1.0, f1 = 0.0, f2 = 0.0, f3 = 0.0;
};
struct WallWeights {
  double r = 0.0, sF = -2.0, sN = 2.0, sR = 0.0;
};

// The coefficients of a face whose value is fixed, g the face's conductance. This and the
// implicit twins below are inline: the line sweeps call them for every boundary row, and a
// coefficient record returned through memory from another unit stalls the caller's reads.
inline ShearCoef Shear_FixedFace(const WallWeights& w, double g) {
  ShearCoef c;
  c.o1 = -w.sF * g;
  c.o2 = -w.sN * g;
  c.o3 = -w.sR * g;
  return c;
}

// A wall that does not move (PERF, PLATE, SOLID, VENT, WALL): the laminar one-sided derivative
// with muG, or the wall-law stress tauW in the direction of the tangential velocity (vt1, vt2)
// when wf is set.
ShearFlux Shear_Wall(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW, double muG,
                     bool wf);
inline ShearCoef ShearCoef_Wall(const WallWeights& w, double muG, bool wf) {
  if (wf) return ShearCoef{0, 0, 0, 1, 0, 0, 0};
  return Shear_FixedFace(w, muG * w.r);
}
inline ShearFlux Shear_PERF(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW, double muG,
                            bool wf) {
  return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
}
inline ShearFlux Shear_PLATE(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW,
                             double muG, bool wf) {
  return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
}
inline ShearFlux Shear_SOLID(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW,
                             double muG, bool wf) {
  return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
}
inline ShearFlux Shear_VENT(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW, double muG,
                            bool wf) {
  return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
}
inline ShearFlux Shear_WALL(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW, double muG,
                            bool wf) {
  return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
}

// Fluid-porous interface: kC the kind of the cell next to the face (3 porous), kpp the porous
// element's weight of the fluid value, wC and wN the widths of the cell and of the one beyond,
// muF the interface viscosity, vC and vN the values in the two cells.
ShearFlux Shear_Iface(std::int32_t kC, double kpp, double wC, double wN, double muF, double vC, double vN);
ShearCoef ShearCoef_Iface(std::int32_t kC, double kpp, double wC, double wN, double muF);

// Fan n of the current block: swirl inside its radius (offsets d1, d2 from its centre), else the
// tangential projection pt of its velocity (vn the normal velocity at the face).
ShearFlux Shear_FAN(std::int32_t n, double d1, double d2, const WallWeights& w, double vn, double vA, double vB,
                    double mu, double pt);
inline ShearCoef ShearCoef_FAN(const WallWeights& w, double mu) { return Shear_FixedFace(w, mu * w.r); }

// Mass source n: blows the tangential velocity pt times its mass flux through its own side when
// a tangent projection is positive, else a wall.
ShearFlux Shear_MSRC(std::int32_t n, const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW,
                     double mu, double muG, double pt, std::int32_t side, bool wf);
ShearCoef ShearCoef_MSRC(std::int32_t n, const WallWeights& w, double mu, double muG, std::int32_t side, bool wf);

// Opening: m a viscosity signed positive for outflow; vS the prescribed tangential velocity of
// the sub-domain data (used when the run reads it).
ShearFlux Shear_OPEN(const WallWeights& w, double vA, double vB, double m, double vS);
ShearCoef ShearCoef_OPEN(const WallWeights& w, double m);

// Symmetry plane: no shear, the face value that makes the normal derivative vanish.
inline ShearFlux Shear_SYMM(const WallWeights& w, double vA, double vB) {
  return {0.0, -(w.sN * vA + w.sR * vB) / w.sF};
}
inline ShearCoef ShearCoef_SYMM(const WallWeights& w) { return ShearCoef{0, 0, 0, w.sF, w.sN, w.sR, 0}; }

// Periodic boundary: the face value vP of the partner side.
ShearFlux Shear_CYCLIC(const WallWeights& w, double vA, double vB, double mu, double vP);
inline ShearCoef ShearCoef_CYCLIC(const WallWeights& w, double mu) { return Shear_FixedFace(w, mu * w.r); }

// Nested grid block through entry z of the block's zonal interface list: a wall when the entry's
// neighbour cell is outside (ghost) or solid or its face is a plate, else the value vZ across.
ShearFlux Shear_GRDBLK(std::int32_t z, const WallWeights& w, double vA, double vB, double vZ, double mu, double muG,
                       double vt1, double vt2, double tauW, bool wf);
ShearCoef ShearCoef_GRDBLK(std::int32_t z, const WallWeights& w, double mu, double muG, bool wf);

}  // namespace solver::flow
