#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/notice_reach.hpp"
#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/forms/parametric/heat_sink_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "common/testing/temp_folder.hpp"

namespace modeller {
namespace heat_sink_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = heat_sink_controls;

struct World : KindFormProject<CHeatSinkPinsObj> {
  explicit World(std::int32_t type) {
    auto* made = new CHeatSinkPinsObj;
    made->SetHeatSinkType(type);
    Place(made, "HS1");
  }
  std::unique_ptr<CPropDlgBaseForm> Open(std::function<std::shared_ptr<CObjLib>(const std::string&)> library = {}) {
    RegisterParametricForms(f.app.Services());
    RegisterPropertyForms();
    const ParametricFormMaker& maker = GetParametricKindForm(f.app.Services(), CHeatSinkPinsObj::kClass.name);
    EXPECT_TRUE(maker);
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.shippedLibrary = std::move(library);
    auto form = maker(*sink, std::move(host));
    if (form) form->Open();
    return form;
  }
  int Fins() const {
    CGroupObj* pins = sink->GetChildCount() > 1 ? sink->GetChildAt(1)->AsGroupObj() : nullptr;
    return pins != nullptr ? static_cast<int>(pins->GetChildCount()) : 0;
  }
  Ref<CHeatSinkPinsObj>& sink = object;
};

CHeatSinkDlgForm& Sheet(CPropDlgBaseForm& form) { return dynamic_cast<CHeatSinkDlgForm&>(form); }

void Type(CPropDlgBaseForm& form, const std::vector<std::pair<int, std::string>>& texts) {
  for (const auto& [id, text] : texts) ASSERT_TRUE(form.SetText(id, text)) << id;
}

TEST(HeatSinkDlgForm, TheFinKindChoosesTheDialogAndItsPages) {
  World pins(CHeatSinkPinsLayout::kPinFin), plates(CHeatSinkPinsLayout::kPlateFin);
  auto pin_form = pins.Open();
  auto plate_form = plates.Open();
  ASSERT_TRUE(pin_form && plate_form);
  EXPECT_EQ(pin_form->Caption(), "Pin Fin Heat Sink");
  EXPECT_EQ(plate_form->Caption(), "Plate Fin Heat Sink");
  EXPECT_EQ(pin_form->Control(c::kTabs)->items, (std::vector<std::string>{"Base", "Pins", "Options", "Grid"}));
  EXPECT_EQ(plate_form->Control(c::kTabs)->items,
            (std::vector<std::string>{"Base", "Plate Fins", "Sink Type", "Margins", "Grid"}));
  // A pin has no plate length to grid along; a plate no fin length or offsets of its own.
  EXPECT_FALSE(pin_form->Controls().FindIn(c::kCellsLength, 3)->shown);
  EXPECT_TRUE(plate_form->Controls().FindIn(c::kCellsLength, 4)->shown);
  EXPECT_EQ(plate_form->Control(c::kFinLength), nullptr);
  EXPECT_EQ(plate_form->Control(c::kOffsetAcross), nullptr);
  // Extruded fins: the bonded sink's controls wait for "&Bonded".
  EXPECT_FALSE(plate_form->Control(c::kGrooveWidth)->enabled);
  EXPECT_FALSE(plate_form->Choose(c::kFabrication, 1));
  EXPECT_TRUE(plate_form->Control(c::kGrooveWidth)->enabled);
  EXPECT_TRUE(plate_form->Control(c::kFinProperties)->enabled);

  // A layout of no known fin kind opens no dialog.
  World odd(CHeatSinkPinsLayout::kPinFin);
  odd.Layout().sinkType = 2;
  RegisterParametricForms(odd.f.app.Services());
  EXPECT_EQ(GetParametricKindForm(odd.f.app.Services(), CHeatSinkPinsObj::kClass.name)(*odd.sink, FormHost{.doc = &odd.f.doc, .units = &odd.f.app.Units()}),
            nullptr);
}

TEST(HeatSinkDlgForm, ApplyRebuildsTheTypedSinkAndCancelPutsTheOpeningLayoutAndNameBack) {
  World w(CHeatSinkPinsLayout::kPinFin);
  CObjLayout* opening = w.sink->GetLayout();
  ASSERT_EQ(w.Fins(), 25);
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_NE(w.sink->GetLayout(), opening);
  Type(*form, {{c::kName, "HS9"}, {c::kBaseWidth, "60"}, {c::kBaseLength, "50"}, {c::kCountAcross, "6"},
               {c::kCountAlong, "4"}, {c::kFinWidth, "2"}, {c::kFinLength, "3"}, {c::kFinHeight, "20"},
               {c::kMarginLeft, "1"}, {c::kOffsetAlong, "1.5"}, {c::kCellsBetween, "3"}});
  EXPECT_FALSE(form->Choose(c::kPinType, 1));
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.sink->GetName(), "HS9");
  const CHeatSinkPinsLayout& applied = w.Layout();
  EXPECT_DOUBLE_EQ(applied.baseWidth, 0.06);
  EXPECT_DOUBLE_EQ(applied.finSize[1], 0.003);
  EXPECT_EQ(applied.pinShape, kGeomCylinder);
  EXPECT_EQ(applied.minCellsBetween, 3);
  EXPECT_DOUBLE_EQ(applied.offsetAlong, 0.0015);
  EXPECT_NEAR(applied.pitchAcross, (0.06 - 0.001 - 0.002) / 5, 1e-15);  // the fit test's pitch
  EXPECT_NEAR(applied.pitchAlong, (0.05 - 0.0015 - 0.003) / 3, 1e-15);
  EXPECT_EQ(w.Fins(), 24);

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.sink->GetLayout(), opening);
  EXPECT_EQ(w.sink->GetName(), "HS1");
  EXPECT_DOUBLE_EQ(w.Layout().baseWidth, 0.04);
  EXPECT_EQ(w.Fins(), 25);
  EXPECT_FALSE(form->Accepted());
}

