// The block with a hole, the cylinder sector and the cylinder cutout: an elliptic polygon of the
// upper half, each chord mirrored to the lower half, each strip between a chord and the box edge
// (or the axis) filled with one right prism and boxes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/forms/composite/builder_pieces.hpp"
#include "modeller/forms/composite/composite_builders.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace hole_builders {



struct Point2 {
  double x, y;
};

// The quadrant of a chord by its midpoint, and that of its mirror image (y -> -y).
void ChordQuadrant(const Point2& from, const Point2& to, double eps, int& q, int& mirrored) {
  const int ny = (from.y + to.y) / 2 < -eps ? 1 : 0;
  const int nx = (from.x + to.x) / 2 < -eps ? 1 : 0;
  q = 2 * ny + (ny ^ nx);
  mirrored = 2 * (1 - ny) + (1 - (ny ^ nx));
}

struct Strip {
  double x0, x1, y0, y1;  // the chord's ends, x1 < x0
  double Y0, Y1;          // the chord's y seen from the edge's side (mirrored for e < 0)
  bool upper;
};

Strip MakeStrip(const Point2& from, const Point2& to, double edge) {
  const bool upper = edge > 0;
  return {from.x, to.x, from.y, to.y, upper ? from.y : -from.y, upper ? to.y : -to.y, upper};
}

// The prism between the chord and the horizontal through its higher end (outer) or its lower
// end (inner); `outer` swaps the placements of the two sides.
void AddStripPrism(CGroupObj& group, const std::string& name, const Strip& s, double h, const CModelProps* props,
                   double eps, bool outer) {
  const double dY = s.Y1 - s.Y0;
  if (std::abs(dY) <= eps) return;
  const double run = s.x0 - s.x1;
  const bool rising = dY > 0;
  // Seen from the axis the outer strip of an upper chord is the inner strip of a lower one.
  const bool far_end = outer == s.upper;
  PiecePlacement p{};
  if (rising) {
    const double size[3] = {h, dY, run};
    std::copy(size, size + 3, p.size);
    if (far_end) {
      p.turns = {{2, 2}, {1, 3}};
      p.at[0] = s.x1, p.at[1] = s.Y1;
    } else {
      p.turns = {{1, 3}};
      p.at[0] = s.x0, p.at[1] = s.Y0;
    }
  } else {
    const double size[3] = {h, run, s.Y0 - s.Y1};
    std::copy(size, size + 3, p.size);
    if (far_end) {
      p.turns = {{2, 3}, {1, 3}};
      p.at[0] = s.x1, p.at[1] = s.Y1;
    } else {
      p.turns = {{2, 1}, {1, 3}};
      p.at[0] = s.x0, p.at[1] = s.Y0;
    }
  }
  AddPiece(group, CopyProps(props), kGeomPrism, name, p);
}

void AddBox(CGroupObj& group, const std::string& name, const CModelProps* props, double sx, double sy, double sz,
            double x, double y) {
  AddPiece(group, CopyProps(props), kGeomBox, name, PiecePlacement{{sx, sy, sz}, {}, {x, y, 0}});
}

// One chord of the block with a hole: the strip between the chord and the box edge.
void AddOuterStripPieces(CGroupObj& group, const std::string& name, const Point2& from, const Point2& to,
                         double edge, double h, const CModelProps* props, double eps) {
  const Strip s = MakeStrip(from, to, edge);
  AddStripPrism(group, name, s, h, props, eps, true);
  const double top = std::max(s.y0, s.y1);
  const double rest = std::abs(edge) - top;
  if (std::abs(rest) > eps) AddBox(group, name + "b", props, s.x0 - s.x1, rest, h, s.x1, s.upper ? top : edge);
}

// One chord of the sector: the strip between the x axis and the chord, keeping the central
// square of a hollow sector free (its corner pieces fill it outside the hole).
void AddInnerStripPieces(CGroupObj& group, const std::string& name, const Point2& from, const Point2& to,
                         double half_axis, double h, const CModelProps* props, double eps, bool hollow,
                         double interior) {
  const Strip s = MakeStrip(from, to, half_axis);
  AddStripPrism(group, name, s, h, props, eps, false);
  const double low = std::min(s.y0, s.y1);
  if (std::abs(low) <= eps) return;
  const double run = s.x0 - s.x1;
  auto full_box = [&] { AddBox(group, name + "b", props, run, low, h, s.x1, s.upper ? 0 : -low); };
  if (!hollow) {
    full_box();
    return;
  }
  const double r = interior / 2;
  const bool beside = (s.x1 >= 0 && s.x1 >= r - eps) || (s.x0 <= 0 && s.x0 <= -r + eps);
  const bool crosses_plus = s.x1 >= 0 && r - s.x1 > eps && s.x0 - r > eps;
  const bool crosses_minus = s.x1 <= 0 && s.x0 + r > eps && -r - s.x1 > eps;
  if (beside) {
    full_box();
  } else if (crosses_plus || crosses_minus) {
    const double width = crosses_plus ? s.x0 - r : -r - s.x1;
    const double left = crosses_plus ? r : s.x1;
    AddBox(group, name + "b", props, width, r, h, left, s.upper ? 0 : -r);
    AddBox(group, name + "c", props, run, low - r, h, s.x1, s.upper ? r : -low);
  } else if (s.x1 >= -r - eps && s.x1 <= r + eps) {
    if (std::abs(low - r) > 1e-5) AddBox(group, name + "b", props, run, low - r, h, s.x1, s.upper ? r : -low);
  }
}

