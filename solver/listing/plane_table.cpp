#include "listing/plane_table.hpp"

#include <algorithm>
#include <string>

#include "codes/code_word.hpp"
#include "errors/error_stop.hpp"
#include "listing/listing_write.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/output_units.hpp"

namespace solver {

using textio::E;
using textio::I;
using textio::X;

namespace {

constexpr int kColumnsPerBlock = 21;

constexpr const char* kViewRoutine[] = {"Sbr Print_Xview", "Sbr Print_Yview", "Sbr Print_Zview"};
constexpr const char* kPlaneTag[] = {"  i=", "  j=", "  k="};
constexpr const char* kCoordinateTag[] = {" (x=", " (y=", " (z="};
// The corner of the heading line: row axis, backslash, column axis.
constexpr const char* kCorner[] = {" k\\j", "  k\\i", "  j\\i"};

int axis_number(PlaneAxis axis) { return static_cast<int>(axis); }

}  // namespace

void Write_PlaneTable(const PlaneGeometry& plane, int index_shown, double coordinate, std::string_view title,
                      const std::function<double(int c, int r)>& value) {
  std::ostream& out = listing();
  const int a = axis_number(plane.axis());
  const UnitEntry& length = units().uLength;
  out << '\n'
      << kPlaneTag[a] << I(index_shown, 3) << kCoordinateTag[a] << E(coordinate * length.factor, 9, 2) << ' '
      << length.label << ')' << X(4) << title << '\n';
  Check_ListingWrite(out);
  const int columns = plane.columns();
  for (int first = 1; first <= columns; first += kColumnsPerBlock) {
    const int last = std::min(first + kColumnsPerBlock - 1, columns);
    std::string heading = kCorner[a];
    for (int c = first; c <= last; ++c) heading += X(5) + I(c, 3) + (c < last ? X(4) : "");
    if (plane.axis() == PlaneAxis::X) out << '\n';
    out << heading << '\n';
    Check_ListingWrite(out);
    std::string rows;
    for (int r = plane.rows(); r >= 1; --r) {
      rows += I(r, 4);
      for (int c = first; c <= last; ++c) rows += E(value(c, r), 12, 4);
      rows += '\n';
    }
    out << rows;
    Check_ListingWrite(out);
  }
}

void Print_View(PlaneAxis axis, int plane, ConstPoolView field, ShownUnit unit, std::string_view title) {
  Set_Label(kViewRoutine[axis_number(axis)]);
  const PlaneGeometry geometry(axis);
  Write_PlaneTable(geometry, plane, geometry.centre(plane), title, [&](int c, int r) {
    const CellIndex3 at = geometry.cell(plane, c, r);
    return unit(field(at.i, at.j, at.k));
  });
}

double Face_RuleValue(const PlaneGeometry& plane, int layer, int mode, int c, int r, ConstPoolView field,
                      ConstCodeView face_code, ConstCodeView cell_code, double fill, ShownUnit unit) {
  auto value_of = [&](int n) {
    const CellIndex3 at = plane.cell(n, c, r);
    return unit(field(at.i, at.j, at.k));
  };
  if (mode != 1 && mode != 2) return value_of(layer);
  const int lower = mode == 1 ? layer : layer - 1, upper = lower + 1;
  const CellIndex3 face = plane.cell(lower, c, r);
  if (face_code(face.i, face.j, face.k) != 0) return value_of(mode == 1 ? lower : upper);
  const CellIndex3 below = plane.cell(lower, c, r), above = plane.cell(upper, c, r);
  const std::int32_t kind_below = Code_Kind(cell_code(below.i, below.j, below.k));
  const std::int32_t kind_above = Code_Kind(cell_code(above.i, above.j, above.k));
  if (Is_BodyKind(kind_below) && kind_above == kCellFluid) return value_of(upper);
  if (kind_below == kCellFluid && Is_BodyKind(kind_above)) return value_of(lower);
  return fill;
}

void Print_View(PlaneAxis axis, int plane, int mode, ConstPoolView field, ConstCodeView face_code,
                ConstCodeView cell_code, double fill, ShownUnit unit, std::string_view title, WorkArray3& work) {
  Set_Label(kViewRoutine[axis_number(axis)]);
  const PlaneGeometry geometry(axis);
  const std::int32_t ib = grid().CurBlock;
  for (int r = 1; r <= geometry.rows(); ++r)
    for (int c = 1; c <= geometry.columns(); ++c)
      work(c, r, ib) = Face_RuleValue(geometry, plane, mode, c, r, field, face_code, cell_code, fill, unit);
  const int index_shown = mode == 2 ? plane - 1 : plane;
  const int face = plane == 1 ? 0 : mode == 2 ? plane - 1 : plane;
  Write_PlaneTable(geometry, index_shown, geometry.face(face), title, [&](int c, int r) { return work(c, r, ib); });
}

}  // namespace solver
