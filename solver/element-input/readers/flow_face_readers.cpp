// Openings, vents and perforated plates: the face elements through which air passes. Vents
// share the resistance items of perforated plates and the outside tables of openings; both
// shared groups are read here once.
#include <cmath>
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/medium_density.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/output_units.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

// The items that perforated plates and vents share, in file order: the resistance items
// (thickness to pressure-drop curve), then the surface emissivity.
struct PlateFields {
  const char* kind;  // "PERF" or "VENT"
  ElemField<double>&h, &lam, &kpp, &cFlt, &kFlt, &emiss;
  ElemField<std::int32_t>&type, &NResCurve;
  PointTable& ResCurve;
  void (*set_loss_coef)(std::int32_t n, double V);
};

std::string item(const char* stem, const char* kind) { return std::string(stem) + "_" + kind; }

void read_plate_items(const PlateFields& r, std::int32_t n) {
  const std::int32_t ib = grid().CurBlock;
  auto& file = current_file();
  const char* k = r.kind;
  r.h(n, ib) = file.read_real(item("h", k));
  if (r.h(n, ib) <= 0) Input_Error(item("h", k) + " must be positive");
  r.lam(n, ib) = file.read_real(item("lam", k));
  if (r.lam(n, ib) <= 0) Input_Error(item("lam", k) + " must be positive");
  r.kpp(n, ib) = file.read_real(item("kpp", k));
  if (r.kpp(n, ib) < 0 || r.kpp(n, ib) >= 1) Input_Error(item("kpp", k) + " must be >=0 and <1");
  const std::int32_t type = file.read_int(item("type", k));
  r.type(n, ib) = type;
  if (type < 0 || type > 4) Input_Error(item("type", k) + " must be >=0 and <=4");
  r.cFlt(n, ib) = file.read_real(item("cFlt", k));
  if (r.cFlt(n, ib) < 0) Input_Error(item("cFlt", k) + " must be non-negative");
  r.kFlt(n, ib) = file.read_real(item("kFlt", k));
  if (type >= 2 && type <= 4 && r.kFlt(n, ib) <= 0) Input_Error(item("kFlt", k) + " must be positive");
  const std::int32_t points = file.read_int(item("NResCurve", k));
  r.NResCurve(n, ib) = points;
  if (points < 1) Input_Error(item("NResCurve", k) + " must be > 0");
  bool degenerate = false;
  read_pairs(
      points, "dP for " + item("ResCurve", k), "aVel for " + item("ResCurve", k), item("ResCurve", k),
      [&](std::int32_t p, double dP, double velocity) {
        r.ResCurve(n, 1, p, ib) = velocity;
        r.ResCurve(n, 2, p, ib) = dP;
      },
      [&](std::int32_t, double dP, double velocity) { degenerate = degenerate || dP == 0 || velocity == 0; });
  // A curve point without pressure drop or velocity gives no finite loss coefficient.
  if ((type == 0 || type == 1) && degenerate)
    Input_Error(item("ResCurve", k) + " needs non-zero pressure drops and velocities");
  // The curve types have their loss coefficients from the start (at 1 m/s).
  if (type == 0 || type == 1) r.set_loss_coef(n, 1.0);
  r.emiss(n, ib) = file.read_real(item("emiss", k));
  if (r.emiss(n, ib) <= 0 || r.emiss(n, ib) > 1) Input_Error(item("emiss", k) + " must be >0 and <=1");
}

// Conductivity of a plate whose open fraction kpp is filled with the medium.
double effective_lam(double kpp, double lam) { return Medium_Lam0() * kpp + (1 - kpp) * lam; }

// The outside pressure and temperature tables of openings and vents.
struct AmbientFields {
  const char* kind;
  ElemField<std::int32_t>&Np, &Nth;
  PointTable &pTable, &thTable;
  ElemField<double>&pOut, &thOut;
};

void read_ambient(const AmbientFields& a, std::int32_t n) {
  const double P_level = task().P_level;
  read_counted_table(item("NpOutTime", a.kind), a.Np, a.pTable, n, item("pOutTime", a.kind),
                     [&](std::int32_t, double, double p) {
                       if (P_level + p <= 0) Input_Error(item("pOut", a.kind) + " must be > 0");
                     });
  read_counted_table(item("NthOutTime", a.kind), a.Nth, a.thTable, n, item("thOutTime", a.kind),
                     [&](std::int32_t, double, double T) {
                       if (T <= 0) Input_Error(item("thOut", a.kind) + " must be > 0");
                     });
}

