#include "modeller/views/element_draw.hpp"

#include <algorithm>
#include <array>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {

namespace {
// Corner codes of each shape, by orientation (tetrahedron, cut-corner box) or by axis and
// orientation (pyramid, prism, baffle).
constexpr std::array<std::array<std::uint8_t, 4>, 8> kTetrahedron{{
    {0, 2, 1, 4}, {0, 3, 1, 5}, {0, 2, 3, 6}, {1, 2, 3, 7}, {0, 5, 4, 6}, {1, 5, 4, 7}, {2, 4, 6, 7}, {3, 6, 7, 5}}};
constexpr std::array<std::array<std::array<std::uint8_t, 5>, 8>, 3> kPyramid{{
    {{{0, 4, 6, 2, 1}, {0, 4, 6, 2, 3}, {0, 4, 6, 2, 5}, {0, 4, 6, 2, 7},
      {1, 3, 7, 5, 0}, {1, 3, 7, 5, 2}, {1, 3, 7, 5, 4}, {1, 3, 7, 5, 6}}},
    {{{0, 1, 5, 4, 2}, {0, 1, 5, 4, 6}, {0, 1, 5, 4, 3}, {0, 1, 5, 4, 7},
      {2, 6, 7, 3, 0}, {2, 6, 7, 3, 4}, {2, 6, 7, 3, 1}, {2, 6, 7, 3, 5}}},
    {{{0, 2, 3, 1, 4}, {0, 2, 3, 1, 5}, {0, 2, 3, 1, 6}, {0, 2, 3, 1, 7},
      {4, 5, 7, 6, 0}, {4, 5, 7, 6, 1}, {4, 5, 7, 6, 2}, {4, 5, 7, 6, 3}}},
}};
constexpr std::array<std::array<std::uint8_t, 7>, 8> kCutCornerBox{{{7, 3, 1, 5, 4, 6, 2},
                                                                    {6, 2, 3, 7, 5, 4, 0},
                                                                    {5, 1, 0, 4, 6, 7, 3},
                                                                    {4, 0, 2, 6, 7, 5, 1},
                                                                    {3, 1, 5, 7, 6, 2, 0},
                                                                    {2, 0, 1, 3, 7, 6, 4},
                                                                    {1, 0, 4, 5, 7, 3, 2},
                                                                    {0, 1, 3, 2, 6, 4, 5}}};
constexpr std::array<std::array<std::array<std::uint8_t, 6>, 4>, 3> kPrism{{
    {{{0, 4, 2, 1, 5, 3}, {2, 0, 6, 3, 1, 7}, {4, 6, 0, 5, 7, 1}, {6, 2, 4, 7, 3, 5}}},
    {{{0, 1, 4, 2, 3, 6}, {4, 0, 5, 6, 2, 7}, {1, 5, 0, 3, 7, 2}, {5, 4, 1, 7, 6, 3}}},
    {{{0, 2, 1, 4, 6, 5}, {1, 0, 3, 5, 4, 7}, {2, 3, 0, 6, 7, 4}, {3, 1, 2, 7, 5, 6}}},
}};
constexpr std::array<std::array<std::array<std::uint8_t, 4>, 4>, 3> kBaffle{{
    {{{4, 2, 5, 3}, {0, 6, 1, 7}, {6, 0, 7, 1}, {2, 4, 3, 5}}},
    {{{1, 4, 3, 6}, {0, 5, 2, 7}, {5, 0, 7, 2}, {4, 1, 6, 3}}},
    {{{2, 1, 6, 5}, {0, 3, 4, 7}, {3, 0, 7, 4}, {1, 2, 5, 6}}},
}};

common::TPoint3D Corner(const double box[6], int code) {
  return {box[(code & 1) ? 1 : 0], box[(code & 2) ? 3 : 2], box[(code & 4) ? 5 : 4]};
}

template <std::size_t N>
std::vector<common::TPoint3D> Corners(const double box[6], const std::array<std::uint8_t, N>& codes) {
  std::vector<common::TPoint3D> out;
  for (std::uint8_t c : codes) out.push_back(Corner(box, c));
  return out;
}

void FillFrom(const CSolvElemsContainer& node, std::vector<CSolvElem3DDraw>& out) {
  for (const auto& child : node.Children())
    if (child) FillFrom(*child, out);
  for (const auto& element : node.Elements()) {
    CSolvElem3DDraw record;
    if (element && element->GetDrawInfo(record)) out.push_back(record);
  }
}
}  // namespace

