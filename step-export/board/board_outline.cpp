#include "board/board_outline.hpp"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <limits>
#include <utility>

namespace meshford {

namespace {
// Consecutive points closer than this are one vertex, not a zero-length edge.
constexpr double kSamePoint = 1e-6;
}  // namespace

std::optional<TopoDS_Edge> MakeArcEdge(const gp_Pnt& start, const gp_Pnt& end, double angle) {
  if (angle == 0.0 || angle == 360.0) return std::nullopt;
  gp_Pnt s = start;
  gp_Pnt e = end;
  const bool half_turn = std::abs(angle) == 180.0;
  if (angle < 0.0) {
    std::swap(s, e);
    angle = -angle;
  }
  const double radians = angle * 1.5707963267948966 / 90.0;
  const gp_XYZ middle = (s.XYZ() + e.XYZ()) * 0.5;
  const gp_XYZ chord = e.XYZ() - s.XYZ();
  const double length = chord.Modulus();
  if (length <= 0.0) return std::nullopt;
  // The centre lies on the left of the chord from s to e (on the right for h < 0).
  const double h = half_turn ? 0.0 : length * 0.5 / std::tan(radians * 0.5);
  const gp_XYZ left(-chord.Y() / length, chord.X() / length, 0.0);
  const gp_Pnt centre(middle + left * h);
  const double radius = length * 0.5 / std::abs(std::sin(radians * 0.5));
  if (!std::isfinite(radius) || !std::isfinite(h)) return std::nullopt;
  const GC_MakeArcOfCircle arc(gp_Circ(gp_Ax2(centre, gp::DZ()), radius), s, e, /*Sense=*/true);
  if (!arc.IsDone()) return std::nullopt;
  BRepBuilderAPI_MakeEdge edge(arc.Value());
  if (!edge.IsDone()) return std::nullopt;
  return edge.Edge();
}

std::optional<TopoDS_Wire> BuildWireFromPoints(const std::vector<OutlinePoint>& points, std::int32_t loop,
                                               std::ostream& out) {
  BRepBuilderAPI_MakeWire wire;
  std::optional<gp_Pnt> previous;
  for (const auto& point : points) {
    if (point.loop != loop) continue;
    const gp_Pnt q(point.x, point.y, 0.0);
    if (!previous) {
      previous = q;
      continue;
    }
    if (previous->Distance(q) < kSamePoint) continue;
    bool arc_made = false;
    if (std::abs(point.angle) > std::numeric_limits<double>::min()) {
      if (const auto arc = MakeArcEdge(*previous, q, point.angle)) {
        wire.Add(*arc);
        arc_made = wire.IsDone();
        if (!arc_made) out << "Wire error.\n";
      }
    }
    if (!arc_made) wire.Add(BRepBuilderAPI_MakeEdge(*previous, q).Edge());
    previous = q;
  }
  if (!previous || !wire.IsDone()) return std::nullopt;
  const TopoDS_Wire result = wire.Wire();
  if (!BRep_Tool::IsClosed(result)) return std::nullopt;
  out << "Type: " << loop << ". Wire done.\n";
  return result;
}

}  // namespace meshford
