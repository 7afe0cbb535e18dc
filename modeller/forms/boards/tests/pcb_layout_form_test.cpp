#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/text/rich_text.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/boards/tests/board_prompt.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/reports/board_report_rtf.hpp"

namespace modeller {
namespace pcb_layout_form_test {

using doc_testing::DocFixture;
namespace c = pcb_layout_controls;

using Prompt = doc_testing::BoardPrompt;

// The selection dialog answers aluminium (237 W/(m K)) and keeps what it was asked.
struct Materials : IMaterialSelector {
  Materials() { aluminium.Init("Aluminium", 237, 237, 237, 2700, 900, kSolidOthers); }
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
    double k = 0;
    if (request.material != nullptr && request.material->GetParamDouble(kMatConductivityX + 2, k, nullptr)) asked.push_back(k);
    return MaterialChoice{&aluminium, nullptr};
  }
  CMaterialSolid aluminium;
  std::vector<double> asked;
};

// A 100 mm board "PCB-1" on its default outline, one component type "Res" of 0.25 W.
struct World {
  World() {
    RegisterBoardKinds();
    f.doc.InitNewDocument();
    pcb.reset(new CPcbObj);
    pcb->SetName("PCB-1");
    pcb->ResetLayout(&f.doc);
    f.doc.GetRoot()->GetInterior()->AddChild(pcb.get());
    type.reset(new CPcbComp_Box);
    type->name = "Res";
    type->body = {0, 0, 0, 0.002, 0.001, 0.0005};
    type->power = 0.25;
    type->k[0] = type->k[1] = type->k[2] = 1;
    Types().InsertNear(type.get(), nullptr, false);
  }
  CPcbCompsContainer& Types() const { return *dynamic_cast<CPcbCompsContainer*>(f.doc.GetProjectComponentTypes()); }
  std::unique_ptr<CPropDlgBaseForm> Open() {
    RegisterBoardForms(f.app.Services());
    auto form = GetParametricKindForm(f.app.Services(), CPcbObj::kClass.name)(*pcb, FormHost{.doc = &f.doc, .units = &f.app.Units(), .materials = &materials, .prompt = &prompt});
    form->Open();
    return form;
  }
  CPcbLayout& Layout() const { return *pcb->Layout(); }
  CGroupObj* Group(const std::string& name) const {
    for (int i = 0; i < pcb->GetChildCount(); ++i)
      if (pcb->GetChildAt(i)->GetName() == name) return dynamic_cast<CGroupObj*>(pcb->GetChildAt(i));
    return nullptr;
  }
  DocFixture f;
  Ref<CPcbObj> pcb;
  Ref<CPcbComp_Box> type;
  Prompt prompt;
  Materials materials;
};

// The child a button opened, with its fields typed and OK pressed.
PressOutcome RunChild(CPropDlgBaseForm& form, int button, const std::vector<std::pair<int, std::string>>& fields) {
  PressOutcome out = form.Press(button);
  EXPECT_TRUE(out.child) << button;
  if (!out.child) return out;
  for (const auto& [id, text] : fields) EXPECT_TRUE(out.child->SetText(id, text)) << id;
  return out.child->Press(form_buttons::kOk);
}

void ShowPage(CPropDlgBaseForm& form, int page) { ASSERT_FALSE(form.Choose(c::kPages, page)); }

TEST(PcbLayoutForm, GeometryRefusalsKeepTheSheetOpenAndTheBoardAsItWas) {
  struct Row {
    int field;
    std::string text;
    int message, control;
  };
  const Row rows[] = {
      {c::kXmax, "0", 4324, c::kXmax},         // x max equal to x min: refused although ">=" is shown
      {c::kYmin, "200", 4325, c::kYmax},
      {c::kThickness, "0", 4323, c::kThickness},
      {c::kName, "", 4316, c::kName},
      {c::kName, "a/b", 4316, c::kName},  // a path separator would split the board's path
  };
  for (const Row& row : rows) {
    World w;
    auto form = w.Open();
    CPcbLayout* working = &w.Layout();
    ASSERT_TRUE(form->SetText(row.field, row.text));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal) << row.text;
    EXPECT_EQ(out.refusal->message, row.message);
    EXPECT_EQ(out.refusal->control, row.control);
    EXPECT_FALSE(form->Closed());
    EXPECT_EQ(&w.Layout(), working);
    EXPECT_EQ(w.pcb->GetName(), "PCB-1");
    EXPECT_DOUBLE_EQ(w.Layout().board->geometry->outline->rect.xmax, 0.1);
    // Leaving the page is refused the same way.
    EXPECT_TRUE(form->Choose(c::kPages, c::kPropsPage));
    EXPECT_EQ(form->Control(c::kPages)->value, c::kGeomPage);
  }
}

