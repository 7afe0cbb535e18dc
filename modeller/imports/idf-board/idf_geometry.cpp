#include "modeller/imports/idf-board/idf_geometry.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace modeller {
namespace {

template <class Owner>
IdfBox UnionOfExtrusions(Owner& owner) {
  IEnumIdfExtrusion* raw = nullptr;
  const HRESULT hr = owner.GetExtrusions(&raw);
  IdfBox box;
  for (auto& extrusion : IdfList(hr, raw)) box.Include(GetExtrusionBox(*extrusion));
  if (box.IsEmpty()) {
    IdfBox zero;
    zero.Include(0, 0, 0);
    return zero;
  }
  return box;
}

std::vector<com::ComPtr<IUnknown>> Segments(IIdfOutline& outline) {
  IEnumIdfOutlineSegment* raw = nullptr;
  const HRESULT hr = outline.GetSegments(&raw);
  return IdfList(hr, raw);
}

com::ComPtr<IIdfOutline> OutlineOf(IIdfExtrusion& extrusion) {
  IIdfOutline* raw = nullptr;
  const HRESULT hr = extrusion.GetOutline(&raw);
  return NeedIdf(hr, raw);
}

}  // namespace

void IdfBox::Include(double x, double y, double z) {
  const double p[3] = {x, y, z};
  for (int a = 0; a < 3; ++a) {
    min[a] = std::min(min[a], p[a]);
    max[a] = std::max(max[a], p[a]);
  }
}

void IdfBox::Include(const IdfBox& other) {
  if (other.IsEmpty()) return;
  Include(other.min[0], other.min[1], other.min[2]);
  Include(other.max[0], other.max[1], other.max[2]);
}

IdfBox GetOutlineBox(IIdfOutline& outline) {
  IdfBox box;
  for (auto& segment : Segments(outline)) {
    IDFPOINT2 a{}, b{};
    if (auto line = QueryIdf<IIdfLineSegment>(segment.Get())) {
      CheckIdf(line->GetStart(&a));
      CheckIdf(line->GetEnd(&b));
    } else if (auto arc = QueryIdf<IIdfArcSegment>(segment.Get())) {
      CheckIdf(arc->GetStart(&a));
      CheckIdf(arc->GetEnd(&b));
    } else if (auto circle = QueryIdf<IIdfCircleSegment>(segment.Get())) {
      IDFPOINT2 c{};
      double r = 0;
      CheckIdf(circle->GetCenter(&c));
      CheckIdf(circle->GetRadius(&r));
      a = {c.X - r, c.Y - r};
      b = {c.X + r, c.Y + r};
    } else {
      continue;
    }
    box.Include(a.X, a.Y, 0);
    box.Include(b.X, b.Y, 0);
  }
  return box;
}

IdfBox GetExtrusionBox(IIdfExtrusion& extrusion) {
  IdfBox box = GetOutlineBox(*OutlineOf(extrusion));
  double top = 0, bottom = 0;
  CheckIdf(extrusion.GetTopHeight(&top));
  CheckIdf(extrusion.GetBottomHeight(&bottom));
  if (box.IsEmpty()) box.Include(0, 0, 0);
  box.min[2] = std::min(bottom, top);
  box.max[2] = std::max(bottom, top);
  return box;
}

IdfBox GetIdfBoardBox(IIdfBoard& board) { return UnionOfExtrusions(board); }
IdfBox GetIdfComponentBox(IIdfComponent& component) { return UnionOfExtrusions(component); }

bool IsCircularOutline(IIdfExtrusion& extrusion) {
  const auto segments = Segments(*OutlineOf(extrusion));
  if (segments.size() != 2) return false;
  for (const auto& segment : segments) {
    if (auto arc = QueryIdf<IIdfArcSegment>(segment.Get())) {
      double angle = 0;
      CheckIdf(arc->GetIncludeAngle(&angle));
      if (std::fabs(std::fabs(angle) - 180.0) > DBL_MIN) return false;
    }
  }
  return true;
}

bool IsCircularComponent(IIdfComponent& component) {
  IEnumIdfExtrusion* raw = nullptr;
  const HRESULT hr = component.GetExtrusions(&raw);
  auto extrusions = IdfList(hr, raw);
  return extrusions.size() == 1 && IsCircularOutline(*extrusions.front());
}

int QuarterTurnsOf(double degrees) {
  // Whole turns taken off in floating point: an angle of 1e300 has no integer to hold it.
  if (!std::isfinite(degrees)) return 0;
  double q = std::fmod(std::floor(degrees / 90.0 + 0.5), 4.0);
  if (q < 0) q += 4;
  return static_cast<int>(q);
}

bool ComputeComponentPlacement(IIdfPlacement& placement, const double boardMin[2], const IdfBox& box,
                               IdfFootprint& out) {
  IDFPOINT2 origin{};
  IDFBOARDSIDE side = IDFBOARDSIDE_TOP;
  std::int32_t placed = 0;
  double angle = 0;
  CheckIdf(placement.GetOrigin(&origin));
  CheckIdf(placement.GetBoardSide(&side));
  CheckIdf(placement.IsPlaced(&placed));
  if (!placed) return false;
  CheckIdf(placement.GetRotationAngle(&angle));
  const int q = QuarterTurnsOf(angle);
  const bool top = side == IDFBOARDSIDE_TOP;
  // The corner of the part's box that ends lower-left after the turns (the bottom side mirrors x).
  struct Corner {
    bool maxX, maxY;
  };
  static constexpr Corner kTop[4] = {{false, false}, {false, true}, {true, true}, {true, false}};
  static constexpr Corner kBottom[4] = {{true, false}, {false, false}, {false, true}, {true, true}};
  const Corner corner = (top ? kTop : kBottom)[q];
  double x = corner.maxX ? box.max[0] : box.min[0];
  double y = corner.maxY ? box.max[1] : box.min[1];
  // Quarter turns about z, then the bottom side's half turn about y (x mirrored).
  for (int i = 0; i < q; ++i) {
    const double turned = -y;
    y = x;
    x = turned;
  }
  if (!top) x = -x;
  const bool swapped = q % 2 == 1;
  out.x = x + origin.X - boardMin[0];
  out.y = y + origin.Y - boardMin[1];
  out.sizeX = swapped ? box.Size(1) : box.Size(0);
  out.sizeY = swapped ? box.Size(0) : box.Size(1);
  out.height = box.Size(2);
  out.quarterTurns = q;
  out.top = top;
  return true;
}

}  // namespace modeller
