// FAN sections with their fan table (curve or control table) read by get_TableFan.
#include <algorithm>
#include <cmath>
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/fans.hpp"
#include "elements/table_lookup.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

// Centre of cells beg..end along an axis and the half width (NaN-free for a bad range, which
// its placement check has reported).
double face_or_zero(int axis, long p) {
  const double value = face_coordinate(axis, p);
  return std::isnan(value) ? 0.0 : value;
}

void check_unit_range(double value, const char* item) {
  if (value < -1 || value > 1) Input_Error(std::string(item) + " must be >= -1 and <= 1");
}

}  // namespace

void get_TableFan(std::int32_t n) {
  const std::int32_t ib = grid().CurBlock;
  auto& f = fans();
  Set_Label("Sbr get_TableFan");
  f.Num_p_Q(n, ib) = 0;
  auto& file = current_file();
  std::int32_t count = 0;
  if (file.try_read_int(count) != 0) read_failure_33(" Input error on item Num_p_Q");
  const std::int32_t type = f.type_FAN(n, ib);
  if ((type == 1 || type == 2) && count < 0) counted_error_34(" Num_p_Q must be >= 0");
  if (type != 1 && type != 2 && count < 1) counted_error_34(" Num_p_Q must be > 0");
  if (count > table_capacity())
    counted_error_34(" Num_p_Q exceeds Max. Table Size" + textio::I(table_capacity(), 6));
  f.Num_p_Q(n, ib) = count;
  for (std::int32_t k = 1; k <= count; ++k) {
    double first = 0, second = 0;
    if (file.try_read_real(first) != 0 || file.try_read_real(second) != 0)
      read_failure_33(" Input error on item <Table of Fan>");
    if (k <= table_capacity()) {
      f.Table_FAN(n, 1, k, ib) = first;
      f.Table_FAN(n, 2, k, ib) = second;
    }
  }
  // The label is left in force: reports on the fan's later items name this routine.
}

