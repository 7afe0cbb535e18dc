// Small hand-made models for the check tests: a new project of 0.2 x 0.1 x 0.05 m and objects of
// any kind and shape placed by their world corners.
#pragma once

#include <vector>

#include "modeller/checks/model_findings.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller::check_testing {

using grid_testing::Box;

struct CheckFixture : doc_testing::DocFixture {
  CheckFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.05};
    doc.ResizeModel(size, nullptr, false);
    interior = doc.GetRoot()->GetInterior();
  }
  CCompObj* Add(std::int32_t kind, const TBox3D& box, const char* name, std::int32_t geometry = kGeomBox) {
    CCompObj* comp = grid_testing::AddBlock(interior, box, name, geometry);
    comp->SetProps(CreateModelProps(kind));
    return comp;
  }
  CModelErrorSettings& Settings() { return *doc.GetModelErrors(); }
  std::vector<const CComponentConflict*> Conflicts() {
    CollectErrors(Settings(), check_category::kComponentConflicts, kept);
    std::vector<const CComponentConflict*> out;
    for (const FindingPtr& f : kept) out.push_back(static_cast<const CComponentConflict*>(f.get()));
    return out;
  }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
  std::vector<FindingPtr> kept;
};

}  // namespace modeller::check_testing
