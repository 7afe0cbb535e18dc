// What a property set offers to an edit of several selected components at once: whether its
// kind can be edited so, its dialog for several (the distribute-power state in and out), and the
// sharing out of one power over the components by their areas or volumes.
#pragma once

#include <cstdint>
#include <span>

namespace modeller {

class CModelProps;
class IModelDocument;
class CParentWindow;

// Interior kinds with a property dialog registered; the others (no dialog, enclosure sides)
// answer false.
bool CanEditSelected(const CModelProps& set);

// The kind's dialog for several components (no object): a kind with its own (plates, blocks)
// shows "Distribute Power among selected components" and gives back the state set there; the
// others run their modal dialog and keep `distribute_in`. True when closed with OK; on Cancel
// `distribute_out` is 0.
bool EditSelected(CModelProps& set, IModelDocument* document, std::int32_t distribute_in, std::int32_t& distribute_out,
                  CParentWindow* parent);

// The set's power made `share` of itself (its table values too); false for a set without power.
bool SetPowerShare(CModelProps& set, double share);

// One component of a kind taking part in a distribution: its set, its geometry's kind and
// measures.
struct PowerShareItem {
  CModelProps* set = nullptr;
  std::int32_t geometryKind = 0;
  double area = 0, volume = 0;
};
// Flat geometries (rectangles, baffles, flat boxes: kinds 0, 2, 4) count by area, the others by
// volume. Every set with a power gets its measure over the total; nothing when the total is not
// above 0. The number of sets given a share.
int DistributePower(std::span<const PowerShareItem> items);

}  // namespace modeller
