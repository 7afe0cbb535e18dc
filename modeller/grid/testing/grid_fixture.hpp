// Shared by the grid tests: a new project in a document, and builders of solid blocks and grid
// zones placed by their world corners.
#pragma once

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller::grid_testing {

inline CTransform Translation(const TBox3D& box) {
  CTransform t;
  t.Trans = {box.xmin, box.ymin, box.zmin};
  return t;
}

// A solid block over [lo, hi] in `parent` (whose frame is the world's).
inline CCompObj* AddBlock(CGroupObj* parent, const TBox3D& box, const char* name = "Block",
                          std::int32_t geometry = kGeomBox) {
  Ref<CCompObj> comp(new CCompObj);
  comp->SetGeometry(CreateCompGeom(geometry));
  comp->SetProps(new CProps_SBL);
  const double size[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
  comp->SetSize(size);
  comp->SetTransform(Translation(box));
  comp->SetName(name);
  parent->AddChild(comp.get());
  return comp.get();
}

// An empty grid zone over [lo, hi]: its box is its grid size from its placement.
inline CGroupObj* AddZone(CGroupObj* parent, const TBox3D& box, bool htc, const char* name = "Zone") {
  Ref<CGroupObj> group(new CGroupObj);
  group->CreateObjectGrid(htc ? 1 : 0);
  const double size[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
  group->GetObjectGrid()->SetGridSizeClamped(size);
  group->SetTransform(Translation(box));
  group->SetName(name);
  parent->AddChild(group.get());
  return group.get();
}

inline TBox3D Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  TBox3D b;
  b.SetCorners({x0, y0, z0}, {x1, y1, z1});
  return b;
}

}  // namespace modeller::grid_testing
