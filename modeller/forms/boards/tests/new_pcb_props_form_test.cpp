#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/boards/tests/bare_board.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/thermal_via.hpp"

namespace modeller {
namespace new_pcb_props_form_test {

using doc_testing::DocFixture;
namespace c = new_pcb_controls;

struct Prompt : common::IUserPrompt {
  common::PromptAnswer Ask(const std::string& text, common::PromptButtons, common::PromptIcon) override {
    asked.push_back(text);
    return common::PromptAnswer::Yes;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseOpenFile(const common::OpenFileRequest&) override { return std::nullopt; }
  std::vector<std::string> asked;
};

// A layered board 100 x 80 x 1.6 mm without layers, current in the document.
struct World {
  explicit World(bool transient = false) {
    RegisterBoardKinds();
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;  // a new project's run takes it
    f.doc.InitNewDocument();
    f.app.Preferences().temporalBehaviour = 0;
    board = doc_testing::AddBareBoard(f.doc);
    f.doc.SetCurrentObject(board, false, false, true);
  }
  std::unique_ptr<CPropDlgBaseForm> Open(IMaterialSelector* materials = nullptr) {
    FormHost host{.doc = &f.doc, .units = &f.app.Units(), .materials = materials, .prompt = &prompt};
    // The power kinds' popup answers with the commands queued.
    host.selectPowerType = [this](int, bool) {
      if (menu.empty()) return 0;
      const int chosen = menu.front();
      menu.pop_front();
      return chosen;
    };
    auto form = MakeNewPcbForm(*board, std::move(host));
    form->Open();
    return form;
  }
  const CProps_HSx& Power() const { return *Group().GetBoardSolidProps()->heatSource; }
  const CNewPcbBoardGrp& Group() const { return *board->GetBoardGroup(); }
  DocFixture f;
  CNewPcbObj* board = nullptr;
  Prompt prompt;
  std::deque<int> menu;
};

void EditLayer(CPropDlgBaseForm& form, int row, int column, const std::string& text) {
  ASSERT_FALSE(form.Choose(c::kLayers, row));
  ASSERT_TRUE(form.SetText(c::kLayerCell[column], text)) << column;
  ASSERT_FALSE(form.Press(c::kLayerEnter).refusal);
}

// Base 0.3 W/(m K), 1.6 mm, two fully covered 35 um layers of 398: by hand 17.70 in plane and
// 0.3137 through.
TEST(NewPcbPropsForm, TwoCopperLayersGiveTheHandComputedBoardConductivities) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Caption(), "Printed Circuit Board");
  EXPECT_FALSE(form->Control(c::kImport)->enabled);  // no drawing import is registered
  ASSERT_FALSE(form->Press(c::kAddLayer).refusal);
  ASSERT_FALSE(form->Press(c::kAddLayer).refusal);
  const CNewPcbLayer& first = *w.board->GetLayer(0);
  EXPECT_EQ(first.name, "Signal");
  EXPECT_DOUBLE_EQ(first.thickness, 3.4e-5);
  EXPECT_DOUBLE_EQ(first.coverage, 20);
  EXPECT_DOUBLE_EQ(first.position, 0);
  EXPECT_DOUBLE_EQ(w.board->GetLayer(1)->position, 3.4e-5);
  EXPECT_EQ(form->Control(c::kLayerCell[1])->value, 0);  // "Copper (Pure)"
  for (int row = 0; row < 2; ++row) {
    EditLayer(*form, row, 3, "0.035");
    EditLayer(*form, row, 5, "100");
    EditLayer(*form, row, 2, "398");
  }
  EXPECT_NEAR(w.Group().inPlaneX, 17.70, 0.005);
  EXPECT_NEAR(w.Group().through, 0.3137, 0.00005);
  EXPECT_EQ(form->Control(c::kInPlane)->text.substr(0, 5), "17.69");
  EXPECT_EQ(form->Control(c::kLayerCell[1])->value, 2);  // 398 is none of the presets
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_NEAR(w.Group().GetBoardSolidProps()->conductivity[2], 0.3137, 0.00005);
}

// A conductivity of 0 made the through-plane value divide by it; a negative thickness made the
// stack's total wrong. Both are left out as the other bad cells are.
TEST(NewPcbPropsForm, ALayerCellNotAboveZeroOrOffTheBoardLeavesTheLayerAsItWas) {
  World w;
  auto form = w.Open();
  form->Press(c::kAddLayer);
  const double through = w.Group().through;
  struct Row {
    int column;
    const char* text;
  };
  for (const Row& row : {Row{2, "0"}, Row{2, "-5"}, Row{3, "0"}, Row{3, "-0.01"}, Row{5, "100.5"}, Row{4, "1.58"},
                         Row{2, "abc"}}) {
    EditLayer(*form, 0, row.column, row.text);
    const CNewPcbLayer& l = *w.board->GetLayer(0);
    EXPECT_DOUBLE_EQ(l.metalConductivity, 398.085) << row.text;
    EXPECT_DOUBLE_EQ(l.thickness, 3.4e-5) << row.text;
    EXPECT_DOUBLE_EQ(l.coverage, 20) << row.text;
    EXPECT_DOUBLE_EQ(l.position, 0) << row.text;
    EXPECT_TRUE(std::isfinite(w.Group().through));
    EXPECT_DOUBLE_EQ(w.Group().through, through);
  }
  EditLayer(*form, 0, 4, "1.566");  // its top at the board's top face
  EXPECT_NEAR(w.board->GetLayer(0)->position, 0.001566, 1e-12);
  EditLayer(*form, 0, 5, "100");
  EXPECT_DOUBLE_EQ(w.board->GetLayer(0)->coverage, 100);
  EditLayer(*form, 0, 2, "83");
  EXPECT_EQ(form->Control(c::kLayerCell[1])->value, 1);  // "Copper (Aluminized)"
}

TEST(NewPcbPropsForm, ADielectricChangesTheBoardAtOnceAndCancelPutsTheOpeningBoardBackAsCurrent) {
  World w;
  w.board->AddLayer(nullptr);
  w.board->RecomputeBoard();
  CNodeObj* parent = w.board->GetParent();
  Ref<CNewPcbObj> before(static_cast<CNewPcbObj*>(w.board->Clone()));
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kDielectric, 2));  // "FR4 (30% fiber)"
  EXPECT_DOUBLE_EQ(w.Group().baseConductivity, 0.55);
  form->Press(c::kAddLayer);
  EditLayer(*form, 1, 0, "Top");
  form->Choose(c::kLayers, 0);
  form->Press(c::kRemoveLayer);
  form->Choose(c::kPages, c::kComponentsPage);
  form->Press(c::kAddResistor);
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  form->Press(form_buttons::kCancel);

  auto& edited = static_cast<CNewPcbPropsDlgForm&>(*form).Board();
  EXPECT_EQ(edited.GetParent(), parent);  // in the same place
  EXPECT_EQ(w.f.doc.GetCurrentObject(), &edited);
  EXPECT_TRUE(edited.IsSameAs(*before));
  EXPECT_DOUBLE_EQ(edited.GetBoardGroup()->baseConductivity, 0.3);
  EXPECT_EQ(edited.GetLayerCount(), 1);
  EXPECT_EQ(w.f.doc.GetRoot()->GetInterior()->GetChildAt(0), &edited);
}

