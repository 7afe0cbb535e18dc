// One imported body as the import window holds it: its facets and bounds (in the file's unit),
// what it shall become (its import kind, with a property set per kind) and the object made of it.
#pragma once

#include <cstdint>
#include <string>

#include "common/model-base/obj_base.hpp"
#include "modeller/imports/stl/import_kinds.hpp"
#include "modeller/imports/stl/stl_facet.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CStlObject {
 public:
  explicit CStlObject(std::uint32_t colour = 0x808080);
  virtual ~CStlObject();
  CStlObject(const CStlObject&) = delete;
  CStlObject& operator=(const CStlObject&) = delete;

  // Bounds emptied, facets, name and extrusion axis cleared, the created object released; the
  // kind, colour, steps, modes, visibility and property sets stay.
  void Reset();

  // The first of x, y, z whose vertex coordinates (rounded to `digits` decimals) take exactly two
  // values, or -1.
  std::int32_t FindExtrusionAxis(int digits);
  // Kind 4 ("Cylinder") for an extruded ellipse; otherwise the kind is left alone.
  void DetectCylinder();
  // Kind 3 ("Solid Block") when every facet lies on a face of the bounds; otherwise left alone.
  void DetectBlock();

  // The property set of a kind's slot (-1: the object's own kind) and the row's two kinds; false
  // when the slot holds none (the property-set kind is left as it was outside 0 to 12).
  bool GetKindProps(std::int32_t index, CModelProps*& props, std::int32_t& propsKind, std::int32_t& geometryKind) const;

  std::string name;
  BoundingBox bounds;
  StlFarthestCorner farthest;  // of the file it was read from
  std::uint32_t colour;
  StlFacetArray facets;
  double step[3] = {1e-8, 1e-8, 1e-8};
  std::int32_t stepMode[3] = {1, 1, 1};
  std::int32_t importKind = 0;
  std::int32_t extrusionAxis = -1;
  std::int32_t visible = 1;
  Ref<CNodeObj> created;
  Ref<CModelProps> props[kStlImportKindCount];
};

}  // namespace modeller
