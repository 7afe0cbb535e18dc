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
