// SOLID and PCM sections: both take the block's next solid slot and a volume-list entry of
// kind 2; PCM is the phase-change form of the solid section with its melting items.
#include <algorithm>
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
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "elements/volumetric_solids.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

ElementHead read_solid_head() {
  begin_reader("get_SOLID", " SOLID: ");
  const std::int32_t n = next_element_index(static_cast<int>(Kind::SOLID));
  ElementHead head = read_volume_head(kVolSolid, n, "<ID Solid>", "<Name Solid>", "<JexID Solid>");
  auto& s = solids();
  const std::int32_t ib = grid().CurBlock;
  s.id_SOLID(n, ib) = head.id;
  s.iVol_SOLID(n, ib) = head.entry;
  s.linkId(n, ib) = component_number(head.name2, "<JexID Solid>");
  return head;
}

void echo_solid_tables(std::int32_t n) {
  const auto& s = solids();
  const UnitLabel lam = unit(Quantity::Conductivity), rho = unit(Quantity::Density), cp = unit(Quantity::SpecificHeat);
  echo_line("   Density " + std::string(rho.label));
  Print_PropTable(s.NrhoTbl_SOLID, s.rhoTbl_SOLID, n, rho.factor);
  echo_line("   Heat Capacity " + std::string(cp.label));
  Print_PropTable(s.NCTbl_SOLID, s.CTbl_SOLID, n, cp.factor);
  (void)lam;
}

void echo_emissivity(double emiss) {
  if (task().Radiation) echo_line(" Surface emissivity =" + e10_3(emiss));
}

// Box size, volume and surface from the current block's faces (NaN-free: an out-of-block box
// has already been reported, and its sizes are taken as 0).
struct BoxSize {
  double Lx = 0, Ly = 0, Lz = 0;
};
BoxSize box_size(const IndexBox& box) {
  BoxSize size;
  double* L[3] = {&size.Lx, &size.Ly, &size.Lz};
  for (int axis = 1; axis <= 3; ++axis) {
    const double hi = face_coordinate(axis, box[2 * axis - 1]);
    const double lo = face_coordinate(axis, box[2 * axis - 2] - 1L);
    *L[axis - 1] = (std::isnan(hi) || std::isnan(lo)) ? 0.0 : hi - lo;
  }
  return size;
}

}  // namespace

