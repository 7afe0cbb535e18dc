// Run by hand on an optimised build (not a test): Apply of the components array's dialog on
// 100 x 100 x 1 elements and of the objects array's dialog on 50 x 50 copies of a 20-part pattern
// (the checks, the store into the working copy, the rebuild and the document's commit and hints),
// each against the array's rebuild alone, so that the dialog's share shows.
#include <chrono>
#include <cstdio>
#include <memory>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/obj_array.hpp"

using namespace modeller;

namespace array_dialogs_bench {

constexpr int kRounds = 5;

template <class Step>
double Milliseconds(Step step) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) step(i);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

FormHost HostOf(doc_testing::DocFixture& f) {
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  return host;
}

// Apply with the pitch typed in mm alternating, so that every round rebuilds.
// `height`: the element's z size typed first (none: the pattern's own).
double TimeApply(CParametricObj& array, doc_testing::DocFixture& f, const char* counts[3], const char* pitch[2],
                 const char* height) {
  RegisterParametricForms(f.app.Services());
  std::unique_ptr<CPropDlgBaseForm> form = GetParametricKindForm(f.app.Services(), array.runtimeClass().name)(array, HostOf(f));
  form->SetModeless(true);
  form->SetEditedObject(&array);
  form->Open();
  for (int axis = 0; axis < 3; ++axis) form->SetText(comp_array_controls::kCount[axis], counts[axis]);
  if (height != nullptr) form->SetText(comp_array_controls::kSize[2], height);
  const double ms = Milliseconds([&](int i) {
    form->SetText(comp_array_controls::kPitch[0], pitch[i % 2]);
    if (const PressOutcome out = form->Press(form_buttons::kApply); out.refusal)
      std::printf("  refused: %s\n", out.refusal->text.c_str());
  });
  std::printf("  %d elements built\n", array.GetGeneratedCount());
  form->Press(form_buttons::kCancel);
  return ms;
}

void ComponentsArray() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  Ref<CCompArrayObj> array(new CCompArrayObj);
  array->SetName("Chips");
  array->ResetLayout(&f.doc);
  f.doc.GetRoot()->GetInterior()->AddChild(array.get());
  auto& layout = static_cast<CCompArrayLayout&>(*array->GetLayout());
  layout.countX = layout.countY = 100;
  layout.countZ = 1;
  // Solid blocks need one side below 4 mm.
  layout.elementSize[2] = 0.003;
  const double rebuild = Milliseconds([&](int) { array->Rebuild(); });
  const char* counts[3] = {"100", "100", "1"};
  const char* pitch[2] = {"15", "16"};
  const double apply = TimeApply(*array, f, counts, pitch, "3");
  std::printf("components array 100 x 100 x 1: rebuild alone %.1f ms, Apply %.1f ms (%d rounds)\n", rebuild, apply,
              kRounds);
}

void ObjectsArray() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  // The pattern: 20 blocks of 2 x 2 x 2 mm in a 5 x 4 grid of 4 mm.
  Ref<CGroupObj> pattern(new CGroupObj);
  pattern->SetName("Pattern");
  for (int i = 0; i < 20; ++i) {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    const double size[3] = {0.002, 0.002, 0.002};
    block->SetSize(size);
    block->SetParam(param_ids::kPositionX, 0.004 * (i % 5));
    block->SetParam(param_ids::kPositionY, 0.004 * (i / 5));
    pattern->AddChild(block.get());
  }
  Ref<CObjArrayObj> array(new CObjArrayObj(pattern.get()));
  array->SetName("Rack");
  array->ResetLayout(&f.doc);
  f.doc.GetRoot()->GetInterior()->AddChild(array.get());
  auto& layout = static_cast<CObjArrayLayout&>(*array->GetLayout());
  layout.counts[0] = layout.counts[1] = 50;
  layout.counts[2] = 1;
  layout.pitch[0] = layout.pitch[1] = 0.02;
  const double rebuild = Milliseconds([&](int) { array->Rebuild(); });
  const char* counts[3] = {"50", "50", "1"};
  const char* pitch[2] = {"20", "21"};
  const double apply = TimeApply(*array, f, counts, pitch, nullptr);
  std::printf("objects array 50 x 50 of 20 parts: rebuild alone %.1f ms, Apply %.1f ms (%d rounds)\n", rebuild, apply,
              kRounds);
}

}  // namespace array_dialogs_bench

int main() {
  array_dialogs_bench::ComponentsArray();
  array_dialogs_bench::ObjectsArray();
  return 0;
}