TEST(PcbLayoutForm, CutoutsAddedTwiceShareTheirNameAndRebuildIntoTheBoardGroup) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Caption(), "PCB Layout");
  namespace cc = pcb_cutout_controls;
  EXPECT_TRUE(RunChild(*form, c::kAddCutout, {}).closed);
  EXPECT_TRUE(RunChild(*form, c::kAddCutout, {{cc::kXmin, "20"}, {cc::kXmax, "30"}}).closed);
  // A refused cut-out dialog cancelled adds nothing.
  PressOutcome out = form->Press(c::kAddCutout);
  ASSERT_TRUE(out.child);
  out.child->SetText(cc::kXmax, "0");
  EXPECT_EQ(out.child->Press(form_buttons::kOk).refusal->message, 4324);
  out.child->Press(form_buttons::kCancel);
  const auto& cuts = w.Layout().board->geometry->cutouts;
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0]->name, "Cutout-1");
  EXPECT_EQ(cuts[1]->name, "Cutout-1");
  EXPECT_DOUBLE_EQ(cuts[1]->rect.xmin, 0.02);
  EXPECT_EQ(form->Control(c::kCutouts)->items.size(), 2u);
  EXPECT_EQ(form->Control(c::kCutouts)->value, 1);

  // Removing the last row selects the one before; No keeps it.
  w.prompt.answers = {common::PromptAnswer::No, common::PromptAnswer::Yes};
  form->Press(c::kRemoveCutout);
  EXPECT_EQ(cuts.size(), 2u);
  form->Press(c::kRemoveCutout);
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(form->Control(c::kCutouts)->value, 0);
  EXPECT_EQ(w.prompt.asked.back(), "Are you sure you want to delete this cutout?");

  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  CGroupObj* board = w.Group("Board");
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->GetChildCount(), 2);
  EXPECT_EQ(board->GetChildAt(1)->GetName(), "Cutout-1");
}

// Three 0.5 mm layers of 10, 1 and 10 W/(m K): in series 1.5 / (0.05 + 0.5 + 0.05), in parallel 21 x 0.5 / 1.5.
TEST(PcbLayoutForm, TheLayerStackGivesTheBoardsConductivitiesAndWarnsOfAThicknessMismatch) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kThickness, "1.6"));
  ShowPage(*form, c::kPropsPage);
  ASSERT_FALSE(form->Choose(c::kMode, 1));
  EXPECT_EQ(form->Control(c::kThrough)->text, "");
  EXPECT_FALSE(form->Control(c::kThrough)->enabled);
  EXPECT_EQ(form->Press(form_buttons::kApply).refusal->message, 4317);

  namespace lc = pcb_layer_controls;
  for (const char* k : {"10", "1", "10"}) {
    form->Choose(c::kLayers, static_cast<int>(w.Layout().board->material->layers.size()) - 1);
    EXPECT_TRUE(RunChild(*form, c::kAddLayer, {{lc::kThickness, "0.5"}, {lc::kLayerK, k}}).closed);
  }
  EXPECT_EQ(form->Control(c::kLayers)->items[1], "2 | 0.5 | 1");
  EXPECT_EQ(form->Control(c::kThrough)->text, "2.5");
  EXPECT_EQ(form->Control(c::kInPlane)->text, "7");
  EXPECT_EQ(form->Control(c::kRemainder)->text, "0.1");

  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_EQ(w.prompt.asked.size(), 1u);
  EXPECT_EQ(w.prompt.asked[0], "The sum of layers is not equal to the board thickness");
  const CPcbBoardProps& m = *w.Layout().board->material;  // stored despite the warning
  EXPECT_EQ(m.mode, 1);
  EXPECT_NEAR(m.throughConductivity, 2.5, 1e-12);
  EXPECT_NEAR(m.inPlaneConductivity, 7.0, 1e-12);
  EXPECT_DOUBLE_EQ(w.Layout().board->geometry->thickness, 0.0016);
}