void derive_ambient(const AmbientFields& a, std::int32_t n) {
  if (table_capacity() < 1) return;
  const std::int32_t ib = grid().CurBlock;
  a.pOut(n, ib) = a.pTable(n, 2, 1, ib);
  a.thOut(n, ib) = a.thTable(n, 2, 1, ib);
}

void echo_ambient_values(double pOut, double thOut) {
  const bool si = task().Siunit;
  echo_blank();
  echo_line(si ? " Pressure [Pa] =" + e10_3(pOut) : " Pressure [psi] =" + e10_3(pOut * 1.4504e-4));
  echo_blank();
  echo_line(si ? " Temperature [K] =" + e10_3(thOut) : " Temperature [F] =" + e10_3(Temp_Out(false, thOut)));
}

// The seven parameter lines of perforated plates and vents.
struct ParameterTexts {
  const char* porosity;
  const char* resistance_si;
  const char* inertial;
};

void echo_parameters(const ParameterTexts& texts, double h, double lam, double kpp, double lamEff, double thRes,
                     double cFlt, double kFlt) {
  const bool si = task().Siunit;
  echo_blank();
  echo_line("       PARAMETERS ");
  echo_blank();
  echo_line(si ? " Thickness [m] =" + e10_3(h) : " Thickness [ft] =" + e10_3(h * 3.2808));
  echo_line(si ? " Thermal Conductivity [W/(K*m)] =" + e10_3(lam)
               : " Thermal Conductivity [BTU/(ft*hr*F)] =" + e10_3(lam * 0.5777945));
  echo_line(std::string(texts.porosity) + e10_3(kpp));
  echo_line(si ? " Effective Thermal Conductivity [W/(K*m)] =" + e10_3(lamEff)
               : " Effective Thermal Conductivity [BTU/(ft*hr*F)] =" + e10_3(lamEff * 0.5777945));
  echo_line(si ? std::string(texts.resistance_si) + e10_3(thRes)
               : " Thermal Resistance [ft^2*hr*F/BTU] =" + e10_3(thRes * 5.6781433));
  echo_line(si ? std::string(" ") + texts.inertial + " [1/m] =" + e10_3(cFlt)
               : std::string(" ") + texts.inertial + " [1/ft] =" + e10_3(cFlt * 0.3048037));
  echo_line(si ? " Permeability Coefficient [m^2] =" + e10_3(kFlt)
               : " Permeability Coefficient [ft^2] =" + e10_3(kFlt * 10.763648));
}

void echo_radiating(const char* text, double emiss) {
  if (task().Radiation) echo_line(std::string(text) + e10_3(emiss));
}

}  // namespace

void get_OPEN() {
  begin_reader("get_OPEN", " OPEN #");
  const ElementHead head = read_face_head(Kind::OPEN, kFaceOpen, "<ID Open>", "<Name Open>");
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& o = opens();
  auto& file = current_file();
  o.ID_OPEN(n, ib) = head.id;
  o.iFace_OPEN(n, ib) = head.entry;
  o.turbOut_OPEN(n, ib) = file.read_real("turbOut_OPEN");
  if (o.turbOut_OPEN(n, ib) < 0) Input_Error("turbOut_OPEN must be non-negative");
  o.emiss_OPEN(n, ib) = file.read_real("emiss_OPEN");
  if (o.emiss_OPEN(n, ib) < 0) Input_Error("emiss_OPEN must be non-negative");
  o.skyT_OPEN(n, ib) = file.read_real("skyT_OPEN");
  if (o.skyT_OPEN(n, ib) < 0) Input_Error("skyT_OPEN must be non-negative");
  o.use_skyT_OPEN(n, ib) = file.read_logical("use_skyT_OPEN");
  const AmbientFields ambient{"OPEN", o.NpOutTime_OPEN, o.NthOutTime_OPEN, o.pOutTime_OPEN, o.thOutTime_OPEN,
                              o.pOut_OPEN, o.thOut_OPEN};
  read_ambient(ambient, n);
  derive_ambient(ambient, n);

  if (!echo_on()) return;
  echo_heading(" OPEN  ", head.name);
  echo_face_position(head.box, FaceEchoStyle::OpenNoUnitsForY);
  echo_blank();
  echo_line("       AMBIENT PARAMETERS ");
  echo_ambient_values(o.pOut_OPEN(n, ib), o.thOut_OPEN(n, ib));
  Echo_TurbInflow(o.turbOut_OPEN(n, ib));
  echo_radiating(" Open emissivity =", o.emiss_OPEN(n, ib));
}

