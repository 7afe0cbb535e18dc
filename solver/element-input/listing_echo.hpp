// The listing echo shared by the element readers: the listing switch, unit labels and
// factors of the listing's unit set, the position echo of volume and face elements and the
// inflow turbulence lines. Coordinates outside a block's face tables are never read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "element-input/element_file.hpp"

namespace solver::element_input {

enum class Quantity {
  Time, Length, Pressure, Velocity, Temperature, TurbEnergy, Dimensionless, HeatTransfer, Power, PowerDensity,
  HeatFlux, Conductivity, Density, SpecificHeat,
};

struct UnitLabel {
  std::string_view label;  // with its brackets, "[m]"
  double factor;           // listing value = SI value * factor (temperatures: use temp_out)
};
// The unit of a quantity in the listing's unit table (Set_Units).
UnitLabel unit(Quantity quantity);
// A temperature in K as the listing shows it (K, or degrees F in imperial units).
double temp_out(double kelvin);

// True when the echo is written (printFields on and a listing stream set).
bool echo_on();
void echo_line(std::string_view text);
void echo_blank();
// The opening of an element's echo: two blank lines, then `title` and the element's name
// without its trailing blanks.
void echo_heading(std::string_view title, std::string_view name);

// The current block's face coordinate of `axis` (1 x, 2 y, 3 z) at face p, or NaN when p lies
// outside the block's table (the echo of an element whose indexes failed their checks).
double face_coordinate(int axis, long p);

// " COORDINATES: ", the index lines and the coordinate lines of a cell box
// (iMin, iMax, jMin, jMax, kMin, kMax).
void echo_volume_position(const IndexBox& box);

enum class FaceEchoStyle { Standard, OpenNoUnitsForY, OtherAsZ };
// " COORDINATES: " and the lines of a face rectangle (nNorm, plane, beg1, end1, beg2, end2).
void echo_face_position(const IndexBox& rect, FaceEchoStyle style = FaceEchoStyle::Standard);

// The inflow turbulence value of fans, vents, openings and mass sources.
void Echo_TurbInflow(double value);

// Text helpers of the echo lines.
std::string e10_3(double value);   // 1P,E10.3
std::string e13_4(double value);   // 1P,E13.4
std::string i5(std::int64_t value);
std::string trimmed(std::string_view text);

}  // namespace solver::element_input
