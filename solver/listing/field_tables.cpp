#include "listing/field_tables.hpp"

#include "errors/error_stop.hpp"
#include "listing/listing_write.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

constexpr const char* kRoutine = "Sbr Print_Fields";

}  // namespace

PlaneFields Plane_Fields(const ListingFields& f, PlaneAxis axis) {
  PlaneFields p{f.pressure, f.u, f.v, f.w, f.temperature, f.tke, f.visc_ratio, {}, {}, {}, f.cell_code};
  switch (axis) {
    case PlaneAxis::X: p.wall_distance = f.yplus_x, p.htc = f.htc_x, p.face_code = f.face_x; break;
    case PlaneAxis::Y: p.wall_distance = f.yplus_y, p.htc = f.htc_y, p.face_code = f.face_y; break;
    case PlaneAxis::Z: p.wall_distance = f.yplus_z, p.htc = f.htc_z, p.face_code = f.face_z; break;
  }
  return p;
}

namespace {

void write_radiation_line() {
  Set_Label(kRoutine);
  const UnitEntry& power = units().uPower;
  std::ostream& out = listing();
  out << '\n'
      << "  Radiation disbalance:" << textio::E(radiation_tables().RadBalanceTotal * power.factor, 13, 5) << ' '
      << power.label << '\n';
  Check_ListingWrite(out);
}

}  // namespace

ListingFields Current_ListingFields() {
  return {IntField(IntArray::idCell),   IntField(IntArray::idFaceX),   IntField(IntArray::idFaceY),
          IntField(IntArray::idFaceZ),  Field(DoubleArray::p),         Field(DoubleArray::u),
          Field(DoubleArray::v),        Field(DoubleArray::w),         Field(DoubleArray::th),
          Field(DoubleArray::tu),       Field(DoubleArray::mu),        Field(DoubleArray::stressX),
          Field(DoubleArray::stressY),  Field(DoubleArray::stressZ),   Field(DoubleArray::bwh),
          Field(DoubleArray::bsh),      Field(DoubleArray::buh)};
}

void Print_FieldPlanes(const ListingFields& fields, MainWorkArrays& work) {
  Set_Label(kRoutine);
  const OutputSections& s = output_sections();
  if (s.NumPlanes == 0) return;
  std::ostream& out = listing();
  out << "\n\n   Fields:\n";
  Check_ListingWrite(out);
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  for (std::int32_t n = 0; n < s.NumPlanes && n < static_cast<std::int32_t>(s.ListPlaneDir.size()); ++n) {
    const std::int32_t direction = s.ListPlaneDir[static_cast<std::size_t>(n)];
    const std::int32_t position = s.ListPlanePos[static_cast<std::size_t>(n)];
    if (direction < 1 || direction > 3) continue;
    const auto axis = static_cast<PlaneAxis>(direction - 1);
    const std::int32_t all_layers = direction == 1 ? s.AllPlanesX : direction == 2 ? s.AllPlanesY : s.AllPlanesZ;
    const int layers = direction == 1 ? g.Ni[ib] : direction == 2 ? g.Nj[ib] : g.Nk[ib];
    WorkArray3& plane_work = direction == 1 ? work.FaceWorkX : direction == 2 ? work.FaceWorkY : work.FaceWorkZ;
    const PlaneFields planes = Plane_Fields(fields, axis);
    if (all_layers == 1) {
      for (int layer = 1; layer <= layers; ++layer) Print_Planes(axis, layer, planes, plane_work);
    } else if (all_layers == 0 && position >= 1 && position <= layers) {
      // A plane beyond this block's layers (the list was checked against another block) has no table.
      Print_Planes(axis, position, planes, plane_work);
    }
  }
  Set_Label(kRoutine);
  out << '\n';
  Check_ListingWrite(out);
}

void Print_Fields(const ListingFields& fields, MainWorkArrays& work) {
  const TaskParams& t = task();
  if (!t.printFields) return;
  if (run_state().SaveNowRequest == 0) Print_FieldPlanes(fields, work);
  if (uses_view_factors(t.rad_model()) && grid().CurBlock == grid().NBlocks) write_radiation_line();
}

}  // namespace solver
