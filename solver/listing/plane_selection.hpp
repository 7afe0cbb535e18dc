// The plane drivers of the listing: for one plane of the current block, which tables the
// listing flags select, in which order, under which titles and with which printer.
#pragma once

#include <string>

#include "listing/plane_table.hpp"

namespace solver {

// The fields of the current block that a plane's tables show, as they stand between the output
// preparation and the restore (cell-centre velocities, absolute temperature, relative turbulent
// viscosity, y+), in SI units. wall_distance and htc are those of the driver's axis, face_code
// the face codes of that axis.
struct PlaneFields {
  ConstPoolView pressure, u, v, w, temperature, tke, visc_ratio, wall_distance, htc;
  ConstCodeView face_code, cell_code;
};

// A table title: the quantity text, and for a quantity with a unit one blank and the label.
std::string Table_Title(std::string_view quantity, std::string_view unit_label = {});

// True when face layer `plane` of the axis carries a PERF or PLATE face.
bool Plane_HasPlate(PlaneAxis axis, int plane, ConstCodeView face_code);

// The tables of plane `plane` (1 .. layers) of the axis: fields (flags 1 to 7), wall distance,
// heat-transfer coefficient after the T_infinity line, and wall temperatures (the axis's flags
// 8 to 10, 11 to 13, 14 to 16).
void Print_Planes(PlaneAxis axis, int plane, const PlaneFields& fields, WorkArray3& work);

inline void Print_PlanesX(int plane, const PlaneFields& fields, WorkArray3& work) {
  Print_Planes(PlaneAxis::X, plane, fields, work);
}
inline void Print_PlanesY(int plane, const PlaneFields& fields, WorkArray3& work) {
  Print_Planes(PlaneAxis::Y, plane, fields, work);
}
inline void Print_PlanesZ(int plane, const PlaneFields& fields, WorkArray3& work) {
  Print_Planes(PlaneAxis::Z, plane, fields, work);
}

}  // namespace solver
