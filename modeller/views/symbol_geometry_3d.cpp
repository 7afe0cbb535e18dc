#include "modeller/views/symbol_geometry_3d.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/porous_volume.hpp"

namespace modeller {

using common::TPoint3D;

namespace {

constexpr double kSlant = 0.70710677;  // the slanted normals' components

double SymbolRadians(double degrees) { return degrees * std::numbers::pi / 180; }

TPoint3D TurnedAboutZ(const TPoint3D& p, double degrees_about_z) {
  const double c = std::cos(SymbolRadians(degrees_about_z)), s = std::sin(SymbolRadians(degrees_about_z));
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// The rotation part of a column-major matrix applied to v.
TPoint3D RotatedBy(const double m[16], const TPoint3D& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// A strip's four points as its two triangles, one normal for all.
void SlatStrip(SymbolMesh& mesh, const TPoint3D& n, const TPoint3D& a, const TPoint3D& b, const TPoint3D& c,
           const TPoint3D& d) {
  mesh.Triangle({a, n}, {b, n}, {c, n});
  mesh.Triangle({c, n}, {b, n}, {d, n});
}

// A quad strip over pairs (p0, q0), (p1, q1), ...: the quad of two pairs is p_i, q_i, q_i+1, p_i+1.
void SymbolQuadStrip(SymbolMesh& mesh, const std::vector<SymbolVertex>& pairs) {
  for (std::size_t i = 0; i + 3 < pairs.size(); i += 2) {
    mesh.Triangle(pairs[i], pairs[i + 1], pairs[i + 3]);
    mesh.Triangle(pairs[i], pairs[i + 3], pairs[i + 2]);
  }
}

// The hub's and ring's polygon: `sides` points at radius r and heights -t/2, t/2.
struct FanRingPoint {
  TPoint3D bottom, top, normal;
};
std::vector<FanRingPoint> RingPoints(double r, double t, int sides) {
  std::vector<FanRingPoint> ring;
  for (int i = 0; i < sides; ++i) {
    const double a = SymbolRadians(i * 360.0 / sides), c = std::cos(a), s = std::sin(a);
    ring.push_back({{r * c, r * s, -t / 2}, {r * c, r * s, t / 2}, {c, s, 0}});
  }
  return ring;
}

void RingBand(SymbolMesh& mesh, const std::vector<FanRingPoint>& ring, bool inward) {
  std::vector<SymbolVertex> pairs;
  const auto add = [&](const FanRingPoint& p) {
    const TPoint3D n = inward ? TPoint3D{-p.normal.x, -p.normal.y, 0} : p.normal;
    pairs.push_back({p.top, n});
    pairs.push_back({p.bottom, n});
  };
  if (!inward) {
    for (const FanRingPoint& p : ring) add(p);
    add(ring.front());
  } else {
    add(ring.front());
    for (std::size_t i = ring.size(); i-- > 0;) add(ring[i]);
  }
  SymbolQuadStrip(mesh, pairs);
}

void RingLoop(SymbolMesh& mesh, const std::vector<FanRingPoint>& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const TPoint3D a = ring[i].top, b = ring[(i + 1) % ring.size()].top;
    mesh.Line({a.x, a.y, 0}, {b.x, b.y, 0});
  }
}

void FanBlade(SymbolMesh& mesh, bool solid, double turn) {
  const FanSymbolParams& f = kFanSymbol;
  const double c = f.hub_radius * std::cos(SymbolRadians(180.0 / f.hub_sides));
  const double a = f.blade_root_half_width, b = f.blade_tip_half_width, d = f.blade_tip_radius;
  // Pitched about the blade's own (y) axis, then turned into its place about z.
  const double cp = std::cos(SymbolRadians(f.blade_pitch)), sp = std::sin(SymbolRadians(f.blade_pitch));
  const auto place = [&](const TPoint3D& p) {
    return TurnedAboutZ({p.x * cp + p.z * sp, p.y, -p.x * sp + p.z * cp}, turn);
  };
  const TPoint3D ac{a, c, 0}, bd{b, d, 0}, mbd{-b, d, 0}, mac{-a, c, 0};
  if (!solid) {
    mesh.Line(place(ac), place(bd)), mesh.Line(place(bd), place(mbd));
    mesh.Line(place(mbd), place(mac)), mesh.Line(place(mac), place(ac));
    return;
  }
  const auto v = [&](const TPoint3D& p, const TPoint3D& n) { return SymbolVertex{place(p), place(n)}; };
  const SymbolVertex front[4] = {v(ac, {kSlant, 0, kSlant}), v(bd, {kSlant, 0, kSlant}), v(mbd, {-kSlant, 0, kSlant}), v(mac, {-kSlant, 0, kSlant})};
  const SymbolVertex back[4] = {v(mac, {-kSlant, 0, -kSlant}), v(mbd, {-kSlant, 0, -kSlant}), v(bd, {kSlant, 0, -kSlant}),
                                v(ac, {kSlant, 0, -kSlant})};
  for (const SymbolVertex* q : {front, back}) mesh.Triangle(q[0], q[1], q[2]), mesh.Triangle(q[0], q[2], q[3]);
}

SymbolMesh MakeFanFigure(bool solid) {
  const FanSymbolParams& f = kFanSymbol;
  SymbolMesh mesh;
  for (int i = 1; i <= f.blade_count; ++i) FanBlade(mesh, solid, i * 360.0 / f.blade_count);
  const std::vector<FanRingPoint> hub = RingPoints(f.hub_radius, f.hub_thickness, f.hub_sides);
  const std::vector<FanRingPoint> ring = RingPoints(f.ring_radius, f.ring_height, f.ring_sides);
  if (!solid) {
    RingLoop(mesh, hub);
    RingLoop(mesh, ring);
    return mesh;  // the plate has no outline of its own
  }
  RingBand(mesh, hub, false);
  const double t = f.hub_thickness / 2;
  for (std::size_t i = 0; i < hub.size(); ++i) {
    const FanRingPoint &p = hub[i], &q = hub[(i + 1) % hub.size()];
    mesh.Triangle({{0, 0, t}, {0, 0, 1}}, {p.top, {0, 0, 1}}, {q.top, {0, 0, 1}});
    mesh.Triangle({{0, 0, -t}, {0, 0, -1}}, {q.bottom, {0, 0, -1}}, {p.bottom, {0, 0, -1}});
  }
  RingBand(mesh, ring, false);
  RingBand(mesh, ring, true);
  // The plate: the square with the ring's hole, each side in m steps from hole to edge.
  const int m = f.plate_hole_sides / 4;
  const double p = f.plate_half_width, r = f.ring_radius;
  std::vector<std::pair<TPoint3D, TPoint3D>> pairs;
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k < m; ++k) {
      const double a = SymbolRadians(-45.0 + k * 90.0 / m), t_edge = -p + k * 2 * p / m;
      pairs.emplace_back(TurnedAboutZ({r * std::cos(a), r * std::sin(a), 0}, side * 90.0), TurnedAboutZ({p, t_edge, 0}, side * 90.0));
    }
  std::vector<SymbolVertex> up, down;
  for (std::size_t i = 0; i <= pairs.size(); ++i) {
    const auto& [hole, edge] = pairs[i % pairs.size()];
    up.push_back({hole, {0, 0, 1}}), up.push_back({edge, {0, 0, 1}});
  }
  for (std::size_t i = 0; i <= pairs.size(); ++i) {
    const auto& [hole, edge] = pairs[(pairs.size() - i) % pairs.size()];
    down.push_back({hole, {0, 0, -1}}), down.push_back({edge, {0, 0, -1}});
  }
  SymbolQuadStrip(mesh, up);
  SymbolQuadStrip(mesh, down);
  return mesh;
}

// A wire pyramid head at height h above `from` along the turned z, half-width w, length l;
// with its shaft from `from` to `shaft_to` (heights along the same axis).
void WireArrow(SymbolMesh& mesh, const TPoint3D& from, const double turn[16], double shaft_from, double shaft_to,
           double w, double l, double h) {
  const auto at = [&](double x, double y, double z) {
    const TPoint3D v = RotatedBy(turn, {x, y, z});
    return TPoint3D{from.x + v.x, from.y + v.y, from.z + v.z};
  };
  if (shaft_to != shaft_from) mesh.Line(at(0, 0, shaft_from), at(0, 0, shaft_to));
  const TPoint3D tip = at(0, 0, h + l);
  const TPoint3D base[4] = {at(w, 0, h), at(0, w, h), at(-w, 0, h), at(0, -w, h)};
  for (int i = 0; i < 4; ++i) mesh.Line(tip, base[i]), mesh.Line(base[i], base[(i + 1) % 4]);
}

TPoint3D UnitAlong(int axis) { return {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0}; }

}  // namespace

void SymbolMesh::Triangle(const SymbolVertex& a, const SymbolVertex& b, const SymbolVertex& c) {
  triangles.push_back(a), triangles.push_back(b), triangles.push_back(c);
}

void SymbolMesh::Quad(const TPoint3D& n, const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, const TPoint3D& d) {
  Triangle({a, n}, {b, n}, {c, n});
  Triangle({a, n}, {c, n}, {d, n});
}

void SymbolMesh::Line(const TPoint3D& a, const TPoint3D& b) { lines.push_back(a), lines.push_back(b); }

const SymbolMesh& FanFigure(bool solid) {
  static const SymbolMesh figures[2] = {MakeFanFigure(false), MakeFanFigure(true)};
  return figures[solid ? 1 : 0];
}

double RotationToVector(int axis, const TPoint3D& v, double m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
  const double c[3] = {v.x, v.y, v.z};
  const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  if (!(length > 0)) return 0;
  const int j = (axis + 1) % 3, k = (axis + 2) % 3;
  const double ua = c[axis] / length, uj = c[j] / length, uk = c[k] / length;
  const double rho2 = uj * uj + uk * uk;
  // Element (row r, column col) of the column-major matrix.
  const auto at = [m](int r, int col) -> double& { return m[4 * col + r]; };
  if (rho2 > 0) {
    at(axis, axis) = ua, at(j, axis) = uj, at(k, axis) = uk;
    at(j, j) = uk * uk / rho2 * (1 - ua) + ua;
    at(k, k) = uj * uj / rho2 * (1 - ua) + ua;
    at(j, k) = at(k, j) = -uj * uk / rho2 * (1 - ua);
    at(axis, j) = -uj, at(axis, k) = -uk;
  } else if (ua < 0) {
    at(axis, axis) = -1, at(k, k) = -1;  // half a turn about axis j
  }
  return length;
}

FanSymbolLayout PlaceFanSymbol(const common::TBox3D& face, const TPoint3D& direction, int rotation_sign, bool solid,
                               bool no_arrows) {
  FanSymbolLayout out;
  const double hx = (face.xmax - face.xmin) / 2, hy = (face.ymax - face.ymin) / 2;
  const double cx = face.xmin + hx, cy = face.ymin + hy, z = face.zmin;
  const double r = std::min(hx, hy), zs = r / 2;
  out.at = {cx, cy, z};
  out.scale = {r, r, zs};
  if (!(r > 0)) {
    out.scale = {0, 0, 0};
    return out;
  }
  // The face beside the figure's square, both sides.
  const auto filler = [&](double x0, double y0, double x1, double y1) {
    out.fillers.Quad({0, 0, 1}, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z});
    out.fillers.Quad({0, 0, -1}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, {x0, y0, z});
  };
  if (solid && hy > hx) {
    filler(face.xmin, face.ymin, face.xmax, face.ymin + (hy - hx));
    filler(face.xmin, face.ymax - (hy - hx), face.xmax, face.ymax);
  } else if (solid && hx > hy) {
    filler(face.xmin, face.ymin, face.xmin + (hx - hy), face.ymax);
    filler(face.xmax - (hx - hy), face.ymin, face.xmax, face.ymax);
  }
  if (no_arrows || (direction.x == 0 && direction.y == 0 && direction.z == 0)) return out;
  const FanSymbolParams& f = kFanSymbol;
  if (rotation_sign != 0) {
    // An arc of 270 degrees ending at 45 with its head there, a little off the face on the
    // flow's side; turned over about y when the swirl is negative.
    const double offset = direction.z > 0 ? f.arrow_offset : -f.arrow_offset, q = f.rotation_arrow_radius;
    const auto place = [&](TPoint3D p) {
      if (rotation_sign < 0) p = {-p.x, p.y, -p.z};
      return TPoint3D{cx + r * p.x, cy + r * p.y, z + zs * (p.z + offset)};
    };
    for (int k = 0; k < 16; ++k) {
      const double a0 = SymbolRadians(135 + k * 16.875), a1 = SymbolRadians(135 + (k + 1) * 16.875);
      out.arrows.Line(place({q * std::cos(a0), q * std::sin(a0), 0}), place({q * std::cos(a1), q * std::sin(a1), 0}));
    }
    const TPoint3D head[4] = {{0.9 * q, 0, 0}, {q, 0.25 * q, 0}, {1.1 * q, 0, 0}, {0.9 * q, 0, 0}};
    for (int k = 0; k < 3; ++k) out.arrows.Line(place(TurnedAboutZ(head[k], 45)), place(TurnedAboutZ(head[k + 1], 45)));
  }
  // The flow arrow from the face's middle (a little off a face the flow runs along).
  double turn[16];
  RotationToVector(2, direction, turn);
  const TPoint3D from{cx, cy, direction.z == 0 ? z + f.arrow_offset * zs : z};
  double scaled[16];
  for (int i = 0; i < 16; ++i) scaled[i] = turn[i];
  for (int row = 0; row < 3; ++row) scaled[row] *= r, scaled[4 + row] *= r, scaled[8 + row] *= zs;
  const double l = f.axis_arrow_length;
  WireArrow(out.arrows, from, scaled, 0, l, 0.1 * l, 0.5 * l, l);
  return out;
}