// The Cancel after an Apply builds the opening's fins again: the objects manager shows the sink's
// rows anew and the 3D view draws every object again, as after the Apply.
TEST(HeatSinkDlgForm, CancelAfterAnApplyTellsTheManagerAndTheViewsOfTheFinsPutBack) {
  using doc_testing::Reach;
  World w(CHeatSinkPinsLayout::kPinFin);
  auto form = w.Open();
  ASSERT_TRUE(form);
  Type(*form, {{c::kCountAcross, "6"}});
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  ASSERT_EQ(w.Fins(), 30);
  doc_testing::RecordingListener listener;
  w.f.doc.DocListeners().Add(&listener);
  form->Press(form_buttons::kCancel);
  w.f.doc.DocListeners().Remove(&listener);
  ASSERT_EQ(w.Fins(), 25);
  const std::vector<Reach> told = doc_testing::ReachedBy(listener);
  for (Reach r : {Reach::kManagerTree, Reach::kManagerRows, Reach::kViewsRedrawAll, Reach::kModelCheck})
    EXPECT_NE(std::find(told.begin(), told.end(), r), told.end()) << doc_testing::ReachName(r);
  EXPECT_EQ(std::find(told.begin(), told.end(), Reach::kViewsFit), told.end());
}

// Pins 1 mm wide, five across and along: the base leaves a pitch of exactly 1.01 mm at 5.04 mm.
struct FitRow {
  const char* what;
  bool plate;
  std::vector<std::pair<int, std::string>> texts;
  int refusal;  // 0: fits
};

TEST(HeatSinkDlgForm, TheFinsMustFitOnTheBase) {
  const std::vector<FitRow> rows = {
      {"pitch 1.01 widths across", false, {{c::kBaseWidth, "5.04"}, {c::kFinWidth, "1"}}, 0},
      {"5e-8 m short across", false, {{c::kBaseWidth, "5.0398"}, {c::kFinWidth, "1"}}, 0},
      {"1.5e-7 m short across", false, {{c::kBaseWidth, "5.0394"}, {c::kFinWidth, "1"}}, 1113},
      {"pitch 1.01 lengths along", false, {{c::kBaseLength, "5.04"}, {c::kFinLength, "1"}}, 0},
      {"1.5e-7 m short along", false, {{c::kBaseLength, "5.0394"}, {c::kFinLength, "1"}}, 1113},
      {"an offset takes room", false, {{c::kBaseWidth, "5.04"}, {c::kFinWidth, "1"}, {c::kOffsetAcross, "0.1"}}, 1113},
      {"plates margins filling the base", true, {{c::kMarginFront, "20"}, {c::kMarginBack, "20"}}, 0},
      {"plates margins past the base", true, {{c::kMarginFront, "20"}, {c::kMarginBack, "20.001"}}, 1113},
      {"plates too many across", true, {{c::kCountAcross, "12"}}, 1113},
  };
  for (const FitRow& row : rows) {
    World w(row.plate ? CHeatSinkPinsLayout::kPlateFin : CHeatSinkPinsLayout::kPinFin);
    auto form = w.Open();
    ASSERT_TRUE(form);
    Type(*form, row.texts);
    const PressOutcome ok = form->Press(form_buttons::kOk);
    EXPECT_EQ(ok.refusal ? ok.refusal->message : 0, row.refusal) << row.what;
    EXPECT_EQ(ok.closed, row.refusal == 0) << row.what;
    if (row.plate && row.refusal == 0) EXPECT_NEAR(w.Layout().finSize[1], 0.0, 1e-15) << row.what;
  }
}

