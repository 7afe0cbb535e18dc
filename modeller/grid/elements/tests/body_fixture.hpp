// A new project of 0.1 m a side on hand-made even grid lines, for the element builder tests.
#pragma once

#include <vector>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"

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

}  // namespace modeller::elements_testing