TEST(PcbLayoutForm, TheLayerDialogMixesMetalAndRefusesConductivitiesThatAreNotAboveZero) {
  namespace lc = pcb_layer_controls;
  CPcbBoardLayer start;
  start.thickness = 0.001;
  start.conductivity = 5;
  start.metalConductivity = start.nonMetalConductivity = 1;
  CPcbBoardLayer stored;
  DocFixture f;
  CPcbLayerDlgForm form(FormHost{.units = &f.app.Units()}, start, [&stored](const CPcbBoardLayer& l) { stored = l; });
  form.Open();
  EXPECT_EQ(form.Control(lc::kLayerK)->text, "5");  // entered mode shows its own value
  EXPECT_FALSE(form.Control(lc::kPercent)->enabled);
  ASSERT_FALSE(form.Choose(lc::kMode, 1));
  form.SetText(lc::kMetalK, "400");
  form.SetText(lc::kNonMetalK, "0.3");
  form.SetText(lc::kPercent, "35");
  EXPECT_EQ(form.Control(lc::kLayerK)->text, "140.195");
  form.SetText(lc::kNonMetalK, "0");
  EXPECT_EQ(form.Control(lc::kLayerK)->text, "140.195");  // not recomputed from a bad value
  EXPECT_EQ(form.Press(form_buttons::kOk).refusal->control, lc::kNonMetalK);
  form.SetText(lc::kNonMetalK, "0.3");
  form.SetText(lc::kThickness, "-1");
  EXPECT_EQ(form.Press(form_buttons::kOk).refusal->message, 4323);
  form.SetText(lc::kThickness, "0.035");
  ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_NEAR(stored.conductivity, 140.195, 1e-9);
  EXPECT_DOUBLE_EQ(stored.metalFraction, 0.35);
  EXPECT_DOUBLE_EQ(stored.thickness, 3.5e-5);
}

TEST(PcbLayoutForm, TheBoardEmissivityIsCheckedOnlyWhereItApplies) {
  struct Row {
    bool radiation;
    int model;
    bool switchOn;
    const char* emissivity;
    bool refused;
  };
  const Row rows[] = {{true, 2, false, "1", true}, {true, 2, false, "0", true}, {true, 1, true, "1", true},
                      {true, 1, false, "1", false}, {false, 2, true, "1", false}, {true, 2, false, "0.5", false}};
  for (const Row& row : rows) {
    World w;
    w.f.doc.GetGlobalSettings()->bEnableRadiation = row.radiation ? 1 : 0;
    w.f.doc.GetGlobalSettings()->nRadiationModel = row.model;
    w.Layout().board->material->emissivityOn = row.switchOn ? 1 : 0;
    auto form = w.Open();
    ShowPage(*form, c::kPropsPage);
    // With another model than 1 the emissivity always applies: its switch shows on, disabled.
    if (row.model != 1 && row.radiation) {
      EXPECT_EQ(form->Control(c::kEmissivityOn)->value, 1);
      EXPECT_FALSE(form->Control(c::kEmissivityOn)->enabled);
    }
    if (form->Control(c::kEmissivity)->enabled) form->SetText(c::kEmissivity, row.emissivity);
    else form->Control(c::kEmissivity)->text = row.emissivity;
    const PressOutcome out = form->Press(form_buttons::kOk);
    EXPECT_EQ(static_cast<bool>(out.refusal), row.refused) << row.model << row.emissivity;
  }
}

