#include "fields/grid_interpolation.hpp"

#include <cassert>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/numeric_constants.hpp"
#include "core/trilinear.hpp"
#include "errors/console.hpp"
#include "marking/diagnostic_file.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {
namespace {

// Node m of an axis: faces on a face axis; on a centre axis the low end face, the cell
// centres 1..N and the high end face.
double axis_node(std::span<const double> c, std::int32_t n, bool face_axis, std::int32_t m) {
  if (face_axis || m == 0) return c[static_cast<std::size_t>(m)];
  if (m == n + 1) return c[static_cast<std::size_t>(n)];
  return 0.5 * (c[static_cast<std::size_t>(m - 1)] + c[static_cast<std::size_t>(m)]);
}

// Value indices of a located interval on a centre axis: the end intervals take one cell only.
AxisLocation centre_values(std::int32_t m, std::int32_t n, double a, double b) {
  if (m <= 0) return {1, 0, a, b, true};
  if (m >= n) return {n, 0, a, b, true};
  return {m, 1, a, b, true};
}

LinearWeights weights_of(const AxisLocation& loc, double p) {
  return Linear_Weights(loc.index, loc.index + loc.step, loc.a, loc.b, p);
}

std::size_t cell_index(std::int32_t ni, std::int32_t nj, std::int32_t i, std::int32_t j, std::int32_t k) {
  return static_cast<std::size_t>(i) +
         static_cast<std::size_t>(ni + 2) * (static_cast<std::size_t>(j) + static_cast<std::size_t>(nj + 2) * k);
}

double trilinear(std::span<const double> f, std::int32_t ni, std::int32_t nj, const AxisLocation& lx, double px,
                 const AxisLocation& ly, double py, const AxisLocation& lz, double pz) {
  return Trilinear(weights_of(lx, px), weights_of(ly, py), weights_of(lz, pz),
                   [&](int i, int j, int k) { return f[cell_index(ni, nj, i, j, k)]; });
}

std::string free_format(double a, double b, double c) {
  std::ostringstream line;
  line.precision(17);
  line << ' ' << a << "  " << b << "  " << c;
  return line.str();
}

bool field_fits(std::span<const double> field, const BlockGridAxes& g) {
  return field.size() >= static_cast<std::size_t>(g.Ni + 2) * static_cast<std::size_t>(g.Nj + 2) *
                             static_cast<std::size_t>(g.Nk + 2) &&
         g.x.size() >= static_cast<std::size_t>(g.Ni + 1) && g.y.size() >= static_cast<std::size_t>(g.Nj + 1) &&
         g.z.size() >= static_cast<std::size_t>(g.Nk + 1) && g.Ni >= 1 && g.Nj >= 1 && g.Nk >= 1;
}

// Locates p and reports an axis without an index on the console.
AxisLocation locate_reporting(double p, std::span<const double> faces, std::int32_t n, bool face_axis,
                              char axis_name) {
  AxisLocation loc = Locate_OnAxis(p, faces, n, face_axis);
  if (!loc.found) console() << " Warning! " << axis_name << " interpolation problem.\n";
  return loc;
}

}  // namespace

AxisLocation Locate_OnAxis(double p, std::span<const double> c, std::int32_t n, bool face_axis) {
  const double t = CoordTol;
  const std::int32_t last = face_axis ? n - 1 : n;
  for (std::int32_t m = 0; m <= last; ++m) {
    const double a = axis_node(c, n, face_axis, m), b = axis_node(c, n, face_axis, m + 1);
    if (a - t <= p && p <= b + t) return face_axis ? AxisLocation{m, 1, a, b, true} : centre_values(m, n, a, b);
  }
  const double c0 = c[0], c1 = c[1], cn = c[static_cast<std::size_t>(n)], cn1 = c[static_cast<std::size_t>(n - 1)];
  const double low_reach = 1.5 * c0 - 0.5 * c1, high_reach = 1.5 * cn - 0.5 * cn1;
  const bool high = cn - t <= p && p <= high_reach + t;
  const bool low = low_reach - t <= p && p <= c0 + t;
  if (high) return face_axis ? AxisLocation{n, 1, cn, high_reach, true} : AxisLocation{n, 0, cn, high_reach, true};
  // Just below face 0 of a face axis: the value of face 0 (extrapolating from the faces
  // above would not surround the point).
  if (low) return {face_axis ? 0 : 1, 0, low_reach, c0, true};
  // No index: the nearest end value, so nothing outside the field is read.
  const bool above = p > cn;
  AxisLocation loc{above ? n : (face_axis ? 0 : 1), 0, c0, c1, false};
  return loc;
}

