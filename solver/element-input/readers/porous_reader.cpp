// POROUS sections: porous bodies with their property tables, flow resistance, effective
// conductivities and pin-fin items.
#include <cmath>
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/prop_table.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/medium_density.hpp"
#include "elements/porous.hpp"
#include "elements/table_lookup.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

double extent_or_zero(int axis, std::int32_t lo, std::int32_t hi) {
  const double a = face_coordinate(axis, hi), b = face_coordinate(axis, lo - 1L);
  return (std::isnan(a) || std::isnan(b)) ? 0.0 : a - b;
}

}  // namespace

void get_POROUS() {
  begin_reader("get_POROUS", " POROUS #");
  const std::int32_t n = next_element_index(static_cast<int>(Kind::POROUS));
  const ElementHead head = read_volume_head(kVolPorous, n, "<ID Porous>", "<Name Porous>", "<Name Porous>");
  const std::int32_t ib = grid().CurBlock;
  auto& p = porous();
  auto& file = current_file();
  const auto& t = task();
  const double T_level = t.T_level;
  const bool vacuum = t.Vacuum;
  p.id_POROUS(n, ib) = head.id;
  p.iVol_POROUS(n, ib) = head.entry;

  const std::int32_t type = file.read_int("type_POROUS");
  p.type_POROUS(n, ib) = type;
  p.nonConj_POROUS(n, ib) = type == 1;
  if (type < 1 || type > 4) Input_Error("type_POROUS must be >= 1 and <= 4");
  const double muC = file.read_real("muC_POROUS");
  p.muC_POROUS(n, ib) = muC;
  if (muC <= 0) Input_Error("muC_POROUS must be positive");
  p.mu_POROUS(n, ib) = muC * Medium_Mu0();
  struct Axis {
    const char* item;
    const char* negative;
    ElemField<double>& field;
  } axes[] = {{"lam_POROUS_X", "lam_POROUS_X must be >= 0", p.lam_POROUS_X},
              {"lam_POROUS_Y", "lam_POROUS_Y must be >= 0", p.lam_POROUS_Y},
              {"lam_POROUS_Z", "lam_POROUS_Z must be positive", p.lam_POROUS_Z}};
  for (auto& axis : axes) {
    const double value = file.read_real(axis.item);
    axis.field(n, ib) = value;
    if (value < 0) Input_Error(axis.negative);
    if (vacuum && value < kSmallestNormal) Input_Error(std::string(axis.item) + " must be > 0 in vacuum");
  }
  bool uses_table = file.read_logical("isLamTbl_POROUS");
  if (type == 1) uses_table = false;
  p.isLamTbl_POROUS(n, ib) = uses_table;

  const std::int32_t nlam = read_counted_table(
      "NlamTbl_POROUS", p.NlamTbl_POROUS, p.lamTbl_POROUS, n, "T for lamTbl_POROUS", "lamTbl_POROUS", "lamTbl_POROUS",
      [&](std::int32_t, double T, double value) {
        if (!uses_table) return;
        if (T + T_level < 0) Input_Error("T for lamTbl_POROUS must be > 0");
        if (value < 0) Input_Error("lam value must be >= 0");
        if (vacuum && value < kSmallestNormal) Input_Error("lam value must be > 0 in vacuum");
      });
  struct PropTable {
    const char* stem;
    const char* word;
    ElemField<std::int32_t>& count;
    PointTable& table;
  } tables[] = {{"rhoTbl_POROUS", "rho", p.NrhoTbl_POROUS, p.rhoTbl_POROUS},
                {"CTbl_POROUS", "C", p.NCTbl_POROUS, p.CTbl_POROUS}};
  for (auto& tbl : tables) read_property_table(tbl.count, tbl.table, n, tbl.stem, tbl.word);
  const double kpp = file.read_real("kpp_POROUS");
  p.kpp_POROUS(n, ib) = kpp;
  if (kpp < 0 || kpp >= 1) Input_Error("kpp_POROUS must be >=0 and <1");
  const std::int32_t resType = file.read_int("Resistance type");
  p.resType_POROUS(n, ib) = resType;
  if (resType < 0 || resType > 2) Input_Error("Resistance type must be >=0 and <=2");
  const std::int32_t dir = file.read_int("dir_POROUS");
  p.dir_POROUS(n, ib) = dir;
  if (dir < 1 || dir > 3) Input_Error("dir_POROUS must be >=1 and <=3");
  p.cFlt_POROUS(n, ib) = file.read_real("cFlt_POROUS");
  if (resType == 2 && p.cFlt_POROUS(n, ib) < 0) Input_Error("cFlt_POROUS must be non-negative");
  p.kFlt_POROUS(n, ib) = file.read_real("kFlt_POROUS");
  if (resType == 2 && p.kFlt_POROUS(n, ib) <= 0) Input_Error("kFlt_POROUS must be positive");
  const std::int32_t ncurve = file.read_int("NlamTbl_NResCurve");
  p.NResCurve_POROUS(n, ib) = ncurve;
  if (ncurve < 1) Input_Error("NResCurve_POROUS must be > 0");
  bool degenerate = false;
  read_pairs(
      ncurve, "dP for ResCurve_POROUS", "AprVel for ResCurve_POROUS", "ResCurve_POROUS",
      [&](std::int32_t k, double dP, double velocity) {
        p.ResCurve_POROUS(n, 1, k, ib) = velocity;
        p.ResCurve_POROUS(n, 2, k, ib) = dP;
      },
      [&](std::int32_t, double dP, double velocity) { degenerate = degenerate || dP == 0 || velocity == 0; });
  if (resType != 2) {
    // A curve point without pressure drop or velocity gives no finite loss coefficient.
    if (degenerate) Input_Error("ResCurve_POROUS needs non-zero pressure drops and velocities");
    const IndexBox& b = head.box;
    p.thick_POROUS(n, ib) = dir == 1 ? extent_or_zero(1, b[0], b[1])
                            : dir == 2 ? extent_or_zero(2, b[2], b[3])
                                       : extent_or_zero(3, b[4], b[5]);
    Porous_SetResistance(n, 1.0);
  }
  p.emiss_POROUS(n, ib) = file.read_real("emiss_POROUS");
  if (p.emiss_POROUS(n, ib) <= 0 || p.emiss_POROUS(n, ib) > 1) Input_Error("emiss_POROUS must be > 0.0 and =< 1.0");
  read_counted_table("NthInitTime_POROUS", p.NthInitTime_POROUS, p.thInitTime_POROUS, n, "thInitTime_POROUS",
                     [&](std::int32_t, double, double T) {
                       if (T + T_level <= 0) Input_Error("TInit_POROUS must be > 0");
                     });
  p.numPinsW_POROUS(n, ib) = file.read_int("numPinsW_POROUS");
  p.numPinsL_POROUS(n, ib) = file.read_int("numPinsL_POROUS");
  p.sizePinsW_POROUS(n, ib) = file.read_real("sizePinsW_POROUS");
  p.sizePinsL_POROUS(n, ib) = file.read_real("sizePinsL_POROUS");
  p.offPinsW_POROUS(n, ib) = file.read_real("offPinsW_POROUS");
  p.offPinsL_POROUS(n, ib) = file.read_real("offPinsL_POROUS");
  const std::int32_t base = file.read_int("basePos_POROUS");
  p.basePos_POROUS(n, ib) = base;
  if (std::abs(base) < 1 || std::abs(base) > 3) Input_Error("incorrect basePos_POROUS");
  p.finDir_POROUS(n, ib) = file.read_int("finDir_POROUS");

  if ((!t.steady || type == 1) && table_capacity() >= 1) p.T_POROUS(n, ib) = p.thInitTime_POROUS(n, 2, 1, ib);
  const double lamF = Medium_Lam0();
  if (uses_table) {
    const std::int32_t stored = stored_points(nlam);
    for (std::int32_t k = 1; k <= stored; ++k)
      p.lamTbl_POROUS(n, 3, k, ib) = kpp * lamF + (1 - kpp) * p.lamTbl_POROUS(n, 2, k, ib);
  } else {
    p.lamEff_POROUS_X(n, ib) = kpp * lamF + (1 - kpp) * p.lam_POROUS_X(n, ib);
    p.lamEff_POROUS_Y(n, ib) = kpp * lamF + (1 - kpp) * p.lam_POROUS_Y(n, ib);
    p.lamEff_POROUS_Z(n, ib) = kpp * lamF + (1 - kpp) * p.lam_POROUS_Z(n, ib);
  }

  if (!echo_on()) return;
  const bool si = t.Siunit;
  echo_heading(" POROUS #" + textio::I(n, 3, 3) + "; ", head.name);
  echo_volume_position(head.box);
  echo_blank();
  echo_line("       PROPERTIES ");
  echo_blank();
  echo_line(si ? " Inertial Resisance Factor [1/m] =" + e10_3(p.cFlt_POROUS(n, ib))
               : " Inertial Resisance Factor [1/ft] =" + e10_3(p.cFlt_POROUS(n, ib) * 0.3048037));
  echo_line(si ? " Permeability Coefficient [m^2] =" + e10_3(p.kFlt_POROUS(n, ib))
               : " Permeability Coefficient [ft^2] =" + e10_3(p.kFlt_POROUS(n, ib) * 10.763648));
  const UnitLabel lamU = unit(Quantity::Conductivity), rhoU = unit(Quantity::Density),
                  cpU = unit(Quantity::SpecificHeat), tempU = unit(Quantity::Temperature);
  if (type == 1) {
    echo_blank();
    echo_line(" Non-Conjugate Problem  ");
    echo_blank();
    echo_line(" Prescribed Temperature " + std::string(tempU.label) + " =" +
              e10_3(temp_out(p.T_POROUS(n, ib) + T_level)));
  } else if (type >= 2 && type <= 4) {
    echo_blank();
    echo_line(" Conjugate Problem  ");
    echo_blank();
    echo_line(" Porosity Coefficient =" + e10_3(kpp));
    if (uses_table) {
      echo_line("   Thermal Conductivity " + std::string(lamU.label));
      Print_PropTable(p.NlamTbl_POROUS, p.lamTbl_POROUS, n, lamU.factor);
    } else {
      const std::string label(lamU.label);
      echo_blank();
      echo_line(" X-thermal Conductivity " + label + " =" + e10_3(p.lam_POROUS_X(n, ib) * lamU.factor));
      echo_line(" Y-thermal Conductivity " + label + " =" + e10_3(p.lam_POROUS_Y(n, ib) * lamU.factor));
      echo_line(" Z-thermal Conductivity " + label + " =" + e10_3(p.lam_POROUS_Z(n, ib) * lamU.factor));
      echo_blank();
      echo_line(" Effective X-thermal Conductivity " + label + " =" + e10_3(p.lamEff_POROUS_X(n, ib) * lamU.factor));
      echo_line(" Effective Y-thermal Conductivity " + label + " =" + e10_3(p.lamEff_POROUS_Y(n, ib) * lamU.factor));
      echo_line(" Effective Z-thermal Conductivity " + label + " =" + e10_3(p.lamEff_POROUS_Z(n, ib) * lamU.factor));
    }
    echo_line("   Density " + std::string(rhoU.label));
    Print_PropTable(p.NrhoTbl_POROUS, p.rhoTbl_POROUS, n, rhoU.factor);
    echo_line("   Heat Capacity " + std::string(cpU.label));
    Print_PropTable(p.NCTbl_POROUS, p.CTbl_POROUS, n, cpU.factor);
  }
  if (t.Radiation) echo_line(" Surface emissivity =" + e10_3(p.emiss_POROUS(n, ib)));
}

}  // namespace solver::element_input