TEST(PcbLayoutForm, MaterialsButtonsPutTheChosenMaterialsConductivityIntoTheirField) {
  World w;
  auto form = w.Open();
  ShowPage(*form, c::kPropsPage);
  form->SetText(c::kThrough, "-1");
  EXPECT_EQ(form->Press(c::kThroughMaterial).refusal->message, 4322);
  form->SetText(c::kThrough, "0");  // 0 is taken here, the layer and gap fields need more
  EXPECT_FALSE(form->Press(c::kThroughMaterial).refusal);
  EXPECT_EQ(form->Control(c::kThrough)->text, "237");
  EXPECT_EQ(w.materials.asked, std::vector<double>{0.0});
  ShowPage(*form, c::kComponentsPage);
  EXPECT_EQ(form->Press(c::kGapMaterial).known, false);  // disabled without a solid gap
  form->Choose(c::kGapType, 2);
  EXPECT_FALSE(form->Press(c::kGapMaterial).refusal);
  EXPECT_EQ(form->Control(c::kGapK)->text, "237");
  ShowPage(*form, c::kPropsPage);
  form->Choose(c::kMode, 1);
  PressOutcome layer = form->Press(c::kAddLayer);
  ASSERT_TRUE(layer.child);
  namespace lc = pcb_layer_controls;
  layer.child->SetText(lc::kLayerK, "0");
  EXPECT_EQ(layer.child->Press(lc::kLayerMaterial).refusal->message, 4322);
  layer.child->SetText(lc::kLayerK, "5");
  layer.child->Press(lc::kLayerMaterial);
  EXPECT_EQ(layer.child->Control(lc::kLayerK)->text, "237");
}

// "Library..." opens the components library in select mode on the placement's type; a library
// component selected there is copied into the project and becomes the placement's type.
TEST(PcbLayoutForm, TheLibraryButtonTakesThePlacementsTypeFromTheComponentsLibrary) {
  World w;
  CPcbLib library;
  library.CreateContent();
  Ref<CPcbComp_Box> cap(new CPcbComp_Box);
  cap->Reset();
  cap->name = "Cap";
  cap->power = 0.5;
  library.GetContent()->InsertNear(cap.get(), nullptr, false);
  PcbComponentsLibraryAccess access;
  access.library = [&library]() -> CKelviaLib* { return &library; };
  access.path = [] { return std::string("/libs/parts.pcblib"); };
  w.f.app.Services().pcbComponentsLibrary = access;
  auto form = w.Open();
  ShowPage(*form, c::kComponentsPage);
  PressOutcome out = form->Press(c::kLibrary);
  auto* chooser = dynamic_cast<CPcbCompLibDlgForm*>(out.child.get());
  ASSERT_NE(chooser, nullptr);
  namespace lc = pcb_comp_lib_controls;
  EXPECT_EQ(chooser->Controls().FindIn(lc::kName, kDialogItself)->text, "Res");  // the placement's type shown
  EXPECT_EQ(chooser->Controls().FindIn(lc::kTree, kDialogItself)->items,
            (std::vector<std::string>{"Project", "  Res", "Library-[/libs/parts.pcblib]", "  Cap"}));
  ASSERT_FALSE(chooser->Choose(lc::kTree, 3));
  EXPECT_TRUE(chooser->Press(form_buttons::kOk).closed);
  ASSERT_EQ(w.Types().GetCount(), 2);
  EXPECT_EQ(w.Types().GetAt(1)->name, "Cap");
  EXPECT_NE(w.Types().GetAt(1), cap.get());
  EXPECT_EQ(form->Control(c::kComponent)->value, 1);
  EXPECT_EQ(form->Control(c::kPower)->text, "0.5");
}

