// The closing sections of the elements file that reach the hybrid cells: the one-cell solids
// of block 1's stand-alone hybrid cells, and the arbitrary-property records.
#include <string>

#include "elements/arb_props.hpp"

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "elements/solids.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver::element_input {
namespace {

// A table of a record: count, then argument and value per point, with the range checks of
// the solid reader's tables.
PairTable read_table(const std::string& count_item, const std::string& first_item, const std::string& second_item,
                     bool check_positive_count) {
  auto& file = current_file();
  const std::int32_t count = file.read_int(count_item);
  if (check_positive_count && count < 1) Input_Error(count_item + " must be > 0");
  if (count > table_capacity())
    Input_Error("Number of points of " + second_item + " exceeds Max. Table Size" + textio::I(table_capacity(), 6));
  PairTable table;
  for (std::int32_t k = 1; k <= count; ++k) {
    const double first = file.read_real(first_item);
    const double second = file.read_real(second_item);
    table.emplace_back(first, second);
  }
  return table;
}

void check_property_table(const PairTable& table, const std::string& stem, const char* word, double T_level) {
  for (const auto& [T, value] : table) {
    if (T + T_level < 0) Input_Error("T for " + stem + " must be > 0");
    if (value < 0) Input_Error(std::string(word) + " value must be >= 0");
  }
}

void copy_table(const PairTable& from, ElemField<std::int32_t>& count, PointTable& to, std::int32_t n) {
  count(n, 1) = static_cast<std::int32_t>(from.size());
  const std::int32_t stored = stored_points(static_cast<std::int32_t>(from.size()));
  for (std::int32_t k = 1; k <= stored; ++k) {
    to(n, 1, k, 1) = from[static_cast<std::size_t>(k - 1)].first;
    to(n, 2, k, 1) = from[static_cast<std::size_t>(k - 1)].second;
  }
}

ArbPropRecord read_record() {
  auto& file = current_file();
  const double T_level = task().T_level;
  ArbPropRecord r;
  file.skip_line();  // "PROPERTY"
  r.ID = file.read_int("ID");
  set_element_id(r.ID);
  r.type = file.read_int("type_SOLID");
  if (r.type != 1 && r.type != 2 && r.type != 3 && r.type != 5) Input_Error("Wrong value type_SOLID");
  r.lamX = file.read_real("lam_SOLID_X");
  r.lamY = file.read_real("lam_SOLID_Y");
  r.lamZ = file.read_real("lam_SOLID_Z");
  if (r.lamX < 0) Input_Error("lam_SOLID_X must be positive");
  if (r.lamY < 0) Input_Error("lam_SOLID_Y must be positive");
  if (r.lamZ < 0) Input_Error("lam_SOLID_Z must be positive");
  r.isLamTbl = file.read_logical("isLamTbl_SOLID");
  r.lamTbl = read_table("NlamTbl_SOLID", "T for lamTbl_SOLID", "lamTbl_SOLID", true);
  check_property_table(r.lamTbl, "lamTbl_SOLID", "lam", T_level);
  r.rhoTbl = read_table("NrhoTbl_SOLID", "T for rhoTbl_SOLID", "rhoTbl_SOLID", true);
  check_property_table(r.rhoTbl, "rhoTbl_SOLID", "rho", T_level);
  r.CTbl = read_table("NCTbl_SOLID", "T for CTbl_SOLID", "CTbl_SOLID", true);
  check_property_table(r.CTbl, "CTbl_SOLID", "C", T_level);
  r.emiss = file.read_real("emiss_SOLID");
  if (r.emiss <= 0 || r.emiss > 1) Input_Error("emiss_SOLID must be > 0.0 and =< 1.0");
  r.hRes = file.read_real("hRes_SOLID");
  r.thLiq = file.read_real("thLiq_SOLID");
  if (r.type == 3 && r.thLiq + T_level <= 0) Input_Error("(thLiq_SOLID + T_level) must be > 0.0");
  r.frLiq = file.read_real("frLiq_SOLID");
  if (r.type == 3 && r.frLiq == 0) Input_Error("frLiq_SOLID must be <> 0.0");
  r.thInitTbl = read_table("NthInitTime_SOLID", "thInitTime_SOLID", "thInitTime_SOLID", true);
  for (const auto& point : r.thInitTbl)
    if (point.second + T_level <= 0) Input_Error("TInit_SOLID must be > 0");
  if (!r.thInitTbl.empty()) r.T0 = r.thInitTbl.front().second;
  r.resType = file.read_int("resType_SOLID");
  if (r.resType != -1 && r.resType != 3 && r.resType != 4 && r.resType != 5)
    Input_Error("resType_SOLID must be -1, 3, 4, or 5");
  r.resPos = file.read_int("resPos_SOLID");
  if (r.resType >= 3 && (r.resPos == 0 || r.resPos < -3 || r.resPos > 3))
    Input_Error("resPos_SOLID must be -1, 1,-2, 2, -3, 3");
  r.Rb = file.read_real("Rb_SOLID");
  r.Rc = file.read_real("Rc_SOLID");
  r.Rs = file.read_real("Rs_SOLID");
  r.Power = file.read_real("Power");
  return r;
}

void fill_one_cell_solid(const ArbPropRecord& r, std::int32_t n) {
  auto& s = solids();
  s.lam_SOLID_X(n, 1) = r.lamX;
  s.lam_SOLID_Y(n, 1) = r.lamY;
  s.lam_SOLID_Z(n, 1) = r.lamZ;
  s.isLamTbl_SOLID(n, 1) = r.isLamTbl;
  std::int32_t word = r.type;
  if (r.type == 2 && !r.isLamTbl) {
    const double lam[3] = {r.lamX, r.lamY, r.lamZ};
    for (int d = 0; d < 3; ++d)
      if (lam[d] == 0) word |= Solid_ZeroLamBit(d + 1);
  }
  constexpr std::int32_t kAllZeroLam = kSolidZeroLamX | kSolidZeroLamY | kSolidZeroLamZ;
  const bool all_zero = (word & kAllZeroLam) == kAllZeroLam;
  s.type_SOLID(n, 1) = word;
  s.nonConj_SOLID(n, 1) = all_zero || r.type != 2;
  copy_table(r.lamTbl, s.NlamTbl_SOLID, s.lamTbl_SOLID, n);
  copy_table(r.rhoTbl, s.NrhoTbl_SOLID, s.rhoTbl_SOLID, n);
  copy_table(r.CTbl, s.NCTbl_SOLID, s.CTbl_SOLID, n);
  copy_table(r.thInitTbl, s.NthInitTime_SOLID, s.thInitTime_SOLID, n);
  s.emiss_SOLID(n, 1) = r.emiss;
  s.hRes_SOLID(n, 1) = r.hRes;
  s.thLiq_SOLID(n, 1) = r.thLiq;
  s.frLiq_SOLID(n, 1) = r.frLiq;
  s.resType_SOLID(n, 1) = r.resType;
  s.resPos_SOLID(n, 1) = r.resPos;
  s.Rb_SOLID(n, 1) = r.Rb;
  s.Rc_SOLID(n, 1) = r.Rc;
  for (int d = 1; d <= 3; ++d) s.RsA_SOLID(n, 1, d) = r.Rs;
  if ((!task().steady || word == 1) && !r.thInitTbl.empty()) s.T_SOLID(n, 1) = r.thInitTbl.front().second;
}

}  // namespace