void get_FAN() {
  begin_reader("get_FAN", " FAN #");
  const ElementHead head = read_face_head(Kind::FAN, kFaceFan, "<ID Fan>", "<Name Fan>");
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& f = fans();
  auto& file = current_file();
  const auto& t = task();
  f.ID_FAN(n, ib) = head.id;
  f.iFace_FAN(n, ib) = head.entry;
  const std::int32_t normal = head.box[0], plane = head.box[1];
  const bool enclosure = normal >= 1 && normal <= 3 && (plane == 0 || plane == cells_along(normal));
  f.isEncl_FAN(n, ib) = enclosure;

  const bool failed = file.read_logical("failed_FAN");
  f.failed_FAN(n, ib) = failed;
  if (enclosure && failed) ++input_state().N_FailedEnclosureFAN;
  const std::int32_t type = file.read_int("type_FAN");
  f.type_FAN(n, ib) = type;
  if (type < 1 || type > 7) Input_Error("type_FAN must be >= 1 and <= 7");
  f.velocity_FAN(n, ib) = file.read_real("velocity_FAN");
  f.flowrate_FAN(n, ib) = file.read_real("flowrate_FAN");
  f.Tc_FAN(n, ib) = file.read_real("Tc_FAN");

  const std::int32_t kind1 =
      read_sensor_into("FAN", 1, 255, f.TypeProbe1_FAN, f.iProbe1_FAN, f.NameProbe1_FAN, n, ib).kind;
  const std::int32_t kind2 =
      read_sensor_into("FAN", 2, 255, f.TypeProbe2_FAN, f.iProbe2_FAN, f.NameProbe2_FAN, n, ib).kind;

  // Control fans take their temperatures from the references: they must exist.
  if (type == 4 || type == 5) check_sensor(kind1, f.iProbe1_FAN(n, ib), "TypeProbe1_FAN", "iProbe1_FAN");
  if (type == 5) check_sensor(kind2, f.iProbe2_FAN(n, ib), "TypeProbe2_FAN", "iProbe2_FAN");
  get_TableFan(n);

  const double turbOut = file.read_real("turbOut_FAN");
  f.turbOut_FAN(n, ib) = turbOut;
  if (enclosure && turbOut < 0) Input_Error("turbOut_FAN must be non-negative");
  const double turb = file.read_real("turb_FAN");
  f.turb_FAN(n, ib) = turb;
  if (turb < 0) Input_Error("turb_FAN must be non-negative");
  const double omega = file.read_real("omega_FAN");
  f.omega_FAN(n, ib) = omega;
  if (omega > kSmallestNormal) {
    const bool one_wide = head.box[2] == head.box[3] || head.box[4] == head.box[5];
    const bool one_cell = head.box[2] == head.box[3] && head.box[4] == head.box[5];
    if (enclosure && one_wide) Input_Error("Enclosure FAN with omega must placed on four cell minimum");
    else if (!enclosure && one_cell) Input_Error("Non enclosure FAN with omega must placed on two cell minimum");
  }
  f.iProject_FAN(n, ib) = file.read_real("iProject_FAN");
  check_unit_range(f.iProject_FAN(n, ib), "iProject_FAN");
  f.jProject_FAN(n, ib) = file.read_real("jProject_FAN");
  check_unit_range(f.jProject_FAN(n, ib), "jProject_FAN");
  f.kProject_FAN(n, ib) = file.read_real("kProject_FAN");
  check_unit_range(f.kProject_FAN(n, ib), "kProject_FAN");

  read_counted_table("NpOutTime_FAN", f.NpOutTime_FAN, f.pOutTime_FAN, n, "pOutTime_FAN",
                     [&](std::int32_t, double, double p) {
                       if (enclosure && p <= -t.P_level) Input_Error("pOut_FAN must be > 0");
                     });
  read_counted_table("NthOutTime_FAN", f.NthOutTime_FAN, f.thOutTime_FAN, n, "thOutTime_FAN",
                     [&](std::int32_t, double, double T) {
                       if (enclosure && T <= 0) Input_Error("thOut_FAN must be > 0");
                     });
  const std::int32_t ngauges = file.read_int("NGauges_FAN");
  f.NGauges_FAN(n, ib) = ngauges;
  if (ngauges < 0 || ngauges > 2) Input_Error("NGauges_FAN must be >= 0 and <= 2");
  for (std::int32_t g = 1; g <= ngauges; ++g) {
    const std::string name = file.read_text_after_first("gauges_FAN", 255);
    if (g <= 2) f.gauges_FAN(n, g, ib) = name;  // the table holds two names per fan
  }

  // Derived values.
  if (table_capacity() >= 1) {
    f.pOut_FAN(n, ib) = f.pOutTime_FAN(n, 2, 1, ib);
    f.thOut_FAN(n, ib) = f.thOutTime_FAN(n, 2, 1, ib);
  }
  if (normal >= 1 && normal <= 3) {
    const int a = normal % 3 + 1, b = (normal + 1) % 3 + 1;
    const double c1 = (face_or_zero(a, head.box[2] - 1L) + face_or_zero(a, head.box[3])) / 2;
    const double c2 = (face_or_zero(b, head.box[4] - 1L) + face_or_zero(b, head.box[5])) / 2;
    f.cen1_FAN(n, ib) = c1;
    f.cen2_FAN(n, ib) = c2;
    f.rad_FAN(n, ib) = std::min(std::abs(c1 - face_or_zero(a, head.box[3])), std::abs(c2 - face_or_zero(b, head.box[5])));
  }

  if (!echo_on()) return;
  const bool si = t.Siunit;
  echo_heading(" FAN  ", head.name);
  echo_face_position(head.box);
  switch (type) {
    case 1: {
      const UnitLabel v = unit(Quantity::Velocity);
      echo_blank();
      echo_line(" Constant Velocity " + std::string(v.label) + " = " + e10_3(f.velocity_FAN(n, ib) * v.factor));
      break;
    }
    case 2:
      echo_blank();
      echo_line(si ? " Constant Flow Rate [m^3/s] = " + e10_3(f.flowrate_FAN(n, ib))
                   : " Const Flow Rate [ft^3/s] = " + e10_3(f.flowrate_FAN(n, ib) * 35.31338));
      break;
    case 3: {
      echo_blank();
      echo_line(si ? "volumetric flow rate [m^3/s]    static pressure [Pa]"
                   : "volumetric flow rate [ft^3/s]   static pressure [psi]");
      const std::int32_t points = stored_points(f.Num_p_Q(n, ib));
      for (std::int32_t k = 1; k <= points; ++k)
        echo_line(textio::X(6) + "Q(" + textio::I(k, 2) + ") =" +
                  e10_3(f.Table_FAN(n, 2, k, ib) * (si ? 1.0 : 35.31338)) + textio::X(12) + "dP(" + textio::I(k, 2) +
                  ") =" + e10_3(f.Table_FAN(n, 1, k, ib) * (si ? 1.0 : 1.4504e-4)));
      break;
    }
    default:
      break;
  }
  if (enclosure) {
    echo_blank();
    echo_line("       AMBIENT PARAMETERS ");
    echo_blank();
    echo_line(si ? " Pressure [Pa] =" + e10_3(f.pOut_FAN(n, ib)) : " Pressure [psi] =" + e10_3(f.pOut_FAN(n, ib) * 1.4504e-4));
    echo_blank();
    echo_line(si ? " Temperature [K] =" + e10_3(f.thOut_FAN(n, ib))
                 : " Temperature [F] =" + e10_3(Temp_Out(false, f.thOut_FAN(n, ib))));
    Echo_TurbInflow(turbOut);
  }
  echo_blank();
  echo_line(si ? " Angular Velocity [1/sec] =" + e10_3(omega) : " Angular Velocity [1/hr] =" + e10_3(omega * 3600));
  if (t.Project && t.steady) {
    echo_blank();
    echo_line("Relaxation Parameter for Fan curve:");
    echo_blank();
    echo_line(" A  =" + e10_3(t.Demp_Fan));
  }
  echo_blank();
  echo_line("Projection of velocity vector:");
  echo_line(" Normal         =" + e10_3(f.iProject_FAN(n, ib)));
  echo_line(" First tangent  =" + e10_3(f.jProject_FAN(n, ib)));
  echo_line(" Second tangent =" + e10_3(f.kProject_FAN(n, ib)));
}

}  // namespace solver::element_input