FanLook FanLookOf(const CCompObj& node, std::int32_t geometry) {
  FanLook look;
  double s[3];
  node.GetSize(s);
  double sy = s[1];
  if (geometry == kGeomBaffle) {
    look.slope_degrees = std::atan2(s[2], s[1]) * 180 / std::numbers::pi;
    sy = std::hypot(s[1], s[2]);
  }
  look.face = {0, 0, 0, s[0], sy, geometry == kGeomBaffle ? 0 : s[2]};
  if (const auto* fan = dynamic_cast<const CProps_FANx*>(node.GetProps())) {  // the fan's arrow
    const int sign = fan->GetFlowDirection();
    look.direction = {fan->flowDirection[0] * sign, fan->flowDirection[1] * sign, fan->flowDirection[2] * sign};
    look.rotation_sign = fan->angularVelocity > 0 ? 1 : fan->angularVelocity < 0 ? -1 : 0;
    look.failed = fan->failedFan == 1;
  }
  return look;
}

std::array<std::pair<TPoint3D, TPoint3D>, 2> FailedFanCross(double sx, double sy, double z) {
  return {{{{0.242 * sx, 0.131 * sy, z}, {0.758 * sx, 0.869 * sy, z}},
           {{0.242 * sx, 0.869 * sy, z}, {0.758 * sx, 0.131 * sy, z}}}};
}

