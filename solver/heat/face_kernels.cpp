#include "heat/face_kernels.hpp"

#include <cmath>
#include <cstdlib>

#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "elements/coolers.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/vents.hpp"
#include "elements/walls.hpp"
#include "state/grid_block.hpp"

namespace solver::heat {
namespace {

constexpr double kSigma = 5.67e-8;

bool is_fluid(CodeWord c) { return c == 0; }
std::int32_t kind(CodeWord c) { return Code_Kind(c); }
std::int32_t index(CodeWord c) { return Code_Index(c); }

// Open-fraction blend of a wall-function resistance with half-cell conduction.
double blend(double f, double lambda, double r, double Rw) { return 1.0 / (f / (0.5 / (lambda * r)) + (1.0 - f) / Rw); }

// The link of a vent face, or of a fan face with a heat flux, to the outside: its resistance,
// the share of the face's heat that passes through it, and the outside temperature.
struct OutsideLink {
  double Rv, Qv, Te;
};

OutsideLink Vent_Or_Fan_Link(std::int32_t K, std::int32_t e, std::int32_t ib, double q) {
  if (K == kFaceVent) {
    const double R0 = vents().hRes_VENT(e, ib);
    return {std::abs(q) > TinyReal ? R0 + 0.25 : R0, 0.5 * q * (4.0 - R0) / (R0 + 4.0), vents().thOut_VENT(e, ib)};
  }
  return {0.25, 0.5 * q, fans().thOut_FAN(e, ib)};
}

// The face temperature between the cell and the outside across the link; D is the share left
// of the cell's own conduction, 1 - (a + Sp) Rv.
double Linked_FaceTemperature(const OutsideLink& l, double D, const OwnConduction& own, const FaceCell& c,
                              double Tref) {
  return (l.Te + l.Rv * (own.bc * c.T + own.x * c.T_behind + l.Qv + c.Sp * Tref + c.Sc)) / D;
}

}  // namespace

double Cooler_FaceFlux(const FaceContext& ctx, CodeWord cell, int s, std::int32_t ib) {
  if (kind(cell) != kCellSolid) return 0.0;
  // A held copy of a cooler's body (the overlap layer of a nested block) is no cooler: its link
  // names a cooler of the block it was copied from.
  const std::int32_t n = index(cell);
  if (n < 1 || n > grid().N_SOLID[ib] || solids().nonConj_SOLID(n, ib)) return 0.0;
  const std::int32_t h = solids().idTec_SOLID(n, ib);
  if (h <= 0 || h > grid().N_TEC[ib]) return 0.0;
  const CoolerStore& t = coolers();
  const std::int32_t cold = t.nrmCold_TEC(h, ib);
  if (std::abs(cold) != ctx.dir || t.area_TEC(h, ib) <= 0.0) return 0.0;
  const bool cold_side = (cold > 0) == (s > 0);
  return (cold_side ? t.QPeltCold_TEC(h, ib) : t.QPeltHot_TEC(h, ib)) / t.area_TEC(h, ib);
}

bool Uses_WallFunction(const FaceContext& ctx, const FaceCell& c) {
  return ctx.wall_functions && c.V >= 130.7 * c.mu * c.r * 0.5 / c.rho;
}

double WallFunction_Resistance(const FaceContext& ctx, const FaceCell& c) {
  return ctx.Pr_t * c.V / ctx.Cp_ref / c.stress * c.lam / c.lam_lin;
}

double Solid_FaceLambda(const FaceContext& ctx, std::int32_t n, double lam_p, double r, int s, std::int32_t ib) {
  const SolidStore& st = solids();
  if (st.resType_SOLID(n, ib) < 3) return lam_p;
  const std::int32_t pos = st.resPos_SOLID(n, ib);
  double R;
  if (std::abs(pos) == ctx.dir)
    R = (pos > 0) == (s > 0) ? st.Rb_SOLID(n, ib) : st.Rc_SOLID(n, ib);
  else
    R = st.RsA_SOLID(n, ib, ctx.dir);
  if (R < TinyReal) return lam_p;
  return std::max(0.001, (0.5 / r) / R);
}

OwnConduction Own_Conduction(const FaceContext& ctx, int s, CodeWord face, const FaceCell& c, CodeWord other) {
  OwnConduction o;
  const std::int32_t ck = kind(c.code);
  const std::int32_t fk = kind(face);
  if (is_fluid(c.code)) {
    if (Uses_WallFunction(ctx, c) && fk != kFaceFan) {
      double R = WallFunction_Resistance(ctx, c);
      if (kind(other) == kCellPorous && fk != kFacePlate)
        R = blend(porous().kpp_POROUS(index(other), ctx.other_block()), c.lam_lin, c.r, R);
      return {-1.0 / R, 1.0 / R, 0.0};
    }
    const double G = c.lam_p * c.r;
    return {c.gF * G, c.gC * G, c.gN * G};
  }
  if (ck == kCellSolid || ck == kCellPorous) {
    const double lambda = ck == kCellSolid ? Solid_FaceLambda(ctx, index(c.code), c.lam_p, c.r, s, ctx.ib) : c.lam_p;
    const double G = lambda * c.r;
    o = {c.gF * G, c.gC * G, c.gN * G};
  }
  return o;
}

double Face_Temperature(const OwnConduction& o, const FaceCell& c, double q) {
  if (std::abs(o.a) <= TinyReal) return c.T;
  return (q - o.bc * c.T - o.x * c.T_behind) / o.a;
}

FaceTerms Heat_BoundFace(const FaceContext& ctx, int s, CodeWord face, FaceCell& c, double cu, double q,
                         double rho_in) {
  FaceTerms t;
  const OwnConduction own = Own_Conduction(ctx, s, face, c, 0);
  const double cF = own.a, cC = own.bc, cN = own.x, r = c.r;
  // A cooler face on the boundary releases its Peltier heat into the face balance like the
  // face's own source; a face held at a fixed temperature passes it straight to the outside.
  const double Wc = Cooler_FaceFlux(ctx, c.code, s);
  const std::int32_t K = kind(face), e = index(face);
  const std::int32_t ib = ctx.face_block();
  const double Tref = ctx.T_ref;
  if ((K == kFaceFan && fans().sbdFix_FAN(e, ib)) || (K == kFaceOpen && opens().sbdFix_OPEN(e, ib))) {
    const double Te = K == kFaceFan ? fans().thOut_FAN(e, ib) : opens().thOut_OPEN(e, ib);
    return {cC * r, cN * r, 0.0, cF * r * Te};
  }
  if (kind(c.code) == kCellSolid && Face_PassesAir(K)) {
    const double Rv = 0.25 + (K == kFaceVent ? vents().hRes_VENT(e, ib) : 0.0);
    const double Te = K == kFaceFan ? fans().thOut_FAN(e, ib) : K == kFaceOpen ? opens().thOut_OPEN(e, ib)
                                                                                : vents().thOut_VENT(e, ib);
    const double k = r / (1.0 - (cF + c.Sp) * Rv);
    return {cC * k * (1.0 - Rv * c.Sp), cN * k * (1.0 - Rv * c.Sp), 0.0,
            k * cF * (Te + (0.5 * q + c.Sp * Tref + c.Sc + Wc) * Rv)};
  }
  if (K == kFaceWall) {
    const WallStore& w = walls();
    const double H = w.Value_WALL(e, ib);
    switch (w.type_WALL(e, ib)) {
      case 1:
        return {cC * r, cN * r, 0.0, cF * r * H};
      // A plane source on a boundary face has no cell beyond to share with: its whole power q
      // enters the face's balance, whatever the wall's own flux or film.
      case 2: {
        const double k = r / (cF + c.Sp);
        return {cC * k * c.Sp, cN * k * c.Sp, 0.0, k * cF * (H - c.Sp * Tref - q - c.Sc - Wc)};
      }
      case 3: {
        const double Rf = Wall_Prop(c.Tw, e, ib);
        if (w.radToAmb_WALL(e, ib)) {
          const double A = c.Tw + Tref, E = H + Tref, se = kSigma * w.emiss_WALL(e, ib);
          c.Sp -= 4.0 * se * A * A * A;
          c.Sc += se * (3.0 * A * A * A * A + E * E * E * E);
        }
        const double k = r / (1.0 - (cF + c.Sp) * Rf);
        return {cC * k * (1.0 - c.Sp * Rf), cN * k * (1.0 - c.Sp * Rf), 0.0,
                k * cF * (H + (q + c.Sp * Tref + c.Sc + Wc) * Rf)};
      }
      default:
        return t;
    }
  }
  if (K == kFaceVent || (K == kFaceFan && std::abs(q) > TinyReal)) {
    const OutsideLink l = Vent_Or_Fan_Link(K, e, ib, q);
    const double D = 1.0 - (cF + c.Sp) * l.Rv, k = r / D;
    t = {cC * k * (1.0 - l.Rv * c.Sp), cN * k * (1.0 - l.Rv * c.Sp), 0.0,
         k * cF * ((l.Qv + c.Sp * Tref + c.Sc) * l.Rv + l.Te)};
    if (cu > 0.0) {
      t.aP += ctx.extr_near * r * cu * c.rho;
      t.aX += ctx.extr_far * r * cu * c.rho;
    } else {
      t.b += r * Linked_FaceTemperature(l, D, own, c, Tref) * cu * rho_in;
    }
  }
  return t;
}

namespace {

// Conductance of the half cell behind a mass source, which sees the source's back as a wall:
// the wall function where it applies, else conduction. A cell the wall law has left without a
// shear stress has no finite wall-function resistance: it conducts.
double Msrc_BackConductance(const FaceContext& ctx, const FaceCell& c) {
  if (Uses_WallFunction(ctx, c) && c.stress > 0.0) return 1.0 / WallFunction_Resistance(ctx, c);
  return 2.0 * c.lam_p * c.r;
}

// The factor k of the back face's terms (aP = Sp k, b = (Sp Tref + Sc) k), the face temperature
// eliminated: r G / (Sp - G). With neither a conductance nor a linear source the balance is
// singular; its limit passes the face's own heat into the cell (k = -r).
double Msrc_BackFactor(double r, double G, double Sp) {
  const double D = Sp - G;
  return std::abs(D) > TinyReal ? r * G / D : -r;
}

// The radiation a source's front face takes in (the face's linear source Sc + Sp Tf at the
// temperature it shows: the cell's where the air leaves into the source, the supply's where it
// comes out) passes on into the cell before it, as the grille's heat goes into the air that
// crosses it; the terms t give the heat leaving the cell, so that heat comes off them.
void pass_front_radiation(const FaceCell& c, bool leaving, double Ts, double Tref, FaceTerms& t) {
  if (leaving) {
    t.aP -= c.Sp * c.r;
    t.b -= (c.Sc + c.Sp * Tref) * c.r;
  } else {
    t.b -= (c.Sc + c.Sp * (Ts + Tref)) * c.r;
  }
}

}  // namespace

double Msrc_FrontRadiation(const FaceContext& ctx, std::int32_t e, const FaceCell& c, double cu, double os) {
  if (os >= 0.0) return 0.0;
  const double Tf = cu > 0.0 ? c.T : mass_sources().T_MSRC(e, ctx.ib);
  return c.Sc + c.Sp * (Tf + ctx.T_ref);
}

int Msrc_Orient(const FaceContext& ctx, std::int32_t e) {
  // The side the source acts on, as read. Not the sign of the stored normal component: that is
  // the flow's direction, reversed for an extracting source, whose front would then be taken
  // for its back.
  return mass_sources().Side_MSRC(e, ctx.ib) < 0 ? -1 : 1;
}

void Heat_MsrcFace(const FaceContext& ctx, CodeWord face, double u, const FaceCell& c1, const FaceCell& c2,
                   FaceTerms& t1, FaceTerms& t2) {
  const std::int32_t e = index(face), ib = ctx.ib;
  const MassSourceStore& ms = mass_sources();
  const int o = Msrc_Orient(ctx, e);
  const double uc = Msrc_Cp(e) * u, rho_s = ms.rho_MSRC(e, ib), Ts = ms.T_MSRC(e, ib), Tref = ctx.T_ref;
  const double r1 = c1.r, r2 = c2.r;
  const double G1 = o >= 1 ? Msrc_BackConductance(ctx, c1) : 2.0 * c1.lam_p * r1;
  const double G2 = o < 0 ? Msrc_BackConductance(ctx, c2) : 2.0 * c2.lam_p * r2;
  t1 = t2 = FaceTerms{};
  if (o > 0) {
    if (u < 0.0) t2 = {-(uc * r2 * c2.rho), 0.0, 0.0, 0.0};
    else t2 = {G2 * r2, 0.0, 0.0, (-(G2 * r2) - uc * r2 * rho_s) * Ts};
    pass_front_radiation(c2, u < 0.0, Ts, Tref, t2);
    const double k = Msrc_BackFactor(r1, G1, c1.Sp);
    t1 = {c1.Sp * k, 0.0, 0.0, (c1.Sp * Tref + c1.Sc) * k};
  } else {
    if (u > 0.0) t1 = {r1 * uc * c1.rho, 0.0, 0.0, 0.0};
    else t1 = {G1 * r1, 0.0, 0.0, (r1 * uc * rho_s - G1 * r1) * Ts};
    pass_front_radiation(c1, u > 0.0, Ts, Tref, t1);
    const double k = Msrc_BackFactor(r2, G2, c2.Sp);
    t2 = {c2.Sp * k, 0.0, 0.0, (Tref * c2.Sp + c2.Sc) * k};
  }
}

FaceTerms Heat_MsrcEndFace(const FaceContext& ctx, std::int32_t e, const FaceCell& c, double cu, double os) {
  const MassSourceStore& ms = mass_sources();
  const double r = c.r;
  double G = 0.0;
  if (is_fluid(c.code)) {
    G = os > 0.0 ? Msrc_BackConductance(ctx, c) : 2.0 * c.lam_p * r;
  } else if (kind(c.code) == kCellSolid || kind(c.code) == kCellPorous) {
    G = 2.0 * c.lam_p * r;
  }
  if (os < 0.0) {
    const double Ts = ms.T_MSRC(e, ctx.ib);
    FaceTerms t = cu > 0.0 ? FaceTerms{r * cu * c.rho, 0.0, 0.0, 0.0}
                           : FaceTerms{G * r, 0.0, 0.0, (r * cu * ms.rho_MSRC(e, ctx.ib) - G * r) * Ts};
    pass_front_radiation(c, cu > 0.0, Ts, ctx.T_ref, t);
    return t;
  }
  const double k = Msrc_BackFactor(r, G, c.Sp);
  return {c.Sp * k, 0.0, 0.0, (c.Sp * ctx.T_ref + c.Sc) * k};
}

double Msrc_FaceTemperature(const FaceContext& ctx, std::int32_t e, const FaceCell& c, double cu, double os) {
  if (os < 0.0) return cu > 0.0 ? c.T : mass_sources().T_MSRC(e, ctx.ib);
  double G = 0.0;
  if (is_fluid(c.code)) G = os > 0.0 ? Msrc_BackConductance(ctx, c) : 2.0 * c.lam_p * c.r;
  else if (kind(c.code) == kCellSolid || kind(c.code) == kCellPorous) G = 2.0 * c.lam_p * c.r;
  const double D = G - c.Sp;
  return std::abs(D) > TinyReal ? (c.Sp * ctx.T_ref + c.Sc + G * c.T) / D : c.T;
}

double Inflow_Temperature(const FaceContext& ctx, CodeWord face, const FaceCell& c, double q) {
  const std::int32_t K = kind(face), e = index(face), ib = ctx.face_block();
  if (K == kFaceVent || (K == kFaceFan && std::abs(q) > TinyReal && !fans().sbdFix_FAN(e, ib))) {
    const OwnConduction own = Own_Conduction(ctx, 0, face, c, 0);
    const OutsideLink l = Vent_Or_Fan_Link(K, e, ib, q);
    return Linked_FaceTemperature(l, 1.0 - (own.a + c.Sp) * l.Rv, own, c, ctx.T_ref);
  }
  if (K == kFaceFan) return fans().thOut_FAN(e, ib);
  if (K == kFaceOpen) return opens().thOut_OPEN(e, ib);
  return 0.0;
}

FaceTerms Heat_OpenFace(const FaceContext& ctx, CodeWord face, const FaceCell& c, double cu, double rho_in) {
  const double r = c.r, L = c.lam_lin * r * r;
  if (cu > 0.0)
    return {ctx.extr_near * r * cu * c.rho + (ctx.extr_near * c.gF + c.gC) * L,
            ctx.extr_far * r * cu * c.rho + (ctx.extr_far * c.gF + c.gN) * L, 0.0, 0.0};
  const std::int32_t K = kind(face), e = index(face);
  const std::int32_t ib = ctx.face_block();
  const double Te = K == kFaceFan ? fans().thOut_FAN(e, ib) : K == kFaceOpen ? opens().thOut_OPEN(e, ib) : 0.0;
  return {c.gC * L, c.gN * L, 0.0, (c.gF * L + r * cu * rho_in) * Te};
}

double Plate_HalfResistance(const FaceContext& ctx, CodeWord face, const FaceCell& c) {
  if (Uses_WallFunction(ctx, c)) {
    const double Rw = WallFunction_Resistance(ctx, c);
    return kind(face) == kFacePerf ? blend(perfs().kpp_PERF(index(face), ctx.face_block()), c.lam, c.r, Rw) : Rw;
  }
  return 0.5 / (c.lam_p * c.r);
}

void Heat_PlateFace(const FaceContext& ctx, CodeWord face, const FaceCell& c1, const FaceCell& c2, double q,
                    FaceTerms& t1, FaceTerms& t2) {
  t1 = t2 = FaceTerms{};
  if (ctx.vacuum) return;
  const std::int32_t K = kind(face), e = index(face), ib = ctx.face_block();
  auto half = [&](const FaceCell& c) { return Plate_HalfResistance(ctx, face, c); };
  const double R1 = half(c1), R2 = half(c2), r1 = c1.r, r2 = c2.r, Tref = ctx.T_ref;
  double Rp = 0.0;
  bool insulating = false;
  if (K == kFacePlate) {
    const PlateStore& p = plates();
    const std::int32_t type = p.type_PLATE(e, ib);
    if (type == 1) {
      const double Tp = p.T_PLATE(e, ib);
      t1 = {r1 / R1, 0.0, 0.0, -(Tp / R1) * r1};
      t2 = {r2 / R2, 0.0, 0.0, -(Tp / R2) * r2};
      return;
    }
    insulating = type == 4;
    Rp = p.hRes_PLATE(e, ib);
  } else {
    Rp = perfs().hRes_PERF(e, ib);
  }
  if (insulating) {
    if (!ctx.radiation) {
      t1.b = -(r1 * q * 0.5);
      t2.b = -(q * 0.5 * r2);
      return;
    }
    const double H = c1.Sp - 1.0 / R1, G = 1.0 / R2 - c2.Sp;
    t1 = {((1.0 / H) / R1 + 1.0) * (r1 / R1), 0.0, 0.0, (r1 / R1) * (0.5 * q + c1.Sc + c1.Sp * Tref) / H};
    t2 = {(1.0 - (1.0 / G) / R2) * (r2 / R2), 0.0, 0.0, (r2 / R2) * (-0.5 * q - c2.Sc - c2.Sp * Tref) / G};
    return;
  }
  if (!ctx.radiation) {
    const double S = R1 + R2 + Rp, f = (R2 - R1) / S;
    t1 = {r1 / S, 0.0, -r1 / S, -((f + 1.0) * q * 0.5 * r1)};
    t2 = {r2 / S, 0.0, -r2 / S, q * 0.5 * (f - 1.0) * r2};
    return;
  }
  const double H = c1.Sp - 1.0 / R1, G = 1.0 / R2 - c2.Sp;
  const double A1 = r1 / R1, A2 = r2 / R2;
  const double D = (H - G) + H * G * Rp;
  const double E1 = 0.5 * q + c1.Sc + c1.Sp * Tref, E2 = -0.5 * q - c2.Sc - c2.Sp * Tref;
  t1 = {((G * Rp + 1.0) / D / R1 + 1.0) * A1, 0.0, (A1 / D) / R2, A1 * ((G * Rp + 1.0) * E1 - E2) / D};
  t2 = {((1.0 - H * Rp) / D / R2 + 1.0) * A2, 0.0, (A2 / D) / R1, A2 * (E1 - E2 * (1.0 - H * Rp)) / D};
}

FaceTerms Heat_BodyFace(const FaceContext& ctx, int s, CodeWord face, const FaceCell& c, const FaceCell& n,
                        double T_beyond, double cu, double q) {
  // The face's element and the cell across may belong to other blocks (a nested interface).
  const std::int32_t ib = ctx.ib, fb = ctx.face_block(), nb = ctx.other_block();
  const std::int32_t fk = kind(face), f = index(face);
  const std::int32_t nk = kind(n.code), m = index(n.code);
  const OwnConduction own = Own_Conduction(ctx, s, face, c, n.code);
  const double a = own.a, bc = own.bc, x = own.x;
  const double Wc = Cooler_FaceFlux(ctx, c.code, s);

  double Rf = 0.0, Tf = 0.0;
  bool fixed_face = false, adiabatic = false, decoupled = false;
  if (fk == kFacePlate) {
    const std::int32_t type = plates().type_PLATE(f, fb);
    if (type == 4) adiabatic = true;
    else if (type == 1) {
      fixed_face = true;
      Tf = plates().T_PLATE(f, fb);
    } else {
      Rf = plates().hRes_PLATE(f, fb);
    }
  } else if (fk == kFacePerf) {
    Rf = perfs().hRes_PERF(f, fb);
  }

  double eN = 0.0, fN = 0.0, gN = 0.0, Wn = 0.0;
  auto conduct = [&](double Gn) {
    eN = -n.gF * Gn;
    fN = -n.gC * Gn;
    gN = -n.gN * Gn;
  };
  if (is_fluid(n.code)) {
    if (Uses_WallFunction(ctx, n) && fk != kFaceFan) {
      double R = WallFunction_Resistance(ctx, n);
      if (kind(c.code) == kCellPorous && fk != kFacePlate)
        R = blend(porous().kpp_POROUS(index(c.code), ib), n.lam_lin, n.r, R);
      eN = 1.0 / R;
      fN = -1.0 / R;
    } else {
      conduct(n.lam_p * n.r);
    }
  } else if (nk == kCellSolid) {
    const SolidStore& st = solids();
    const std::int32_t word = st.type_SOLID(m, nb);
    if (!st.nonConj_SOLID(m, nb)) {
      if (Solid_TypeOf(word) == 4) {
        adiabatic = true;
      } else {
        conduct(Solid_FaceLambda(ctx, m, n.lam_p, n.r, -s, nb) * n.r);
        if (std::abs(q) < TinyReal && (word & Solid_ZeroLamBit(ctx.dir)) != 0) eN = fN = gN = 0.0;
      }
    } else if (Solid_TypeOf(word) == 1) {
      if (fk == 0) {
        fixed_face = true;
        Tf = n.T;
      } else {
        decoupled = true;
      }
    } else if (Solid_TypeOf(word) == 3) {
      decoupled = true;
      Rf += st.hRes_SOLID(m, nb);
    }
    Wn = Cooler_FaceFlux(ctx, n.code, -s, nb);
  } else if (nk == kCellPorous) {
    if (!porous().nonConj_POROUS(m, nb)) conduct(n.lam_p * n.r);
    else if (!adiabatic) decoupled = true;
  }

  const double r = c.r, Tref = ctx.T_ref;
  const double P = a + c.Sp, ep = eN - n.Sp;
  const double Q = c.Sc + 0.5 * q + c.Sp * Tref + Wc;
  FaceTerms t;
  if (fixed_face) {
    t = {bc * r, x * r, 0.0, a * r * Tf};
  } else if (decoupled) {
    const double M = 1.0 - c.Sp * Rf, K = r / (1.0 - P * Rf);
    t = {bc * K * M, x * K * M, 0.0, a * K * (Rf * Q + n.T)};
  } else if (adiabatic) {
    t = {bc * r * c.Sp / P, x * r * c.Sp / P, 0.0, (c.Sp / P - 1.0) * Q * r};
  } else {
    const double D1 = c.Sp * (ep * Rf + 1.0) - ep;
    const double D2 = (P - ep) + ep * P * Rf;
    const double K = r / D2;
    t = {bc * K * D1, x * K * D1, fN * K * a,
         K * ((gN * T_beyond - n.Sc - 0.5 * q - Wn - n.Sp * Tref) * a + Q * (D1 - D2))};
  }
  const std::int32_t ck = kind(c.code);
  const bool flows = (ck == kCellPorous && (is_fluid(n.code) || nk == kCellPorous)) ||
                     (is_fluid(c.code) && nk == kCellPorous);
  if (flows) {
    if (cu > 0.0) {
      t.aP += ctx.extr_near * r * cu * c.rho;
      t.aX += ctx.extr_far * r * cu * c.rho;
    } else {
      t.aN += ctx.extr_near * r * cu * n.rho;
      t.b += ctx.extr_far * r * cu * n.rho * T_beyond;
    }
  }
  return t;
}

FaceTerms Heat_CyclicFace(const FaceContext& ctx, int s, const FaceCell& c, const FaceCell& p, double cu) {
  const std::int32_t ib = ctx.ib;
  const std::int32_t ck = kind(c.code), pk = kind(p.code);
  const bool c_flows = is_fluid(c.code) || ck == kCellPorous, p_flows = is_fluid(p.code) || pk == kCellPorous;
  double Go = 0.0, Gp = 0.0;
  bool decoupled = false;
  if (is_fluid(c.code) && is_fluid(p.code)) {
    Go = 2.0 * c.lam_lin * c.r;
    Gp = 2.0 * p.lam_lin * p.r;
  } else {
    if (is_fluid(c.code)) {
      if (Uses_WallFunction(ctx, c)) {
        double R = WallFunction_Resistance(ctx, c);
        if (pk == kCellPorous) R = blend(porous().kpp_POROUS(index(p.code), ib), c.lam_lin, c.r, R);
        Go = 1.0 / R;
      } else {
        Go = 2.0 * c.lam_p * c.r;
      }
    } else if (ck == kCellSolid) {
      Go = 2.0 * Solid_FaceLambda(ctx, index(c.code), c.lam_p, c.r, s, ib) * c.r;
    } else if (ck == kCellPorous) {
      Go = 2.0 * c.lam_p * c.r;
    }
    if (is_fluid(p.code)) {
      if (Uses_WallFunction(ctx, p)) {
        double R = WallFunction_Resistance(ctx, p);
        if (ck == kCellPorous) R = blend(porous().kpp_POROUS(index(c.code), ib), p.lam_lin, p.r, R);
        Gp = 1.0 / R;
      } else {
        Gp = 2.0 * p.lam_p * p.r;
      }
    } else if (pk == kCellSolid) {
      const SolidStore& st = solids();
      const std::int32_t m = index(p.code);
      if (!st.nonConj_SOLID(m, ib)) Gp = 2.0 * Solid_FaceLambda(ctx, m, p.lam_p, p.r, -s, ib) * p.r;
      else decoupled = (st.type_SOLID(m, ib) & 0xFFFD) == 1;  // held or cold-plate body
    } else if (pk == kCellPorous) {
      if (!porous().nonConj_POROUS(index(p.code), ib)) Gp = 2.0 * p.lam_p * p.r;
      else decoupled = true;
    }
  }
  FaceTerms t;
  if (decoupled) {
    // The face takes the held partner's temperature; a cooler face's heat passes on to it.
    t.aP = Go * c.r;
    t.aN = -Go * c.r;
  } else {
    // The two face temperatures eliminated from the faces' balances; a cooler face on either
    // end releases its Peltier heat into the face like a wall source.
    const double Sc_c = c.Sc + Cooler_FaceFlux(ctx, c.code, s), Sc_p = p.Sc + Cooler_FaceFlux(ctx, p.code, -s);
    const double A = Gp - p.Sp, d = c.Sp - A, D = c.Sp - Go - A;
    if (std::abs(D) > TinyReal) {
      const double k = c.r / D;
      t.aP = Go * d * k;
      t.aN = Go * Gp * k;
      t.b = k * ((-Sc_p - p.Sp * ctx.T_ref) * (-Go) + (c.Sp * ctx.T_ref + Sc_c) * (d - D));
    }
  }
  if (c_flows && p_flows) {
    if (cu > 0.0) t.aP += c.r * cu * c.rho;
    else t.aN += c.r * cu * c.rho;
  }
  return t;
}

}  // namespace solver::heat
