#include "element-input/listing_echo.hpp"

#include <cmath>
#include <limits>

#include "element-input/input_state.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

const char kAxisLetter[] = {'?', 'x', 'y', 'z'};
const char kAxisUpper[] = {'?', 'X', 'Y', 'Z'};
const char kIndexLetter[] = {'?', 'i', 'j', 'k'};

// Tangential axes of a normal: x -> (y, z), y -> (z, x), z -> (x, y).
int first_tangent(int normal) { return normal % 3 + 1; }
int second_tangent(int normal) { return (normal + 1) % 3 + 1; }

std::string coordinate_line(std::string_view text, std::string_view unit_label, double value) {
  std::string line(text);
  if (!unit_label.empty()) line += " " + std::string(unit_label);
  return line + " =" + e13_4(value);
}

}  // namespace

UnitLabel unit(Quantity quantity) {
  const UnitTable& u = units();
  const UnitEntry* entries[] = {&u.uTime,       &u.uLength,       &u.uPressure, &u.uVelocity,     &u.uTemperature,
                                &u.uVelocity2,  &u.uNone,         &u.uHeatTransfer, &u.uPower,  &u.uHeatDensity,
                                &u.uHeatFlux,   &u.uConductivity, &u.uDensity,  &u.uSpecificHeat};
  const UnitEntry& entry = *entries[static_cast<int>(quantity)];
  return {entry.label, entry.factor};
}

double temp_out(double kelvin) { return Temp_Out(task().Siunit, kelvin); }

bool echo_on() { return task().printFields && input_state().listing != nullptr; }

void echo_line(std::string_view text) {
  if (!echo_on()) return;
  *input_state().listing << text << '\n';
}

void echo_blank() { echo_line(""); }

void echo_heading(std::string_view title, std::string_view name) {
  echo_blank();
  echo_blank();
  echo_line(std::string(title) + trimmed(name));
}

double face_coordinate(int axis, long p) {
  const auto& g = grid();
  if (!g.metrics.contains(g.CurBlock)) return std::numeric_limits<double>::quiet_NaN();
  const auto& metrics = g.metrics[g.CurBlock];
  const OffsetVector<double>& faces = axis == 1 ? metrics.x : axis == 2 ? metrics.y : metrics.z;
  const long cells = axis == 1 ? g.cNi : axis == 2 ? g.cNj : g.cNk;
  if (p < -1 || p > cells + 1 || !faces.contains(p)) return std::numeric_limits<double>::quiet_NaN();
  return faces[p];
}

void echo_volume_position(const IndexBox& box) {
  echo_line(" COORDINATES: ");
  echo_blank();
  for (int axis = 1; axis <= 3; ++axis)
    echo_line(std::string(" ") + kIndexLetter[axis] + "Min =" + i5(box[2 * axis - 2]) + "   " + kIndexLetter[axis] +
              "Max =" + i5(box[2 * axis - 1]));
  const UnitLabel length = unit(Quantity::Length);
  for (int axis = 1; axis <= 3; ++axis) {
    echo_blank();
    echo_line(coordinate_line(std::string(" ") + kAxisLetter[axis] + "Min", length.label,
                              face_coordinate(axis, box[2 * axis - 2] - 1L) * length.factor));
    echo_line(coordinate_line(std::string(" ") + kAxisLetter[axis] + "Max", length.label,
                              face_coordinate(axis, box[2 * axis - 1]) * length.factor));
  }
}

void echo_face_position(const IndexBox& rect, FaceEchoStyle style) {
  echo_line(" COORDINATES: ");
  int normal = rect[0];
  if (style == FaceEchoStyle::OtherAsZ && normal != 1 && normal != 2) normal = 3;
  if (normal < 1 || normal > 3) return;
  const int a = first_tangent(normal), b = second_tangent(normal);
  echo_blank();
  echo_line(std::string(" ") + kIndexLetter[normal] + "-position =" + i5(rect[1]));
  echo_blank();
  echo_line(std::string(" ") + kIndexLetter[a] + "Min =" + i5(rect[2]) + "   " + kIndexLetter[a] + "Max =" + i5(rect[3]));
  echo_line(std::string(" ") + kIndexLetter[b] + "Min =" + i5(rect[4]) + "   " + kIndexLetter[b] + "Max =" + i5(rect[5]));
  const UnitLabel length = unit(Quantity::Length);
  const std::string_view label = (style == FaceEchoStyle::OpenNoUnitsForY && normal == 2) ? "" : length.label;
  echo_blank();
  echo_line(coordinate_line(std::string(" ") + kAxisUpper[normal] + "-position", label,
                            face_coordinate(normal, rect[1]) * length.factor));
  echo_blank();
  echo_line(coordinate_line(std::string(" ") + kAxisLetter[a] + "Min", label, face_coordinate(a, rect[2] - 1L) * length.factor));
  echo_line(coordinate_line(std::string(" ") + kAxisLetter[a] + "Max", label, face_coordinate(a, rect[3]) * length.factor));
  echo_blank();
  echo_line(coordinate_line(std::string(" ") + kAxisLetter[b] + "Min", label, face_coordinate(b, rect[4] - 1L) * length.factor));
  echo_line(coordinate_line(std::string(" ") + kAxisLetter[b] + "Max", label, face_coordinate(b, rect[5]) * length.factor));
}

void Echo_TurbInflow(double value) {
  const auto& t = task();
  if (!t.turbul) return;
  echo_blank();
  if (t.turb_model() == TurbulenceModel::differential_subgrid) {
    echo_line(" Turbulence Intensity Energy, % =" + textio::E(value, 10, 3));
  } else {
    const bool si = t.Siunit;
    echo_line(std::string(" Eddy Viscosity [") + (si ? "m^2/sec" : "ft^2/hr") + "] =" +
              textio::E(value * (si ? 1.0 : 38750.07), 10, 3));
  }
}

std::string e10_3(double value) { return textio::E(value, 10, 3); }
std::string e13_4(double value) { return textio::E(value, 13, 4); }
std::string i5(std::int64_t value) { return textio::I(value, 5); }
std::string trimmed(std::string_view text) { return std::string(textio::trim_right(text)); }

}  // namespace solver::element_input