void get_SOLID() {
  const ElementHead head = read_solid_head();
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& s = solids();
  auto& file = current_file();
  const double T_level = task().T_level;

  std::int32_t type_word = file.read_int("type_SOLID");
  if (type_word != 1 && type_word != 2 && type_word != 3 && type_word != 5) Input_Error("Wrong value type_SOLID");
  bool held = s.nonConj_SOLID(n, ib);
  if (type_word == 1) held = true;
  if (type_word == 2 || type_word == 5) held = false;
  if (type_word == 3) {
    held = true;
    ++N_SolidType3(ib);
  }
  const char* lam_items[3] = {"lam_SOLID_X", "lam_SOLID_Y", "lam_SOLID_Z"};
  double lam[3];
  for (int d = 0; d < 3; ++d) {
    lam[d] = file.read_real(lam_items[d]);
    if (lam[d] < 0) Input_Error(std::string(lam_items[d]) + " must be positive");
  }
  s.lam_SOLID_X(n, ib) = lam[0];
  s.lam_SOLID_Y(n, ib) = lam[1];
  s.lam_SOLID_Z(n, ib) = lam[2];
  bool uses_table = file.read_logical("isLamTbl_SOLID");
  if (type_word != 2) uses_table = false;
  if (!uses_table && !held)
    for (int d = 0; d < 3; ++d)
      if (lam[d] == 0) type_word |= Solid_ZeroLamBit(d + 1);

  read_property_table(s.NlamTbl_SOLID, s.lamTbl_SOLID, n, "lamTbl_SOLID", "lam");
  constexpr std::int32_t kAllZeroLam = kSolidZeroLamX | kSolidZeroLamY | kSolidZeroLamZ;
  if ((type_word & kAllZeroLam) == kAllZeroLam) held = true;
  read_property_table(s.NrhoTbl_SOLID, s.rhoTbl_SOLID, n, "rhoTbl_SOLID", "rho");
  read_property_table(s.NCTbl_SOLID, s.CTbl_SOLID, n, "CTbl_SOLID", "C");

  const double emiss = file.read_real("emiss_SOLID");
  if (emiss <= 0 || emiss > 1) Input_Error("emiss_SOLID must be > 0.0 and =< 1.0");
  s.emiss_SOLID(n, ib) = emiss;
  double hRes = file.read_real("hRes_SOLID");
  const double thLiq = file.read_real("thLiq_SOLID");
  if (type_word == 3 && thLiq + T_level <= 0) Input_Error("(thLiq_SOLID + T_level) must be > 0.0");
  s.thLiq_SOLID(n, ib) = thLiq;
  const double frLiq = file.read_real("frLiq_SOLID");
  if (type_word == 3 && std::abs(frLiq) < kSmallestNormal) Input_Error("frLiq_SOLID must be <> 0.0");
  s.frLiq_SOLID(n, ib) = frLiq;

  const std::int32_t n_init =
      read_counted_table("NthInitTime_SOLID", s.NthInitTime_SOLID, s.thInitTime_SOLID, n, "thInitTime_SOLID",
                         [&](std::int32_t, double, double T) {
                           if (T + T_level <= 0) Input_Error("TInit_SOLID must be > 0");
                         });

  const std::int32_t resType = file.read_int("resType_SOLID");
  if (resType != -1 && resType != 3 && resType != 4 && resType != 5) Input_Error("resType_SOLID must be -1, 3, 4, or 5");
  const std::int32_t resPos = file.read_int("resPos_SOLID");
  if (resType >= 3 && (resPos == 0 || resPos < -3 || resPos > 3))
    Input_Error("resPos_SOLID must be -1, 1,-2, 2, -3, 3");
  const double Rb = file.read_real("Rb_SOLID");
  const double Rc = file.read_real("Rc_SOLID");
  const double Rs = file.read_real("Rs_SOLID");
  s.resType_SOLID(n, ib) = resType;
  s.resPos_SOLID(n, ib) = resPos;
  s.Rb_SOLID(n, ib) = Rb;
  s.Rc_SOLID(n, ib) = Rc;

  // Derived values.
  const BoxSize size = box_size(head.box);
  const double Lx = size.Lx, Ly = size.Ly, Lz = size.Lz;
  s.vol_SOLID(n, ib) = Lx * Ly * Lz;
  s.area_SOLID(n, ib) = (Lx + Lx) * Ly + (Ly + Ly) * Lz + (Lz + Lz) * Lx;
  double T_pres = s.T_SOLID(n, ib);
  if (type_word == 3) {
    hRes *= std::max({Lx * Ly, Ly * Lz, Lx * Lz});
    T_pres = thLiq;
  }
  s.hRes_SOLID(n, ib) = hRes;
  if (resType >= 3) {
    uses_table = false;
    const int axis = std::abs(resPos) == 1 ? 1 : std::abs(resPos) == 2 ? 2 : 3;
    const double face_area[3] = {Ly * Lz, Lx * Lz, Lx * Ly};
    const double L = axis == 1 ? Lx : axis == 2 ? Ly : Lz;
    const double A = face_area[axis - 1];
    for (int d = 1; d <= 3; ++d)
      if (d != axis) s.RsA_SOLID(n, ib, d) = Rs * face_area[d - 1];
    // A zero-area box would divide by zero: such a box failed its bounds check already.
    const double ratio = A > 0 ? (L / A) / std::max(std::min(Rb, Rc), 1e-10) : 1.0;
    const double lam_res = 1000 * std::min(1.0, ratio);
    s.lam_SOLID_X(n, ib) = s.lam_SOLID_Y(n, ib) = s.lam_SOLID_Z(n, ib) = lam_res;
    type_word &= 0xFFFF;
    s.resArea_SOLID(n, ib) = A;
    s.Rb_SOLID(n, ib) = Rb * A;
    s.Rc_SOLID(n, ib) = Rc * A;
  }
  if (!task().steady || type_word == 1) T_pres = n_init >= 1 ? s.thInitTime_SOLID(n, 2, 1, ib) : T_pres;
  s.T_SOLID(n, ib) = T_pres;
  s.type_SOLID(n, ib) = type_word;
  s.isLamTbl_SOLID(n, ib) = uses_table;
  s.nonConj_SOLID(n, ib) = held;

  if (!echo_on()) return;
  echo_heading(" SOLID #" + textio::I(n, 3, 3) + "; ", head.name);
  echo_volume_position(head.box);
  echo_blank();
  echo_line("       PROPERTIES ");
  const UnitLabel lamU = unit(Quantity::Conductivity), tempU = unit(Quantity::Temperature);
  switch (Solid_TypeOf(type_word)) {
    case 1:
      echo_blank();
      echo_line(" Non-Conjugate Problem  ");
      echo_blank();
      echo_line(" Prescribed Temperature " + std::string(tempU.label) + " =" + e10_3(temp_out(T_pres + T_level)));
      break;
    case 2:
      echo_blank();
      echo_line(" Conjugate Problem  ");
      if (uses_table) {
        echo_line("   Thermal Conductivity " + std::string(lamU.label));
        Print_PropTable(s.NlamTbl_SOLID, s.lamTbl_SOLID, n, lamU.factor);
      } else {
        echo_blank();
        echo_line(" X-thermal Conductivity " + std::string(lamU.label) + " =" + e10_3(s.lam_SOLID_X(n, ib) * lamU.factor));
        echo_line(" Y-thermal Conductivity " + std::string(lamU.label) + " =" + e10_3(s.lam_SOLID_Y(n, ib) * lamU.factor));
        echo_line(" Z-thermal Conductivity " + std::string(lamU.label) + " =" + e10_3(s.lam_SOLID_Z(n, ib) * lamU.factor));
      }
      echo_solid_tables(n);
      break;
    case 3:
      echo_blank();
      echo_line(" Volumetric \"Cold Plate\"");
      echo_blank();
      echo_line(" Liquid Temperature " + std::string(tempU.label) + " =" + e10_3(temp_out(thLiq + T_level)));
      echo_line(" Thermal Resistivity [K*m^2/W] =" + e10_3(hRes));
      break;
    default:
      break;
  }
  echo_emissivity(emiss);
}

