// Run by hand on an optimised build (not a test): Apply of the pin-fin sink's dialog on a sink of
// 40 x 40 pins (the pages' checks, the fit tests, the store, the rebuild and the document's
// commit and hints) against the sink's rebuild alone, so that the dialog's share shows.
#include <chrono>
#include <cstdio>
#include <memory>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/parametric/heat_sink_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

using namespace modeller;

namespace {

constexpr int kRounds = 50;

template <class Step>
double Milliseconds(Step step) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) step(i);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

}  // namespace

int main() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("HS");
  sink->SetHeatSinkType(CHeatSinkPinsLayout::kPinFin);
  sink->ResetLayout(&f.doc);
  CHeatSinkPinsLayout& layout = *sink->Layout();
  layout.baseWidth = layout.baseLength = 0.2;
  layout.countAcross = layout.countAlong = 40;
  layout.finSize[0] = layout.finSize[1] = 0.002;
  layout.UpdatePitchAcross();
  layout.UpdatePitchAlong();
  f.doc.GetRoot()->GetInterior()->AddChild(sink.get());
  sink->Rebuild();

  const double rebuild = Milliseconds([&](int) { sink->Rebuild(); });
  RegisterParametricForms(f.app.Services());
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  std::unique_ptr<CPropDlgBaseForm> form = GetParametricKindForm(host, CHeatSinkPinsObj::kClass.name)(*sink, host);
  form->SetModeless(true);
  form->SetEditedObject(sink.get());
  form->Open();
  const double apply = Milliseconds([&](int i) {
    form->SetText(heat_sink_controls::kFinHeight, i % 2 == 0 ? "10" : "11");
    form->Press(form_buttons::kApply);
  });
  std::printf("40 x 40 pins: rebuild alone %.2f ms, Apply %.2f ms (%d rounds)\n", rebuild, apply, kRounds);
  form->Press(form_buttons::kCancel);
  return 0;
}
