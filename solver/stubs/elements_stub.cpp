// PLACEHOLDER: see elements_stub.hpp. Without the element store a model has no elements: the
// lists hold only the block itself and the tables are empty.
#include "stubs/elements_stub.hpp"

#include "blocks/grid_block.hpp"
#include "stubs/placeholder_notice.hpp"

namespace solver {
namespace {
ResidTable residuals;
std::vector<ProbeRecord> probes;
}  // namespace

void AllocateSolids() { Placeholder_Notice("element store", "not built; the model's elements are ignored"); }
void AllocateVSolids() {}
void AllocateDelphi() {}
void AllocatePorouss() {}
void AllocateTECs() {}
void AllocatePlates() {}
void AllocatePerfs() {}
void AllocateFans() {}
void AllocateOpens() {}
void AllocateVents() {}
void AllocateWalls() {}
void AllocateHSRCs() {}
void AllocateMSRCs() {}
void AllocateSbdouts() {}
void AllocateRegions() {}
void AllocateHoles() {}
void AllocateSymms() {}
void AllocateCyclics() {}
void AllocateTricells() {}
void AllocateProbes() { probes.clear(); }
void AllocateControl() {
  residuals.rows.assign(1, grid().NBlocks, {});
}
void AllocateSurfaces() {}
void AllocateVolElems() {}
void AllocateFaceElems() {}
void AllocateTriElems() {}

void Calc_ModelBox() {}
void Setup_Regions() {}
std::int32_t Find_Region(int, int, int) { return 0; }

ResidTable& resid_table() { return residuals; }
std::vector<ProbeRecord>& probe_table() { return probes; }

VolElemEntry Vol_Elem(std::int32_t ib, std::int32_t) {
  const GridBlock& g = grid();
  return VolElemEntry{1, ib, 1, g.Ni[ib], 1, g.Nj[ib], 1, g.Nk[ib], "block"};
}
FaceElemEntry Face_Elem(std::int32_t, std::int32_t) { return {}; }
std::int32_t Vol_ElemCount(std::int32_t) { return 1; }
std::int32_t Face_ElemCount(std::int32_t) { return 0; }

}  // namespace solver