// "Color" of the board and of the placement form: the board's look is the working copy's (Cancel
// takes it back, OK keeps it); a placement takes the form's colours, its type keeps its own, and
// choosing a type brings that type's colours back into the form.
TEST(PcbLayoutForm, TheColourButtonsColourTheBoardAndThePlacementNotItsType) {
  World w;
  w.type->visual = Ref<common::CVisualProps>(new common::CVisualProps);
  w.type->visual->SetColor(0x808080);
  const std::uint32_t board = w.Layout().board->material->visual->GetColor();
  auto cancelled = w.Open();
  ShowPage(*cancelled, c::kPropsPage);
  w.prompt.colours = {0x00FF00};
  ASSERT_FALSE(cancelled->Press(c::kBoardColour).refusal);
  EXPECT_EQ(w.prompt.opened_on.back(), board);
  cancelled->Press(form_buttons::kCancel);
  EXPECT_EQ(w.Layout().board->material->visual->GetColor(), board);

  auto form = w.Open();
  ShowPage(*form, c::kPropsPage);
  w.prompt.colours = {0x00FF00};
  ASSERT_FALSE(form->Press(c::kBoardColour).refusal);
  ShowPage(*form, c::kComponentsPage);
  w.prompt.colours = {std::nullopt, 0x0000FF};
  ASSERT_FALSE(form->Press(c::kPlacementColour).refusal);
  EXPECT_EQ(w.prompt.opened_on.back(), 0x808080u) << "the form shows its type's colours";
  ASSERT_FALSE(form->Press(c::kPlacementColour).refusal);
  ASSERT_TRUE(form->SetText(c::kRefDes, "U1"));
  ASSERT_FALSE(form->Press(c::kAddPlacement).refusal);
  ASSERT_TRUE(form->SetText(c::kRefDes, "U2"));
  ASSERT_FALSE(form->Choose(c::kComponent, 0));  // the type again: its colours
  ASSERT_FALSE(form->Press(c::kAddPlacement).refusal);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  const auto& placed = w.Layout().components;
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]->visual->GetColor(), 0x0000FFu);
  EXPECT_EQ(placed[1]->visual->GetColor(), 0x808080u);
  EXPECT_EQ(w.type->visual->GetColor(), 0x808080u);
  EXPECT_EQ(w.Layout().board->material->visual->GetColor(), 0x00FF00u);
}

TEST(PcbLayoutForm, DesignatorsAreUniqueExactlyAndATakenOneAsksForAnother) {
  World w;
  auto form = w.Open();
  ShowPage(*form, c::kComponentsPage);
  EXPECT_EQ(form->Control(c::kComponent)->value, 0);  // the project's first type
  EXPECT_EQ(form->Control(c::kPower)->text, "0.25");
  ASSERT_TRUE(form->SetText(c::kRefDes, "U1"));
  EXPECT_FALSE(form->Press(c::kAddPlacement).child);
  ASSERT_TRUE(form->SetText(c::kRefDes, "u1"));  // another name
  EXPECT_FALSE(form->Press(c::kAddPlacement).child);
  ASSERT_TRUE(form->SetText(c::kRefDes, "U1"));
  PressOutcome out = form->Press(c::kAddPlacement);
  ASSERT_TRUE(out.child);
  auto* conflict = dynamic_cast<CRefDesConflictForm*>(out.child.get());
  ASSERT_NE(conflict, nullptr);
  EXPECT_EQ(conflict->Control(10268)->text, "U1-1");
  // A typed name still taken keeps the dialog with a new proposal.
  conflict->SetText(10268, "u1");
  EXPECT_TRUE(conflict->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(conflict->Control(10268)->text, "u1-1");
  conflict->SetText(10268, "U2");
  EXPECT_TRUE(conflict->Press(form_buttons::kOk).closed);
  const auto& placed = w.Layout().components;
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0]->name, "U1");
  EXPECT_EQ(placed[1]->name, "u1");
  EXPECT_EQ(placed[2]->name, "U2");
  EXPECT_EQ(placed[2]->component.get(), w.type.get());
  EXPECT_EQ(form->Control(c::kPlacements)->items[2], "U2 | 0.25 | Res | None");
  // Update without a row, and refusals of the form.
  form->Control(c::kPlacements)->value = -1;
  EXPECT_EQ(form->Press(c::kUpdate).refusal->message, 4313);
  form->SetText(c::kRefDes, "a\\b");
  EXPECT_EQ(form->Press(c::kAddPlacement).refusal->message, 4321);
}

