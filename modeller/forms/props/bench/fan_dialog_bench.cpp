// Run by hand on an optimised build (not a test): a project of 20,000 blocks and one fan with
// the fan dialog's form open, listening to the document. A fan dragged in a view sends the
// geometry hint once a mouse move; the bench times the hint's dispatch with the dialog open
// against the same project without it, so that the dialog's share shows (no views here: their
// share is measured in the program).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/bench_models.hpp"
#include "modeller/forms/props/prop_dlg_fanx_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/group_obj.hpp"

using namespace modeller;

namespace {

constexpr int kBlocks = 20000, kHints = 2000;

double MillisecondsPerHint(CKelviaDoc& doc, CCompObj* fan) {
  double size[3] = {0.04, 0.04, 0};
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kHints; ++i) {
    size[0] = 0.04 + 1e-5 * (i % 100);  // resized as a drag does
    fan->SetSize(size);
    doc.NotifyUpdate(nullptr, doc_hints::kGeometry, fan);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kHints;
}

}  // namespace

int main() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  doc_testing::AddNamedBlocks(f.doc, kBlocks);
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  CCompObj* fan = CreateCompObj(kPropsFAN, kGeomRect);
  fan->SetName("Fan");
  interior->AddChild(fan);
  fan->Release();
  f.doc.SetCurrentObject(fan, false, true, true);

  const double without = MillisecondsPerHint(f.doc, fan);
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  auto form = std::make_unique<CPropDlgFANxForm>(host, *static_cast<CProps_FANx*>(fan->GetProps()), fan);
  form->Open();
  form->Choose(fan_controls::kFlowSpec, 1);  // velocity mode: every hint rewrites the flow
  const double with = MillisecondsPerHint(f.doc, fan);
  std::printf("%d blocks, %d geometry hints: %.2f us a hint without the fan dialog, %.2f us with it (%.2f us its share)\n",
              kBlocks, kHints, without * 1000, with * 1000, (with - without) * 1000);
  return 0;
}
