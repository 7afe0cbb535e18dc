// The hollow cylinder (one wall plate per polygon side) and the inclined block (slices of two
// right prisms each, with a box at the top when the last slice is cut short).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/composite/builder_pieces.hpp"
#include "modeller/forms/composite/composite_builders.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace plate_builders {


// Arc pieces shorter than this polar angle are dropped.
constexpr double kShortestArcPiece = composite::kPi / 180;
// Beyond this slanted length per depth the slices would be too many and too thin.
constexpr double kMaxLengthPerDepth = 250;

int SignOf(double v, double eps) { return v < -eps ? -1 : (v > eps ? 1 : 0); }

// Quarter turns about z by the signs of the plate's run, indexed by 3 * sign_y + sign_x + 4.
constexpr std::array<int, 9> kPlateTurns{1, 2, 2, 1, 0, 3, 0, 0, 3};

// A vertical plate from z = 0 to h with its bottom edge from (ax, ay) to (bx, by).
void AddWallPlate(CGroupObj& group, const std::string& name, double ax, double ay, double bx, double by, double h,
                  const CModelProps* props, double wall, double eps) {
  const double dx = bx - ax, dy = by - ay;
  const int sx = SignOf(dx, eps), sy = SignOf(dy, eps);
  const std::int32_t kind = sx != 0 && sy != 0 ? kGeomBaffle : kGeomRect;
  const int m = kPlateTurns[static_cast<std::size_t>(3 * sy + sx + 4)];
  const bool runs_x_first = m == 1 || m == 3;
  PiecePlacement p{{h, std::abs(runs_x_first ? dx : dy), std::abs(runs_x_first ? dy : dx)}, {{2, m}, {1, 3}},
                   {ax, ay, 0}};
  CModelProps* copy = CopyProps(props);
  ScalarView thickness;
  if (copy != nullptr && copy->GetThickness(thickness)) thickness->Set(wall);
  AddPiece(group, copy, kind, name, p);
}

}  // namespace plate_builders

void BuildHollowCylinder(CGroupObj& group, double a, double b, double h, double start, double end,
                         const CModelProps* props, double wall, std::int32_t n) {
  group.RemoveAllChildren();
  const double eps = 1e-10 * std::max(a, b);
  const double step = 2 * composite::kPi / n, half = step / 2;
  // The sides touch the ellipse at their middles.
  const double ea = a / std::cos(half), eb = b / std::cos(half);
  // The arc as two intervals a full turn apart, so that sides around the angle 0 are matched.
  double s = start;
  const double s2 = start - 2 * composite::kPi;
  double e1 = start > end ? end : end - 2 * composite::kPi;
  const double e2 = start > end ? end + 2 * composite::kPi : end;
  if (s <= e1 && s2 <= e2) {
    e1 = e2;
    s = s2;
  }
  std::int32_t counter = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double lo = i * step - half, hi = i * step + half;
    if ((hi <= e1 && s2 <= lo) || (hi <= e2 && s <= lo)) {
      plate_builders::AddWallPlate(group, SegmentName(++counter), ea * std::cos(lo), eb * std::sin(lo), ea * std::cos(hi),
                   eb * std::sin(hi), h, props, wall, eps);
      continue;
    }
    // The point of the side's chord seen under the polar angle phi.
    const double beta = (composite::kPi - (hi - lo)) / 2;
    auto chord_point = [&](double phi, double& x, double& y) {
      const double rho = std::sin(beta) / std::sin(composite::kPi - beta - (phi - lo));
      x = ea * rho * std::cos(phi);
      y = eb * rho * std::sin(phi);
    };
    for (const auto& [from, to] : {std::pair{s2, e1}, std::pair{s, e2}}) {
      const double u = std::max(lo, from), v = std::min(to, hi);
      if (u > v || v - u < plate_builders::kShortestArcPiece) continue;
      double ux = 0, uy = 0, vx = 0, vy = 0;
      chord_point(u, ux, uy);
      chord_point(v, vx, vy);
      plate_builders::AddWallPlate(group, SegmentName(++counter), ux, uy, vx, vy, h, props, wall, eps);
    }
  }
}

void BuildInclinedBlock(CGroupObj& group, double d, double h, double w, double overhang, double alpha,
                        const CModelProps* props, std::int32_t end_shape, common::IUserPrompt* prompt) {
  group.RemoveAllChildren();
  std::int32_t n = 0;
  auto add_prism = [&](double sx, double sy, double sz, bool turned, double x, double y, double z) {
    PiecePlacement p{{sx, sy, sz}, {}, {x, y, z}};
    if (turned) p.turns = {{0, 3}, {2, 2}};
    AddPiece(group, CopyProps(props), kGeomPrism, SegmentName(++n), p);
  };
  if (alpha == 0) {
    AddPiece(group, CopyProps(props), kGeomBox, SegmentName(1), PiecePlacement{{d, h, w}, {{1, 1}}, {0, 0, d}});
    return;
  }
  const double t = std::tan(alpha);
  const double run = d / t;  // the y-width of one slice
  if ((end_shape & 1) != 0) add_prism(w, d, run, true, w, -run, 0);
  if ((end_shape & 2) != 0) add_prism(w, run, d, false, 0, h, t * h);
  const double length = h / std::cos(alpha);
  const double tol = 0.01 * length;
  const double slice = d / std::sin(alpha);
  if (length / d > plate_builders::kMaxLengthPerDepth) {
    group.RemoveAllChildren();
    std::string text = LoadModelString(540);
    if (text.empty()) text = "Please decrease length / depth ratio";
    if (prompt != nullptr) common::ShowErrorMessage(*prompt, text);
    return;
  }
  for (std::int32_t i = 1;; ++i) {
    const double r = i * slice - length;
    const double y0 = (i - 1) * run, z0 = (i - 1) * d;
    if (r < -tol) {
      add_prism(w, run, d, false, 0, y0, z0);
      add_prism(w, d, run, true, w, y0, i * d);
      continue;
    }
    const double dy = h - y0, dz = overhang - z0;
    if (r <= tol) {
      // The last slice stretched to end exactly at the top.
      add_prism(w, dy, dz, false, 0, y0, z0);
      add_prism(w, d, dy, true, w, y0, overhang);
      return;
    }
    add_prism(w, dy, dz, false, 0, y0, z0);
    add_prism(w, dz, dy, true, w, y0, i * d);
    AddPiece(group, CopyProps(props), kGeomBox, SegmentName(++n), PiecePlacement{{w, dy, d - dz}, {}, {0, y0, overhang}});
    return;
  }
}

}  // namespace modeller