LouvreCells LouvreCellsOf(double dx, double dy, int count) {
  LouvreCells cells;
  // Counts in reals first: a face without extent or one not finite has no cells to count.
  if (!(std::max(dx, dy) > 0) || !std::isfinite(dx) || !std::isfinite(dy) || count < 1) return cells;
  if (dy > dx) {
    cells.height = dy / count, cells.rows = count;
    cells.columns = static_cast<int>(std::max(0.0, dx) / cells.height);
    cells.width = cells.columns > 0 ? dx / cells.columns : 0;
  } else {
    cells.width = dx / count, cells.columns = count;
    cells.rows = static_cast<int>(std::max(0.0, dy) / cells.width);
    cells.height = cells.rows > 0 ? dy / cells.rows : 0;
  }
  return cells;
}

SymbolMesh VentLouvres(const common::TBox3D& face) {
  SymbolMesh mesh;
  const double dx = face.xmax - face.xmin, dy = face.ymax - face.ymin;
  const LouvreCells cells = LouvreCellsOf(dx, dy);
  const double m = std::max(dx, dy) * 0.01, za = face.zmin - m, zb = face.zmin + m, w = m / 2;
  for (int k = 0; k < cells.columns; ++k) {
    const double c = face.xmin + (k + 0.5) * cells.width;
    SlatStrip(mesh, {-kSlant, 0, kSlant}, {c - w, face.ymin, za}, {c, face.ymin, zb}, {c - w, face.ymax, za}, {c, face.ymax, zb});
  }
  for (int k = 0; k < cells.columns; ++k) {
    const double c = face.xmin + (k + 0.5) * cells.width;
    SlatStrip(mesh, {kSlant, 0, -kSlant}, {c - w, face.ymin, za}, {c - w, face.ymax, za}, {c, face.ymin, zb}, {c, face.ymax, zb});
  }
  for (int k = 0; k < cells.rows; ++k) {
    const double c = face.ymin + (k + 0.5) * cells.height;
    SlatStrip(mesh, {0, -kSlant, kSlant}, {face.xmin, c - w, za}, {face.xmax, c - w, za}, {face.xmin, c, zb}, {face.xmax, c, zb});
  }
  for (int k = 0; k < cells.rows; ++k) {
    const double c = face.ymin + (k + 0.5) * cells.height;
    SlatStrip(mesh, {0, kSlant, -kSlant}, {face.xmin, c - w, za}, {face.xmin, c, zb}, {face.xmax, c - w, za}, {face.xmax, c, zb});
  }
  return mesh;
}

