// The document's distance measure and the reading of a typed coordinate.
#pragma once

#include <string>

#include "common/units/units_table.hpp"
#include "grids/grid.hpp"

namespace viewer {

// The document's distance measure: a base point and a picked vertex of the model.
struct CDistanceMeasure {
  Point3 base, vertex;
  std::string path;  // the vertex's object, "/"-separated
  int lock = 0;      // while set a new vertex keeps the base point
  // The path's last element after "/"; empty when the path has no "/".
  std::string ObjectName() const;
  // A picked vertex: the vertex and its object; unlocked, the previous vertex becomes the base.
  void PickVertex(const Point3& at, const std::string& object_path);
};

namespace DistanceMeasure {
// vertex - base, and the length of it.
void Evaluate(const CDistanceMeasure& m, double& dx, double& dy, double& dz, double& length);
}

// The field's text as an expression (pi, e, deg, sin ... mod) in the category's current unit,
// converted to SI; false, `value` untouched, for any expression error.
bool ReadExpressionValue(const std::string& text, const common::CUnitsTable& units, int category, double& value);

inline constexpr int kLengthCategory = 9;

}  // namespace viewer