void get_PERF() {
  begin_reader("get_PERF", " PERF #");
  const ElementHead head = read_face_head(Kind::PERF, kFacePerf, "<ID Perf>", "<Name Perf>");
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& p = perfs();
  auto& file = current_file();
  p.ID_PERF(n, ib) = head.id;
  p.iFace_PERF(n, ib) = head.entry;
  read_plate_items({"PERF", p.h_PERF, p.lam_PERF, p.kpp_PERF, p.cFlt_PERF, p.kFlt_PERF, p.emiss_PERF, p.type_PERF,
                    p.NResCurve_PERF, p.ResCurve_PERF, Perf_SetLossCoef},
                   n);
  p.Filter_PERF(n, ib) = file.read_logical("Filter_PERF");
  p.isFailedFan_PERF(n, ib) = file.read_logical("isFailedFan_PERF");
  const double kpp = p.kpp_PERF(n, ib);
  p.lamEff_PERF(n, ib) = effective_lam(kpp, p.lam_PERF(n, ib));
  p.hRes_PERF(n, ib) = p.h_PERF(n, ib) / p.lamEff_PERF(n, ib);

  if (!echo_on()) return;
  echo_heading(" PERF  ", head.name);
  echo_face_position(head.box);
  echo_parameters({" Porosity Coefficient =", " Thermal Resistance [K*m^2/W] =", "Inertial Resisance Factor"},
                  p.h_PERF(n, ib), p.lam_PERF(n, ib), kpp, p.lamEff_PERF(n, ib), p.hRes_PERF(n, ib), p.cFlt_PERF(n, ib),
                  p.kFlt_PERF(n, ib));
  echo_radiating(" Surface emissivity =", p.emiss_PERF(n, ib));
  echo_line(p.Filter_PERF(n, ib) ? " Air Filter On  " : " Air Filter Off ");
}

void get_VENT() {
  begin_reader("get_VENT", " VENT #");
  const ElementHead head = read_face_head(Kind::VENT, kFaceVent, "<ID Vent>", "<Name Vent>");
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& v = vents();
  auto& file = current_file();
  v.ID_VENT(n, ib) = head.id;
  v.iFace_VENT(n, ib) = head.entry;
  read_plate_items({"VENT", v.h_VENT, v.lam_VENT, v.kpp_VENT, v.cFlt_VENT, v.kFlt_VENT, v.emiss_VENT, v.type_VENT,
                    v.NResCurve_VENT, v.ResCurve_VENT, Vent_SetLossCoef},
                   n);
  v.turb_VENT(n, ib) = file.read_real("turb_VENT");
  if (v.turb_VENT(n, ib) <= 0) Input_Error("turb_VENT must be positive");
  const AmbientFields ambient{"VENT", v.NpOutTime_VENT, v.NthOutTime_VENT, v.pOutTime_VENT, v.thOutTime_VENT,
                              v.pOut_VENT, v.thOut_VENT};
  read_ambient(ambient, n);
  derive_ambient(ambient, n);
  v.isFailedFan_VENT(n, ib) = file.read_logical("isFailedFan_VENT");
  const double kpp = v.kpp_VENT(n, ib);
  const double lamEff = effective_lam(kpp, v.lam_VENT(n, ib));
  v.hRes_VENT(n, ib) = v.h_VENT(n, ib) / lamEff;

  if (!echo_on()) return;
  echo_heading(" VENT  ", head.name);
  echo_face_position(head.box);
  echo_parameters({" Porosity Coefficient  =", " Thermal Resistance [m^2*K/W] =", "Inertial Resistance Factor"},
                  v.h_VENT(n, ib), v.lam_VENT(n, ib), kpp, lamEff, v.hRes_VENT(n, ib), v.cFlt_VENT(n, ib),
                  v.kFlt_VENT(n, ib));
  echo_radiating(" Surface emissivity =", v.emiss_VENT(n, ib));
  echo_blank();
  echo_line("       AMBIENT PARAMETERS ");
  echo_ambient_values(v.pOut_VENT(n, ib), v.thOut_VENT(n, ib));
  Echo_TurbInflow(v.turb_VENT(n, ib));
}

}  // namespace solver::element_input