SymbolMesh ClipTrianglesToRect(const SymbolMesh& mesh, double x0, double y0, double x1, double y1) {
  SymbolMesh out;
  // One side of the rectangle at a time (Sutherland and Hodgman): what lies where `inside` is
  // not negative stays, edges crossing the side are cut where it is zero.
  const auto cut = [](const std::vector<SymbolVertex>& polygon, const auto& inside) {
    std::vector<SymbolVertex> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const SymbolVertex& a = polygon[i];
      const SymbolVertex& b = polygon[(i + 1) % polygon.size()];
      const double da = inside(a.p), db = inside(b.p);
      if (da >= 0) kept.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        const double t = da / (da - db);
        const auto mix = [t](const TPoint3D& u, const TPoint3D& v) {
          return TPoint3D{u.x + t * (v.x - u.x), u.y + t * (v.y - u.y), u.z + t * (v.z - u.z)};
        };
        kept.push_back({mix(a.p, b.p), mix(a.n, b.n)});
      }
    }
    return kept;
  };
  std::vector<SymbolVertex> polygon;
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    polygon.assign(mesh.triangles.begin() + static_cast<std::ptrdiff_t>(i),
                   mesh.triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
    polygon = cut(polygon, [x0](const TPoint3D& p) { return p.x - x0; });
    polygon = cut(polygon, [x1](const TPoint3D& p) { return x1 - p.x; });
    polygon = cut(polygon, [y0](const TPoint3D& p) { return p.y - y0; });
    polygon = cut(polygon, [y1](const TPoint3D& p) { return y1 - p.y; });
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) out.Triangle(polygon[0], polygon[k], polygon[k + 1]);
  }
  return out;
}

