#include "modeller/forms/parametric/array_extent.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"

namespace modeller {

Check ValidateArrayCounts(const double (&count)[3], const int (&controls)[3]) {
  for (int axis = 0; axis < 3; ++axis)
    if (std::floor(count[axis]) != count[axis]) return Refusal{0, "Please enter an integer.", controls[axis]};
  for (int axis = 0; axis < 3; ++axis)
    if (!(count[axis] > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, controls[axis]);
  // Each copy is a node of the model: a product the layouts would not read back is refused.
  if (count[0] * count[1] * count[2] > 1000000.0)
    return Refusal{0, "An array may hold at most 1000000 elements.", controls[2]};
  return std::nullopt;
}

Check ValidateArrayOuterSize(int axis, double outer, double count, double element, const LimitField& field) {
  if (count <= 1) return std::nullopt;
  const double least = count * element;
  if (std::fabs(outer) >= least) return std::nullopt;
  static constexpr const char* kAxis[3] = {"dx", "dy", "dz"};
  const double shown = field.units != nullptr ? field.units->FromSICurrent(field.category, least, false) : least;
  return Refusal{1314 + axis,
                 std::string("Absolute value of Outer Dimension, ") + kAxis[axis] + ", must be greater or equal to " +
                     common::FormatDouble(shown) + ".",
                 field.control};
}

}  // namespace modeller
