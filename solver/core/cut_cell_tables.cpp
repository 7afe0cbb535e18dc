#include "core/cut_cell_tables.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace solver {
namespace {

CutCellTables tables;

constexpr std::array<std::int32_t, kCutKinds> kCorners = {
    255, 63,  207, 243, 252, 95,  245, 175, 250, 119, 187, 221, 238, 23,  43,  77,  142, 113,
    178, 212, 232, 87,  93,  117, 213, 171, 174, 186, 234, 55,  115, 59,  179, 205, 220, 206,
    236, 31,  47,  79,  143, 241, 242, 244, 248, 254, 253, 251, 247, 239, 223, 191, 127, 255};

constexpr std::array<std::int32_t, kCutKinds> kPlaneSides = {
    0,  40, 36, 24, 20, 34, 18, 33, 17, 10, 9,  6,  5,  42, 41, 38, 37, 26, 25, 22, 21, 42, 38, 26, 22, 41, 37,
    25, 21, 42, 26, 41, 25, 38, 22, 37, 21, 42, 41, 38, 37, 26, 25, 22, 21, 0,  0,  0,  0,  0,  0,  0,  0,  0};

constexpr std::array<std::int32_t, 101> kPlaneCorners = {
    1,   4,   16,  64,  2,   8,   32,  128, 1,   16,  2,   32,  4,   64,  8,   128, 1,   2,   4,   8,   16,
    32,  64,  128, 0,   60,  195, 195, 60,  90,  165, 165, 90,  102, 153, 153, 102, 22,  41,  73,  134, 97,
    146, 148, 104, 82,  88,  37,  133, 161, 164, 26,  74,  38,  98,  25,  145, 137, 152, 70,  100, 28,  44,
    67,  131, 193, 194, 52,  56,  70,  25,  100, 145, 137, 38,  152, 98,  52,  67,  56,  131, 193, 28,  194,
    44,  26,  37,  74,  133, 161, 82,  164, 88,  22,  41,  73,  134, 97,  146, 148, 104};

constexpr std::array<std::int32_t, 221> kSurfaceCorners = {
    1, 1, 5, 3, 1, 5, 1, 2, 1, 2, 1, 3, 2, 3, 6, 7, 5, 6, 3, 4, 2, 4, 5, 7, 6, 4, 8, 8, 7, 8, 4, 8, 6, 8, 7,
    8, 5, 2, 7, 4, 3, 7, 2, 6, 5, 6, 3, 4, 1, 3, 1, 5, 1, 1, 2, 5, 1, 1, 3, 2, 3, 7, 2, 6, 3, 5, 4, 6, 5, 2,
    7, 4, 4, 8, 6, 8, 4, 7, 8, 8, 7, 6, 8, 8, 2, 4, 5, 7, 2, 3, 6, 7, 3, 5, 4, 6, 5, 1, 1, 5, 2, 1, 1, 2, 2,
    1, 1, 2, 6, 2, 7, 3, 4, 3, 6, 5, 3, 5, 4, 6, 4, 8, 8, 4, 7, 8, 8, 7, 7, 8, 8, 7, 3, 7, 2, 6, 5, 6, 3, 4,
    6, 4, 5, 3, 1, 1, 1, 5, 1, 1, 1, 2, 5, 5, 5, 6, 5, 7, 5, 7, 2, 6, 2, 6, 6, 6, 8, 8, 3, 3, 7, 3, 5, 5, 6,
    5, 7, 8, 7, 7, 2, 2, 2, 4, 3, 3, 3, 7, 1, 1, 1, 3, 4, 4, 8, 8, 7, 7, 8, 8, 3, 4, 3, 4, 6, 8, 6, 6, 4, 8,
    4, 4, 2, 2, 4, 2, 4, 4, 4, 3, 3};

// The solid piece as the unit cell cut by its supporting half-spaces a.q <= b. Facet normals
// of polytopes with corners on the unit cube have small integer components, so supporting
// facet planes over all directions with components -2..2 reproduce the convex hull exactly.
struct HalfSpace {
  std::array<int, 3> a;
  double b;
};

std::vector<HalfSpace> hull_of(std::int32_t mask) {
  std::vector<HalfSpace> planes;
  for (int ax = -2; ax <= 2; ++ax)
    for (int ay = -2; ay <= 2; ++ay)
      for (int az = -2; az <= 2; ++az) {
        if (ax == 0 && ay == 0 && az == 0) continue;
        auto dot = [&](int c) { return ax * (c & 1) + ay * ((c >> 1) & 1) + az * ((c >> 2) & 1); };
        int b = -100, touching = 0;
        for (int c = 0; c < 8; ++c)
          if (mask & (1 << c)) b = std::max(b, dot(c));
        for (int c = 0; c < 8; ++c)
          if ((mask & (1 << c)) && dot(c) == b) ++touching;
        // Only facet planes (three corners, never collinear on a cube) bound the piece.
        if (touching >= 3) planes.push_back({{ax, ay, az}, double(b)});
      }
  return planes;
}

// The half-spaces as the length along z uses them at one x: b - ax x and ay, over the plane's
// z-component for those that bound z from above or below (a component of 1 or 2, so the
// division is exact either way), as they are for those along z, which only tell whether (x, y)
// is inside. The tables take some forty thousand lengths per piece at every start of the solver,
// which the tests start many times, in both passes: the planes are sorted
// once per piece and each row of lengths shares its x.
struct ZPlanes {
  struct Plane {
    double b, ax, ay;
  };
  std::vector<Plane> above, below, along;
};

ZPlanes z_planes(const std::vector<HalfSpace>& solid) {
  ZPlanes p;
  for (const auto& h : solid) {
    const double az = h.a[2] == 0 ? 1.0 : h.a[2];
    const ZPlanes::Plane plane{h.b / az, h.a[0] / az, h.a[1] / az};
    (h.a[2] == 0 ? p.along : h.a[2] > 0 ? p.above : p.below).push_back(plane);
  }
  return p;
}

class ZRow {
 public:
  ZRow(const ZPlanes& p, double x) {
    fill(p.above, x, above_, n_above_);
    fill(p.below, x, below_, n_below_);
    fill(p.along, x, along_, n_along_);
  }
  // Length of the solid along z over (x, y), within z0..z1.
  double length(double y, double z0, double z1) const {
    for (int i = 0; i < n_along_; ++i)
      if (along_[i][0] - along_[i][1] * y < -1e-12) return 0.0;
    double lo = z0, hi = z1;
    for (int i = 0; i < n_above_; ++i) hi = std::min(hi, above_[i][0] - above_[i][1] * y);
    for (int i = 0; i < n_below_; ++i) lo = std::max(lo, below_[i][0] - below_[i][1] * y);
    return std::max(0.0, hi - lo);
  }

