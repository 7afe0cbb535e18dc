// The large model the grid and element benchmarks time: a board with `side` x `side` blocks of
// three heights on a lattice over it and one nested zone, in a 0.5 x 0.5 x 0.05 m enclosure; the
// z cell size `z_cells` sets the cell count (100 and 214 give about 10 million cells).
#pragma once

#include <fstream>
#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller::grid_testing {

inline CCompObj* LatticeBlock(CGroupObj* parent, double x0, double y0, double z0, double x1, double y1, double z1) {
  Ref<CCompObj> comp(new CCompObj);
  comp->SetGeometry(CreateCompGeom(kGeomBox));
  comp->SetProps(new CProps_SBL);
  const double size[3] = {x1 - x0, y1 - y0, z1 - z0};
  comp->SetSize(size);
  CTransform t;
  t.Trans = {x0, y0, z0};
  comp->SetTransform(t);
  parent->AddChild(comp.get());
  return comp.get();
}

inline void BuildLatticeModel(CKelviaDoc& doc, int side, double z_cells) {
  doc.InitNewDocument();
  const double size[3] = {0.5, 0.5, 0.05};
  doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  LatticeBlock(interior, 0.0, 0.0, 0.0, 0.5, 0.5, 0.0016);  // the board
  const double pitch = 0.45 / side;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      LatticeBlock(interior, 0.025 + i * pitch, 0.025 + j * pitch, 0.0016, 0.025 + i * pitch + 0.6 * pitch,
                   0.025 + j * pitch + 0.6 * pitch, 0.0016 + 0.002 + 0.001 * ((i + j) % 3));
  Ref<CGroupObj> zone(new CGroupObj);
  zone->CreateObjectGrid(0);
  const double zone_size[3] = {0.1, 0.1, 0.02};
  zone->GetObjectGrid()->SetGridSizeClamped(zone_size);
  CTransform t;
  t.Trans = {0.2, 0.2, 0.0};
  zone->SetTransform(t);
  interior->AddChild(zone.get());
  CGridGenSettings* settings = doc.GetRoot()->GetObjectGrid()->GetSettings();
  settings->NodesDistrib.Isotropic = 0;
  settings->NodesDistrib.Data[2].CellSize = z_cells;
}

// The process's peak resident memory in kilobytes (-1 when unknown).
inline long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace modeller::grid_testing
