// Mass sources (face elements through which fluid enters or leaves at a given rate) and fluid
// regions (boxes of another medium than the task's).
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/prop_table.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/mass_sources.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

void check_direction(double value, const char* item) {
  if (value < -1 || value > 1) Input_Error(std::string(item) + " must be >= -1 and <= 1");
}

// The last five items of a region are checked by the reader itself: a failed read names the
// item and stops with code 33, a failed check is counted with code 34 without an element line.
double read_region_item(const char* item) {
  double value = 0;
  if (current_file().try_read_real(value) != 0) read_failure_33(element_line(error_context().item_number, item));
  return value;
}

}  // namespace

void get_MSRC() {
  begin_reader("get_MSRC", " MSRC #");
  const ElementHead head = read_face_head(Kind::MSRC, kFaceMsrc, "<ID Msrc>", "<Name MSRC>");
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& m = mass_sources();
  auto& file = current_file();
  m.ID_MSRC(n, ib) = head.id;
  m.iFace_MSRC(n, ib) = head.entry;
  const double rate = file.read_real("Mass_Rate_MSRC");
  m.Mass_Rate_MSRC(n, ib) = rate;
  const double normal = file.read_real("iProject_MSRC");
  check_direction(normal, "iProject_MSRC");
  m.jProject_MSRC(n, ib) = file.read_real("jProject_MSRC");
  check_direction(m.jProject_MSRC(n, ib), "jProject_MSRC");
  m.kProject_MSRC(n, ib) = file.read_real("kProject_MSRC");
  check_direction(m.kProject_MSRC(n, ib), "kProject_MSRC");
  m.Side_MSRC(n, ib) = normal < 0 ? -1 : 1;
  m.iProject_MSRC(n, ib) = normal * (rate < 0 ? -1.0 : 1.0);
  m.turbOut_MSRC(n, ib) = file.read_real("turbOut_MSRC");
  if (m.turbOut_MSRC(n, ib) < 0) Input_Error("turbOut_MSRC must be non-negative");
  const std::int32_t points = file.read_int("NthOutTime_MSRC");
  m.NthOutTime_MSRC(n, ib) = points;
  if (points < 1) Input_Error("NthOutTime_MSRC must be > 0");
  const double T_level = task().T_level;
  read_pairs(
      points, "thOutTime_MSRC", "thOut_MSRC", "thOut_MSRC",
      [&](std::int32_t k, double time, double T) {
        m.thOut_MSRC(n, 1, k, ib) = time;
        m.thOut_MSRC(n, 2, k, ib) = rate < 0 ? T_level : T;
      },
      [&](std::int32_t, double, double T) {
        if (rate >= 0 && T <= 0) Input_Error("thOut_MSRC must be > 0");
      });
  if (table_capacity() >= 1) m.T_MSRC(n, ib) = m.thOut_MSRC(n, 2, 1, ib);
  const std::int32_t inlets = file.read_int("NInlet_MSRC");
  m.NInlet_MSRC(n, ib) = inlets;
  if (inlets < 0) Input_Error("NInlet_MSRC must be >= 0");
  if (inlets > table_capacity()) Input_Error("NInlet_MSRC exceeds Max. Table Size");
  for (std::int32_t i = 1; i <= inlets; ++i) {
    const std::string name = file.read_text("InletName_MSRC", 256);
    if (i <= table_capacity()) m.InletName_MSRC(n, i, ib) = name;
  }
  m.T_return_MSRC(n, ib) = file.read_real("T_return_MSRC");
  m.T_supply_MSRC(n, ib) = file.read_real("T_supply_MSRC");
  m.slope_MSRC(n, ib) = file.read_real("slope_MSRC");
  const double control = file.read_real("TCtrl_MSRC");
  m.TControl_MSRC(n, ib) = control;
  const bool on = control > kSmallestNormal;
  m.Control_MSRC(n, ib) = on;
  if (on) m.T_MSRC(n, ib) = m.T_supply_MSRC(n, ib);

  if (!echo_on()) return;
  echo_heading(" MSRC  ", head.name);
  echo_face_position(head.box, FaceEchoStyle::OtherAsZ);
  echo_blank();
  echo_line(" Mass Rate:" + e10_3(rate));
  echo_blank();
  echo_line(" Projection of velocity vector:");
  echo_line("   Normal         =" + e10_3(m.iProject_MSRC(n, ib)));
  echo_line("   First tangent  =" + e10_3(m.jProject_MSRC(n, ib)));
  echo_line("   Second tangent =" + e10_3(m.kProject_MSRC(n, ib)));
  echo_blank();
  echo_line("       AMBIENT PARAMETERS ");
  echo_blank();
  const double T_in = m.T_MSRC(n, ib);
  echo_line(task().Siunit ? " Temperature [K] =" + e10_3(T_in) : " Temperature [F] =" + e10_3(Temp_Out(false, T_in)));
  Echo_TurbInflow(m.turbOut_MSRC(n, ib));
}