TEST(HeatSinkDlgForm, TaperedCylindersFitByTheirMeanWidthTaperedBlocksByTheirFullWidth) {
  for (int type : {1, 0}) {
    World w(CHeatSinkPinsLayout::kPinFin);
    auto form = w.Open();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Control(c::kTipWidth)->enabled);
    EXPECT_FALSE(form->SetCheck(c::kTapered, true));
    EXPECT_TRUE(form->Control(c::kTipWidth)->enabled);
    EXPECT_FALSE(form->Choose(c::kPinType, type));
    Type(*form, {{c::kBaseWidth, "5.04"}, {c::kFinWidth, "1.5"}, {c::kTipWidth, "0.5"}});
    const PressOutcome ok = form->Press(form_buttons::kOk);
    EXPECT_EQ(ok.refusal ? ok.refusal->message : 0, type == 1 ? 0 : 1113) << type;
  }
}

TEST(HeatSinkDlgForm, BondedPlatesNeedGroovesWiderThanTheirFins) {
  World w(CHeatSinkPinsLayout::kPlateFin);
  auto form = w.Open();
  ASSERT_TRUE(form);
  // Extruded: the grooves are not tested.
  EXPECT_FALSE(form->Choose(c::kFabrication, 1));
  Type(*form, {{c::kGrooveWidth, "0"}, {c::kFinWidth, "2"}});
  EXPECT_FALSE(form->Choose(c::kFabrication, 0));
  EXPECT_FALSE(form->SetText(c::kGrooveWidth, "1"));
  EXPECT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_FALSE(form->Choose(c::kFabrication, 1));
  const PressOutcome zero = form->Press(form_buttons::kApply);
  ASSERT_TRUE(zero.refusal);
  EXPECT_EQ(zero.refusal->message, 476);
  EXPECT_EQ(zero.refusal->control, c::kGrooveWidth);
  EXPECT_EQ(Sheet(*form).Page(), 2);  // "Sink Type" shown
  Type(*form, {{c::kGrooveWidth, "2"}});
  const PressOutcome equal = form->Press(form_buttons::kApply);
  ASSERT_TRUE(equal.refusal);
  EXPECT_EQ(equal.refusal->message, 1345);
  EXPECT_EQ(Sheet(*form).Page(), 2);  // "Sink Type" shown
  Type(*form, {{c::kGrooveWidth, "2.5"}, {c::kGrooveDepth, "1"}, {c::kAdhesive, "3"}});
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Layout().fabrication, 1);
  EXPECT_DOUBLE_EQ(w.Layout().grooveWidth, 0.0025);
  EXPECT_EQ(dynamic_cast<const CProps_CTR&>(*w.Layout().contactProps).interfaceConductivity, 3);
}

struct PageRow {
  const char* what;
  std::vector<std::pair<int, std::string>> texts;
  int message, control;
  const char* page;
};

