// Roles of objects whose kinds live above the model library (parametric objects, data-centre
// units, IC packages): what the document's edits and placement ask of them.
#pragma once

#include <cstdint>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// Objects whose settings can be edited for several selected objects at once.
class ISelectedPropertiesRole {
 public:
  virtual ~ISelectedPropertiesRole() = default;
  // Takes over the jointly edited settings of another object of its kind; false when it cannot.
  virtual bool CopySelectedPropertiesFrom(CNodeObj* source) = 0;
};

// A data-centre unit (x width, y height, z depth).
class IDataCentreRole {
 public:
  virtual ~IDataCentreRole() = default;
  // 0 stands on the floor, 1 on the ceiling, 2 hangs below the ceiling; others keep their height.
  virtual std::int32_t GetPlacementMode() const = 0;
  virtual bool IsFloorTile() const = 0;
};

// Parametric objects laid out from their own origin (arrays, pin fins, radial heat sinks): a new
// one starts at the model's origin.
class IOriginPlacedRole {
 public:
  virtual ~IOriginPlacedRole() = default;
};

// An object that carries package data (an IC package).
class IPackageDataRole {
 public:
  virtual ~IPackageDataRole() = default;
  // Whether its layout lets the child bear the package's name (a package of one part).
  virtual bool ChildTakesPackageName(const CNodeObj* child) const = 0;
  // The resistor-model layout (its part is named after the package).
  virtual bool HasResistorModelLayout() const = 0;
};

// A parametric object whose layout generates elements from property sets of its own: it answers
// the model-wide emissivity update of small objects itself (threshold: a length).
class IEmissivityUpdateRole {
 public:
  virtual ~IEmissivityUpdateRole() = default;
  virtual bool IsEmissivityUpdateNeeded(double threshold) const = 0;
  virtual void UpdateEmissivity(double threshold) = 0;
};

}  // namespace modeller
