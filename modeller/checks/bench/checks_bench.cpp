// Run by hand on an optimised build (not a test): the model check over models of 1,000, 10,000
// and 50,000 powered blocks in 20 grid zones with up to 2,000 mates: a run without conflicts,
// the run after two overlapping blocks were inserted, and the run after one moved clear.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "modeller/checks/model_checks.hpp"
#include "modeller/checks/model_findings.hpp"
#include <vector>
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/tree/mates.hpp"

using namespace modeller;

namespace {

double Milliseconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Blocks of 4 mm on a 5 mm pitch in rows of 100 per layer, in a box that holds them; a zone
// over each twentieth of the rows; every block carries 0.1 W; mates between neighbours.
void Build(doc_testing::DocFixture& f, int count) {
  f.doc.InitNewDocument();
  const int per_row = 100, rows = (count + per_row - 1) / per_row, layers = (rows + 99) / 100;
  const double size[3] = {0.5 + 0.01, 0.5 + 0.01, 0.005 * layers + 0.01};
  f.doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  while (interior->GetChildCount() > 0) interior->RemoveChild(interior->GetChildAt(0));
  for (int z = 0; z < 20; ++z) {
    const double y0 = 0.005 + 0.025 * z;
    grid_testing::AddZone(interior, grid_testing::Box(0.004, y0 - 0.0004, 0.004, 0.506, y0 + 0.0244, size[2] - 0.004), false,
                          ("Zone " + std::to_string(z)).c_str());
  }
  CCompObj* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const int col = i % per_row, row = (i / per_row) % 100, layer = i / (per_row * 100);
    const double x = 0.005 + 0.005 * col, y = 0.005 + 0.005 * row, zz = 0.005 + 0.005 * layer;
    CCompObj* block = grid_testing::AddBlock(interior, grid_testing::Box(x, y, zz, x + 0.004, y + 0.004, zz + 0.004),
                                             ("B" + std::to_string(i)).c_str());
    block->SetProps(CreateModelProps(kPropsHS3));
    static_cast<CProps_HS3*>(block->GetProps())->SetPower(0.1);
    if (previous && f.doc.Mates().size() < 2000 && col > 0) {
      Ref<CMateAnchor> group(new CMateAnchor);
      group->Init(previous, 0, 1, 0.004);
      Ref<CMateObj> mate(new CMateObj);
      mate->Init(block, 0, -1, 0.0);
      group->AddMate(mate.get());
      f.doc.Mates().push_back(group);
    }
    previous = block;
  }
}

}  // namespace

int main() {
  std::printf("| blocks | run, no conflicts | run after an overlapping insertion | run after a move |\n|---|---|---|---|\n");
  for (const int count : {1000, 10000, 50000}) {
    doc_testing::DocFixture f;
    Build(f, count);
    CDocGrid grid{f.doc};
    CModelChecks checks{grid};
    CheckCounts clean{};
    const double first = Milliseconds([&] { clean = checks.RunChecks(); });
    CGroupObj* interior = f.doc.GetRoot()->GetInterior();
    // Two fans inserted across each other below the rows.
    CCompObj* under = grid_testing::AddBlock(interior, grid_testing::Box(0.1, 0.1, 0.001, 0.104, 0.104, 0.003), "Under");
    CCompObj* crossing = grid_testing::AddBlock(interior, grid_testing::Box(0.102, 0.102, 0.0015, 0.106, 0.106, 0.0035), "Crossing");
    for (CCompObj* fan : {under, crossing}) {
      fan->SetProps(CreateModelProps(kPropsFAN));
      static_cast<CProps_FAN*>(fan->GetProps())->flowRate.SetValue(0.0001);
    }
    f.doc.GetRoot()->RenewSerial();  // as an edit of the tree marks it
    const double second = Milliseconds([&] { checks.RunChecks(); });
    const std::int32_t conflicts = CountErrors(*f.doc.GetModelErrors(), check_category::kConflict);
    // Moved clear of it again.
    crossing->Transform().Trans = {0.2, 0.102, 0.0015};
    f.doc.GetRoot()->RenewSerial();
    const double third = Milliseconds([&] { checks.RunChecks(); });
    std::printf("| %d | %.0f ms (%d conflicts, %d warnings) | %.0f ms (%d conflicts) | %.0f ms (%d conflicts) |\n", count,
                first, clean.conflicts, clean.warnings, second, conflicts, third,
                CountErrors(*f.doc.GetModelErrors(), check_category::kConflict));
  }
  return 0;
}
