// One tool window per document and kind: a second opening raises it, its own close forgets it,
// and a document's close dismisses its windows before the document goes (the forms then hold
// nothing of it: run under the sanitizers, a form outliving its document touches no freed memory).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/distance_measure_dlg_form.hpp"
#include "modeller/forms/tools/set_ref_point_dlg_form.hpp"
#include "modeller/forms/tools/tool_window_set.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace tool_window_set_test {

// A window over its form, as the modeller's windows are: it goes when it is dismissed or closed.
struct FakeWindow : IToolWindow {
  explicit FakeWindow(std::unique_ptr<CToolDlgForm> f) : form(std::move(f)) { form->Open(); }
  void Raise() override { ++raised; }
  void Dismiss() override {
    form->ForgetDocument();
    dismissed = true;
  }
  std::unique_ptr<CToolDlgForm> form;
  int raised = 0;
  bool dismissed = false;
};

struct Document {
  Document() {
    f.doc.InitNewDocument();
    Ref<CCompObj> box(CreateCompObj(kPropsSBL, kGeomBox));
    box->Release();
    box->SetName("B");
    const double size[3] = {0.01, 0.01, 0.01};
    box->SetSize(size);
    f.doc.GetRoot()->GetInterior()->AddChild(box.get());
    block = box.get();
  }
  std::unique_ptr<FakeWindow> Measure() {
    return std::make_unique<FakeWindow>(std::make_unique<CDistanceMeasureDlgForm>(&f.doc, FormHost{.units = &f.app.Units()}));
  }
  doc_testing::DocFixture f;
  CNodeObj* block = nullptr;
};

TEST(ToolWindowSetTest, ASecondOpeningRaisesTheOpenWindowAndItsCloseLetsTheNextOneBeMade) {
  Document d;
  CToolWindowSet set;
  std::vector<std::unique_ptr<FakeWindow>> made;
  const auto make = [&] {
    made.push_back(d.Measure());
    return made.back().get();
  };
  IToolWindow* first = set.Open(d.f.doc, 1, make);
  EXPECT_EQ(set.Open(d.f.doc, 1, make), first);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->raised, 1);
  // Another kind is another window; a refused making keeps nothing.
  EXPECT_NE(set.Open(d.f.doc, 2, make), first);
  EXPECT_EQ(set.Open(d.f.doc, 3, [] { return nullptr; }), nullptr);
  EXPECT_EQ(set.size(), 2u);
  set.Forget(first);
  EXPECT_EQ(set.Find(d.f.doc, 1), nullptr);
  EXPECT_NE(set.Open(d.f.doc, 1, make), first);
  EXPECT_EQ(made.size(), 3u);
}

TEST(ToolWindowSetTest, ClosingTheDocumentDismissesOnlyItsWindowsAndLeavesNothingPointingIntoIt) {
  auto a = std::make_unique<Document>();
  Document b;
  CToolWindowSet set;
  std::unique_ptr<FakeWindow> in_a = a->Measure(), in_b = b.Measure();
  set.Open(a->f.doc, 1, [&] { return in_a.get(); });
  set.Open(b.f.doc, 1, [&] { return in_b.get(); });
  auto* measure = static_cast<CDistanceMeasureDlgForm*>(in_a->form.get());
  // While open, a pick in the document's view reaches its window.
  a->f.doc.PickMeasurePoint(a->block, 0, {0, 0, 0});
  EXPECT_EQ(measure->ObjectText(), "Object: B");

  set.DocumentClosing(a->f.doc);
  EXPECT_TRUE(in_a->dismissed);
  EXPECT_FALSE(in_b->dismissed);
  EXPECT_FALSE(a->f.doc.IsMeasuring());
  EXPECT_TRUE(b.f.doc.IsMeasuring());
  EXPECT_EQ(set.size(), 1u);
  a.reset();
  // The document is gone; the window still is: its form acts on nothing.
  measure->OnUpdate(nullptr, doc_hints::kDocumentReset, nullptr);
  EXPECT_FALSE(measure->Press(measure_controls::kApply).refusal);
  EXPECT_TRUE(measure->Press(measure_controls::kClose).closed);
  in_a.reset();
  // The other document's window still takes its picks.
  b.f.doc.PickMeasurePoint(b.block, 0, {0, 0, 0});
  EXPECT_EQ(static_cast<CDistanceMeasureDlgForm*>(in_b->form.get())->ObjectText(), "Object: B");
  set.DismissAll();
  EXPECT_TRUE(in_b->dismissed);
  EXPECT_EQ(set.size(), 0u);
}

}  // namespace tool_window_set_test
}  // namespace modeller
