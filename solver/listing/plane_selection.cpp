#include "listing/plane_selection.hpp"

#include "codes/code_word.hpp"
#include "errors/error_stop.hpp"
#include "listing/listing_write.hpp"
#include "listing/wall_temperature_table.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

constexpr const char* kPlanesRoutine[] = {"Sbr Print_PlanesX", "Sbr Print_PlanesY", "Sbr Print_PlanesZ"};
constexpr char kLower[] = {'x', 'y', 'z'};
constexpr char kUpper[] = {'X', 'Y', 'Z'};

// " T_infinity ", the temperature label, " =", the ambient temperature E13.5, after an empty
// record.
void write_t_infinity(int a) {
  Set_Label(kPlanesRoutine[a]);
  const TaskParams& t = task();
  std::ostream& out = listing();
  out << '\n'
      << " T_infinity " << units().uTemperature.label << " ="
      << textio::E(Temp_Out(t.Siunit, t.th_inf + t.T_level), 13, 5) << '\n';
  Check_ListingWrite(out);
}

}  // namespace

std::string Table_Title(std::string_view quantity, std::string_view unit_label) {
  std::string title(quantity);
  if (!unit_label.empty()) title += ' ' + std::string(unit_label);
  return std::string(textio::trim_right(title));
}

bool Plane_HasPlate(PlaneAxis axis, int plane, ConstCodeView face_code) {
  const PlaneGeometry geometry(axis);
  for (int r = 1; r <= geometry.rows(); ++r)
    for (int c = 1; c <= geometry.columns(); ++c) {
      const CellIndex3 at = geometry.cell(plane, c, r);
      const std::int32_t kind = Code_Kind(face_code(at.i, at.j, at.k));
      if (kind == kFacePerf || kind == kFacePlate) return true;
    }
  return false;
}

void Print_Planes(PlaneAxis axis, int plane, const PlaneFields& f, WorkArray3& work) {
  const int a = static_cast<int>(axis);
  const auto& flag = output_sections().ListVars;
  const UnitTable& u = units();
  const bool si = task().Siunit;
  const ShownUnit none = ShownUnit::Unscaled(), temperature = ShownUnit::Temperature(si);
  struct FieldTable {
    int flag;
    const char* quantity;
    const UnitEntry* unit;
    ConstPoolView field;
    ShownUnit shown;
  };
  const FieldTable field_tables[] = {
      {1, "Pressure", &u.uPressure, f.pressure, ShownUnit::Scaled(u.uPressure.factor)},
      {2, "X-Velocity", &u.uVelocity, f.u, ShownUnit::Scaled(u.uVelocity.factor)},
      {3, "Y-Velocity", &u.uVelocity, f.v, ShownUnit::Scaled(u.uVelocity.factor)},
      {4, "Z-Velocity", &u.uVelocity, f.w, ShownUnit::Scaled(u.uVelocity.factor)},
      {5, "Temperature", &u.uTemperature, f.temperature, temperature},
      {6, "Turbulent Kinetic Energy", &u.uVelocity2, f.tke, ShownUnit::Scaled(u.uVelocity2.factor)},
      {7, "Relative Turbulent Viscosity", nullptr, f.visc_ratio, none},
  };
  for (const FieldTable& t : field_tables)
    if (flag[t.flag]) Print_View(axis, plane, t.field, t.shown, Table_Title(t.quantity, t.unit ? t.unit->label : ""));

  const PlaneGeometry geometry(axis);
  const bool enclosure = plane == 1 || plane == geometry.layers();
  // The plate test only splits interior planes.
  const bool plate = !enclosure && Plane_HasPlate(axis, plane, f.face_code);
  const std::string lower(1, kLower[a]), upper(1, kUpper[a]);
  const std::string normal = lower + "-normal";
  auto face_table = [&](int at, int mode, ConstPoolView field, ShownUnit shown, const std::string& title) {
    Print_View(axis, at, mode, field, f.face_code, f.cell_code, 0.0, shown, title, work);
  };

  if (flag[8 + a]) {
    const std::string yplus = "'" + lower + "+' for the " + normal;
    if (enclosure) {
      face_table(plane, 0, f.wall_distance, none, yplus + " enclosure side");
    } else if (plate) {
      face_table(plane, 1, f.wall_distance, none, yplus + " plane(-)");
      face_table(plane + 1, 2, f.wall_distance, none, yplus + " plane(+)");
    } else {
      face_table(plane, 1, f.wall_distance, none, yplus + " plane");
    }
  }
  if (flag[11 + a]) {
    write_t_infinity(a);
    const std::string htc = "Heat Transfer Coeff. for the " + normal;
    const std::string& label = u.uHeatTransfer.label;
    const ShownUnit shown = ShownUnit::Scaled(u.uHeatTransfer.factor);
    if (enclosure) {
      face_table(plane, 0, f.htc, shown, Table_Title(htc + " enclosure side", label));
    } else if (plate) {
      face_table(plane, 0, f.htc, shown, Table_Title(htc + " plane(-)", label));
      face_table(plane + 1, 0, f.htc, shown, Table_Title(htc + " plane(+)", label));
    } else {
      face_table(plane, 0, f.htc, shown, Table_Title(htc + " plane", label));
    }
  }
  if (flag[14 + a]) {
    const std::string& label = u.uTemperature.label;
    auto wall_table = [&](int at, int side, const std::string& title) {
      Print_Twall(axis, at, side, f.face_code, f.cell_code, f.temperature, temperature, Table_Title(title, label), work);
    };
    const std::string prefix = upper + "-normal ";
    if (plane == 1) {
      wall_table(plane, 0, prefix + "enclosure side Temperature");
    } else if (plane == geometry.layers()) {
      wall_table(plane, 1, prefix + "enclosure side Temperature");
    } else {
      wall_table(plane, 0, prefix + "plane(-) Temperature");
      wall_table(plane + 1, 1, prefix + "plane(+) Temperature");
    }
  }
}

}  // namespace solver
