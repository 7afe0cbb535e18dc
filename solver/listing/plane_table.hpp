// The plane table of a field: one quantity on one plane of the current block, columns in
// blocks of 21 under a heading line, rows from the highest index down to 1, each value E12.4.
// The cell form prints a cell layer; the face form picks one value per face by a mode and the
// code words, gathers them in the plane work array and prints them from there.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "listing/plane_geometry.hpp"
#include "listing/shown_unit.hpp"
#include "state/array_pools.hpp"
#include "state/work_arrays.hpp"

namespace solver {

using ConstCodeView = FieldView<const std::int32_t>;

// Writes one table to the listing: an empty line; "  i=" I3 " (x=" E9.2 of the coordinate
// (m, times the length factor), a blank, the length label, ")", four blanks, the title; then
// per block of at most 21 columns its heading line (an empty line before it for x planes) and
// its row lines. `value` gives the shown value of column c, row r. A failed write stops the run
// with code 41 under the current routine label.
void Write_PlaneTable(const PlaneGeometry& plane, int index_shown, double coordinate, std::string_view title,
                      const std::function<double(int c, int r)>& value);

// Cell form: the field on cell layer `plane`, labelled with that layer's centre.
void Print_View(PlaneAxis axis, int plane, ConstPoolView field, ShownUnit unit, std::string_view title);

// Face form. Mode 0: cell `plane`. Mode 1, face `plane` (cells plane and plane + 1): a face
// element gives the lower cell, a SOLID or POROUS cell beside a fluid one gives the fluid cell,
// else `fill`. Mode 2, face plane - 1: the same with the upper cell. The header shows index
// plane - 1 in mode 2, else `plane`, and face 0 for plane 1, face plane - 1 in mode 2 and face
// `plane` otherwise. The shown values land in work(c, r, current block).
void Print_View(PlaneAxis axis, int plane, int mode, ConstPoolView field, ConstCodeView face_code,
                ConstCodeView cell_code, double fill, ShownUnit unit, std::string_view title, WorkArray3& work);

// The value of the face rule for one column and row (field values as stored).
double Face_RuleValue(const PlaneGeometry& plane, int layer, int mode, int c, int r, ConstPoolView field,
                      ConstCodeView face_code, ConstCodeView cell_code, double fill, ShownUnit unit);

inline void Print_Xview(int plane, ConstPoolView field, ShownUnit unit, std::string_view title) {
  Print_View(PlaneAxis::X, plane, field, unit, title);
}
inline void Print_Yview(int plane, ConstPoolView field, ShownUnit unit, std::string_view title) {
  Print_View(PlaneAxis::Y, plane, field, unit, title);
}
inline void Print_Zview(int plane, ConstPoolView field, ShownUnit unit, std::string_view title) {
  Print_View(PlaneAxis::Z, plane, field, unit, title);
}

}  // namespace solver
