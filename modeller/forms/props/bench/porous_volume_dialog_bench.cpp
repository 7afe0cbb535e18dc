// Run by hand on an optimised build (not a test): a project of 20,000 blocks and one porous
// volume, a custom filter with a 50-point flow curve. The bench times the porous volume dialog's
// form being opened (every page's panels loaded from the set) and its Apply (every page read
// back, checked page by page and stored in one commit of the document).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/bench_models.hpp"
#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

using namespace modeller;

namespace {

constexpr int kRuns = 200, kCurvePoints = 50;

template <class Step>
double Microseconds(Step step) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) step(i);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kRuns;
}

}  // namespace

// The number of blocks is the first argument (20,000 without one).
int main(int argc, char** argv) {
  const int kBlocks = argc > 1 ? std::atoi(argv[1]) : 20000;
  doc_testing::DocFixture f;
  f.app.Preferences().undoDepth = 10;
  f.doc.InitNewDocument();
  doc_testing::AddNamedBlocks(f.doc, kBlocks);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  CCompObj* volume = CreateCompObj(kPropsPVR, kGeomBox);
  volume->SetName("Filter");
  interior->AddChild(volume);
  volume->Release();
  f.doc.SetCurrentObject(volume, false, true, true);
  auto& set = *static_cast<CProps_PVR*>(volume->GetProps());
  set.objectType = CProps_PVR::kCustomFilter;
  auto* curve = new CPieceLinearFunc();
  for (int p = 0; p < kCurvePoints; ++p) curve->Add(1.0 + p, 1e-3 * (1 + p));
  set.pressureDropTable.SetDependenceFunc(curve);

  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  const double open = Microseconds([&](int) {
    CPropDlgPVR2Form form(host, set, volume);
    form.SetEditedObject(volume);
    form.Open();
  });
  CPropDlgPVR2Form form(host, set, volume);
  form.SetEditedObject(volume);
  form.Open();
  int refused = 0;
  const double apply = Microseconds([&](int i) {
    form.SetText(pvr_controls::kPercentOpen, i % 2 == 0 ? "40" : "60");  // a change to store each time
    if (form.Press(10017).refusal) ++refused;
  });
  std::printf("%d blocks, a %d-point flow curve: %.1f us to open the porous volume dialog, %.1f us an Apply "
              "(%d refused)\n",
              kBlocks, kCurvePoints, open, apply, refused);
  return refused == 0 ? 0 : 1;
}
