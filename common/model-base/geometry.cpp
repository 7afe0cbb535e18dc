#include "common/model-base/geometry.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive.hpp"
#include "common/model-base/transform.hpp"

namespace common {

void CrossProduct(TPoint3D& out, const TPoint3D& a, const TPoint3D& b) {
  out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double NormalizeVector(TPoint3D& v) {
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  v = {v.x / len, v.y / len, v.z / len};
  return len;
}

double Normalize3(double& x, double& y, double& z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  if (len != 0) {
    x /= len;
    y /= len;
    z /= len;
  }
  return len;
}

int DominantAxis(const TPoint3D& v) {
  const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  if (az > ax && az > ay) return 2;
  return ay > ax ? 1 : 0;
}

int MinorAxis(const TPoint3D& v) {
  const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  if (az < std::min(ax, ay)) return 2;
  return ay < ax ? 1 : 0;
}

bool PointsEqual(const TPoint3D& a, const TPoint3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool VectorIsZero(const TPoint3D& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

bool PointsNear(const TPoint3D& a, const TPoint3D& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

bool VectorIsSmall(const TPoint3D& v, double tol) {
  return std::fabs(v.x) <= tol && std::fabs(v.y) <= tol && std::fabs(v.z) <= tol;
}

int ComparePoints3(const TPoint3D& a, const TPoint3D& b) {
  for (int i = 0; i < 3; ++i) {
    const double d = a[i] - b[i];
    if (d < -1e-6) return -1;
    if (d > 1e-6) return 1;
  }
  return 0;
}

bool Point2Equal(const TPoint2D& a, const TPoint2D& b) { return a.x == b.x && a.y == b.y; }
TPoint2D Point2Midpoint(const TPoint2D& a, const TPoint2D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

namespace {
// Grows [lo, hi] to include [a, b]; true when it changed.
bool Grow(double& lo, double& hi, double a, double b) {
  bool changed = false;
  if (a < lo) lo = a, changed = true;
  if (b > hi) hi = b, changed = true;
  return changed;
}

double Clamp(double p, double lo, double hi) { return p < lo ? lo : std::min(p, hi); }
}  // namespace

bool TRect2D::Include(const TRect2D& r) {
  const bool x = Grow(xmin, xmax, r.xmin, r.xmax);
  const bool y = Grow(ymin, ymax, r.ymin, r.ymax);
  return x || y;
}

bool TRect2D::IncludePoint(const TPoint2D& p) { return Include({p.x, p.y, p.x, p.y}); }

void TRect2D::CentreAt(const TPoint2D& p) {
  const TPoint2D s = GetSize();
  xmin = p.x - s.x / 2;
  xmax = xmin + s.x;
  ymin = p.y - s.y / 2;
  ymax = ymin + s.y;
}

bool TRect2D::Contains(const TPoint2D& p) const { return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax; }

TPoint2D TRect2D::ClampInto(const TPoint2D& p, const TPoint2D& lo, const TPoint2D& hi) {
  return {Clamp(p.x, lo.x, hi.x), Clamp(p.y, lo.y, hi.y)};
}

void TBox3D::SetInverted() {
  xmin = ymin = zmin = -DBL_MAX;
  xmax = ymax = zmax = DBL_MAX;
}

void TBox3D::SetZero() { xmin = ymin = zmin = xmax = ymax = zmax = 0; }

bool TBox3D::IsEmpty() const {
  return xmin == DBL_MAX && ymin == DBL_MAX && zmin == DBL_MAX && xmax == -DBL_MAX && ymax == -DBL_MAX &&
         zmax == -DBL_MAX;
}

bool TBox3D::IsValid() const { return xmax >= xmin && ymax >= ymin && zmax >= zmin; }

void TBox3D::Normalize() {
  for (int a = 0; a < 3; ++a)
    if (min(a) > max(a)) std::swap(min(a), max(a));
}

void TBox3D::SetCorners(const TPoint3D& p, const TPoint3D& q) {
  for (int a = 0; a < 3; ++a) {
    min(a) = std::min(p[a], q[a]);
    max(a) = std::max(p[a], q[a]);
  }
}

bool TBox3D::Include(const TBox3D& b) {
  bool changed = false;
  for (int a = 0; a < 3; ++a) changed = Grow(min(a), max(a), b.min(a), b.max(a)) || changed;
  return changed;
}

bool TBox3D::IncludePoint(const TPoint3D& p) { return Include({p.x, p.y, p.z, p.x, p.y, p.z}); }

void TBox3D::InflateBy(const TPoint3D& v) {
  for (int a = 0; a < 3; ++a) {
    min(a) -= v[a];
    max(a) += v[a];
  }
}

bool TBox3D::Intersect(const TBox3D& b) {
  if (!Intersects(b)) {
    SetEmpty();
    return false;
  }
  for (int a = 0; a < 3; ++a) {
    min(a) = std::max(min(a), b.min(a));
    max(a) = std::min(max(a), b.max(a));
  }
  return true;
}

TPoint3D TBox3D::IncludeClamped(const TPoint3D& p, const TPoint3D& lo, const TPoint3D& hi) {
  return {Clamp(p.x, lo.x, hi.x), Clamp(p.y, lo.y, hi.y), Clamp(p.z, lo.z, hi.z)};
}

bool TBox3D::Intersects(const TBox3D& b) const {
  for (int a = 0; a < 3; ++a)
    if (b.min(a) > max(a) || min(a) > b.max(a)) return false;
  return true;
}

bool TBox3D::IntersectsTol(const TBox3D& b, double tol) const {
  for (int a = 0; a < 3; ++a)
    if (b.min(a) - max(a) > tol || min(a) - b.max(a) > tol) return false;
  return true;
}

bool TBox3D::ContainsStrictly(const TBox3D& b, double tol) const {
  for (int a = 0; a < 3; ++a)
    if (!(b.min(a) > min(a) + tol && b.max(a) < max(a) - tol)) return false;
  return true;
}

bool TBox3D::ContainsBox(const TBox3D& b, double tol) const {
  for (int a = 0; a < 3; ++a)
    if (!(b.min(a) > min(a) - tol && b.max(a) < max(a) + tol)) return false;
  return true;
}

bool TBox3D::LiesInside(const TBox3D& b, double tol, bool either) const {
  const auto inside = [tol](const TBox3D& in, const TBox3D& out) {
    for (int a = 0; a < 3; ++a)
      for (const double v : {in.min(a), in.max(a)})
        if (!(v > out.min(a) + tol && v < out.max(a) - tol)) return false;
    return true;
  };
  return inside(*this, b) || (either && inside(b, *this));
}

bool TBox3D::IsApart(const TBox3D& b, double tol) const { return !IntersectsTol(b, tol); }

bool TBox3D::IsApartOrUnaligned(const TBox3D& b, double tol) const {
  if (IsApart(b, tol)) return true;
  for (int a = 0; a < 3; ++a)
    for (const double v : {min(a), max(a)})
      if (std::fabs(v - b.min(a)) <= tol || std::fabs(v - b.max(a)) <= tol) return false;
  return true;
}

bool IntervalsOverlapTol(double amin, double amax, double bmin, double bmax, double tol) {
  return bmin + tol <= amax && amin <= bmax - tol;
}

bool IntervalsTouchTol(double amin, double amax, double bmin, double bmax, double tol) {
  return amax > bmin - tol && amin < bmax + tol;
}

bool BoxesOverlapTol(const TBox3D& a, const TBox3D& b, double tol) {
  for (int i = 0; i < 3; ++i)
    if (!IntervalsOverlapTol(a.min(i), a.max(i), b.min(i), b.max(i), tol)) return false;
  return true;
}

bool BoxesTouchFaceToFace(const TBox3D& a, const TBox3D& b, double tol) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(b.max(i) - a.min(i)) <= tol && std::fabs(b.min(i) - a.max(i)) <= tol) {
      for (int j = 0; j < 3; ++j)
        if (j != i && !IntervalsOverlapTol(a.min(j), a.max(j), b.min(j), b.max(j), tol)) return false;
      return true;
    }
  }
  return BoxesOverlapTol(a, b, tol);
}

bool BoxesContact(const TBox3D& a, const TBox3D& b, double tol) {
  int flat = -1;
  for (int i = 0; i < 3 && flat < 0; ++i)
    if (a.min(i) == a.max(i) || b.min(i) == b.max(i)) flat = i;
  for (int i = 0; i < 3; ++i) {
    const bool ok = (flat >= 0 && i != flat) ? IntervalsOverlapTol(a.min(i), a.max(i), b.min(i), b.max(i), tol)
                                             : IntervalsTouchTol(a.min(i), a.max(i), b.min(i), b.max(i), tol);
    if (!ok) return false;
  }
  return true;
}

bool BoxNodeGapsBelow(const TBox3D& a, const TBox3D& b, double tol) {
  for (int i = 0; i < 3; ++i)
    if (!(b.min(i) - a.max(i) <= tol && a.min(i) - b.max(i) <= tol)) return false;
  return true;
}

bool BoxNodeGapsAbove(const TBox3D& a, const TBox3D& b, double tol) {
  for (int i = 0; i < 3; ++i)
    if (!(a.max(i) - b.min(i) > tol && b.max(i) - a.min(i) > tol)) return false;
  return true;
}

bool PointStrictlyInside(const TBox3D& box, const TPoint3D& p, double tol) {
  for (int a = 0; a < 3; ++a)
    if (!(p[a] > box.min(a) + tol && p[a] < box.max(a) - tol)) return false;
  return true;
}

bool PointInBox(const TBox3D& box, const TPoint3D& p, double tol) {
  for (int a = 0; a < 3; ++a)
    if (!(p[a] >= box.min(a) - tol && p[a] <= box.max(a) + tol)) return false;
  return true;
}

bool RayHitsBox(const TPoint3D& origin, const TPoint3D& direction, const TBox3D& box, bool single) {
  const int needed = (single || PointInBox(box, origin, 0)) ? 1 : 2;
  int hits = 0;
  for (int a = 0; a < 3; ++a) {
    if (direction[a] == 0) continue;
    for (const double c : {box.min(a), box.max(a)}) {
      if (origin[a] == c) continue;
      const double t = (c - origin[a]) / direction[a];
      if (t < 0) continue;
      bool within = true;
      for (int o = 0; o < 3; ++o) {
        if (o == a) continue;
        const double v = origin[o] + t * direction[o];
        if (v < box.min(o) || v > box.max(o)) within = false;
      }
      if (within) ++hits;
      if (hits >= needed) return true;
    }
  }
  return false;
}

void TPlane::Transform(const CTransform& t) {
  const double n[3] = {nx, ny, nz};
  double r[3];
  ApplyAxisRotation(n, t.Rot, r);
  nx = r[0];
  ny = r[1];
  nz = r[2];
  d -= nx * t.Trans[0] + ny * t.Trans[1] + nz * t.Trans[2];
}

TPoint3D TPlane::IntersectLine(const TPoint3D& p, const TPoint3D& q) const {
  const TPoint3D pq{p.x - q.x, p.y - q.y, p.z - q.z};
  const double m = nx * pq.x + ny * pq.y + nz * pq.z;
  if (std::fabs(m) <= 1e-6) return {DBL_MAX, DBL_MAX, DBL_MAX};
  const double f = (nx * p.x + ny * p.y + nz * p.z + d) / m;
  return {p.x - pq.x * f, p.y - pq.y * f, p.z - pq.z * f};
}

TPlane PlaneFromPoints(const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2) {
  TPoint3D n;
  CrossProduct(n, {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z});
  NormalizeVector(n);
  return {n.x, n.y, n.z, -(p0.x * n.x + p0.y * n.y + p0.z * n.z)};
}

int PlaneSide(const TPlane& plane, const TPoint3D& p, double tol) {
  const double s = plane.nx * p.x + plane.ny * p.y + plane.nz * p.z + plane.d;
  return s < -tol ? -1 : s > tol ? 1 : 0;
}

double TMatrix3::Invert() {
  const auto& a = m;
  const double c0 = a[4] * a[8] - a[5] * a[7], c1 = a[5] * a[6] - a[3] * a[8], c2 = a[3] * a[7] - a[4] * a[6];
  const double det = a[0] * c0 + a[1] * c1 + a[2] * c2;
  if (det == 0) return 0;
  const std::array<double, 9> inv{c0,
                                  a[2] * a[7] - a[1] * a[8],
                                  a[1] * a[5] - a[2] * a[4],
                                  c1,
                                  a[0] * a[8] - a[2] * a[6],
                                  a[2] * a[3] - a[0] * a[5],
                                  c2,
                                  a[1] * a[6] - a[0] * a[7],
                                  a[0] * a[4] - a[1] * a[3]};
  for (int i = 0; i < 9; ++i) m[static_cast<std::size_t>(i)] = inv[static_cast<std::size_t>(i)] / det;
  return det;
}

void ComposeAxisAngleRotations(double a, const TPoint3D& u, double b, const TPoint3D& v, double& angle,
                               TPoint3D& axis) {
  const double sa = std::sin(a / 2), sb = std::sin(b / 2);
  if (std::fabs(sa) < 1e-15) {
    angle = b;
    axis = v;
    return;
  }
  if (std::fabs(sb) < 1e-15) {
    angle = a;
    axis = u;
    return;
  }
  // q = qb * qa with q = (cos(t/2), sin(t/2) * axis).
  const double wa = std::cos(a / 2), wb = std::cos(b / 2);
  const TPoint3D qa{sa * u.x, sa * u.y, sa * u.z}, qb{sb * v.x, sb * v.y, sb * v.z};
  TPoint3D c;
  CrossProduct(c, qb, qa);
  const double w = wb * wa - (qb.x * qa.x + qb.y * qa.y + qb.z * qa.z);
  const TPoint3D vec{wb * qa.x + wa * qb.x + c.x, wb * qa.y + wa * qb.y + c.y, wb * qa.z + wa * qb.z + c.z};
  const double len = std::sqrt(vec.x * vec.x + vec.y * vec.y + vec.z * vec.z);
  if (len <= 1e-15) {
    angle = 0;
    axis = u;
    return;
  }
  angle = 2 * std::atan2(len, w);
  axis = {vec.x / len, vec.y / len, vec.z / len};
}

TPoint3D TAxesFrame::Apply(const TPoint3D& p) const {
  TPoint3D out;
  for (int r = 0; r < 3; ++r) {
    const auto& row = m[static_cast<std::size_t>(r)];
    out[r] = row[0] * p.x + row[1] * p.y + row[2] * p.z;
  }
  return out;
}

void BuildFrameFromDirection(TAxesFrame& frame, const TPoint3D* direction, double elevation) {
  frame = TAxesFrame{};
  frame.m[2][3] = elevation;
  if (!direction) return;
  TPoint3D z = *direction;
  NormalizeVector(z);
  TPoint3D x = (std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64) ? TPoint3D{z.z, 0, -z.x}
                                                                      : TPoint3D{-z.y, z.x, 0};
  NormalizeVector(x);
  TPoint3D y;
  CrossProduct(y, z, x);
  NormalizeVector(y);
  for (int r = 0; r < 3; ++r) {
    auto& row = frame.m[static_cast<std::size_t>(r)];
    row[0] = x[r];
    row[1] = y[r];
    row[2] = z[r];
  }
}

double RoundToSignificant(double x, int digits) {
  if (x == 0) return 0;
  const double c = std::pow(10.0, 1 - digits + std::floor(std::log10(std::fabs(x))));
  return std::floor(x / c + 0.5) * c;
}

void ReadPoint2(Archive& ar, TPoint2D& p) {
  p.x = ar.readF64();
  p.y = ar.readF64();
}
void ReadPoint3(Archive& ar, TPoint3D& p) {
  for (int i = 0; i < 3; ++i) p[i] = ar.readF64();
}
void ReadRect2(Archive& ar, TRect2D& r) {
  for (double* v : {&r.xmin, &r.ymin, &r.xmax, &r.ymax}) *v = ar.readF64();
}
void ReadBox3(Archive& ar, TBox3D& b) {
  for (double* v : {&b.xmin, &b.ymin, &b.zmin, &b.xmax, &b.ymax, &b.zmax}) *v = ar.readF64();
}
void WritePoint2(Archive& ar, const TPoint2D& p) {
  ar.writeF64(p.x);
  ar.writeF64(p.y);
}
void WritePoint3(Archive& ar, const TPoint3D& p) {
  for (int i = 0; i < 3; ++i) ar.writeF64(p[i]);
}
void WriteRect2(Archive& ar, const TRect2D& r) {
  for (double v : {r.xmin, r.ymin, r.xmax, r.ymax}) ar.writeF64(v);
}
void WriteBox3(Archive& ar, const TBox3D& b) {
  for (double v : {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax}) ar.writeF64(v);
}

}  // namespace common
