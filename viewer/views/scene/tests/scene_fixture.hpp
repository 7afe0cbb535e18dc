// A 4 x 4 x 4 block (unit cells) with two solid components: A over x, y 1..3, z 1..2 and, in
// front of it along +z, B over x, y 2..3, z 2..3; a field equal to x.
#pragma once

#include <memory>
#include <vector>

#include "components/plot_component.hpp"
#include "views/scene/scene_mesh.hpp"

namespace viewer::testing {

struct SceneWorld {
  std::unique_ptr<CGrid> main = std::make_unique<CGrid>();
  CPlotComponent a, b;
  CSVarDescriptor t;
  std::unique_ptr<CScalarFieldContainer> fields;
  std::vector<SceneItem> items;

  SceneWorld() {
    for (int axis = 0; axis < 3; ++axis) main->SetAxis(axis, {0, 1, 2, 3, 4});
    a.Init(kSolidBlock, 0, "A", {1, 3, 1, 3, 1, 2}, main.get());
    b.Init(kSolidBlock, 0, "B", {2, 3, 2, 3, 2, 3}, main.get());
    fields = std::make_unique<CScalarFieldContainer>(main.get());
    CScalarFieldBlock* block = fields->AddField(&t)->AddBlock(*main);
    for (int k = 0; k < 5; ++k)
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) block->values[block->Index(i, j, k)] = static_cast<float>(i);
    fields->Finish();
    items = {SceneItem{&a, kModeKindColour}, SceneItem{&b, kModeCustomColour, {10, 200, 30}}};
  }
  SceneSettings Settings() const {
    SceneSettings s;
    s.fields = fields.get();
    s.variable = &t;
    s.min = 0, s.max = 4;
    return s;
  }
};

}  // namespace viewer::testing
