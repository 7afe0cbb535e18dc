// HSRC sections: volume and plane heat sources with their power types, turned into power
// densities and added to the block's heat balance.
#include <cmath>
#include <string>

#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/heat_sources.hpp"
#include "elements/table_lookup.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

enum class SourceShape { PlaneX, PlaneY, PlaneZ, Volume };

// A face coordinate of the heat-source box; indexes outside the block (reported by the box
// check) read as 0 so that nothing outside the face table is touched.
double box_face(int axis, std::int32_t p) {
  const double value = face_coordinate(axis, p);
  return std::isnan(value) ? 0.0 : value;
}

std::string probe_text(std::int32_t kind, std::int32_t index_read, std::string_view name) {
  if (kind == 1) return "Probe #" + textio::I(index_read, 3);
  return "Gauge \"" + trimmed(name) + "\"";
}

// The index and coordinate lines of the box. A plane source gives its position on its normal
// axis first, then the other two axes (indexes in axis order, coordinates in turn after the
// normal); a volume source gives all three axes in order.
void echo_box(SourceShape shape, const IndexBox& b) {
  static constexpr const char* kIndex[] = {"i", "j", "k"};
  static constexpr const char* kCoord[] = {"x", "y", "z"};
  static constexpr const char* kPosition[] = {"X", "Y", "Z"};
  const UnitLabel L = unit(Quantity::Length);
  auto coord = [&](const std::string& text, int axis, std::int32_t p) {
    echo_line(text + std::string(L.label) + " =" + e13_4(box_face(axis, p) * L.factor));
  };
  auto index_range = [&](int axis) {
    const std::string a = kIndex[axis - 1];
    echo_line(" " + a + "Min =" + i5(b[2 * axis - 2]) + "   " + a + "Max =" + i5(b[2 * axis - 1]));
  };
  auto coord_range = [&](int axis, const char* indent) {
    echo_blank();
    coord(indent + std::string(kCoord[axis - 1]) + "Min ", axis, b[2 * axis - 2]);
    coord(indent + std::string(kCoord[axis - 1]) + "Max ", axis, b[2 * axis - 1]);
  };
  echo_blank();
  if (shape == SourceShape::Volume) {
    for (int axis = 1; axis <= 3; ++axis) index_range(axis);
    for (int axis = 1; axis <= 3; ++axis) coord_range(axis, " ");
    return;
  }
  const int normal = shape == SourceShape::PlaneX ? 1 : shape == SourceShape::PlaneY ? 2 : 3;
  const std::int32_t position = b[2 * normal - 2];
  echo_line(" " + std::string(kIndex[normal - 1]) + "-position =" + i5(position));
  for (int axis = 1; axis <= 3; ++axis)
    if (axis != normal) index_range(axis);
  echo_blank();
  coord(" " + std::string(kPosition[normal - 1]) + "-position ", normal, position);
  coord_range(normal % 3 + 1, "  ");
  coord_range((normal + 1) % 3 + 1, "  ");
}

}  // namespace

