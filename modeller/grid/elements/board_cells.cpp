// Solid blocks of layered circuit boards: the split of a board's block into per-cell or
// per-layer blocks, and the preparation of each such cell with the board's effective
// conductivities and its share of the layers' heat.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/grid/elements/board_roles.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"

namespace modeller {
namespace {

LayeredBoardLookup& BoardLookup() {
  static LayeredBoardLookup lookup;
  return lookup;
}

constexpr double kTiny = 2.220446049250313e-16;
// The conductivity the through-plane mix gives an unfilled hole.
constexpr double kAirInHole = 0.0254;

ILayeredBoard* BoardOf(const CSolvElem& e) {
  const CPreprocObj* object = e.Object();
  return object != nullptr && object->GetNode() != nullptr ? FindLayeredBoard(object->GetNode()) : nullptr;
}

}  // namespace

void SetLayeredBoardLookup(LayeredBoardLookup lookup) { BoardLookup() = std::move(lookup); }

ILayeredBoard* FindLayeredBoard(const CNodeObj* component) {
  return BoardLookup() && component != nullptr ? BoardLookup()(component) : nullptr;
}

void CSolvElemsContainer::SplitBoardDetail() {
  if (grid_ == nullptr) return;
  // The blocks appended here are not visited again.
  const std::size_t count = elements_.size();
  for (std::size_t i = 0; i < count; ++i) {
    CSolvElem* e = elements_[i].get();
    if (e == nullptr || dynamic_cast<CSolvElemBox*>(e) == nullptr || e->PropsKind() != kPropsSBL) continue;
    ILayeredBoard* board = BoardOf(*e);
    const std::int32_t mode = board != nullptr ? board->GetDetailMode() : 0;
    if (mode != 1 && mode != 2) continue;
    const common::CTransform& t = e->Object()->GetTransform();
    const int c = t.InverseAxisIndex(2), d = t.InverseAxisIndex(0), w = t.InverseAxisIndex(1);
    if (c < 0 || d < 0 || w < 0) continue;
    std::int32_t n[6];
    e->GetNodeIndices(n);
    if (n[2 * c] >= n[2 * c + 1] || n[2 * d] >= n[2 * d + 1] || n[2 * w] >= n[2 * w + 1]) continue;
    // The block stays for the writer but no longer carries the board's properties.
    e->virtual_solid = 1;
    CApproxFragmentObj* owner = e->owner;
    const Ref<CModelProps> set = e->props;
    auto append = [&](std::int32_t d0, std::int32_t d1, std::int32_t w0, std::int32_t w1, std::int32_t c0, std::int32_t c1) {
      ElementNodes nodes{};
      nodes[static_cast<std::size_t>(2 * d)] = Node(d, d0);
      nodes[static_cast<std::size_t>(2 * d + 1)] = Node(d, d1);
      nodes[static_cast<std::size_t>(2 * w)] = Node(w, w0);
      nodes[static_cast<std::size_t>(2 * w + 1)] = Node(w, w1);
      nodes[static_cast<std::size_t>(2 * c)] = Node(c, c0);
      nodes[static_cast<std::size_t>(2 * c + 1)] = Node(c, c1);
      Ref<CModelProps> copy(set->Clone());
      Append<CSolvElemBox>(owner, copy.get(), nodes)->needs_preparation = 1;
    };
    if (mode == 2) {
      board->UpdateLayers();
      for (std::int32_t a = n[2 * d]; a < n[2 * d + 1]; ++a)
        for (std::int32_t b = n[2 * w]; b < n[2 * w + 1]; ++b)
          for (std::int32_t k = n[2 * c]; k < n[2 * c + 1]; ++k) append(a, a + 1, b, b + 1, k, k + 1);
    } else {
      for (std::int32_t k = n[2 * c]; k < n[2 * c + 1]; ++k)
        append(n[2 * d], n[2 * d + 1], n[2 * w], n[2 * w + 1], k, k + 1);
    }
  }
}

void PrepareBoardCell(CSolvElemsContainer& container, std::int32_t index) {
  auto& elements = container.Elements();
  if (index < 0 || static_cast<std::size_t>(index) >= elements.size() || !elements[static_cast<std::size_t>(index)]) return;
  CSolvElem& e = *elements[static_cast<std::size_t>(index)];
  if (e.needs_preparation == 0 || e.prepared != 0) return;
  auto* solid = dynamic_cast<CProps_SBL*>(e.props.get());  // the board block's layers
  ILayeredBoard* board = solid != nullptr ? BoardOf(e) : nullptr;
  if (board == nullptr || board->GetViaMode() == 3 || !board->HasLayerStack()) return;
  double size[3];
  board->GetSize(size);
  // The cell in the object's own frame.
  const common::CTransform& t = e.Object()->GetTransform();
  double lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    const double p0 = e.nodes[static_cast<std::size_t>(2 * a)]->coord - t.Trans[static_cast<std::size_t>(a)];
    const double p1 = e.nodes[static_cast<std::size_t>(2 * a + 1)]->coord - t.Trans[static_cast<std::size_t>(a)];
    lo[a] = p0, hi[a] = p1;
  }
  double l0[3], l1[3];
  common::ApplyAxisRotationInverse(lo, t.Rot, l0);
  common::ApplyAxisRotationInverse(hi, t.Rot, l1);
  const double x0 = std::min(l0[0], l1[0]), x1 = std::max(l0[0], l1[0]);
  const double y0 = std::min(l0[1], l1[1]), y1 = std::max(l0[1], l1[1]);
  const double z0 = std::min(l0[2], l1[2]), z1 = std::max(l0[2], l1[2]);
  const double area = (x1 - x0) * (y1 - y0);
  const double kb = board->GetBaseConductivity();
  const double height = z1 - z0;
  // A cell without extent, or a board without a conducting base, would give the solver no
  // finite conductivity: the cell keeps its own set.
  if (!(height > 0.0) || !(area > 0.0) || !(kb > 0.0)) return;
  double r = 0.0, s = 0.0, thick = 0.0, heat = 0.0;
  for (std::int32_t i = 0; i < board->GetLayerCount(); ++i) {
    BoardLayer layer;
    board->GetLayer(i, layer);
    const double h = std::min(z1, layer.position + layer.thickness) - std::max(z0, layer.position);
    if (!(h > 0.0)) continue;
    const double f = board->GetMetalCoverage(i, x0, y0, x1, y1) * 0.01;
    const double k = (1.0 - f) * kb + f * layer.metal_conductivity;
    r += h / k;
    s += k * h;
    thick += h;
    if (layer.area > kTiny && layer.thickness > kTiny) heat += f * area / layer.area * layer.power * h / layer.thickness;
  }
  if (thick > size[2]) return;
  double kz = height / (r + (height - thick) / kb);
  double kxy = (s + (height - thick) * kb) / height;
  const std::int32_t via_mode = board->GetViaMode();
  const CProps_THV* via = board->GetViaProps();
  if ((via_mode == 0 || via_mode == 1) && via != nullptr) {
    const double pi = std::numbers::pi;
    const double plating = via->platingThickness, kp = via->plating[0], kf = via->fill[0];
    const double filled = via->percentFilled * 0.01;
    double ring = 0.0, full = 0.0, empty = 0.0;
    if (via_mode == 0) {
      for (std::int32_t i = 0; i < board->GetViaCount(); ++i) {
        double x = 0.0, y = 0.0, d = 0.0;
        board->GetVia(i, x, y, d);
        if (x < x0 || x > x1 || y < y0 || y > y1) continue;
        const double radius = d / 2.0;
        const double hole = pi * (radius - plating) * (radius - plating);
        ring += pi * radius * radius - hole;
        full += filled * hole;
        empty += (1.0 - filled) * hole;
      }
    } else if (via->viaCount > 0 && size[0] * size[1] > 0.0) {
      const double n = via->viaCount, diameter = via->diameter;
      const double m = n * pi * area / (size[0] * size[1]);
      const double hole = (diameter / 2.0 - plating) * (diameter / 2.0 - plating) * m;
      ring = (diameter / 2.0) * (diameter / 2.0) * m - hole;
      full = filled * hole;
      empty = (1.0 - filled) * hole;
      // In-plane: the via rows as strips in series with the board between them.
      const double root = std::sqrt(n);
      const double a = 2.0 * plating * root, b = (diameter - 2.0 * plating) * root;
      const double u = std::max(0.0, size[0] - a - b);
      const double kh = empty + full > 0.0 ? (full * kf + kAirInHole * empty) / (empty + full) : kp;
      const double k1 = (a + b + u) * kxy * kh * kp / (kh * kxy * a + b * kxy * kp + kh * u * kp);
      const double w = std::max(0.0, size[1] - root * diameter);
      const double mixed = (root * diameter * k1 + w * kxy) / (w + root * diameter);
      if (std::isfinite(mixed)) kxy = mixed;
    }
    kz = (ring * kp + std::max(0.0, area - (full + ring + empty)) * kz + full * kf + kAirInHole * empty) / area;
  }
  const int zw = t.InverseAxisIndex(2), xw = t.InverseAxisIndex(0), yw = t.InverseAxisIndex(1);
  if (xw >= 0) solid->conductivity[xw] = kxy;
  if (yw >= 0) solid->conductivity[yw] = kxy;
  if (zw >= 0) solid->conductivity[zw] = kz;
  if (heat > kTiny) {
    Ref<CModelProps> source(new CProps_HS3(heat));
    // The list may move: take what the new element needs first.
    CApproxFragmentObj* owner = e.owner;
    const ElementNodes nodes = e.nodes;
    e.prepared = 1;
    CSolvElem* added = container.Append<CSolvElemBox>(owner, source.get(), nodes);
    added->needs_preparation = 1;
    added->prepared = 1;
    return;
  }
  e.prepared = 1;
}

}  // namespace modeller
