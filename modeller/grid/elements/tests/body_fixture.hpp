// A new project of 0.1 m a side on hand-made even grid lines, for the element builder tests, and
// builders of the plates and porous volumes they place.
#pragma once

#include <vector>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_volume.hpp"

namespace modeller::elements_testing {

// A model of 0.1 m a side on hand-made even lines, `cells` cells along each axis.
struct BodyFixture : doc_testing::DocFixture {
  explicit BodyFixture(int cells = 10) {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    interior = doc.GetRoot()->GetInterior();
    CObjectGrid* g = doc.GetRoot()->GetObjectGrid();
    g->GetSettings()->AutomaticGrid = 0;
    for (int a = 0; a < 3; ++a) {
      g->GetAxis(a)->RemoveAllNodes();
      for (int i = 1; i < cells; ++i) g->GetAxis(a)->AddPosition(0.1 * i / cells);
    }
  }
  CSolvElemsContainer* Elements() {
    doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
    CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
    return root != nullptr && !root->Children().empty() ? root->Children()[0].get() : nullptr;
  }
  // The named object's elements after a fresh build.
  std::vector<CSolvElem*> Of(const char* name) { return Named(Elements(), name); }
  // The named object's elements in the container as it stands.
  static std::vector<CSolvElem*> Named(CSolvElemsContainer* c, const char* name) {
    std::vector<CSolvElem*> out;
    if (c == nullptr) return out;
    for (const auto& e : c->Elements())
      if (e->Object() != nullptr && e->Object()->GetNode()->GetName() == name) out.push_back(e.get());
    return out;
  }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
};

inline CCompObj* AddPorous(CGroupObj* parent, const TBox3D& box, const char* name, std::int32_t type, std::int32_t axis) {
  CCompObj* c = grid_testing::AddBlock(parent, box, name);
  auto* set = new CProps_PVR;
  set->objectType = type;
  set->flowDirection = axis;
  set->libraryFlowDirection = axis;
  c->SetProps(set);
  return c;
}

// A plate over a flat world box, normal to the box's flat axis (z unless given).
inline CCompObj* AddPlate(CGroupObj* parent, const TBox3D& box, const char* name, int normal = 2) {
  CCompObj* c = grid_testing::AddBlock(parent, box, name, kGeomRect);
  c->SetProps(new CProps_PLT);
  const int u = (normal + 1) % 3, v = (normal + 2) % 3;
  CTransform t;
  t.Rot.index[static_cast<std::size_t>(u)] = 0;
  t.Rot.index[static_cast<std::size_t>(v)] = 1;
  t.Rot.index[static_cast<std::size_t>(normal)] = 2;
  t.Trans = {box.xmin, box.ymin, box.zmin};
  c->SetTransform(t);
  const double size[3] = {box.max(u) - box.min(u), box.max(v) - box.min(v), 0.0};
  c->SetSize(size);
  return c;
}

}  // namespace modeller::elements_testing
