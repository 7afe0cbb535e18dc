// The sizes of several selected objects: the groups found (the first found listed last), one
// group's sizes applied to its objects only and only along the checked axes, a plate's thickness,
// and the selections with nothing to edit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/selected_size_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/prop_views.hpp"

namespace modeller {
namespace selected_size_dlg_form_test {

namespace z = size_controls;
namespace s = selected_size_controls;

struct World {
  World() {
    f.doc.InitNewDocument();
    a = Add("A", kPropsSBL, kGeomBox, {0.001, 0.002, 0.003});
    b = Add("B", kPropsSBL, kGeomBox, {0.004, 0.005, 0.006});
    plate = Add("P", kPropsPLT, kGeomRect, {0.01, 0.02, 0});
  }
  CNodeObj* Add(const char* name, std::int32_t props, std::int32_t geom, std::array<double, 3> size) {
    Ref<CCompObj> comp(CreateCompObj(props, geom));
    comp->Release();
    comp->SetName(name);
    comp->SetSize(size.data());
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    return comp.get();
  }
  std::unique_ptr<CSelectedSizeDlgForm> Open(std::vector<CNodeObj*> list) {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<CSelectedSizeDlgForm>(&f.doc, host, std::move(list));
    form->Open();
    return form;
  }
  static std::array<double, 3> Size(const CNodeObj* n) {
    std::array<double, 3> out{};
    n->GetSize(out.data());
    return out;
  }
  double Thickness() {
    ScalarView view;
    EXPECT_TRUE(plate->AsCompObj()->GetProps()->GetThickness(view));
    return view ? view->Get() : -1;
  }
  doc_testing::DocFixture f;
  CNodeObj *a = nullptr, *b = nullptr, *plate = nullptr;
};

TEST(SelectedSizeDlgFormTest, APlanarAndAVolumetricObjectGiveTwoLinesTheFirstFoundLast) {
  World w;
  auto form = w.Open({w.a, w.plate, w.b});
  ASSERT_FALSE(form->Failure());
  EXPECT_EQ(form->Control(s::kList)->items, (std::vector<std::string>{"Planar Components", "Volumetric Components"}));
  EXPECT_EQ(form->Entries()[1].size, (std::array<double, 3>{0.001, 0.002, 0.003}));  // the first block's
  EXPECT_TRUE(form->Entries()[0].planar);
}

TEST(SelectedSizeDlgFormTest, OnlyTheCheckedAxesOfTheEditedGroupChangeAndOnlyOnOk) {
  World w;
  const double thickness = w.Thickness();
  auto form = w.Open({w.a, w.plate, w.b});
  // The planar line with only its thickness box checked.
  ASSERT_FALSE(form->Choose(s::kList, 0));
  const PressOutcome opened = form->Press(s::kEdit);
  ASSERT_TRUE(opened.child);
  CPropDlgBaseForm& sizes = *opened.child;
  ASSERT_FALSE(sizes.SetCheck(z::kCheckX, false));
  ASSERT_FALSE(sizes.SetCheck(z::kCheckY, false));
  ASSERT_TRUE(sizes.SetText(z::kZ, "0"));
  ASSERT_TRUE(sizes.Press(form_buttons::kOk).refusal);  // a thickness must be more than nothing
  ASSERT_TRUE(sizes.SetText(z::kZ, "0.5"));
  ASSERT_TRUE(sizes.Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Thickness(), thickness);  // nothing applied before OK
  EXPECT_TRUE(form->Entries()[0].edited);
  EXPECT_EQ(form->Entries()[0].bits, 4);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  const double mm = w.f.app.Units().ToSICurrent(unit_categories::kLength, 1, true);
  EXPECT_NEAR(w.Thickness(), 0.5 * mm, 1e-15);
  EXPECT_EQ(World::Size(w.plate)[0], 0.01);
  EXPECT_EQ(World::Size(w.a), (std::array<double, 3>{0.001, 0.002, 0.003}));
  EXPECT_EQ(World::Size(w.b), (std::array<double, 3>{0.004, 0.005, 0.006}));
}

TEST(SelectedSizeDlgFormTest, TheVolumetricLinesXGoesToEveryBlockAndCancelChangesNothing) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    World w;
    auto form = w.Open({w.a, w.b, w.plate});
    auto sizes = form->EditEntry(1);
    sizes->Open();
    ASSERT_FALSE(sizes->SetCheck(z::kCheckY, false));
    ASSERT_FALSE(sizes->SetCheck(z::kCheckZ, false));
    ASSERT_TRUE(sizes->SetText(z::kX, "7"));
    ASSERT_TRUE(sizes->Press(form_buttons::kOk).closed);
    form->Press(ok ? form_buttons::kOk : form_buttons::kCancel);
    const double x = ok ? w.f.app.Units().ToSICurrent(unit_categories::kLength, 7, true) : 0.001;
    EXPECT_DOUBLE_EQ(World::Size(w.a)[0], x);
    EXPECT_DOUBLE_EQ(World::Size(w.b)[0], ok ? x : 0.004);
    EXPECT_EQ(World::Size(w.b)[1], 0.005);
    EXPECT_EQ(World::Size(w.plate)[0], 0.01);
  }
}

TEST(SelectedSizeDlgFormTest, ASelectionWithNothingToSizeIsRefusedWithItsMessage) {
  World w;
  w.a->SetFlags(node_flags::kSizeLocked, 0);
  EXPECT_EQ(w.Open({w.a})->Failure()->message, s::kNothingEditable);
  Ref<CNodeObj> bare(new CNodeObj);
  EXPECT_EQ(w.Open({w.b, bare.get()})->Failure()->message, s::kCannotEdit);
  EXPECT_EQ(w.Open({w.b, bare.get()})->Failure()->text, "Unable to edit sizes of the selected components.");
  EXPECT_FALSE(w.Open({w.a, w.b})->Failure());
}

}  // namespace selected_size_dlg_form_test
}  // namespace modeller