TEST(PcbLayoutForm, CloneFillsTheGridAfterTheSelectedRowWithNumberedDesignators) {
  World w;
  auto form = w.Open();
  ShowPage(*form, c::kComponentsPage);
  for (const char* name : {"A", "B"}) {
    form->SetText(c::kRefDes, name);
    ASSERT_FALSE(form->Press(c::kAddPlacement).child);
  }
  ASSERT_FALSE(form->Choose(c::kPlacements, 0));
  form->SetText(c::kRefDes, "R5");
  form->SetText(c::kX, "1");
  form->SetText(c::kY, "2");
  namespace cl = pcb_clone_controls;
  PressOutcome out = form->Press(c::kClone);
  ASSERT_TRUE(out.child);
  out.child->SetText(cl::kCountX, "3");
  out.child->SetText(cl::kCountY, "2");
  EXPECT_EQ(out.child->Control(cl::kTotal)->text, "6");
  out.child->SetText(cl::kPitchX, "10");
  out.child->SetText(cl::kPitchY, "5");
  ASSERT_TRUE(out.child->Press(form_buttons::kOk).closed);
  const auto& placed = w.Layout().components;
  ASSERT_EQ(placed.size(), 8u);
  const char* names[] = {"A", "R5", "R5-1", "R5-2", "R5-3", "R5-4", "R5-5", "B"};
  const double x[] = {0, 1, 1, 11, 11, 21, 21, 0}, y[] = {0, 2, 7, 2, 7, 2, 7, 0};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i]->name, names[i]);
    EXPECT_NEAR(placed[i]->x, x[i] * 1e-3, 1e-12) << i;
    EXPECT_NEAR(placed[i]->y, y[i] * 1e-3, 1e-12) << i;
  }
  EXPECT_EQ(form->Control(c::kPlacements)->value, 0);
  // A free designator ending in "-n" goes on from n.
  form->SetText(c::kRefDes, "C1-7");
  out = form->Press(c::kClone);
  out.child->SetText(cl::kCountX, "3");
  ASSERT_TRUE(out.child->Press(form_buttons::kOk).closed);
  EXPECT_EQ(placed[1]->name, "C1-7");
  EXPECT_EQ(placed[2]->name, "C1-8");
  EXPECT_EQ(placed[3]->name, "C1-9");
  // A taken designator asks for another before the grid; counts outside 1..1000 are refused.
  EXPECT_NE(dynamic_cast<CRefDesConflictForm*>(form->Press(c::kClone).child.get()), nullptr);
  form->SetText(c::kRefDes, "Q1");
  out = form->Press(c::kClone);
  out.child->SetText(cl::kCountY, "1001");
  EXPECT_TRUE(out.child->Press(form_buttons::kOk).refusal);
}

TEST(PcbLayoutForm, GapFieldsKeepTheirValuesWhileHiddenAndOverrideFollowsTheTypedPower) {
  World w;
  auto form = w.Open();
  ShowPage(*form, c::kComponentsPage);
  form->SetText(c::kRefDes, "R1");
  ASSERT_FALSE(form->Choose(c::kGapType, 3));
  form->SetText(c::kGapHeight, "2");
  form->SetText(c::kGapK, "5");
  ASSERT_FALSE(form->Choose(c::kGapType, 0));
  EXPECT_EQ(form->Control(c::kGapHeight)->text, "");
  EXPECT_FALSE(form->Control(c::kGapK)->enabled);
  ASSERT_FALSE(form->Choose(c::kGapType, 3));
  EXPECT_EQ(form->Control(c::kGapHeight)->text, "2");
  EXPECT_EQ(form->Control(c::kGapK)->text, "5");
  form->SetText(c::kGapHeight, "0");
  EXPECT_EQ(form->Press(c::kAddPlacement).refusal->message, 4312);
  form->Choose(c::kGapType, 0);  // no gap: its height is not asked for
  EXPECT_FALSE(form->Press(c::kAddPlacement).refusal);
  EXPECT_EQ(w.Layout().components[0]->gap->gapType, 0);

  EXPECT_EQ(form->Control(c::kOverride)->value, 0);
  form->SetText(c::kPower, "3");
  EXPECT_EQ(form->Control(c::kOverride)->value, 1);
  form->SetCheck(c::kOverride, false);
  EXPECT_EQ(form->Control(c::kPower)->text, "0.25");
  EXPECT_EQ(form->Control(c::kOverride)->value, 0);
}

