#include "elements/element_store.hpp"

namespace solver {

void Allocate_ElementStore(void (*between)()) {
  AllocateSolids();
  AllocateVSolids();
  AllocateDelphi();
  AllocatePorouss();
  AllocateTECs();
  AllocatePlates();
  AllocatePerfs();
  AllocateFans();
  AllocateOpens();
  AllocateVents();
  AllocateWalls();
  AllocateHSRCs();
  AllocateMSRCs();
  AllocateSbdouts();
  AllocateRegions();
  AllocateHoles();
  AllocateSymms();
  AllocateCyclics();
  AllocateTricells();
  if (between) between();  // grid blocks, stub blocks, radiating surfaces
  AllocateProbes();
  AllocateControl();
  AllocateSurfaces();
  AllocateVolElems();
  AllocateFaceElems();
  AllocateTriElems();
}

void reset_element_store() {
  solids() = {};
  vsolids() = {};
  delphi() = {};
  porous() = {};
  coolers() = {};
  plates() = {};
  perfs() = {};
  fans() = {};
  opens() = {};
  vents() = {};
  walls() = {};
  heat_sources() = {};
  mass_sources() = {};
  sbdouts() = {};
  regions() = {};
  holes() = {};
  symms() = {};
  cyclics() = {};
  tricells() = {};
  probes() = {};
  control() = {};
  surfaces() = {};
  element_lists() = {};
  metrics_extra() = {};
  cell_stats() = {};
  units() = {};
  threads() = {};
  cylinders() = {};
  reset_twins();
  Clear_StoreMemoryLimit();
}

}  // namespace solver