TEST(NewPcbPropsForm, EnteredConductivitiesAreStoredAndTheFirstModeChecksNothing) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kMode, 3));
  EXPECT_FALSE(form->Control(c::kLayers)->enabled);
  form->SetText(c::kInPlane, "12");
  form->SetText(c::kThrough, "-1");
  EXPECT_EQ(form->Press(form_buttons::kOk).refusal->control, c::kThrough);
  form->SetText(c::kThrough, "0.8");
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Group().inPlaneX, 12);
  EXPECT_DOUBLE_EQ(w.Group().GetBoardSolidProps()->conductivity[2], 0.8);
  EXPECT_EQ(w.Group().mode, 3);

  World w0;
  w0.board->GetBoardGroup()->mode = 0;
  auto first = w0.Open();
  first->Control(c::kEmissivity)->text = "1";
  EXPECT_TRUE(first->Press(form_buttons::kOk).closed);  // mode 0 takes it
}

// Row 0 of the table is the resistor the walk finds first; a hidden one is left out.
TEST(NewPcbPropsForm, ResistorCellsMoveAlongTheBoardAndRefuseSizesNotAboveZero) {
  World w;
  CCompObj* hidden = CreatePcbPart(*w.board, kPcbResistor, nullptr, &w.f.doc);
  ASSERT_NE(hidden, nullptr);
  hidden->SetFlags(1, 0);
  auto form = w.Open();
  form->Choose(c::kPages, c::kComponentsPage);
  EXPECT_TRUE(form->Control(c::kResistors)->items.empty());
  ASSERT_FALSE(form->Press(c::kAddResistor).refusal);
  ASSERT_EQ(form->Control(c::kResistors)->items.size(), 1u);
  EXPECT_EQ(form->Control(c::kResistors)->value, 0);
  std::vector<CCompObj*> placed;
  for (int i = 0; i < w.board->GetChildCount(); ++i)
    if (CCompObj* part = w.board->GetChildAt(i)->AsCompObj(); part != nullptr && part != hidden) placed.push_back(part);
  ASSERT_EQ(placed.size(), 1u);
  const auto before = placed[0]->GetTransform().Trans;
  ASSERT_TRUE(form->SetText(c::kResistorCell[1], "25"));  // x_pcb, mm
  ASSERT_FALSE(form->Press(c::kResistorEnter).refusal);
  const auto after = placed[0]->GetTransform().Trans;
  EXPECT_NEAR(after[1] - before[1], 0, 1e-15);
  EXPECT_NEAR(after[2] - before[2], 0, 1e-15);
  EXPECT_EQ(form->Control(c::kResistorCell[1])->text, "25");
  for (int column : {5, 7}) {  // height, Rjc
    const std::string kept = form->Control(c::kResistorCell[column])->text;
    form->SetText(c::kResistorCell[column], "0");
    const PressOutcome out = form->Press(c::kResistorEnter);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->text, "Please enter a number greater than 0");
    form->SetText(c::kResistorCell[column], kept);
  }
  form->SetText(c::kResistorCell[0], "-2");  // a negative power is taken
  EXPECT_FALSE(form->Press(c::kResistorEnter).refusal);
  form->Press(c::kRemoveResistor);
  EXPECT_TRUE(form->Control(c::kResistors)->items.empty());
  // The page shown at OK is where the next board dialog opens.
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Open()->Control(c::kPages)->value, c::kComponentsPage);
}