void CSolvElem3DDrawContainer::Clear() {
  records_.clear();
  for (auto& s : sorted_) s.clear();
}

void CSolvElem3DDrawContainer::Fill(const CSolvElemsContainer* node, bool clear) {
  if (clear) Clear();
  if (node == nullptr) return;
  std::vector<CSolvElem3DDraw> records = std::move(records_);
  FillFrom(*node, records);
  if (clear)
    Assign(std::move(records));
  else
    records_ = std::move(records);
}

void CSolvElem3DDrawContainer::Assign(std::vector<CSolvElem3DDraw> records) {
  records_ = std::move(records);
  // A stable sort: records with equal ends stay in fill order, so one paint is like the next.
  for (int a = 0; a < 3; ++a) {
    std::vector<std::uint32_t>& s = sorted_[a];
    s.resize(records_.size());
    for (std::uint32_t i = 0; i < s.size(); ++i) s[i] = i;
    std::stable_sort(s.begin(), s.end(),
                     [&](std::uint32_t x, std::uint32_t y) { return records_[x].box[2 * a + 1] < records_[y].box[2 * a + 1]; });
  }
}

std::vector<common::TPoint3D> ShapeCorners(const CSolvElem3DDraw& r) {
  const bool by_axis = r.axis >= 0 && r.axis < 3;
  const std::size_t axis = static_cast<std::size_t>(r.axis), o = static_cast<std::size_t>(r.orientation);
  switch (r.shape) {
    case CSolvElem3DDraw::kBox:
    case CSolvElem3DDraw::kPlate:
      return Corners(r.box, std::array<std::uint8_t, 8>{0, 1, 2, 3, 4, 5, 6, 7});
    case CSolvElem3DDraw::kTetrahedron:
      return r.orientation >= 0 && o < 8 ? Corners(r.box, kTetrahedron[o]) : std::vector<common::TPoint3D>{};
    case CSolvElem3DDraw::kPyramid:
      return by_axis && r.orientation >= 0 && o < 8 ? Corners(r.box, kPyramid[axis][o]) : std::vector<common::TPoint3D>{};
    case CSolvElem3DDraw::kHeptahedron:
      return r.orientation >= 0 && o < 8 ? Corners(r.box, kCutCornerBox[o]) : std::vector<common::TPoint3D>{};
    case CSolvElem3DDraw::kPrism:
      return by_axis && r.orientation >= 0 && o < 4 ? Corners(r.box, kPrism[axis][o]) : std::vector<common::TPoint3D>{};
    case CSolvElem3DDraw::kBaffle:
      return by_axis && r.orientation >= 0 && o < 4 ? Corners(r.box, kBaffle[axis][o]) : std::vector<common::TPoint3D>{};
    default:
      return {};
  }
}

namespace {
using Loop = std::vector<common::TPoint3D>;

common::TPoint3D Minus(const common::TPoint3D& a, const common::TPoint3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The loop turned, where needed, to run counter-clockwise seen from outside the shape's centre.
Loop Outward(Loop loop, const common::TPoint3D& centre) {
  if (loop.size() < 3) return loop;
  common::TPoint3D n{0, 0, 0}, mid{0, 0, 0};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const common::TPoint3D& a = loop[i];
    const common::TPoint3D& b = loop[(i + 1) % loop.size()];
    n.x += (a.y - b.y) * (a.z + b.z), n.y += (a.z - b.z) * (a.x + b.x), n.z += (a.x - b.x) * (a.y + b.y);
    mid.x += a.x / loop.size(), mid.y += a.y / loop.size(), mid.z += a.z / loop.size();
  }
  const common::TPoint3D out = Minus(mid, centre);
  if (n.x * out.x + n.y * out.y + n.z * out.z < 0) std::reverse(loop.begin(), loop.end());
  return loop;
}

Loop Pick(const std::vector<common::TPoint3D>& corners, std::initializer_list<int> indices) {
  Loop loop;
  for (int i : indices) loop.push_back(corners[static_cast<std::size_t>(i)]);
  return loop;
}
}  // namespace