void Interp_Field3d(const BlockGridAxes& src, std::span<const double> src_field, const BlockGridAxes& dst,
                    std::span<double> dst_field, std::int32_t placement) {
  assert(field_fits(src_field, src) && field_fits(dst_field, dst));
  if (!field_fits(src_field, src) || !field_fits(dst_field, dst)) return;
  const bool fx = placement == kFaceX, fy = placement == kFaceY, fz = placement == kFaceZ;

  // Every target point's coordinate along an axis depends on its index along that axis only,
  // so each axis is located once per index.
  struct AxisPoints {
    std::vector<double> p;
    std::vector<AxisLocation> loc;
    std::vector<char> inside;
    std::int32_t first = 1;
  };
  auto prepare = [](const std::span<const double> tc, std::int32_t tn, const std::span<const double> sc,
                    std::int32_t sn, bool face_axis, char name) {
    AxisPoints ax;
    ax.first = face_axis ? 0 : 1;
    for (std::int32_t i = ax.first; i <= tn; ++i) {
      const auto u = static_cast<std::size_t>(i);
      const double p = face_axis ? tc[u] : 0.5 * (tc[u - 1] + tc[u]);
      const bool inside = sc[0] <= p + kContainMargin && sc[static_cast<std::size_t>(sn)] >= p - kContainMargin;
      ax.p.push_back(p);
      ax.inside.push_back(inside ? 1 : 0);
      ax.loc.push_back(inside ? locate_reporting(p, sc, sn, face_axis, name) : AxisLocation{});
    }
    return ax;
  };
  const AxisPoints X = prepare(dst.x, dst.Ni, src.x, src.Ni, fx, 'x');
  const AxisPoints Y = prepare(dst.y, dst.Nj, src.y, src.Nj, fy, 'y');
  const AxisPoints Z = prepare(dst.z, dst.Nk, src.z, src.Nk, fz, 'z');

  for (std::size_t a = 0; a < X.p.size(); ++a)
    for (std::size_t b = 0; b < Y.p.size(); ++b)
      for (std::size_t c = 0; c < Z.p.size(); ++c) {
        const auto i = static_cast<std::int32_t>(a) + X.first, j = static_cast<std::int32_t>(b) + Y.first,
                   k = static_cast<std::int32_t>(c) + Z.first;
        if (!X.inside[a] || !Y.inside[b] || !Z.inside[c]) {
          Diag_Line("Error: The grid does not contain a point.");
          Diag_Line(textio::I(i, 5) + textio::I(j, 5) + textio::I(k, 5));
          Diag_Line(free_format(src.x[0], X.p[a], src.x[static_cast<std::size_t>(src.Ni)]));
          Diag_Line(free_format(src.y[0], Y.p[b], src.y[static_cast<std::size_t>(src.Nj)]));
          Diag_Line(free_format(src.z[0], Z.p[c], src.z[static_cast<std::size_t>(src.Nk)]));
          continue;
        }
        dst_field[cell_index(dst.Ni, dst.Nj, i, j, k)] =
            trilinear(src_field, src.Ni, src.Nj, X.loc[a], X.p[a], Y.loc[b], Y.p[b], Z.loc[c], Z.p[c]);
      }
}

double Interp_PointValue(std::span<const double> field, std::int32_t placement, double px, double py, double pz,
                         const BlockGridAxes& g) {
  assert(field_fits(field, g));
  const AxisLocation lx = locate_reporting(px, g.x, g.Ni, placement == kFaceX, 'x');
  const AxisLocation ly = locate_reporting(py, g.y, g.Nj, placement == kFaceY, 'y');
  const AxisLocation lz = locate_reporting(pz, g.z, g.Nk, placement == kFaceZ, 'z');
  return trilinear(field, g.Ni, g.Nj, lx, px, ly, py, lz, pz);
}

}  // namespace solver