// The layers and the components as grids: every row's cells as the editor shows them, the
// chosen row kept; a cell typed in place goes through the editor's checks (a layer's thickness
// of 0 leaves it, a component's height of 0 is refused at its cell) and into the board.
TEST(NewPcbPropsForm, TheRowEditorsReadAndEditAsGrids) {
  World w;
  auto form = w.Open();
  for (int i = 0; i < 2; ++i) ASSERT_FALSE(form->Press(c::kAddLayer).refusal);
  ASSERT_FALSE(form->Choose(c::kLayers, 0));
  const auto layers = form->RowEditorCells(c::kLayers, c::kPropertiesPage);
  ASSERT_EQ(layers.size(), 2u);
  ASSERT_EQ(layers[1].size(), 7u);
  EXPECT_EQ(layers[1][1].text, kLayerMetals[0].name);
  EXPECT_EQ(layers[1][1].items.size(), 3u);
  EXPECT_EQ(layers[1][3].text, form->Control(c::kLayerCell[3])->text) << "the cells of the row chosen";
  EXPECT_EQ(form->Control(c::kLayers)->value, 0);
  EXPECT_FALSE(form->EditRowCell(c::kLayers, c::kPropertiesPage, 1, 3, "0.07"));
  EXPECT_NEAR(w.board->GetLayer(1)->thickness, 7e-5, 1e-12);
  EXPECT_FALSE(form->EditRowCell(c::kLayers, c::kPropertiesPage, 1, 3, "0"));
  EXPECT_NEAR(w.board->GetLayer(1)->thickness, 7e-5, 1e-12);
  EXPECT_FALSE(form->EditRowCell(c::kLayers, c::kPropertiesPage, 1, 1, kLayerMetals[1].name));
  EXPECT_DOUBLE_EQ(w.board->GetLayer(1)->metalConductivity, kLayerMetals[1].conductivity);
  form->Choose(c::kPages, c::kComponentsPage);
  ASSERT_FALSE(form->Press(c::kAddResistor).refusal);
  const auto parts = form->RowEditorCells(c::kResistors, c::kComponentsPage);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].size(), 9u);
  const Check refused = form->EditRowCell(c::kResistors, c::kComponentsPage, 0, 5, "0");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Please enter a number greater than 0");
  EXPECT_EQ(refused->control, c::kResistorCell[5]);
  EXPECT_FALSE(form->EditRowCell(c::kResistors, c::kComponentsPage, 0, 6, "2.5"));
  EXPECT_EQ(form->RowEditorCells(c::kResistors, c::kComponentsPage)[0][6].text, "2.5");
  form->Press(form_buttons::kCancel);
}