 private:
  // Every direction with components -2..2 at most: a piece has far fewer facets. Plain arrays:
  // the sanitizer build keeps the standard containers' element access out of line.
  static constexpr int kMost = 124;
  using Planes = double[kMost][2];
  static void fill(const std::vector<ZPlanes::Plane>& from, double x, Planes& to, int& n) {
    n = static_cast<int>(from.size());
    const ZPlanes::Plane* plane = from.data();
    for (int i = 0; i < n; ++i) {
      to[i][0] = plane[i].b - plane[i].ax * x;
      to[i][1] = plane[i].ay;
    }
  }
  Planes above_, below_, along_;
  int n_above_ = 0, n_below_ = 0, n_along_ = 0;
};

// Every value is a multiple of 1/48 (corners of the pieces and of the half cells lie on the
// half-cell lattice), so a fine midpoint integral rounds to the exact fraction.
double exact_fraction(double value) { return std::round(value * 48.0) / 48.0; }

// Solid volume inside the box lo..hi (midpoint rule across x, y; exact along z).
double solid_volume(const ZPlanes& solid, std::array<double, 3> lo, std::array<double, 3> hi) {
  constexpr int n = 96;
  const double hx = (hi[0] - lo[0]) / n, hy = (hi[1] - lo[1]) / n;
  double sum = 0.0;
  for (int a = 0; a < n; ++a) {
    const ZRow row(solid, lo[0] + (a + 0.5) * hx);
    for (int b = 0; b < n; ++b) sum += row.length(lo[1] + (b + 0.5) * hy, lo[2], hi[2]);
  }
  return exact_fraction(sum * hx * hy);
}

// Solid area of the plane q_d = c within the unit cell (midpoint rule along one axis,
// exact along the other).
double solid_area(const std::vector<HalfSpace>& solid, int d, double c) {
  constexpr int n = 480;
  const double h = 1.0 / n;
  // For the plane z = c, measure along y at fixed x: swap the roles of y and z.
  std::vector<HalfSpace> swapped = solid;
  for (auto& p : swapped) std::swap(p.a[1], p.a[2]);
  const ZPlanes along_z = z_planes(solid), along_y = z_planes(swapped);
  double sum = 0.0;
  for (int a = 0; a < n; ++a) {
    const double s = (a + 0.5) * h;
    if (d == 0) sum += ZRow(along_z, c).length(s, 0.0, 1.0);
    else if (d == 1) sum += ZRow(along_z, s).length(c, 0.0, 1.0);
    else sum += ZRow(along_y, s).length(c, 0.0, 1.0);
  }
  return exact_fraction(sum * h);
}

void FillTables() {
  tables.CutCorners = kCorners;
  tables.CutPlaneSides = kPlaneSides;
  tables.CutPlaneCorners = kPlaneCorners;
  tables.CutSurfaceCorners = kSurfaceCorners;
  for (int kind = 0; kind < kCutKinds; ++kind) {
    auto& volume = tables.CutVolume[kind];
    auto& halves = tables.CutHalfVolume[kind];
    auto& faces = tables.CutFaceOpen[kind];
    if (kind == 0) {
      volume = 1.0;
      halves.fill(0.5);
      faces.fill(1.0);
      continue;
    }
    if (kind == kCutBlocked) {
      volume = 0.0;
      halves.fill(0.0);
      faces.fill(0.0);
      continue;
    }
    const auto solid = hull_of(kCorners[kind]);
    const ZPlanes bounds = z_planes(solid);
    volume = solid_volume(bounds, {0, 0, 0}, {1, 1, 1});
    for (int d = 0; d < 3; ++d) {
      std::array<double, 3> lo{0, 0, 0}, hi{1, 1, 1};
      lo[d] = 0.5;
      halves[2 * d] = exact_fraction(0.5 - solid_volume(bounds, lo, hi));  // upper half
      lo[d] = 0.0;
      hi[d] = 0.5;
      halves[2 * d + 1] = exact_fraction(0.5 - solid_volume(bounds, lo, hi));  // lower half
      const double planes[3] = {0.0, 0.5, 1.0};
      for (int s = 0; s < 3; ++s) faces[3 * d + s] = exact_fraction(1.0 - solid_area(solid, d, planes[s]));
    }
    if (kind >= 45) {
      // A heptahedron's faces away from its missing corner count as open.
      const int missing = [&] {
        for (int c = 0; c < 8; ++c)
          if (!(kCorners[kind] & (1 << c))) return c;
        return 0;
      }();
      for (int d = 0; d < 3; ++d) {
        const bool corner_high = (missing >> d) & 1;
        faces[3 * d + (corner_high ? 0 : 2)] = 1.0;
      }
    }
  }
}

}  // namespace

const CutCellTables& cut_cells() { return tables; }

// The tables are constants: worked out by the first start in the process only (tests and
// fuzzing start the solver many times in one process).
void Init_CutCellTables() {
  static std::once_flag once;
  std::call_once(once, FillTables);
}

}  // namespace solver
