// Thermoelectric coolers and compact thermal models: both stand in the block as a solid body
// (a SOLID record and a volume-list entry of kind 2) beside their own records.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/prop_table.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/compact_models.hpp"
#include "elements/coolers.hpp"
#include "elements/solids.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {

void get_TEC() {
  begin_reader("get_TEC", " TEC #");
  const std::int32_t m = next_element_index(static_cast<int>(Kind::TEC));
  const std::int32_t s = next_element_index(static_cast<int>(Kind::SOLID));
  const ElementHead head = read_volume_head(kVolSolid, s, "<ID Tec>", "<Name Tec>", "<Name Tec>");
  const std::int32_t ib = grid().CurBlock;
  auto& c = coolers();
  auto& file = current_file();
  c.ID_TEC(m, ib) = head.id;
  c.iVol_TEC(m, ib) = head.entry;
  c.iSolid_TEC(m, ib) = s;
  solids().iVol_SOLID(s, ib) = head.entry;

  const std::int32_t mode = file.read_int("simple_TEC");
  c.type_TEC(m, ib) = mode;
  if (mode > 3) Input_Error("Wrong value type_TEC");
  const std::int32_t cold = file.read_int("nrmCold_TEC");
  c.nrmCold_TEC(m, ib) = cold;
  if (cold == 0 || std::abs(cold) > 3) Input_Error("Wrong value nrmCold_TEC");
  c.TDesired_TEC(m, ib) = file.read_real("TDesired_TEC");
  if (c.TDesired_TEC(m, ib) < 0) Input_Error("TDesired must be positive");
  c.I_TEC(m, ib) = file.read_real("I_TEC");
  c.V_TEC(m, ib) = file.read_real("V_TEC");
  get_PropTable(c.NlamTbl_TEC, c.lam_TEC, m, "lam_TEC");
  struct Positive {
    const char* item;
    ElemField<double>& field;
  } positives[] = {{"rhoC_TEC", c.rhoC_TEC}, {"CpC_TEC", c.CpC_TEC}, {"IMax_TEC", c.IMax_TEC},
                   {"GFactor_TEC", c.GFactor_TEC}};
  for (auto& item : positives) {
    item.field(m, ib) = file.read_real(item.item);
    if (item.field(m, ib) <= 0) Input_Error(std::string(item.item) + " must be positive");
  }
  c.NCouples_TEC(m, ib) = file.read_int("NCouples_TEC");
  if (c.NCouples_TEC(m, ib) < 1) Input_Error("NCouples_TEC must be positive");
  c.emiss_TEC(m, ib) = file.read_real("emiss_TEC");
  if (c.emiss_TEC(m, ib) <= 0 || c.emiss_TEC(m, ib) > 1) Input_Error("emiss_TEC must be > 0.0 and =< 1.0");
  get_PropTable(c.NElResTbl_TEC, c.ElRes_TEC, m, "ElRes_TEC");
  get_PropTable(c.NSeebeckTbl_TEC, c.Seebeck_TEC, m, "Seebeck_TEC");

  // The geometry and the body's properties need a box inside the block, a cold-side axis and
  // a conductivity table: without them the cooler has been reported and the run stops.
  const IndexBox& b = head.box;
  if (box_in_block(b) && cold != 0 && std::abs(cold) <= 3 && c.NlamTbl_TEC(m, ib) >= 1)
    Tec_Setup(m, ib, b[0], b[1], b[2], b[3], b[4], b[5]);

  if (!echo_on()) return;
  const auto& sol = solids();
  echo_heading(" TEC #" + textio::I(m, 3, 3) + "; ", head.name);
  echo_volume_position(b);
  echo_blank();
  echo_line("       PROPERTIES ");
  const UnitLabel L = unit(Quantity::Length), T = unit(Quantity::Temperature), lam = unit(Quantity::Conductivity),
                  rho = unit(Quantity::Density), cp = unit(Quantity::SpecificHeat);
  echo_blank();
  if (mode == 1) echo_line(" T-desired " + std::string(T.label) + " =" + e10_3(temp_out(c.TDesired_TEC(m, ib))));
  else if (mode == 2) echo_line(" Current [A] =" + e10_3(c.I_TEC(m, ib)));
  else if (mode == 3) echo_line(" Voltage [V] =" + e10_3(c.V_TEC(m, ib)));
  echo_blank();
  echo_line(" TEC Settings");
  echo_blank();
  echo_line("   Number of Couples =" + i5(c.NCouples_TEC(m, ib)));
  echo_line("   G-factor " + std::string(L.label) + " =" + e10_3(c.GFactor_TEC(m, ib) * L.factor));
  echo_line("   Electrical Resistivity [Ohm*m]");
  Print_PropTable(c.NElResTbl_TEC, c.ElRes_TEC, m, 1.0);
  echo_line("   Seebeck Coefficient [V/K]");
  Print_PropTable(c.NSeebeckTbl_TEC, c.Seebeck_TEC, m, 1.0);
  echo_line("   Maximum Current [A] =" + e10_3(c.IMax_TEC(m, ib)));
  echo_blank();
  echo_line(" TEC Element Properties");
  echo_line("   Thermal Conductivity " + std::string(lam.label));
  Print_PropTable(c.NlamTbl_TEC, c.lam_TEC, m, lam.factor);
  echo_line("   Density " + std::string(rho.label) + " =" + e10_3(c.rhoC_TEC(m, ib) * rho.factor));
  echo_line("   Heat Capacity " + std::string(cp.label) + " =" + e10_3(c.CpC_TEC(m, ib) * cp.factor));
  echo_blank();
  echo_line(" Effective Properties");
  echo_blank();
  echo_line("   Thermal Conductivity " + std::string(lam.label) + " =" + e10_3(sol.lam_SOLID_X(s, ib) * lam.factor));
  const double rho_eff = table_capacity() >= 1 ? sol.rhoTbl_SOLID(s, 2, 1, ib) : 0.0;
  const double cp_eff = table_capacity() >= 1 ? sol.CTbl_SOLID(s, 2, 1, ib) : 0.0;
  echo_line("   Density " + std::string(rho.label) + " =" + e10_3(rho_eff * rho.factor));
  echo_line("   Heat Capacity " + std::string(cp.label) + " =" + e10_3(cp_eff * cp.factor));
  if (task().Radiation) echo_line(" Surface emissivity =" + e10_3(c.emiss_TEC(m, ib)));
}

