// Walls and plates: face elements that carry a thermal condition (walls) or a thin conducting
// sheet (plates), each with its tables over time.
#include <cmath>
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/plates.hpp"
#include "elements/walls.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

// Extent of cells beg..end along an axis (0 for a range outside the block, which its
// placement check has reported).
double extent(int axis, std::int32_t beg, std::int32_t end) {
  const double hi = face_coordinate(axis, end), lo = face_coordinate(axis, beg - 1L);
  return (std::isnan(hi) || std::isnan(lo)) ? 0.0 : hi - lo;
}

double face_area(const IndexBox& rect) {
  const int normal = rect[0];
  if (normal < 1 || normal > 3) return 0.0;
  const int a = normal % 3 + 1, b = (normal + 1) % 3 + 1;
  return extent(a, rect[2], rect[3]) * extent(b, rect[4], rect[5]);
}

}  // namespace

void get_WALL() {
  begin_reader("get_WALL", " WALL #");
  const ElementHead head = read_face_head(Kind::WALL, kFaceWall, "<ID Wall>", "<Name Wall>", true, true);
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& w = walls();
  auto& file = current_file();
  const double T_level = task().T_level;
  w.ID_WALL(n, ib) = head.id;
  if (ib == 1) w.LastFileWall = n;
  w.iFace_WALL(n, ib) = head.entry;
  w.Area_WALL(n, ib) = face_area(head.box);

  const std::int32_t type = file.read_int("type_WALL");
  w.type_WALL(n, ib) = type;
  if (type < 1 || type > 3) Input_Error("Unknown type_WALL");
  const double emiss = file.read_real("emiss_WALL");
  w.emiss_WALL(n, ib) = emiss;
  if (emiss <= 0 || emiss > 1) Input_Error("emiss_WALL  must be >0 and <=1");
  const bool radToAmb = file.read_logical("radToAmb_WALL");
  w.radToAmb_WALL(n, ib) = radToAmb;
  const std::int32_t k_count =
      read_counted_table("NhcndTime_WALL", w.NhcndTime_WALL, w.hcndTime_WALL, n, "hcndTime_WALL",
                         [&](std::int32_t, double, double value) {
                           if (type != 2 && T_level + value <= 0) Input_Error("Wall temperature must be > 0");
                         });
  if (table_capacity() >= 1) w.Value_WALL(n, ib) = w.hcndTime_WALL(n, 2, 1, ib);
  const std::int32_t depType = file.read_int("depType_WALL");
  w.depType_WALL(n, ib) = depType;
  if (depType != 0 && depType != 1) Input_Error("depType_WALL must be 0 or 1");
  const std::int32_t m_count = file.read_int("NhcndTime_WALL");
  w.Nalfa_WALL(n, ib) = m_count;
  if (m_count < 1) Input_Error("NhcndTime_WALL must be > 0");
  double last_alfa = 0;
  read_pairs(
      m_count, "hcndTime_WALL", "alfa_WALL", "alfa_WALL",
      [&](std::int32_t k, double abscissa, double alfa) {
        w.alfa_WALL(n, 1, k, ib) = abscissa;
        // A zero coefficient has no reciprocal; it is reported and stored as 0.
        w.alfa_WALL(n, 2, k, ib) = alfa != 0 ? 1.0 / alfa : 0.0;
      },
      [&](std::int32_t, double, double alfa) {
        last_alfa = alfa;
        if (alfa <= 0) Input_Error("alfa_WALL must be positive");
      });
  if (radToAmb || k_count > 1 || m_count > 1) ++N_VarThermal(ib);

  if (!echo_on()) return;
  echo_heading(" WALL  ", head.name);
  echo_face_position(head.box);
  echo_blank();
  echo_line("Thermal bc:");
  const bool si = task().Siunit;
  const double value = w.Value_WALL(n, ib);
  auto inner = [](std::string_view label) { return std::string(label.substr(1, label.size() - 2)); };
  if (type == 1) {
    echo_blank();
    echo_line(" Temperature [" + inner(unit(Quantity::Temperature).label) + "] =" + e10_3(temp_out(T_level + value)));
  } else if (type == 2) {
    echo_blank();
    echo_line(" Heat Flux [" + inner(unit(Quantity::HeatFlux).label) + "] =" +
              e10_3(value * (si ? 1.0 : 0.317002913)));
  } else if (type == 3) {
    echo_blank();
    echo_line(" Heat Transfer Coefficient [" + inner(unit(Quantity::HeatTransfer).label) + "] =" +
              e10_3(last_alfa * (si ? 1.0 : 0.1761139)));
  }
  if (task().Radiation) echo_line(" Surface emissivity =" + e10_3(emiss));
}