void get_REGION() {
  begin_reader("get_REGION", " REGION #");
  ElementHead head;
  head.n = next_element_index(static_cast<int>(Kind::REGION));
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& r = regions();
  auto& file = current_file();
  read_id_and_names(head, "<ID REGION>", "<Name REGION>", "<Name REGION>");
  r.ID_REGION(n, ib) = head.id;
  r.Name_REGION(n, ib) = head.name;
  r.Name2_REGION(n, ib) = head.name2;
  const IndexBox b = read_box_from_zero("Region");
  set_box_fields(r, n, ib, b);

  const std::int32_t medium = file.read_int("mType_REGION");
  r.mType_REGION(n, ib) = medium;
  if (medium < 1 || medium > 3) Input_Error("mType_REGION must be 1, 2 or 3");
  // A liquid in a gas model: its pressures are those of a liquid, so the gas limit would stop
  // an ordinary run.
  if (medium != 1) task().DivLimit_P = 1.0e9;
  get_PropTable(r.NrhoTbl_REGION, r.rho_REGION, n, "rho_REGION");
  r.C_REGION(n, ib) = file.read_real("C_REGION");
  if (r.C_REGION(n, ib) <= 0) Input_Error("C_REGION must be positive");
  get_PropTable(r.NmuTbl_REGION, r.mu_REGION, n, "mu_REGION");
  r.lam_REGION(n, ib) = file.read_real("lam_REGION");
  if (r.lam_REGION(n, ib) < 0) Input_Error("lam_REGION must be positive");
  r.MM_REGION(n, ib) = file.read_real("MM_REGION");
  if (r.MM_REGION(n, ib) <= 0) Input_Error("MM_REGION must be positive");
  r.Euken_REGION(n, ib) = file.read_logical("Euken_REGION");
  r.d_stolk_REGION(n, ib) = read_region_item("d_stolk_REGION");
  if (r.d_stolk_REGION(n, ib) <= 0) counted_error_34(" d_stolk_REGION must be positive");
  r.param_pf_REGION(n, ib) = read_region_item("param_pf_REGION");
  if (r.param_pf_REGION(n, ib) <= 0) counted_error_34(" param_pf_REGION must be positive");
  const double humidity = read_region_item("RelHumidity_REGION");
  r.RelHumidity_REGION(n, ib) = humidity;
  if (humidity < 0 || humidity > 100) counted_error_34(" RelHumidity_REGION must be in [0,100]");
  r.Cp_REGION(n, ib) = read_region_item("Cp_REGION");
  if (r.Cp_REGION(n, ib) <= 0) counted_error_34(" Cp_REGION must be positive");
  r.T_init_REGION(n, ib) = read_region_item("T_init_REGION");
  if (r.T_init_REGION(n, ib) < 0) counted_error_34(" T_init_REGION must non negative");
  if (medium != 1) input_state().P_Limit = 1e9;

  if (!echo_on()) return;
  echo_heading(" REGION  ", head.name);
  echo_blank();
  echo_line(" Fluid Region");
  echo_blank();
  echo_line(" COORDINATES: ");
  echo_blank();
  echo_line(" iMin =" + i5(b[0]) + "   iMax =" + i5(b[1]));
  echo_line(" jMin =" + i5(b[2]) + "   jMax =" + i5(b[3]));
  echo_line(" kMin =" + i5(b[4]) + "   kMax =" + i5(b[5]));
  const UnitLabel L = unit(Quantity::Length);
  static const char* texts[] = {" xMin ", " xMax ", " yMin ", " yMax ", " zMin ", " zMax "};
  for (int axis = 1; axis <= 3; ++axis) {
    echo_blank();
    echo_line(texts[2 * axis - 2] + std::string(L.label) + " =" + e13_4(face_coordinate(axis, b[2 * axis - 2] - 1L) * L.factor));
    echo_line(texts[2 * axis - 1] + std::string(L.label) + " =" + e13_4(face_coordinate(axis, b[2 * axis - 1]) * L.factor));
  }
  echo_blank();
  echo_line("       PROPERTIES");
  const UnitLabel rho = unit(Quantity::Density), cp = unit(Quantity::SpecificHeat), lam = unit(Quantity::Conductivity),
                  none = unit(Quantity::Dimensionless);
  if (medium == 1) {
    echo_blank();
    echo_line(" Medium type is gas.");
    echo_line(" Molar Mass =" + e10_3(r.MM_REGION(n, ib)));
    echo_line(" Heat Capacity " + std::string(cp.label) + " =" + e10_3(r.Cp_REGION(n, ib) * cp.factor));
  } else if (medium == 2) {
    echo_blank();
    echo_line(" Density " + std::string(rho.label));
    Print_PropTable(r.NrhoTbl_REGION, r.rho_REGION, n, rho.factor);
    echo_line(" Heat Capacity " + std::string(cp.label) + " =" + e10_3(r.C_REGION(n, ib) * cp.factor));
    echo_line(" Dynamic Viscosity " + std::string(none.label));
    Print_PropTable(r.NmuTbl_REGION, r.mu_REGION, n, none.factor);
    echo_line(" Thermal Conductivity " + std::string(lam.label) + " =" + e10_3(r.lam_REGION(n, ib) * lam.factor));
  } else {
    echo_blank();
    echo_line(" Medium type of the region is water.");
  }
}

}  // namespace solver::element_input