SymbolMesh FlowMarksOf(const CCompObj& node, std::int32_t props_kind, double model_size, bool room) {
  SymbolMesh mesh;
  double s[3];
  node.GetSize(s);
  const double small = (room ? 0.008 : 0.02) * model_size;
  double turn[16];
  if (props_kind == kPropsFSR) {
    const auto* source = dynamic_cast<const CProps_FSR*>(node.GetProps());  // the flow source's arrow
    if (source == nullptr || (source->flowType == 0 ? source->volumeFlowRate : source->massFlowRate) == 0) return mesh;
    const TPoint3D d{source->direction[0], source->direction[1], source->direction[2]};
    if (RotationToVector(2, d, turn) == 0) return mesh;
    const TPoint3D at{s[0] / 2, s[1] / 2, 0};
    if (source->sink == 0) {
      WireArrow(mesh, at, turn, 0, small, 0.3 * small, small, small);
    } else {
      // Into the face: the shaft from s to 2s, the head turned back with its tip on the face.
      mesh.Line({at.x + turn[8] * small, at.y + turn[9] * small, at.z + turn[10] * small},
                {at.x + turn[8] * 2 * small, at.y + turn[9] * 2 * small, at.z + turn[10] * 2 * small});
      double back[16];
      for (int i = 0; i < 16; ++i) back[i] = turn[i];
      for (int row = 0; row < 3; ++row) back[4 + row] = -turn[4 + row], back[8 + row] = -turn[8 + row];
      const TPoint3D head_at{at.x + turn[8] * small, at.y + turn[9] * small, at.z + turn[10] * small};
      WireArrow(mesh, head_at, back, 0, 0, 0.3 * small, small, 0);
    }
  } else if (props_kind == kPropsPVR) {
    const auto* porous = dynamic_cast<const CProps_PVR*>(node.GetProps());  // the porous pad's flow axes
    if (porous == nullptr) return mesh;
    const std::int32_t axis = porous->objectType == CProps_PVR::kLibraryFilter  ? porous->libraryFlowDirection
                              : porous->objectType == CProps_PVR::kCustomFilter ? porous->flowDirection
                                                                                : -1;
    if (axis < 0 || axis > 2) return mesh;
    RotationToVector(2, UnitAlong(axis), turn);
    // One from the far face outward, one ending with its tip on the near face.
    TPoint3D far{s[0] / 2, s[1] / 2, s[2] / 2}, near = far;
    (axis == 0 ? far.x : axis == 1 ? far.y : far.z) = s[axis];
    (axis == 0 ? near.x : axis == 1 ? near.y : near.z) = -2 * small;
    for (const TPoint3D& from : {far, near}) WireArrow(mesh, from, turn, 0, small, 0.3 * small, small, small);
  } else if (props_kind == kPropsCLP) {
    const auto* pipe = dynamic_cast<const CProps_CLP*>(node.GetProps());  // the pipe's ends
    if (pipe == nullptr) return mesh;
    const double d = 0.02 * model_size;
    RotationToVector(2, {0, 0, 1}, turn);
    if (pipe->inletGiven != 0) WireArrow(mesh, {s[0] / 2, s[1] / 2, s[2]}, turn, 0, d, d / 2, 2 * d, d);
    if (pipe->outletGiven != 0) WireArrow(mesh, {s[0] / 2, s[1] / 2, -3 * d}, turn, 0, d, d / 2, 2 * d, d);
  }
  return mesh;
}

}  // namespace modeller
