#include "listing/wall_temperature_table.hpp"

#include "codes/code_word.hpp"
#include "errors/error_stop.hpp"
#include "marking/wall_table.hpp"

namespace solver {
namespace {

constexpr const char* kTwallRoutine[] = {"Sbr Print_Twall_X", "Sbr Print_Twall_Y", "Sbr Print_Twall_Z"};

bool plate_kind(std::int32_t kind) { return kind == kFacePerf || kind == kFacePlate; }

}  // namespace

void Print_Twall(PlaneAxis axis, int plane, int side, ConstCodeView face_code, ConstCodeView cell_code,
                 ConstPoolView temperature, ShownUnit unit, std::string_view title, WorkArray3& work) {
  const int a = static_cast<int>(axis);
  Set_Label(kTwallRoutine[a]);
  const PlaneGeometry geometry(axis);
  const std::int32_t ib = grid().CurBlock;
  // The face shown lies between cells `lower` and `lower` + 1; `plane` is one of them.
  const int lower = side == 1 ? plane : plane - 1;
  const bool boundary = side == 1 ? plane == 1 || plane == geometry.layers() : plane == 1;
  const int wall_face = 2 * a + (side == 1 ? 1 : 0);
  for (int r = 1; r <= geometry.rows(); ++r)
    for (int c = 1; c <= geometry.columns(); ++c) {
      const CellIndex3 below = geometry.cell(lower, c, r), above = geometry.cell(lower + 1, c, r);
      const std::int32_t kind_below = Code_Kind(cell_code(below.i, below.j, below.k));
      const std::int32_t kind_above = Code_Kind(cell_code(above.i, above.j, above.k));
      const bool wall = boundary || plate_kind(Code_Kind(face_code(below.i, below.j, below.k))) ||
                        (Is_BodyKind(kind_below) && kind_above == kCellFluid) ||
                        (kind_below == kCellFluid && Is_BodyKind(kind_above));
      double shown;
      if (wall) {
        const CellIndex3 at = geometry.cell(plane, c, r);
        shown = unit(Get_Tw(at.i, at.j, at.k, wall_face));
      } else {
        shown = 0.5 * (unit(temperature(below.i, below.j, below.k)) + unit(temperature(above.i, above.j, above.k)));
      }
      work(c, r, ib) = shown;
    }
  Write_PlaneTable(geometry, lower, geometry.face(lower), title, [&](int c, int r) { return work(c, r, ib); });
}

}  // namespace solver
