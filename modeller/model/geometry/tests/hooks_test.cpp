// The hooks that the layers above register per property-set kind reach the right set and
// component; kinds without a hook, or without a dialog, do nothing.
#include <gtest/gtest.h>

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {

// Stand-ins for the types the layers above define; the library only passes them through.
class CReportWriter {};
class CElementsFile {};
class CSolverElement {};
class CParentWindow {};
class CPropertyPanel {};

namespace {

struct Calls {
  const CModelProps* set = nullptr;
  const CCompObj* comp = nullptr;
  IModelDocument* document = nullptr;
  CParentWindow* parent = nullptr;
  const void* target = nullptr;  // the report, file or element handed on
  int count = 0;
};

// Registers hooks for one kind for the scope of a test and removes them afterwards.
class KindHooksScope {
 public:
  KindHooksScope(std::int32_t kind, Calls& calls, CPropertyPanel* panel) : kind_(kind) {
    PropsKindHooks h;
    h.write_report = [&calls](const CModelProps& set, CReportWriter& report, const CTransform&, const CCompObj* comp,
                              IModelDocument* doc) {
      calls = {&set, comp, doc, nullptr, &report, calls.count + 1};
    };
    h.write_solver_record = [&calls](const CModelProps& set, CElementsFile& file, const CSolverElement&,
                                     IModelDocument* doc) { calls = {&set, nullptr, doc, nullptr, &file, calls.count + 1}; };
    h.edit_properties = [&calls](CModelProps& set, CCompObj* comp, IModelDocument* doc, CParentWindow* parent) {
      calls = {&set, comp, doc, parent, nullptr, calls.count + 1};
      return true;
    };
    h.create_property_panel = [&calls, panel](CModelProps& set, CCompObj* comp, IModelDocument* doc,
                                              CParentWindow* parent) {
      calls = {&set, comp, doc, parent, nullptr, calls.count + 1};
      return panel;
    };
    EXPECT_TRUE(RegisterPropsKindHooks(kind, std::move(h)));
  }
  ~KindHooksScope() { RegisterPropsKindHooks(kind_, {}); }

 private:
  std::int32_t kind_;
};

Ref<CCompObj> MakeComp(std::int32_t kind, std::int32_t geom) {
  Ref<CCompObj> c(CreateCompObj(kind, geom));
  c->Release();
  return c;
}

TEST(PropsHooks, RegisteredHooksGetTheSetComponentDocumentAndWindow) {
  Calls calls;
  CPropertyPanel panel;
  KindHooksScope scope(kPropsPVR, calls, &panel);
  testing::FakeDocument doc;
  CParentWindow window;
  Ref<CCompObj> comp = MakeComp(kPropsPVR, kGeomBox);

  EXPECT_TRUE(comp->HasPropertyDialog());
  EXPECT_TRUE(comp->EditProperties(&doc, &window));
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(calls.set, comp->GetProps());
  EXPECT_EQ(calls.comp, comp.get());
  EXPECT_EQ(calls.document, &doc);
  EXPECT_EQ(calls.parent, &window);

  EXPECT_EQ(comp->CreatePropertyPanel(&doc, &window), &panel);
  EXPECT_EQ(calls.count, 2);
  EXPECT_EQ(calls.comp, comp.get());

  // Without a page hook the dialog runs as a whole and the result is 0.
  std::int32_t page = 3, result = 7;
  EXPECT_TRUE(comp->GetProps()->EditPropertiesAt(comp.get(), &doc, page, result, &window));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(calls.count, 3);

  CReportWriter report;
  comp->GetProps()->WriteReport(report, CTransform(), comp.get(), &doc);
  EXPECT_EQ(calls.count, 4);
  EXPECT_EQ(calls.target, &report);
  EXPECT_EQ(calls.comp, comp.get());
  CElementsFile file;
  comp->GetProps()->WriteSolverRecord(file, CSolverElement(), &doc);
  EXPECT_EQ(calls.count, 5);
  EXPECT_EQ(calls.target, &file);
  EXPECT_EQ(calls.set, comp->GetProps());

  // Another kind does not reach these hooks.
  Ref<CCompObj> block = MakeComp(kPropsSBL, kGeomBox);
  EXPECT_FALSE(block->EditProperties(&doc, &window));
  EXPECT_EQ(block->CreatePropertyPanel(&doc, &window), nullptr);
  block->GetProps()->WriteReport(report, CTransform(), block.get(), &doc);
  EXPECT_EQ(calls.count, 5);
}

TEST(PropsHooks, KindsWithoutADialogNeverRunOneAndBadKindsAreRefused) {
  Calls calls;
  CPropertyPanel panel;
  KindHooksScope scope(kPropsCUT, calls, &panel);
  Ref<CCompObj> cutout = MakeComp(kPropsCUT, kGeomBox);
  EXPECT_FALSE(cutout->HasPropertyDialog());
  EXPECT_FALSE(cutout->EditProperties(nullptr, nullptr));
  EXPECT_EQ(cutout->CreatePropertyPanel(nullptr, nullptr), nullptr);
  std::int32_t page = 0, result = 5;
  EXPECT_FALSE(cutout->GetProps()->EditPropertiesAt(cutout.get(), nullptr, page, result, nullptr));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(calls.count, 0);
  // Its report section is still the hook's.
  CReportWriter report;
  cutout->GetProps()->WriteReport(report, CTransform(), cutout.get(), nullptr);
  EXPECT_EQ(calls.count, 1);

  EXPECT_FALSE(RegisterPropsKindHooks(-1, {}));
  EXPECT_FALSE(RegisterPropsKindHooks(kPropsKindCount, {}));
  EXPECT_FALSE(GetPropsKindHooks(kPropsKindCount).edit_properties);
  // A component without a set has no dialog.
  CCompObj empty;
  EXPECT_FALSE(empty.HasPropertyDialog());
  EXPECT_FALSE(empty.EditProperties(nullptr, nullptr));
  EXPECT_EQ(empty.CreatePropertyPanel(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace modeller