std::vector<std::vector<common::TPoint3D>> ShapeFaces(const CSolvElem3DDraw& r) {
  const std::vector<common::TPoint3D> c = ShapeCorners(r);
  std::vector<Loop> faces;
  if (c.empty()) return faces;
  switch (r.shape) {
    case CSolvElem3DDraw::kTetrahedron:
      faces = {Pick(c, {0, 1, 2}), Pick(c, {0, 1, 3}), Pick(c, {1, 2, 3}), Pick(c, {2, 0, 3})};
      break;
    case CSolvElem3DDraw::kPyramid:
      faces = {Pick(c, {0, 1, 2, 3}), Pick(c, {0, 1, 4}), Pick(c, {1, 2, 4}), Pick(c, {2, 3, 4}), Pick(c, {3, 0, 4})};
      break;
    case CSolvElem3DDraw::kPrism:
      faces = {Pick(c, {0, 1, 2}), Pick(c, {3, 4, 5}), Pick(c, {0, 1, 4, 3}), Pick(c, {1, 2, 5, 4}), Pick(c, {2, 0, 3, 5})};
      break;
    case CSolvElem3DDraw::kBaffle:
      faces = {Pick(c, {0, 1, 3, 2})};
      break;
    default: {
      // Boxes and plates whole; the cut-corner box loses its corner from the three faces that
      // held it and gains the cut face across its three neighbours.
      const int cut = r.shape == CSolvElem3DDraw::kHeptahedron ? r.orientation : -1;
      for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
          const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
          const int base = side != 0 ? bit : 0;
          Loop loop;
          for (int code : {base, base | u, base | u | v, base | v})
            if (code != cut) loop.push_back(Corner(r.box, code));
          faces.push_back(std::move(loop));
        }
      if (cut >= 0) faces.push_back({Corner(r.box, cut ^ 1), Corner(r.box, cut ^ 2), Corner(r.box, cut ^ 4)});
      break;
    }
  }
  // Inside the shape: the mean of its corners (a box's centre can lie outside a tetrahedron).
  common::TPoint3D centre{0, 0, 0};
  for (const common::TPoint3D& p : c) centre.x += p.x / c.size(), centre.y += p.y / c.size(), centre.z += p.z / c.size();
  for (Loop& f : faces) f = Outward(std::move(f), centre);
  return faces;
}

std::vector<ElementFigure2D> ElementFigures2D(const CSolvElem3DDrawContainer& elements, const C2DDrawContext& context,
                                              const common::CTransform& view) {
  const ProjectionAxes axes = AxesOf(view);
  const std::vector<std::uint32_t>& order = elements.SortedAlong(axes.depth);
  std::vector<ElementFigure2D> figures;
  for (std::size_t n = 0; n < order.size(); ++n) {
    // Farthest from the viewer first: low ends first when the axis points at the viewer.
    const CSolvElem3DDraw& r = elements.Records()[order[axes.sdepth > 0 ? n : order.size() - 1 - n]];
    TBox3D box;
    box.SetCorners({r.box[0], r.box[2], r.box[4]}, {r.box[1], r.box[3], r.box[5]});
    ElementFigure2D f;
    f.props_kind = r.props_kind;
    f.outline_only = r.wireframe;
    f.rect = context.BoxToDevice(ToViewBox(view, box));
    const bool rectangular = r.shape == CSolvElem3DDraw::kBox || r.shape == CSolvElem3DDraw::kPlate ||
                             r.shape == CSolvElem3DDraw::kHeptahedron;
    if (!rectangular) {
      for (const common::TPoint3D& c : ShapeCorners(r)) {
        const common::TPoint2D p = ToViewPlane(view, c);
        const std::pair<std::int32_t, std::int32_t> d{context.ToDeviceX(p.x), context.ToDeviceY(p.y)};
        if (std::find(f.points.begin(), f.points.end(), d) == f.points.end()) f.points.push_back(d);
      }
      const std::size_t distinct = f.points.size();
      const bool tetrahedron = r.shape == CSolvElem3DDraw::kTetrahedron, baffle = r.shape == CSolvElem3DDraw::kBaffle;
      if (distinct == 3 && !baffle)
        f.kind = ElementFigure2D::kPolygon;
      else if (distinct >= 4 && !tetrahedron)
        f.kind = ElementFigure2D::kRect;
      else if (distinct == 2 && baffle)
        f.kind = ElementFigure2D::kLine;
      else
        continue;
      if (f.kind == ElementFigure2D::kRect) f.points.clear();
    }
    figures.push_back(std::move(f));
  }
  return figures;
}

}  // namespace modeller