void get_HSRC() {
  begin_reader("get_HSRC", " HSRC #");
  ElementHead head;
  head.n = next_element_index(static_cast<int>(Kind::HSRC));
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& h = heat_sources();
  auto& file = current_file();
  read_id_and_names(head, "<ID Hsrc>", "<Name Hsrc>", "<Name Hsrc>");
  h.id_HSRC(n, ib) = head.id;
  h.name_HSRC(n, ib) = head.name;
  h.vuzName_HSRC(n, ib) = head.name2;
  h.linkId(n, ib) = component_number(head.name2, "<Name Hsrc>");
  const IndexBox b = read_box_from_zero("Heat Source");
  h.iMin_HSRC(n, ib) = b[0];
  h.iMax_HSRC(n, ib) = b[1];
  h.jMin_HSRC(n, ib) = b[2];
  h.jMax_HSRC(n, ib) = b[3];
  h.kMin_HSRC(n, ib) = b[4];
  h.kMax_HSRC(n, ib) = b[5];
  const double dx = box_face(1, b[1]) - box_face(1, b[0]);
  const double dy = box_face(2, b[3]) - box_face(2, b[2]);
  const double dz = box_face(3, b[5]) - box_face(3, b[4]);

  std::int32_t type = file.read_int(" Type HSRC");
  if (type < 1 || type > 6) Input_Error(" Type HSRC must be >= 1 and <= 6");
  double power = file.read_real(" Power_HSRC");
  h.Tc_HSRC(n, ib) = file.read_real(" Tc_HSRC");
  const SensorRead sensor1 =
      read_sensor_into("HSRC", 1, 256, h.TypeProbe1_HSRC, h.iProbe1_HSRC, h.NameProbe1_HSRC, n, ib);
  const SensorRead sensor2 =
      read_sensor_into("HSRC", 2, 256, h.TypeProbe2_HSRC, h.iProbe2_HSRC, h.NameProbe2_HSRC, n, ib);
  const std::int32_t kind1 = sensor1.kind, probe1 = sensor1.probe;
  const std::int32_t kind2 = sensor2.kind, probe2 = sensor2.probe;
  const std::int32_t points = file.read_int(" N time point");
  h.NPowerTbl_HSRC(n, ib) = points;
  if (points < 0) Input_Error(" Number of time point must be > 0");
  read_pairs(points, " Power time", " Power", " N time point", [&](std::int32_t k, double argument, double p) {
    h.PowerTbl_HSRC(n, 1, k, ib) = argument;
    h.PowerTbl_HSRC(n, 2, k, ib) = p;
  });
  h.Current_HSRC(n, ib) = file.read_real(" Current_HSRC");
  const std::int32_t current_dir = file.read_int(" CurrDir_HSRC");
  h.Resist_HSRC(n, ib) = file.read_real(" Resist_HSRC");
  h.Coeff_HSRC(n, ib) = file.read_real(" Coeff_HSRC");
  h.Tref_HSRC(n, ib) = file.read_real(" Tref_HSRC");
  h.Tbeg_HSRC(n, ib) = file.read_real(" Tbeg_HSRC");
  h.Tend_HSRC(n, ib) = file.read_real(" Tend_HSRC");

  if (type != 6) {
    const bool missing1 = kind1 == 1 && probe1 == -1, missing2 = kind2 == 1 && probe2 == -1;
    if (points <= 0) type = 1;
    else if ((type == 2 || type == 3) && missing1) type = 1;
    else if (type == 4 && (missing1 || missing2)) type = 1;
  }
  // Temperature-driven sources take their temperatures from the references: they must exist.
  if (type >= 2 && type <= 4) check_sensor(kind1, probe1 + 1, "TypeProbe1_HSRC", "iProbe1_HSRC");
  if (type == 4) check_sensor(kind2, probe2 + 1, "TypeProbe2_HSRC", "iProbe2_HSRC");
  if (type == 2 || type == 3 || type == 4) ++N_VarThermal(ib);
  h.type_HSRC(n, ib) = type;

  SourceShape shape = SourceShape::Volume;
  double V = dx * dy * dz;
  if (b[0] == b[1]) {
    shape = SourceShape::PlaneX;
    V = dy * dz;
  } else if (b[2] == b[3]) {
    shape = SourceShape::PlaneY;
    V = dx * dz;
  } else if (b[4] == b[5]) {
    shape = SourceShape::PlaneZ;
    V = dx * dy;
  }
  if (V < kSmallestNormal) {
    console_line(Label_Line(2));
    console_line(numbered_line(n, " Volume or area of HSRC must be > 0"));
    Error_Stop(59);
  }
  const double along = current_dir == 1 ? dx : current_dir == 2 ? dy : dz;
  h.curFac_HSRC(n, ib) = along * along / (V * V);
  h.size_HSRC(n, ib) = V;
  if (type == 6) {
    h.Power_HSRC(n, ib) = power;
    Hsrc_Power(n, ib);
    power = h.Power_HSRC(n, ib) * V;
  }
  const bool plane = shape != SourceShape::Volume;
  h.isPlane_HSRC(n, ib) = plane;
  if (plane) {
    h.inComposite(n, ib) = true;
    ++N_HiddenElem(ib);
  }
  solver::Sum_InOut(power);
  h.Power_HSRC(n, ib) = power / V;
  const std::int32_t stored = stored_points(points);
  for (std::int32_t k = 1; k <= stored; ++k) h.PowerTbl_HSRC(n, 2, k, ib) /= V;

  if (!echo_on()) return;
  echo_heading(" HSRC  ", head.name);
  echo_blank();
  echo_line(plane ? " Plane Heat Sourse " : " Volume Heat Sourse ");
  echo_blank();
  echo_line(" COORDINATES: ");
  echo_box(shape, b);
  const std::string probe1_text = probe_text(kind1, probe1, h.NameProbe1_HSRC(n, ib).view());
  const std::string probe2_text = probe_text(kind2, probe2, h.NameProbe2_HSRC(n, ib).view());
  const UnitLabel P = unit(Quantity::Power), PD = unit(Quantity::PowerDensity), T = unit(Quantity::Temperature),
                  time = unit(Quantity::Time);
  const double specific = h.Power_HSRC(n, ib);
  auto total_of = [&](double density) { return V * P.factor * density; };
  switch (type) {
    case 1:
      echo_blank();
      echo_line(" Constant Power:");
      echo_blank();
      echo_line("   Total heat source power " + std::string(P.label) + " = " + e10_3(total_of(specific)));
      echo_line("   Specific heat source power " + std::string(PD.label) + " = " + e10_3(PD.factor * specific));
      break;
    case 2:
      echo_blank();
      echo_line(" T1-Dependent Power (T1 from " + trimmed(probe1_text) + "):");
      echo_blank();
      echo_line("    #       T1  " + std::string(T.label) + " Total Power " + std::string(P.label) + " Specific Power " +
                std::string(PD.label));
      for (std::int32_t k = 1; k <= stored; ++k) {
        const double density = h.PowerTbl_HSRC(n, 2, k, ib);
        echo_line(textio::X(2) + textio::I(k, 5) + textio::E(temp_out(h.PowerTbl_HSRC(n, 1, k, ib)), 11, 3) +
                  textio::E(total_of(density), 11, 3) + textio::E(PD.factor * density, 13, 3));
      }
      break;
    case 3:
    case 4:
    case 5: {
      echo_blank();
      if (type == 3)
        echo_line(" (T1 - C)-Dependent Power (T1 from " + trimmed(probe1_text) + ", C " + std::string(T.label) + " = " +
                  textio::E(h.Tc_HSRC(n, ib), 12, 5) + "):");
      else if (type == 4)
        echo_line(" (T1 - T2)-Dependent Power (T1 from " + trimmed(probe1_text) + ", T2 from " + trimmed(probe2_text) +
                  "):");
      else
        echo_line(" Time-Dependent Power:");
      echo_blank();
      if (type == 5)
        echo_line("    #    Time " + std::string(time.label) + "     Total Power " + std::string(P.label) +
                  "   Specific Power " + std::string(PD.label));
      else
        echo_line(std::string(type == 3 ? "    #  (T1 - C) " : "    #  (T1 - T2) ") + std::string(T.label) +
                  "   Total Power " + std::string(P.label) + "   Specific Power " + std::string(PD.label));
      const int total_width = type == 4 ? 18 : 17, specific_width = type == 4 ? 20 : 19;
      for (std::int32_t k = 1; k <= stored; ++k) {
        const double density = h.PowerTbl_HSRC(n, 2, k, ib);
        const double argument = h.PowerTbl_HSRC(n, 1, k, ib) * (type == 5 ? time.factor : 1.0);
        echo_line(textio::I(k, 5) + textio::E(argument, 12, 3) + textio::E(total_of(density), total_width, 3) +
                  textio::E(PD.factor * density, specific_width, 3));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace solver::element_input