void get_DELPHI() {
  begin_reader("get_DELPHI", " DELPHI #");
  const std::int32_t n = next_element_index(static_cast<int>(Kind::DELPHI));
  const std::int32_t ib = grid().CurBlock;
  auto& file = current_file();
  DelphiRecord& rec = delphi()(n, ib);
  rec.id_DELPHI = file.read_int("<ID DELPHI>");
  set_element_id(rec.id_DELPHI);
  const std::string name = file.read_text("<Name DELPHI>", 180);
  rec.name_DELPHI = name;
  set_element_name(name);
  const std::string id_text = file.read_word("<idJex DELPHI>", 180);
  rec.idJex_DELPHI = id_text;
  rec.linkId_DELPHI = component_number(id_text, "<idJex DELPHI>");
  const IndexBox b = file.read_box("<Block bound indexes>");
  rec.i1_DELPHI = b[0];
  rec.i2_DELPHI = b[1];
  rec.j1_DELPHI = b[2];
  rec.j2_DELPHI = b[3];
  rec.k1_DELPHI = b[4];
  rec.k2_DELPHI = b[5];
  const bool box_ok = box_in_block(b);
  if (!box_ok) Input_Error("Incorrect bounds of the Block");
  const std::int32_t model_type = file.read_int("<modelType DELPHI>");
  if (model_type != 1) Input_Error("modelType should be 1");
  rec.dir_DELPHI = file.read_int("<dir DELPHI>");
  const bool dir_ok = rec.dir_DELPHI != 0 && std::abs(rec.dir_DELPHI) <= 3;
  if (!dir_ok) Input_Error("dir DELPHI must be -3..-1 or 1..3");
  rec.npq_DELPHI = file.read_int("<npq DELPHI>");
  if (rec.npq_DELPHI < 1) Input_Error("npq DELPHI must be > 0");
  std::vector<std::pair<double, double>> power;
  for (std::int32_t p = 1; p <= rec.npq_DELPHI; ++p) {
    const double time = file.read_real("<q DELPHI>");
    power.emplace_back(time, file.read_real("<q DELPHI>"));
  }
  rec.nRes_DELPHI = file.read_int("<Num Resistances DELPHI>");
  if (rec.nRes_DELPHI < 0) Input_Error("Num Resistances DELPHI must be >= 0");
  Delphi_CreateArrays(rec);
  for (std::size_t p = 0; p < power.size(); ++p) {
    rec.qTbl_DELPHI(static_cast<long>(p) + 1, 1) = power[p].first;
    rec.qTbl_DELPHI(static_cast<long>(p) + 1, 2) = power[p].second;
  }
  rec.power_DELPHI = power.empty() ? 0.0 : power.front().second;
  // Resistor lines: node a, node b, resistance; a line that cannot be read, or a node outside
  // the six of the network, is reported.
  for (std::int32_t r = 1; r <= rec.nRes_DELPHI; ++r) {
    DelphiRes res;
    error_context().io_status = file.reader().read_values(res.nodeA, res.nodeB, res.R);
    file.check("<Resistance DELPHI>", "two node numbers and a resistance");
    if (res.nodeA < 1 || res.nodeA > 6 || res.nodeB < 1 || res.nodeB > 6)
      Input_Error("Resistor nodes of DELPHI must be 1..6");
    res.R = std::max(res.R, 0.1);
    rec.res_DELPHI[static_cast<std::size_t>(r - 1)] = res;
  }

  // The package body as a solid.
  const std::int32_t s = next_element_index(static_cast<int>(Kind::SOLID));
  const std::int32_t e = new_volume_entry(kVolSolid, s);
  set_volume_names(e, name, "");
  set_volume_box(e, b);
  auto& sol = solids();
  sol.iVol_SOLID(s, ib) = e;
  sol.idDelphi_SOLID(s, ib) = n;
  sol.id_SOLID(s, ib) = 0;
  sol.linkId(s, ib) = rec.linkId_DELPHI;
  sol.type_SOLID(s, ib) = 4;
  sol.nonConj_SOLID(s, ib) = false;
  sol.lam_SOLID_X(s, ib) = sol.lam_SOLID_Y(s, ib) = sol.lam_SOLID_Z(s, ib) = 1000;
  sol.isLamTbl_SOLID(s, ib) = false;
  sol.NlamTbl_SOLID(s, ib) = 0;
  sol.NrhoTbl_SOLID(s, ib) = 1;
  sol.NCTbl_SOLID(s, ib) = 1;
  if (table_capacity() >= 1) {
    sol.rhoTbl_SOLID(s, 1, 1, ib) = 0;
    sol.rhoTbl_SOLID(s, 2, 1, ib) = 1;
    sol.CTbl_SOLID(s, 1, 1, ib) = 0;
    sol.CTbl_SOLID(s, 2, 1, ib) = 1;
  }
  sol.NthInitTime_SOLID(s, ib) = 0;
  sol.emiss_SOLID(s, ib) = 0.5;
  sol.T_SOLID(s, ib) = 0;
  sol.inComposite(s, ib) = true;
  ++N_HiddenElem(ib);
  if (box_ok) {
    const double Lx = face_coordinate(1, b[1]) - face_coordinate(1, b[0] - 1L);
    const double Ly = face_coordinate(2, b[3]) - face_coordinate(2, b[2] - 1L);
    const double Lz = face_coordinate(3, b[5]) - face_coordinate(3, b[4] - 1L);
    sol.vol_SOLID(s, ib) = Lx * Ly * Lz;
    sol.area_SOLID(s, ib) = 2 * (Lx * Ly + Ly * Lz + Lx * Lz);
  }
  if (model_type == 1) {
    rec.junction_DELPHI = 4;
    rec.setup_DELPHI = true;
    if (box_ok && dir_ok) Delphi_BuildNodes(rec, ib);
  }
}

}  // namespace solver::element_input