TEST(HeatSinkDlgForm, EachPageRefusesAtItsControlAndShowsItself) {
  const std::vector<PageRow> rows = {
      {"no base", {{c::kBaseThickness, "0"}}, 443, c::kBaseThickness, "Base"},
      {"one pin across", {{c::kCountAcross, "1"}}, 1304, c::kCountAcross, "Pins"},
      {"one pin along", {{c::kCountAlong, "1"}}, 1304, c::kCountAlong, "Pins"},
      {"half a pin", {{c::kCountAcross, "2.5"}}, 0, c::kCountAcross, "Pins"},
      {"more fins than a project holds", {{c::kCountAcross, "1000"}, {c::kCountAlong, "1000"}}, 0, c::kCountAcross, "Pins"},
      {"no fin length", {{c::kFinLength, "0"}}, 476, c::kFinLength, "Pins"},
      {"tip wider than the pin", {{c::kTipWidth, "5"}}, 1307, c::kTipWidth, "Pins"},
      {"a negative margin", {{c::kMarginBack, "-1"}}, 478, c::kMarginBack, "Options"},
      {"two offsets", {{c::kOffsetAcross, "2"}, {c::kOffsetAlong, "1"}}, 485, c::kOffsetAcross, "Options"},
      {"no cells along a hidden length", {{c::kCellsLength, "0"}}, 476, c::kCellsLength, "Grid"},
      {"more cells than a count holds", {{c::kCellsBetween, "1e12"}}, 445, c::kCellsBetween, "Grid"},
  };
  for (const PageRow& row : rows) {
    World w(CHeatSinkPinsLayout::kPinFin);
    auto form = w.Open();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->SetCheck(c::kTapered, true));
    Type(*form, {{c::kFinWidth, "3"}});
    Type(*form, row.texts);
    const PressOutcome ok = form->Press(form_buttons::kOk);
    ASSERT_TRUE(ok.refusal) << row.what;
    EXPECT_EQ(ok.refusal->message, row.message) << row.what;
    EXPECT_EQ(ok.refusal->control, row.control) << row.what;
    EXPECT_STREQ(CHeatSinkDlgForm::PageTitle(Sheet(*form).Pages()[static_cast<std::size_t>(Sheet(*form).Page())]),
                 row.page)
        << row.what;
    EXPECT_FALSE(form->Closed()) << row.what;
  }
  // The least accepted: two by two, a tip as wide as the pin, one offset.
  World w(CHeatSinkPinsLayout::kPinFin);
  auto form = w.Open();
  EXPECT_FALSE(form->SetCheck(c::kTapered, true));
  EXPECT_FALSE(form->Choose(c::kPinType, 1));
  Type(*form, {{c::kCountAcross, "2"}, {c::kCountAlong, "2"}, {c::kFinWidth, "3"}, {c::kTipWidth, "3"}, {c::kOffsetAcross, "2"}});
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Fins(), 4);
}

TEST(HeatSinkDlgForm, SetsEditedThroughPropertiesGoBackOnCancel) {
  World w(CHeatSinkPinsLayout::kPlateFin);
  const auto& opening_base = dynamic_cast<const CProps_SBL&>(*w.Layout().baseMaterial);
  const double k = opening_base.conductivity[0];
  auto form = w.Open();
  ASSERT_TRUE(form);
  PressOutcome opened = form->Press(c::kBaseProperties);
  ASSERT_TRUE(opened.child);
  opened.child->Open();
  ASSERT_TRUE(opened.child->SetText(sbl_controls::kLamX, "450"));
  ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
  const auto& working_base = dynamic_cast<const CProps_SBL&>(*w.Layout().baseMaterial);
  EXPECT_NE(&working_base, &opening_base);  // the working copy holds its own set
  EXPECT_EQ(working_base.conductivity[0], 450);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(&dynamic_cast<const CProps_SBL&>(*w.Layout().baseMaterial), &opening_base);
  EXPECT_EQ(opening_base.conductivity[0], k);
  EXPECT_FALSE(form->Accepted());
}

// A library of a fan and a pin-fin sink of its own values, as "Heatsinks.hdp" would hold it.
struct SinkLibrary {
  SinkLibrary() {
    lib->New();
    Ref<CFanHubShroudObj> fan(new CFanHubShroudObj);
    fan->SetName("Fan 40");
    fan->ResetLayout(nullptr);
    lib->GetRoot()->AddChild(fan.get());
    Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
    sink->SetName("Pins 50");
    sink->SetHeatSinkType(CHeatSinkPinsLayout::kPinFin);
    sink->ResetLayout(nullptr);
    auto& l = static_cast<CHeatSinkPinsLayout&>(*sink->GetLayout());
    l.baseWidth = 0.05;
    l.baseLength = 0.045;
    l.baseThickness = 0.004;
    l.countAcross = 7;
    l.finSize[0] = 0.0015;
    l.finSize[2] = 0.018;
    l.marginLeft = 0.001;
    l.fabrication = 1;  // not taken
    static_cast<CProps_SBL&>(*l.baseMaterial).conductivity[0] = 201.0;
    lib->GetRoot()->AddChild(sink.get());
  }
  std::function<std::shared_ptr<CObjLib>(const std::string&)> Loader() {
    return [this](const std::string& file) {
      asked.push_back(file);
      return lib;
    };
  }
  CHeatSinkPinsLayout& Entry() const {
    return static_cast<CHeatSinkPinsLayout&>(*lib->GetRoot()->GetChildAt(1)->AsParametric()->GetLayout());
  }
  common::testing::TempFolder temp{"sink-lib-"};
  std::shared_ptr<CObjLib> lib = std::make_shared<CObjLib>(temp.path(), 0);
  std::vector<std::string> asked;
};

