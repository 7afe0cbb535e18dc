// Shared by the benchmarks: the big models they time a change or a dialog against.
#pragma once

#include <random>
#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller::doc_testing {

// `count` solid blocks of the default size named "B0", "B1", ... in the model's interior.
inline void AddNamedBlocks(CKelviaDoc& doc, int count) {
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  for (int i = 0; i < count; ++i) {
    CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
    block->SetName("B" + std::to_string(i));
    interior->AddChild(block);
    block->Release();
  }
}

// `count` solid cubes of 10 mm named "B0", "B1", ..., placed in the unit model at points drawn
// from a fixed seed, so that every run times the same model.

inline void AddScatteredBlocks(CKelviaDoc& doc, int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0.0, 0.98);
  for (int i = 0; i < count; ++i) {
    Ref<CCompObj> comp(new CCompObj);
    comp->SetGeometry(CreateCompGeom(kGeomBox));
    comp->SetProps(new CProps_SBL);
    const double cube[3] = {0.01, 0.01, 0.01};
    comp->SetSize(cube);
    CTransform t;
    t.Trans = {at(random), at(random), at(random)};
    comp->SetTransform(t);
    comp->SetName("B" + std::to_string(i));
    doc.GetRoot()->GetInterior()->AddChild(comp.get());
  }
}

}  // namespace modeller::doc_testing