void Add_HybridSolids() {
  Set_Label("Sbr get_Elms");
  auto& g = grid();
  g.CurBlock = 1;
  auto& cells = hybrid_cells();
  auto& s = solids();
  for (auto& cell : cells.records) {
    if (cell.ntri != 0) continue;
    if (cell.kind != 5) Error_Stop(66);
    const std::int32_t n = next_element_index(static_cast<int>(Kind::SOLID));
    cell.solidIdx = n;
    const std::int32_t e = new_volume_entry(kVolSolid, n);
    set_volume_names(e, "", "");
    set_volume_box(e, {cell.i, cell.i, cell.j, cell.j, cell.k, cell.k});
    s.iVol_SOLID(n, 1) = e;
    s.id_SOLID(n, 1) = 0;
    s.linkId(n, 1) = 0;
    s.inComposite(n, 1) = true;
    ++N_HiddenElem(1);
    const auto& m = g.metrics[1];
    const bool inside = m.dx.contains(cell.i) && m.dy.contains(cell.j) && m.dz.contains(cell.k);
    const double dx = inside ? m.dx[cell.i] : 0, dy = inside ? m.dy[cell.j] : 0, dz = inside ? m.dz[cell.k] : 0;
    s.vol_SOLID(n, 1) = dx * dy * dz;
    s.area_SOLID(n, 1) = 2 * (dx * dy + dy * dz + dx * dz);
  }
}

void Read_ArbProps() {
  begin_reader("Read_ArbProps", " PROPERTY #");
  set_element_name("");
  auto& file = current_file();
  const std::int32_t count = file.read_int("Number of ArbProps");
  std::vector<ArbPropRecord>& records = arb_props();
  records.clear();
  for (std::int32_t r = 1; r <= count; ++r) records.push_back(read_record());
  const std::int32_t saved_block = grid().CurBlock;
  grid().CurBlock = 1;
  for (auto& cell : hybrid_cells().records) {
    std::size_t found = records.size();
    for (std::size_t r = 0; r < records.size(); ++r)
      if (records[r].ID == cell.propId) {
        found = r;
        break;
      }
    if (found == records.size()) continue;
    ArbPropRecord& record = records[found];
    cell.propId = static_cast<std::int32_t>(found) + 1;
    cell.density = record.rhoTbl.empty() ? 0.0 : record.rhoTbl.front().second;
    cell.specificHeat = record.CTbl.empty() ? 0.0 : record.CTbl.front().second;
    record.Volume += cell.volume;
    if (cell.solidIdx > 0) fill_one_cell_solid(record, cell.solidIdx);
  }
  grid().CurBlock = saved_block;
}

}  // namespace solver::element_input