template <class AddStrip>
std::int32_t AddChordStrips(double dx, double dy, std::int32_t n, const QuadrantFlags& quadrants, double eps,
                            std::int32_t counter, AddStrip add_strip) {
  const double a = dx / 2, b = dy / 2;
  const std::int32_t half = n / 2;
  Point2 prev{a, 0};
  for (std::int32_t k = 1; k <= half; ++k) {
    const double theta = composite::kPi * k / half;
    const Point2 cur{a * std::cos(theta), b * std::sin(theta)};
    int q = 0, mirrored = 0;
    ChordQuadrant(prev, cur, eps, q, mirrored);
    if (quadrants[static_cast<std::size_t>(q)] != 0) add_strip(SegmentName(++counter), prev, cur, b);
    if (quadrants[static_cast<std::size_t>(mirrored)] != 0) add_strip(SegmentName(++counter), prev, cur, -b);
    prev = cur;
  }
  return counter;
}

}  // namespace hole_builders

std::int32_t SegmentCountFromIndex(std::int32_t index) { return index >= 0 && index <= 4 ? 8 + 4 * index : 0; }

std::int32_t AddHoleCornerPieces(CGroupObj& group, double dx, double dy, double h, const CModelProps* props,
                                 std::int32_t n, const QuadrantFlags& quadrants) {
  const double eps = 1e-10 * std::max(dx, dy);
  return hole_builders::AddChordStrips(dx, dy, n, quadrants, eps, 0,
                        [&](const std::string& name, const hole_builders::Point2& from, const hole_builders::Point2& to, double edge) {
                          hole_builders::AddOuterStripPieces(group, name, from, to, edge, h, props, eps);
                        });
}

void BuildBlockWithHole(CGroupObj& group, double dx, double dy, double h, const CModelProps* props, std::int32_t n,
                        const QuadrantFlags& quadrants) {
  group.RemoveAllChildren();
  AddHoleCornerPieces(group, dx, dy, h, props, n, quadrants);
}

void BuildCylinderSector(CGroupObj& group, double dx, double dy, double h, const CModelProps* props, std::int32_t n,
                         const QuadrantFlags& quadrants, bool hollow, double interior) {
  group.RemoveAllChildren();
  const double eps = 1e-10 * std::max(dx, dy);
  const double a = dx / 2, b = dy / 2;
  const std::int32_t half = n / 2;
  const double step = composite::kPi / half;
  std::int32_t counter = 0;
  if (hollow) {
    // Snapping the hole to a vertex coordinate within 1 mm keeps slivers out of the grid.
    const double r = interior / 2;
    for (std::int32_t k = 1; k <= half / 2; ++k) {
      const double x = a * std::cos(step * k), y = b * std::sin(step * k);
      if (std::abs(r - x) <= 0.001) interior = 2 * x;
      if (std::abs(r - y) <= 0.001) interior = 2 * y;
    }
    if (std::abs(interior) <= eps)
      hollow = false;
    else
      counter = AddHoleCornerPieces(group, interior, interior, h, props, 2 * half, quadrants);
  }
  hole_builders::AddChordStrips(dx, dy, n, quadrants, eps, counter,
                 [&](const std::string& name, const hole_builders::Point2& from, const hole_builders::Point2& to, double half_axis) {
                   hole_builders::AddInnerStripPieces(group, name, from, to, half_axis, h, props, eps, hollow, interior);
                 });
}

void BuildCylinderCutout(CGroupObj& group, double a, double b, double h, std::int32_t n) {
  group.RemoveAllChildren();
  const double c = composite::kPi / n;
  const bool across_x = a >= b;
  const double along = across_x ? a : b, across = across_x ? b : a;
  double prev = along;
  for (std::int32_t i = 0; i < n; ++i) {
    const double u = along * std::cos((i + 1) * c);
    const double half_width = across * std::sin((i + 0.5) * c);
    PiecePlacement p{};
    if (across_x) {
      p = PiecePlacement{{prev - u, 2 * half_width, h}, {}, {u, -half_width, 0}};
    } else {
      p = PiecePlacement{{2 * half_width, prev - u, h}, {}, {-half_width, u, 0}};
    }
    AddPiece(group, CreateModelProps(kPropsCUT), kGeomFlatBox, SegmentName(i), p);
    prev = u;
  }
}

}  // namespace modeller
