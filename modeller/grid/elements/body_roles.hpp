// What the element builders use of parametric and imported objects, which live in a layer above:
// the render interface of a body's parent group (its triangles and edges), the box layout of an
// imported object, and whether the parent is a blower. The upper layer registers the lookup.
#pragma once

#include <cstdint>
#include <functional>

namespace modeller {

class CGroupObj;

struct RenderTriangle {
  std::int32_t last = 2;  // index of the last vertex: 2 for a triangle, 3 for a quad
  double v[4][3] = {};
  double normal[3] = {};
};

struct RenderEdge {
  double p[2][3] = {};
  std::uint8_t flag = 0;  // 0: a feature edge worth drawing
};

class IRender {
 public:
  virtual std::int32_t GetTriangleCount() const = 0;
  virtual void GetTriangle(std::int32_t index, RenderTriangle& out) const = 0;
  virtual std::int32_t GetEdgeCount() const = 0;
  virtual void GetEdge(std::int32_t index, RenderEdge& out) const = 0;

 protected:
  ~IRender() = default;
};

// The solid boxes of an imported object in its own frame.
class IImportLayout {
 public:
  virtual std::int32_t GetBoxCount() const = 0;
  virtual void GetBox(std::int32_t index, double lo[3], double hi[3], std::int32_t& flag) const = 0;
  // The volume of the boxes as placed on the grid, kept for the object's reports.
  virtual void SetGriddedVolume(double volume) = 0;

 protected:
  ~IImportLayout() = default;
};

struct ArbitraryBodyRoles {
  const IRender* render = nullptr;
  IImportLayout* layout = nullptr;
  bool blower = false;
};

using ArbitraryBodyLookup = std::function<ArbitraryBodyRoles(const CGroupObj* parent)>;
// Registers how a parent group's roles are found (an empty function: none are).
void SetArbitraryBodyLookup(ArbitraryBodyLookup lookup);
ArbitraryBodyRoles FindArbitraryBodyRoles(const CGroupObj* parent);

}  // namespace modeller
