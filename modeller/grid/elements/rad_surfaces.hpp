// The radiating faces of one grid block's solids as rectangles in node indices for the
// surface-to-surface radiation model: each face whole or in patches, touching parts clipped away,
// surfaces that cross each other split at the crossing, none overlapping another.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace modeller {

class CSolvElem;
class CSolvElemsContainer;

// What the build reads from the document: the fluid's conductivity, the largest patch sizes
// inside and on the enclosure's sides (metres), and the status-bar line for the progress (may
// be empty).
struct RadiationSettings {
  double fluid_conductivity = 0.0261;
  double internal_patch = 0.1;
  double enclosure_patch = 0.3;
  std::function<void(const std::string&)> status;
  // Clip and split each surface only against those that can share a cell with it, found through
  // an index (the same output as the plain scan of the whole list).
  bool indexed = true;
};

struct CRadSurface {
  double emissivity = 0.0;
  CSolvElem* element = nullptr;
  std::int32_t range1[2] = {0, 0};  // node indices on the normal's first in-plane axis
  std::int32_t range2[2] = {0, 0};  // ... on its second
  std::int32_t plane = 0;           // node index on the normal axis
  std::int32_t face_code = 0;       // axis + 1 on the element's high side, -(axis + 1) on its low side
  std::int32_t removal = 0;

  int Normal() const { return (face_code < 0 ? -face_code : face_code) - 1; }
  // Node-index range on a world axis (the plane twice on the normal axis).
  void Range(int axis, std::int32_t out[2]) const;
};

class CRadSurfsContainer {
 public:
  void Build(CSolvElemsContainer& container, const RadiationSettings& settings);
  void Clear();
  const std::vector<CRadSurface>& Surfaces() const { return surfaces_; }

  // The pieces of `pieces` left after taking away rectangle (r1, r2): each piece that overlaps it
  // strictly on both ranges is replaced by its parts outside.
  static void SubtractRectangle(const std::int32_t r1[2], const std::int32_t r2[2], std::vector<CRadSurface>& pieces);

 private:
  void AddFaceSurfaces(CSolvElem& element, int axis, int side, const RadiationSettings& settings,
                       std::vector<CRadSurface>& out) const;
  void ClipSharedPlanes(int axis, const RadiationSettings& settings);
  void RemoveOuterSurfaces(int axis);
  void SplitCrossingSurfaces(bool indexed);

  CSolvElemsContainer* container_ = nullptr;
  std::vector<CRadSurface> surfaces_;
  std::vector<CRadSurface> lists_[3];
  std::vector<std::array<std::int32_t, 6>> zone_boxes_;
};

}  // namespace modeller