TEST(PcbLayoutForm, CancelAfterEditsOnEveryPagePutsTheOpeningBoardBack) {
  World w;
  w.pcb->SetFlags(node_flags::kCurrent, 0);
  CObjLayout* opening = w.pcb->GetLayout();
  auto form = w.Open();
  form->SetText(c::kName, "Changed");
  form->SetText(c::kThickness, "3");
  RunChild(*form, c::kAddCutout, {});
  ShowPage(*form, c::kPropsPage);
  form->SetText(c::kPower, "5");
  ShowPage(*form, c::kComponentsPage);
  form->SetText(c::kRefDes, "R1");
  form->Press(c::kAddPlacement);
  // Apply rebuilds from the copy: the current mark reaches the new pieces.
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.pcb->GetName(), "Changed");
  CGroupObj* parts = w.Group("Components");
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(parts->GetChildCount(), 1);
  EXPECT_NE(parts->GetChildAt(0)->GetFlags() & node_flags::kCurrent, 0u);

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.pcb->GetLayout(), opening);
  EXPECT_EQ(w.pcb->GetName(), "PCB-1");
  EXPECT_DOUBLE_EQ(w.Layout().board->geometry->thickness, 0.002);
  EXPECT_TRUE(w.Layout().board->geometry->cutouts.empty());
  EXPECT_DOUBLE_EQ(w.Layout().board->material->power, 0.0);
  EXPECT_TRUE(w.Layout().components.empty());
  EXPECT_EQ(w.Group("Components")->GetChildCount(), 0);
}

TEST(PcbLayoutForm, AUnitChangeShowsTheFormsValuesInTheNewUnit) {
  World w;
  auto form = w.Open();
  ShowPage(*form, c::kComponentsPage);
  form->SetText(c::kX, "25");
  form->Choose(c::kGapType, 1);
  form->SetText(c::kGapHeight, "2");
  form->OnUnitsChanging();
  common::CUnitsCategory& length = w.f.app.Units().Category(unit_categories::kLength);
  const std::int32_t before = length.current;
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].name == "m") length.current = static_cast<std::int32_t>(i);
  form->OnUnitsChanged();
  length.current = before;
  EXPECT_EQ(form->Control(c::kX)->text, "0.025");
  EXPECT_EQ(form->Control(c::kGapHeight)->text, "0.002");
  EXPECT_EQ(form->Control(c::kXmax)->text, "0.1");
}

// The Report page is rebuilt from the copy each time it is shown, after the page left stored:
// the thickness typed on Board Geometry and a placement show there, the name typed keeps its
// braces and accent, and showing the page again gives the same text, not a second copy.
TEST(PcbLayoutForm, TheReportPageShowsTheCopyAsTheOtherPagesStoredIt) {
  World w;
  w.f.app.Services().boardReportText = [](const std::string& name, const CPcbLayout& layout, const common::CUnitsTable& units) {
    return BuildBoardReportRtf(name, *layout.board, layout.components, units);
  };
  auto form = w.Open();
  const auto report = [&form] { return form->Control(c::kReport)->text; };
  EXPECT_NE(report().find("Thickness (mm):\t2 "), std::string::npos) << report();
  form->SetText(c::kName, "x{y}\u00e9");
  form->SetText(c::kThickness, "7");
  ShowPage(*form, c::kComponentsPage);
  form->SetText(c::kRefDes, "R17");
  ASSERT_TRUE(form->Press(c::kAddPlacement).known);
  ShowPage(*form, c::kReportPage);
  const std::string shown = report();
  EXPECT_NE(shown.find("Thickness (mm):\t7 "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Thickness (mm):\t2 "), std::string::npos) << shown;
  EXPECT_NE(shown.find("x{y}\u00e9"), std::string::npos) << shown;
  EXPECT_NE(shown.find("R17"), std::string::npos) << shown;
  EXPECT_EQ(common::RichTextToPlain(dynamic_cast<CPcbLayoutDlgForm&>(*form).ReportRtf()), shown);
  EXPECT_TRUE(form->Press(c::kCopyReport).known);  // no sink: the window copies
  ShowPage(*form, c::kGeomPage);
  ShowPage(*form, c::kReportPage);
  EXPECT_EQ(report(), shown);
  form->Press(form_buttons::kCancel);
}

}  // namespace pcb_layout_form_test
}  // namespace modeller
