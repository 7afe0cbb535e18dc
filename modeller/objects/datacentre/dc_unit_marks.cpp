#include "modeller/objects/datacentre/dc_unit_marks.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"

namespace modeller {

namespace {
// The openings as the dialogs hold them; the face offsets count by their size, whatever sign
// an old record gave them.
void AddOpenings(const double size[3], const CFlowArray& flows, bool incoming, UnitMarks& out) {
  for (const CFlow& flow : flows)
    AddBoxOpening(size, flow.side, std::fabs(flow.offsetU), std::fabs(flow.offsetV), flow.width, flow.height,
                  incoming, out);
}

// The opening lists of a cooler, marked where its flow sources stand (a prism-shaped device's
// on the faces of its bounding box); null lists for every other layout.
struct Openings {
  const CFlowArray* inlets = nullptr;
  const CFlowArray* outlets = nullptr;
};
Openings OpeningsOf(const CCoolMdlLayout& layout) {
  if (const auto* crac = dynamic_cast<const CCRACLayout*>(&layout)) return {&crac->inlets, &crac->outlets};
  if (const auto* device = dynamic_cast<const CCoolDeviceLayout*>(&layout)) return {&device->inlets, &device->outlets};
  return {};
}

// A prism-shaped device's openings lie on the faces of its bounding box; each is kept where the
// outline has that face (an overhead unit's front only above its slant), and dropped where it
// has none, so that no rectangle floats before a slant. The 2D views show such a unit by its
// profile alone: no arrows there.
void ClipOpeningsToOutline(const IRender& render, const double size[3], std::vector<OpeningMark>& openings) {
  std::vector<OpeningMark> kept;
  for (OpeningMark mark : openings) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (mark.rect.max(a) - mark.rect.min(a) < mark.rect.max(axis) - mark.rect.min(axis)) axis = a;
    const double plane = mark.rect.min(axis);
    const double outward = plane > 0.5 * size[axis] ? 1.0 : -1.0;
    common::TBox3D face;
    for (std::int32_t i = 0; i < render.GetTriangleCount(); ++i) {
      RenderTriangle t;
      render.GetTriangle(i, t);
      if (std::fabs(t.normal[axis] - outward) > 1e-9) continue;
      for (int v = 0; v < 3; ++v)
        if (std::fabs(t.v[v][axis] - plane) <= 1e-9) face.IncludePoint({t.v[v][0], t.v[v][1], t.v[v][2]});
    }
    bool overlap = !face.IsEmpty();
    for (int a = 0; a < 3 && overlap; ++a) {
      if (a == axis) continue;
      mark.rect.min(a) = std::max(mark.rect.min(a), face.min(a));
      mark.rect.max(a) = std::min(mark.rect.max(a), face.max(a));
      mark.at[a] = 0.5 * (mark.rect.min(a) + mark.rect.max(a));
      overlap = mark.rect.max(a) > mark.rect.min(a);
    }
    mark.arrowIn2D = false;
    if (overlap) kept.push_back(mark);
  }
  openings = std::move(kept);
}

// The box face each outline triangle takes its paint from: the face its normal leans on most
// (a box's two triangles per face, a prism's ends and flat sides, the nozzle's slants), the
// overhead units' single slant the front, where their fan is.
void AddTriangleFaces(const CCoolMdl& unit, const CCoolMdlLayout& layout, UnitMarks& out) {
  const auto* render = dynamic_cast<const IRender*>(&unit);
  const std::int32_t count = render != nullptr ? render->GetTriangleCount() : 0;
  const auto* device = dynamic_cast<const CCoolDeviceLayout*>(&layout);
  const bool fan_slant = device != nullptr && device->Shape() == 1;
  for (std::int32_t i = 0; i < count; ++i) {
    RenderTriangle t;
    render->GetTriangle(i, t);
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (std::fabs(t.normal[a]) > std::fabs(t.normal[axis])) axis = a;
    const bool slanted = std::fabs(t.normal[axis]) < 1.0 - 1e-9;
    const int face = fan_slant && slanted ? dc_sides::kFront : axis * 2 + (t.normal[axis] > 0 ? 1 : 0);
    out.triangleFaces.push_back(static_cast<std::int8_t>(face));
  }
}
}  // namespace

bool DataCentreUnitMarks(const CNodeObj* component, UnitMarks& out) {
  const auto* unit = component != nullptr ? dynamic_cast<const CCoolMdl*>(component->GetParent()) : nullptr;
  const CCoolMdlLayout* layout = unit != nullptr ? unit->CoolLayout() : nullptr;
  if (layout == nullptr || unit->GetChildCount() == 0 || unit->GetChildAt(0) != component) return false;
  double size[3];
  component->GetSize(size);
  // A failed unit (turned off; a cooling device whose fans failed too) is crossed out.
  const auto* device = dynamic_cast<const CCoolDeviceLayout*>(layout);
  const bool failed = device != nullptr ? device->status == CCoolDeviceLayout::kAllFailed : layout->turnedOff;
  if (failed) {
    AddBoxCross(size, out);
    out.colour = 0x0000FF;
  }
  const Openings openings = OpeningsOf(*layout);
  if (openings.inlets != nullptr) AddOpenings(size, *openings.inlets, true, out);
  if (openings.outlets != nullptr) AddOpenings(size, *openings.outlets, false, out);
  if (device != nullptr && device->Shape() != 0)
    if (const auto* render = dynamic_cast<const IRender*>(unit)) ClipOpeningsToOutline(*render, size, out.openings);
  AddTriangleFaces(*unit, *layout, out);
  return !out.lines.empty() || !out.openings.empty() || !out.triangleFaces.empty();
}

}  // namespace modeller