// The board block's power takes the four kinds of a heat source: a typed constant, a transient
// table chosen from the popup (its table dialog opening at once), Joule heating; nothing reaches
// the block before OK, and a Cancel after a kind was chosen leaves it constant.
TEST(NewPcbPropsForm, ThePowerKindsReachTheBoardBlockOnOkOnly) {
  namespace hsx = hsx_controls;
  World w(true);  // "&Transient" is offered in a transient run only
  auto cancelled = w.Open();
  ASSERT_TRUE(cancelled->SetText(c::kPower, "3.5"));
  w.menu = {hsx::kJouleItem};
  ASSERT_TRUE(cancelled->Press(hsx::kMenuButton).known);
  EXPECT_TRUE(cancelled->Control(hsx::kEditJoule)->shown);
  EXPECT_FALSE(cancelled->Control(c::kPower)->shown);
  EXPECT_EQ(w.Power().powerMode, CProps_HSx::kConstant) << "the kind waits for OK";
  cancelled->Press(form_buttons::kCancel);
  w.board = &static_cast<CNewPcbPropsDlgForm&>(*cancelled).Board();  // the opening's copy stands in its place
  EXPECT_EQ(w.Power().powerMode, CProps_HSx::kConstant);
  EXPECT_DOUBLE_EQ(w.Power().tempPower.GetIndependentValue(), 0);

  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kPower, "3.5"));
  w.menu = {hsx::kTransientItem};
  const PressOutcome opened = form->Press(hsx::kMenuButton);
  ASSERT_TRUE(std::dynamic_pointer_cast<CTableDlgForm>(opened.child)) << "no table yet: its dialog opens";
  ASSERT_FALSE(form->SetTable(c::kPower, {0, 5, 60, 7}).refusal);
  EXPECT_TRUE(form->Control(c::kPowerDependence)->shown);
  EXPECT_EQ(form->Control(c::kPowerDependence)->value, 1);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Power().powerMode, CProps_HSx::kTime);
  ASSERT_TRUE(w.Power().timePower.IsDependent());
  EXPECT_EQ(w.Power().timePower.GetFunction()->At(1), (TPlfPoint{60, 7}));
}

// "&Material..." beside the typed in-plane conductivity: the typed values are the selection's
// template; the chosen solid's conductivity, density and heat capacity and the surface's
// emissivity come back into the fields and are stored by OK. A negative conductivity opens no
// selection; outside "En&ter manually" the button is off.
struct FakeSelector : IMaterialSelector {
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override {
    ++calls;
    if (request.material != nullptr) request.material->GetParamDouble(kMatConductivityX + 2, template_k, nullptr);
    surface_part = request.surfacePart;
    return answer ? std::optional<MaterialChoice>(MaterialChoice{&solid, &surface}) : std::nullopt;
  }
  CMaterialSolid solid;
  CMaterialSurface surface;
  bool answer = true, surface_part = false;
  int calls = 0;
  double template_k = 0;
};

TEST(NewPcbPropsForm, MaterialTakesTheChosenSolidAndSurfaceIntoTheEnteredValues) {
  World w(true);  // density and heat capacity typed too
  FakeSelector selector;
  selector.solid.Init("Al", 237, 237, 200, 2700, 900, kSolidMetals);
  selector.surface.Init("Paint", 0.8, 0.3);
  auto form = w.Open(&selector);
  EXPECT_FALSE(form->Control(c::kInPlaneMaterial)->enabled);
  ASSERT_FALSE(form->Choose(c::kMode, 3));
  ASSERT_TRUE(form->SetText(c::kInPlane, "-1"));
  const PressOutcome refused = form->Press(c::kInPlaneMaterial);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->control, c::kInPlane);
  EXPECT_EQ(selector.calls, 0);

  ASSERT_TRUE(form->SetText(c::kInPlane, "12"));
  selector.answer = false;
  EXPECT_FALSE(form->Press(c::kInPlaneMaterial).refusal);
  EXPECT_EQ(form->Control(c::kInPlane)->text, "12") << "cancelled: nothing changes";
  EXPECT_DOUBLE_EQ(selector.template_k, 12) << "the typed value in all three directions";
  EXPECT_TRUE(selector.surface_part);

  selector.answer = true;
  EXPECT_FALSE(form->Press(c::kInPlaneMaterial).refusal);
  EXPECT_EQ(form->Control(c::kInPlane)->text, "237");
  EXPECT_EQ(form->Control(c::kDensity)->text, "2700");
  EXPECT_EQ(form->Control(c::kEmissivity)->text, "0.8");
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Group().inPlaneX, 237);
  EXPECT_DOUBLE_EQ(w.Group().boardDensity, 2700);
  EXPECT_DOUBLE_EQ(w.Group().boardHeatCapacity, 900);
  EXPECT_DOUBLE_EQ(w.Group().GetBoardSolidProps()->emissivity, 0.8);
  // The typed density and heat capacity were the block's only: the next opening showed the old
  // ones and its OK wrote them back.
  auto again = w.Open();
  EXPECT_EQ(again->Control(c::kDensity)->text, "2700");
  ASSERT_TRUE(again->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Group().GetBoardSolidProps()->density.GetIndependentValue(), 2700);
  EXPECT_DOUBLE_EQ(w.Group().GetBoardSolidProps()->heatCapacity.GetIndependentValue(), 900);
}