void get_PLATE() {
  begin_reader("get_PLATE", " PLATE #");
  const ElementHead head = read_face_head(Kind::PLATE, kFacePlate, "<ID Plate>", "<Name Plate>");
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& p = plates();
  auto& file = current_file();
  const double T_level = task().T_level;
  p.ID_PLATE(n, ib) = head.id;
  p.iFace_PLATE(n, ib) = head.entry;

  std::int32_t type = file.read_int("simple_PLATE");
  if (type != 1 && type != 2) Input_Error("Wrong value type_PLATE");
  bool simple = type == 1;
  p.isDisk_PLATE(n, ib) = file.read_logical("isDisk_PLATE");
  const double h = file.read_real("h_PLATE");
  if (h <= 0) Input_Error("h_PLATE must be positive");
  const double lam = file.read_real("lam_PLATE");
  if (lam < 0) Input_Error("lam_PLATE must be positive");
  if (lam == 0 && !simple) {
    type = 4;
    simple = true;
  }
  const double lamT1 = file.read_real("lam_PLATE_T1");
  if (lamT1 < 0) Input_Error("lam_PLATE_T1 must be positive");
  const double lamT2 = file.read_real("lam_PLATE_T2");
  if (lamT2 < 0) Input_Error("lam_PLATE_T2 must be positive");
  const double rghn1 = file.read_real("rghn_PLATE");
  const double rghn2 = file.read_real("rghn_PLATE");
  if (rghn1 < 0 || rghn2 < 0) Input_Error("rghn_PLATE must be non-negative");
  const double emiss1 = file.read_real("emiss_PLATE");
  const double emiss2 = file.read_real("emiss_PLATE");
  if (emiss1 <= 0 || emiss1 > 1) Input_Error("emiss1_PLATE  must be >0 and <=1");
  if (emiss2 <= 0 || emiss2 > 1) Input_Error("emiss2_PLATE  must be >0 and <=1");
  double hRes = file.read_real("hRes_PLATE");
  // lam is not 0 here unless the check above reported a negative value... or it is 0 for a
  // simple plate, which keeps the resistance read.
  if (!simple) hRes = lam != 0 ? h / lam : hRes;
  read_counted_table("NthInitTime_PLATE", p.NthInitTime_PLATE, p.thInitTime_PLATE, n, "thInitTime_PLATE",
                     [&](std::int32_t, double, double T) {
                       if (T_level + T <= 0) Input_Error("TInit_PLATE must be > 0");
                     });

  p.type_PLATE(n, ib) = type;
  p.nonConj_PLATE(n, ib) = simple;
  p.h_PLATE(n, ib) = h;
  p.lam_PLATE(n, ib) = lam;
  p.lam_PLATE_T1(n, ib) = lamT1;
  p.lam_PLATE_T2(n, ib) = lamT2;
  p.rghn_PLATE(n, 1, ib) = rghn1;
  p.rghn_PLATE(n, 2, ib) = rghn2;
  p.emiss_PLATE(n, 1, ib) = emiss1;
  p.emiss_PLATE(n, 2, ib) = emiss2;
  p.hRes_PLATE(n, ib) = hRes;
  if ((!task().steady || type == 1) && table_capacity() >= 1) p.T_PLATE(n, ib) = p.thInitTime_PLATE(n, 2, 1, ib);

  if (!echo_on()) return;
  const bool si = task().Siunit;
  echo_heading(" PLATE  ", head.name);
  echo_face_position(head.box);
  echo_blank();
  echo_line("       PARAMETERS ");
  if (type == 1) {
    echo_blank();
    echo_line(" Non-Conjugate Problem");
    const double T = p.T_PLATE(n, ib);
    echo_line(si ? " Prescribed Temperature [K] =" + e10_3(T_level + T)
                 : " Prescribed Temperature [F] =" + e10_3(Temp_Out(false, T_level + T)));
  } else if (type == 2) {
    echo_blank();
    echo_line(" Conjugate Problem");
    const std::string lamLabel = si ? "[W/(K*m)]" : "[BTU/(ft*hr*F)]";
    const double lamFactor = si ? 1.0 : 0.5777945;
    echo_line(si ? " Thickness [m] =" + e10_3(h) : " Thickness [ft] =" + e10_3(h * 3.2808));
    echo_line(" Thermal Conductivity normal " + lamLabel + " =" + e10_3(lam * lamFactor));
    const int normal = head.box[0];
    if (normal >= 1 && normal <= 3) {
      static const char* first[] = {"", " Thermal Conductivity Y ", " Thermal Conductivity Z", " Thermal Conductivity X"};
      static const char* second[] = {"", " Thermal Conductivity Z ", " Thermal Conductivity X ", " Thermal Conductivity Y "};
      echo_line(std::string(first[normal]) + lamLabel + " =" + e10_3(lamT1 * lamFactor));
      echo_line(std::string(second[normal]) + lamLabel + " =" + e10_3(lamT2 * lamFactor));
    }
    echo_line(si ? " Thermal Resistance [K*m^2/W] =" + e10_3(hRes)
                 : " Thermal Resistance [ft^2*hr*F/BTU] =" + e10_3(hRes * 5.6781433));
  }
  if (si) {
    echo_blank();
    echo_line(" Surface Roughness (-) [m] =" + e10_3(rghn1));
    echo_line(" Surface Roughness (+) [m] =" + e10_3(rghn2));
  } else {
    echo_line(" Surface Roughness (-) [ft] =" + e10_3(rghn1 * 3.2808));
    echo_line(" Surface Roughness (+) [ft] =" + e10_3(rghn2 * 3.2808));
  }
  if (task().Radiation) {
    echo_line(" Surface emissivity 1 =" + e10_3(emiss1));
    echo_line(" Surface emissivity 2 =" + e10_3(emiss2));
  }
}

}  // namespace solver::element_input