// "Library" in the plate-fin dialog: a pin-fin sink chosen in Select Object gives the listed
// values, and is applied at once; its base set is the model's own copy; Cancel puts it all back.
TEST(HeatSinkDlgForm, APlateFinSinkTakesALibrarySinkAndCancelGivesItBack) {
  SinkLibrary library;
  World w(CHeatSinkPinsLayout::kPlateFin);
  CObjLayout* opening = w.sink->GetLayout();
  auto form = w.Open(library.Loader());
  ASSERT_TRUE(form);
  ASSERT_FALSE(form->Choose(c::kTabs, 3));  // a typed grid value stays
  Type(*form, {{c::kCellsBetween, "4"}});
  PressOutcome opened = form->Press(c::kLibrary);
  // Once at the opening (is it there to offer?), once at the press.
  EXPECT_EQ(library.asked, (std::vector<std::string>{"Heatsinks.hdp", "Heatsinks.hdp"}));
  ASSERT_TRUE(opened.child);
  auto& select = dynamic_cast<CSelectObjectForm&>(*opened.child);
  EXPECT_EQ(select.Caption(), "Select Object");
  EXPECT_EQ(select.Control(select_object_controls::kTree)->items.size(), 3u);  // the root and its two
  EXPECT_FALSE(select.Choose(select_object_controls::kTree, 2));
  ASSERT_TRUE(select.Press(form_buttons::kOk).closed);

  EXPECT_TRUE(form->Applied());
  EXPECT_EQ(w.sink->GetName(), "Pins 50");
  const CHeatSinkPinsLayout& taken = w.Layout();
  EXPECT_EQ(taken.sinkType, CHeatSinkPinsLayout::kPlateFin);
  EXPECT_DOUBLE_EQ(taken.baseWidth, 0.05);
  EXPECT_DOUBLE_EQ(taken.baseLength, 0.045);
  EXPECT_DOUBLE_EQ(taken.finSize[2], 0.018);
  EXPECT_DOUBLE_EQ(taken.marginLeft, 0.001);
  EXPECT_EQ(taken.countAcross, 7);
  EXPECT_EQ(taken.fabrication, 0);
  EXPECT_EQ(taken.minCellsBetween, 4);
  EXPECT_DOUBLE_EQ(taken.finSize[1], 0.045 - 0.0);  // the plate runs the taken base's length
  EXPECT_EQ(w.Fins(), 7);
  EXPECT_EQ(form->Controls().FindIn(c::kBaseWidth, 0)->text, "50");
  ASSERT_NE(taken.baseMaterial.get(), library.Entry().baseMaterial.get());
  static_cast<CProps_SBL&>(*taken.baseMaterial).conductivity[0] = 5.0;
  EXPECT_EQ(static_cast<CProps_SBL&>(*library.Entry().baseMaterial).conductivity[0], 201.0);

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.sink->GetLayout(), opening);
  EXPECT_EQ(w.sink->GetName(), "HS1");
  EXPECT_DOUBLE_EQ(w.Layout().baseWidth, 0.04);
}

// No file: "Library" is not offered; a cancelled choice, another kind of object: nothing
// changes and nothing is said.
TEST(HeatSinkDlgForm, TheLibraryChangesNothingWithoutASinkChosen) {
  SinkLibrary library;
  World missing(CHeatSinkPinsLayout::kPlateFin);
  auto none = missing.Open([](const std::string&) { return std::shared_ptr<CObjLib>(); });
  EXPECT_FALSE(none->Control(c::kLibrary)->enabled);
  EXPECT_FALSE(none->Applied());

  World w(CHeatSinkPinsLayout::kPlateFin);
  auto form = w.Open(library.Loader());
  for (int pick : {-1, 1}) {  // Cancel; the fan
    PressOutcome opened = form->Press(c::kLibrary);
    ASSERT_TRUE(opened.child);
    if (pick < 0) {
      opened.child->Press(form_buttons::kCancel);
    } else {
      opened.child->Choose(select_object_controls::kTree, pick);
      opened.child->Press(form_buttons::kOk);
    }
    EXPECT_FALSE(form->Applied());
    EXPECT_EQ(w.sink->GetName(), "HS1");
    EXPECT_DOUBLE_EQ(w.Layout().baseWidth, 0.04);
  }
  // The pin-fin dialog has no library.
  World pins(CHeatSinkPinsLayout::kPinFin);
  auto pin_form = pins.Open(library.Loader());
  EXPECT_EQ(pin_form->Control(c::kLibrary), nullptr);
  EXPECT_FALSE(pin_form->Press(c::kLibrary).known);
}

}  // namespace heat_sink_dlg_form_test
}  // namespace modeller
