#include "modeller/objects/datacentre/dc_unit_marks.hpp"

#include <cmath>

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

// The opening lists of a box-shaped cooler; null lists for every other layout.
struct Openings {
  const CFlowArray* inlets = nullptr;
  const CFlowArray* outlets = nullptr;
};
Openings BoxOpeningsOf(const CCoolMdlLayout& layout) {
  if (const auto* crac = dynamic_cast<const CCRACLayout*>(&layout)) return {&crac->inlets, &crac->outlets};
  const auto* device = dynamic_cast<const CCoolDeviceLayout*>(&layout);
  if (device != nullptr && device->Shape() == 0) return {&device->inlets, &device->outlets};
  return {};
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
  const Openings openings = BoxOpeningsOf(*layout);
  if (openings.inlets != nullptr) AddOpenings(size, *openings.inlets, true, out);
  if (openings.outlets != nullptr) AddOpenings(size, *openings.outlets, false, out);
  return !out.lines.empty() || !out.openings.empty();
}

}  // namespace modeller
