#include "elements/mass_sources.hpp"

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "elements/medium_density.hpp"
#include "elements/regions.hpp"
#include "elements/table_lookup.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

RunModule<MassSourceStore> msrc_store;

// Source index of a mass-source face code word of the current block, or 0 for any other face.
std::int32_t source_of(std::int32_t code) {
  if (Code_Kind(code) != kFaceMsrc) return 0;
  return Code_Index(code);
}

}  // namespace

MassSourceStore& mass_sources() { return msrc_store; }

void AllocateMSRCs() {
  Allocate_Kind(msrc_store.get(), "Sbr AllocateMSRCs", Kind_Sizes(grid().MaxN_MSRC), RamStop::ErrorStop42);
  msrc_store.InletName_MSRC.fill(Text<256>(" "));
}

double Msrc_Cp(std::int32_t n) {
  const std::int32_t r = msrc_store.iRegion_MSRC(n, Current_Block());
  return r == 0 ? Medium_CpMain() : Region_MediumCp(r);
}

double MassSource_OutflowDensity(std::int32_t n, std::int32_t ib) {
  const std::int32_t r = msrc_store.iRegion_MSRC(n, ib);
  const double t = msrc_store.T_MSRC(n, ib);
  if (r == 0) return GetRhoFluid(0.0, t, 0.0);
  GridBlock& g = grid();
  const std::int32_t saved = g.CurBlock;
  g.CurBlock = ib;
  const double rho = GetRhoElem_2(r, 0.0, t, 0.0);
  g.CurBlock = saved;
  return rho;
}

double Msrc_SetDensity(std::int32_t n, std::int32_t ib) {
  return msrc_store.rho_MSRC(n, ib) = MassSource_OutflowDensity(n, ib);
}

double MassSource_LawHeat(std::int32_t n, std::int32_t ib) {
  const MassSourceStore& m = msrc_store;
  if (!(m.Mass_Rate_MSRC(n, ib) > 0.0) || m.NInlet_MSRC(n, ib) <= 0) return 0.0;
  const std::int32_t r = m.iRegion_MSRC(n, ib);
  const double cp = r == 0 ? Medium_CpMain() : Region_MediumCp(r);
  return cp * m.Mass_Rate_MSRC(n, ib) * (m.T_MSRC(n, ib) - m.TFace_MSRC(n, ib));
}

double MSRC_FaceMask(double value, std::int32_t code, std::int32_t side) {
  const std::int32_t n = source_of(code);
  if (n > 0 && msrc_store.Side_MSRC(n, Current_Block()) != side) return 0.0;
  return value;
}

double MSRC_FaceValue(double value, std::int32_t code, std::int32_t side) {
  const std::int32_t n = source_of(code);
  const std::int32_t ib = Current_Block();
  if (n > 0 && msrc_store.Side_MSRC(n, ib) == side) return msrc_store.rho_MSRC(n, ib);
  return value;
}

double MSRC_UpwindValue(std::int32_t code, double flux, double valuePos, double valueNeg) {
  const std::int32_t s = flux < 0 ? -1 : 1;
  const std::int32_t n = source_of(code);
  const std::int32_t ib = Current_Block();
  if (n > 0 && msrc_store.Side_MSRC(n, ib) == s) return msrc_store.rho_MSRC(n, ib);
  return s == 1 ? valuePos : valueNeg;
}

}  // namespace solver
