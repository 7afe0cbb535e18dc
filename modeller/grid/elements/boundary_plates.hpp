// The side plates that keep the flow through a porous volume with a preferred direction from
// leaking sideways: its four faces parallel to the flow, in node indices of one grid block, with
// faces shared by two porous volumes cancelled and faces covered by plate elements cut out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace modeller {

class CSolvElem;
class CSolvElemsContainer;

struct CBoundaryPlatePVR {
  CSolvElem* element = nullptr;  // the porous volume's element
  std::int32_t range1[2] = {0, 0};  // node indices on the normal's first in-plane axis
  std::int32_t range2[2] = {0, 0};  // ... on its second
  std::int32_t position = 0;        // node index of the plane on the normal axis
  std::int32_t normal = 0;

  // Whether two plates of one plane overlap on both ranges (each low below the other's high).
  bool Overlaps(const std::int32_t r1[2], const std::int32_t r2[2]) const;
  // The parts of this plate outside the rectangle (r1, r2), appended to `out`.
  void AppendOutside(const std::int32_t r1[2], const std::int32_t r2[2], std::vector<CBoundaryPlatePVR>& out) const;
  // The parts covered by exactly one of p and q; false (nothing appended) when they do not overlap.
  static bool SymmetricDifference(const CBoundaryPlatePVR& p, const CBoundaryPlatePVR& q,
                                  std::vector<CBoundaryPlatePVR>& out);
};

class CBoundaryPlatePVRContainer {
 public:
  void Build(CSolvElemsContainer& container);
  void Clear();
  const std::vector<CBoundaryPlatePVR>& Plates() const { return plates_; }
  CSolvElemsContainer* Container() const { return container_; }

 private:
  void AddPorousSides(CSolvElem& element);
  void MergeCoincidentPlates();
  void SubtractPlateElements(const std::vector<CSolvElem*>& plates);

  CSolvElemsContainer* container_ = nullptr;
  std::vector<CBoundaryPlatePVR> plates_;
};

}  // namespace modeller