// "&Vias Properties" runs the thermal via dialog on the board's via set, in the modes that use
// vias; its OK recomputes the board, whose values in mode 1 are the vias' own.
TEST(NewPcbPropsForm, ViasPropertiesEditTheBoardsViaSetAndRecomputeTheBoard) {
  namespace thv = thv_controls;
  World w;
  w.board->AddLayer(nullptr);
  auto form = w.Open();
  for (int mode : {2, 3}) {
    form->Choose(c::kMode, mode);
    EXPECT_FALSE(form->Press(c::kVias).known) << mode;
  }
  ASSERT_FALSE(form->Choose(c::kMode, 1));
  const double through = w.Group().through;
  const PressOutcome opened = form->Press(c::kVias);
  ASSERT_TRUE(opened.child);
  ASSERT_TRUE(opened.child->SetText(thv::kCount, "400"));
  ASSERT_TRUE(opened.child->SetText(thv::kDiameter, "0.5"));
  ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Group().viaProps->viaCount, 400);
  EXPECT_NE(w.Group().through, through);
  EXPECT_DOUBLE_EQ(w.Group().through, w.Group().viaProps->effectiveConductivity[2]);
  EXPECT_EQ(form->Control(c::kThrough)->text, common::FormatDouble(w.Group().through)) << "shown at once";
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_DOUBLE_EQ(w.Group().GetBoardSolidProps()->conductivity[2], w.Group().viaProps->effectiveConductivity[2]);

  // Mode 0 shows the imported vias' count and keeps it.
  w.board->GetBoardGroup()->importedVias.push_back({0.01, 0.01, 0.0003});
  auto imported = w.Open();
  ASSERT_FALSE(imported->Choose(c::kMode, 0));
  const PressOutcome kept = imported->Press(c::kVias);
  ASSERT_TRUE(kept.child);
  EXPECT_FALSE(kept.child->Control(thv::kCount)->enabled);
}

// The imported vias' mode is greyed on a board without imported vias unless it is the mode
// already: a script or the list cannot choose it.
TEST(NewPcbPropsForm, TheImportedViasModeIsOfferedOnlyWithImportedViasOrWhenCurrent) {
  struct Case {
    int mode;
    bool vias;
    bool offered;
  };
  for (const Case& k : {Case{2, false, false}, Case{2, true, true}, Case{0, false, true}, Case{3, false, false}}) {
    World w;
    w.board->GetBoardGroup()->mode = k.mode;
    if (k.vias) w.board->GetBoardGroup()->importedVias.push_back({0.02, 0.03, 0.0003});
    auto form = w.Open();
    const std::vector<int>& greyed = form->Control(c::kMode)->greyed;
    EXPECT_EQ(greyed.empty(), k.offered) << k.mode << " " << k.vias;
    form->Choose(c::kMode, 0);
    EXPECT_EQ(w.Group().mode, k.offered ? 0 : k.mode) << k.mode << " " << k.vias;
    form->Press(form_buttons::kCancel);
  }
}

// Without heat transfer the power stays typed and stored; only the kinds' button is off.
TEST(NewPcbPropsForm, WithoutHeatTransferThePowerIsTypedButItsKindCannotChange) {
  namespace hsx = hsx_controls;
  World w;
  w.f.doc.GetGlobalSettings()->bEnableHeatTransfer = 0;
  auto form = w.Open();
  EXPECT_TRUE(form->Control(c::kPower)->enabled);
  EXPECT_TRUE(form->Control(c::kPowerDependence)->enabled);
  EXPECT_FALSE(form->Control(hsx::kMenuButton)->enabled);
  w.menu = {hsx::kJouleItem};
  EXPECT_FALSE(form->Press(hsx::kMenuButton).known);
  ASSERT_TRUE(form->SetText(c::kPower, "2.5"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.Power().powerMode, CProps_HSx::kConstant);
  EXPECT_DOUBLE_EQ(w.Power().tempPower.GetIndependentValue(), 2.5);

  w.f.doc.GetGlobalSettings()->bEnableHeatTransfer = 1;
  auto on = w.Open();
  EXPECT_TRUE(on->Control(hsx::kMenuButton)->enabled);
}

}  // namespace new_pcb_props_form_test
}  // namespace modeller