void get_PCM() {
  const ElementHead head = read_solid_head();
  const std::int32_t n = head.n, ib = grid().CurBlock;
  auto& s = solids();
  auto& file = current_file();
  const double T_level = task().T_level;
  s.type_SOLID(n, ib) = 5;
  s.nonConj_SOLID(n, ib) = false;
  s.isLamTbl_SOLID(n, ib) = true;
  read_property_table(s.NlamTbl_SOLID, s.lamTbl_SOLID, n, "lamTbl_SOLID", "lam");
  read_property_table(s.NrhoTbl_SOLID, s.rhoTbl_SOLID, n, "rhoTbl_SOLID", "rho");
  read_property_table(s.NCTbl_SOLID, s.CTbl_SOLID, n, "CTbl_SOLID", "C");
  s.NthInitTime_SOLID(n, ib) = 1;
  if (table_capacity() >= 1) s.thInitTime_SOLID(n, 1, 1, ib) = 0;
  const double T_init = file.read_real("thInit_PCM");
  if (T_init <= 0) Input_Error("TInit_PCM must be > 0");
  if (table_capacity() >= 1) s.thInitTime_SOLID(n, 2, 1, ib) = T_init - T_level;
  if (!task().steady) s.T_SOLID(n, ib) = T_init - T_level;
  const double T_melt = file.read_real("TMelting_PCM");
  if (T_melt <= 0) Input_Error("TMelting_PCM must be > 0.0");
  const double range = file.read_real("TMeltingRange_PCM");
  if (range <= 0) Input_Error("TMeltingRange_PCM must be > 0.0");
  s.TLiquidus_PCM(n, ib) = T_melt + 0.5 * range;
  s.TSolidus_PCM(n, ib) = T_melt - 0.5 * range;
  const double latent = file.read_real("LatentHeat_PCM");
  if (latent < 0) Input_Error("LatentHeat_PCM must be >= 0.0");
  s.LatentHeat_PCM(n, ib) = latent;
  const double emiss = file.read_real("emiss_SOLID");
  if (emiss <= 0 || emiss > 1) Input_Error("emiss_SOLID must be > 0.0 and =< 1.0");
  s.emiss_SOLID(n, ib) = emiss;
  const BoxSize size = box_size(head.box);
  s.vol_SOLID(n, ib) = size.Lx * size.Ly * size.Lz;
  s.area_SOLID(n, ib) = (size.Lx + size.Lx) * size.Ly + (size.Ly + size.Ly) * size.Lz + (size.Lz + size.Lz) * size.Lx;

  if (!echo_on()) return;
  echo_heading(" PCM #" + textio::I(n, 3, 3) + "; ", head.name);
  echo_volume_position(head.box);
  echo_blank();
  echo_line("       PROPERTIES ");
  echo_blank();
  echo_line(" Conjugate Problem  ");
  const UnitLabel lamU = unit(Quantity::Conductivity);
  echo_line("   Thermal Conductivity " + std::string(lamU.label));
  Print_PropTable(s.NlamTbl_SOLID, s.lamTbl_SOLID, n, lamU.factor);
  echo_solid_tables(n);
  echo_emissivity(emiss);
}

void get_V_SOLID() {
  begin_reader("get_V_SOLID", " V_SOLID: ");
  const std::int32_t n = next_element_index(static_cast<int>(Kind::VSOLID));
  const std::int32_t ib = grid().CurBlock;
  ElementHead head;
  read_id_and_names(head, "<ID V_Solid>", "<Name VSolid>", "<Name 2 VSolid>");
  auto& v = vsolids();
  v.id_VSOLID(n, ib) = head.id;
  v.name_VSOLID(n, ib) = head.name;
  v.name2_VSOLID(n, ib) = head.name2;
  v.linkId_VSOLID(n, ib) = component_number(head.name2, "<Name 2 VSolid>");
  head.box = current_file().read_box("<Block bound indexes>");
  v.i1_VSOLID(n, ib) = head.box[0];
  v.i2_VSOLID(n, ib) = head.box[1];
  v.j1_VSOLID(n, ib) = head.box[2];
  v.j2_VSOLID(n, ib) = head.box[3];
  v.k1_VSOLID(n, ib) = head.box[4];
  v.k2_VSOLID(n, ib) = head.box[5];
  check_volume_box(head.box);
}

}  // namespace solver::element_input
