#include "views/measure/distance_measure.hpp"

#include <cmath>

#include "common/expr/expr_evaluator.hpp"

namespace viewer {

std::string CDistanceMeasure::ObjectName() const {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

void CDistanceMeasure::PickVertex(const Point3& at, const std::string& object_path) {
  if (lock == 0) base = vertex;
  vertex = at;
  path = object_path;
}

void DistanceMeasure::Evaluate(const CDistanceMeasure& m, double& dx, double& dy, double& dz, double& length) {
  dx = m.vertex.x - m.base.x, dy = m.vertex.y - m.base.y, dz = m.vertex.z - m.base.z;
  length = std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool ReadExpressionValue(const std::string& text, const common::CUnitsTable& units, int category, double& value) {
  double v = 0;
  if (!common::EvaluateFormula(text.c_str(), v)) return false;
  value = units.ToSICurrent(category, v, false);
  return true;
}

}  // namespace viewer
