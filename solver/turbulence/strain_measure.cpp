#include "turbulence/strain_measure.hpp"

#include "codes/face_rules.hpp"
#include "elements/mass_sources.hpp"

namespace solver {
namespace turb {
namespace {

enum class SideForm { normal, zero, extrapolated, none };

struct Side {
  std::int32_t face_kind, face_word, neighbour_kind;
  int face;  // face index along the axis
};

Side side_of(const BlockGeometry& g, std::array<int, 3> c, int a, bool high) {
  const int p = c[static_cast<std::size_t>(a)];
  const int face = high ? p : p - 1;
  std::array<int, 3> f = c;
  f[static_cast<std::size_t>(a)] = face;
  std::array<int, 3> n = c;
  n[static_cast<std::size_t>(a)] = high ? p + 1 : p - 1;
  const std::int32_t word = g.face[a](f[0], f[1], f[2]);
  return {Code_Kind(word), word, Code_Kind(g.cell(n[0], n[1], n[2])), face};
}

// Kinds of the first and last cells of the line through c along a.
void line_ends(const BlockGeometry& g, std::array<int, 3> c, int a, std::int32_t& first, std::int32_t& last) {
  c[static_cast<std::size_t>(a)] = 1;
  first = Code_Kind(g.cell(c[0], c[1], c[2]));
  c[static_cast<std::size_t>(a)] = g.n(a);
  last = Code_Kind(g.cell(c[0], c[1], c[2]));
}

SideForm form_of(const BlockGeometry& g, const std::array<int, 3>& c, int a, bool high, const Side& s) {
  std::int32_t first = 0, last = 0;
  if (s.face_kind == kFaceCyclic) line_ends(g, c, a, first, last);
  if (s.neighbour_kind == kCellCovered || s.face_kind == kFaceInterface) return SideForm::normal;
  if (s.neighbour_kind == kCellFluid &&
      (s.face_kind == kFaceFree || s.face_kind == kFaceFan || s.face_kind == kFacePerf))
    return SideForm::normal;
  if (s.face_kind == kFaceCyclic) return first == kCellFluid && last == kCellFluid ? SideForm::normal : SideForm::zero;
  if (s.face_kind == kFaceSymm) return SideForm::zero;
  if (s.face_kind == kFaceOpen || (s.face_kind == kFaceFan && s.neighbour_kind != kCellFluid)) return SideForm::extrapolated;
  if (s.face_kind == kFaceMsrc && mass_sources().Side_MSRC(Code_Index(s.face_word), g.ib) != (high ? 1 : -1))
    return SideForm::extrapolated;
  return SideForm::none;
}

}  // namespace

bool Wall_Side(const BlockGeometry& g, const std::array<int, 3>& c, int a, bool high) {
  const Side s = side_of(g, c, a, high);
  if (s.neighbour_kind == kCellSolid || s.neighbour_kind == kCellPorous) return true;
  if (Face_TurbulenceWall(s.face_kind)) return true;
  if (s.face_kind == kFaceMsrc) return mass_sources().Side_MSRC(Code_Index(s.face_word), g.ib) == (high ? 1 : -1);
  if (s.face_kind == kFaceCyclic) {
    std::int32_t first = 0, last = 0;
    line_ends(g, c, a, first, last);
    return first == kCellSolid || last == kCellSolid;
  }
  return false;
}

double Strain_Measure(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double m, WallForm form) {
  const std::array<int, 3> c{i, j, k};
  // Wall sides: the wall law's stresses replace the resolved strain.
  double wall = 0.0;
  int walls = 0;
  for (int a = 0; a < 3; ++a)
    for (bool high : {false, true})
      if (Wall_Side(g, c, a, high)) {
        const double tau = f.stress[a](i, j, k);
        wall += form == WallForm::shear_rate ? (tau / m) * (tau / m) : tau * tau;
        ++walls;
      }
  if (walls > 0) return form == WallForm::shear_rate ? wall : -wall;

  const Extrapolation ex = Extrapolation_Weights();
  // d[a][side][t][pos]: derivative along a of velocity component t at side `side` of the cell
  // along a, at t's face position `pos` (0 low, 1 high) in the cell.
  double d[3][2][3][2] = {};
  for (int a = 0; a < 3; ++a)
    for (int side = 0; side < 2; ++side) {
      const bool high = side == 1;
      const double s = high ? 1.0 : -1.0;
      const SideForm form_a = form_of(g, c, a, high, side_of(g, c, a, high));
      if (form_a == SideForm::zero || form_a == SideForm::none) continue;
      const int p = c[static_cast<std::size_t>(a)];
      const SideWeights w = g.weights(a, p, high);
      const Side sd = side_of(g, c, a, high);
      for (int t = 0; t < 3; ++t) {
        if (t == a) continue;
        for (int pos = 0; pos < 2; ++pos) {
          std::array<int, 3> at = c;
          at[static_cast<std::size_t>(t)] += pos - 1;
          const double qi = f.vel[t](at[0], at[1], at[2]);
          std::array<int, 3> other = at;
          double value = 0.0;
          if (form_a == SideForm::normal) {
            other[static_cast<std::size_t>(a)] += high ? 1 : -1;
            value = (f.vel[t](other[0], other[1], other[2]) - qi) * s * g.inv_spacing(a, sd.face);
          } else {
            other[static_cast<std::size_t>(a)] -= high ? 1 : -1;
            const double qo = f.vel[t](other[0], other[1], other[2]);
            value = -(w.far * qo + w.near * qi + w.face * (ex.e1 * qi + ex.e2 * qo)) * s * g.inv_width(a, p);
          }
          d[a][side][t][pos] = value;
        }
      }
    }
  double edges = 0.0;
  for (int a = 0; a < 3; ++a)
    for (int t = a + 1; t < 3; ++t)
      for (int sa = 0; sa < 2; ++sa)
        for (int st = 0; st < 2; ++st) {
          const double e = d[t][st][a][sa] + d[a][sa][t][st];
          edges += e * e;
        }
  double normal = 0.0;
  for (int a = 0; a < 3; ++a) {
    std::array<int, 3> below = c;
    --below[static_cast<std::size_t>(a)];
    const double rate = (f.vel[a](i, j, k) - f.vel[a](below[0], below[1], below[2])) *
                        g.inv_width(a, c[static_cast<std::size_t>(a)]);
    normal += rate * rate;
  }
  return 0.25 * edges + 2.0 * normal;
}

}  // namespace turb

double Coef_SGS_K(int i, int j, int k, double m) {
  return turb::Strain_Measure(turb::Current_Geometry(), turb::Current_Fields(), i, j, k, m, turb::WallForm::shear_rate);
}

double Turb_StrainRate(int i, int j, int k) {
  return turb::Strain_Measure(turb::Current_Geometry(), turb::Current_Fields(), i, j, k, 1.0, turb::WallForm::stress);
}

}  // namespace solver
