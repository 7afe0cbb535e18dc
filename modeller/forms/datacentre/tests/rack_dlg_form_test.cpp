#include <gtest/gtest.h>

#include <string>

#include "common/text/user_prompt.hpp"

#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/crac_dlg_form.hpp"
#include "modeller/forms/datacentre/rack_dlg_form.hpp"
#include "modeller/forms/datacentre/tests/dc_form_world.hpp"
#include "modeller/forms/datacentre/tile_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {
namespace rack_dlg_form_test {

using dc_form_world::World;
namespace c = rack_controls;
constexpr double kAirHeat = 1208.3999999999999;  // J/(m3 K)

CRackDlgForm& Rack(const std::unique_ptr<CPropDlgBaseForm>& form) { return dynamic_cast<CRackDlgForm&>(*form); }

// Every kind: Apply stores and rebuilds, Cancel then puts the opening layout and name back.
template <class Unit>
void CheckCancelAfterApply(int name_control, int field, const char* text, double (*read)(Unit&)) {
  World<Unit> w;
  CObjLayout* opening = w.unit->GetLayout();
  const double before = read(*w.unit);
  auto form = w.Open();
  EXPECT_NE(w.unit->GetLayout(), opening);
  ASSERT_TRUE(form->SetText(name_control, "Renamed"));
  ASSERT_TRUE(form->SetText(field, text)) << field;
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_EQ(w.unit->GetName(), "Renamed");
  EXPECT_NE(read(*w.unit), before);
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.unit->GetLayout(), opening);
  EXPECT_EQ(w.unit->GetName(), "U1");
  EXPECT_EQ(read(*w.unit), before);
  EXPECT_FALSE(form->Accepted());
}

TEST(DCUnitForms, CancelAfterApplyRestoresNameAndLayoutInEveryKind) {
  {
    SCOPED_TRACE("rack");
    CheckCancelAfterApply<CRack>(c::kName, c::kWidth, "0.8", [](CRack& r) { return r.Layout()->sizeX; });
  }
  {
    SCOPED_TRACE("CRAC");
    CheckCancelAfterApply<CCRAC>(crac_controls::kName, crac_controls::kWidth, "2.5",
                                 [](CCRAC& r) { return r.Layout()->sizeX; });
  }
  {
    SCOPED_TRACE("cooling device");
    CheckCancelAfterApply<CCoolDevice>(cool_device_controls::kName, cool_device_controls::kFlowRate, "0.75",
                                       [](CCoolDevice& d) { return d.Layout()->flowRate; });
  }
  {
    SCOPED_TRACE("tile");
    CheckCancelAfterApply<CTile>(tile_controls::kName, tile_controls::kPercentOpen, "40",
                                 [](CTile& t) { return t.Layout()->percentOpen; });
  }
}

TEST(RackDlgForm, OkKeepsTheStoredCopyAndRebuildsTheRack) {
  World<CRack> w;
  auto form = w.Open();
  EXPECT_EQ(form->Caption(), "Rack");
  CObjLayout* working = w.unit->GetLayout();
  ASSERT_FALSE(form->Choose(c::kTabs, 0));
  ASSERT_TRUE(form->SetText(c::kNameplate, "Row A"));
  ASSERT_TRUE(form->SetText(c::kHeight, "2.2"));
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.unit->GetLayout(), working);
  EXPECT_DOUBLE_EQ(w.Layout().sizeY, 2.2);
  EXPECT_EQ(w.unit->GetLabel(), "Row A");
  EXPECT_TRUE(form->Accepted());
}

TEST(RackDlgForm, RefusesValuesInThePagesOrder) {
  struct Row {
    const char* what;
    void (*set_up)(CRackDlgForm&);
    int message, control, page;
    const char* text;
  } rows[] = {
      {"width 0", [](CRackDlgForm& f) { f.SetText(c::kWidth, "0"); }, form_messages::kAbove, c::kWidth, 0, nullptr},
      {"inlet limit 0 K", [](CRackDlgForm& f) { f.SetText(c::kMaxInlet, "0"); }, form_messages::kAbove, c::kMaxInlet, 0, nullptr},
      // The door's thickness is checked with the door off too.
      {"door thickness 0, no door",
       [](CRackDlgForm& f) {
         f.SetCheck(c::kRearDoor, true);
         f.SetText(c::kDoorThickness, "0");
         f.SetCheck(c::kRearDoor, false);
       },
       form_messages::kAbove, c::kDoorThickness, 0, nullptr},
      {"no From face",
       [](CRackDlgForm& f) {
         f.SelectPage(1);
         f.SetCheck(c::kFaceFirst + 0, false);
       },
       rack_controls::kNoFrom, 0, 1, "At least one From option should be selected."},
      {"no To face",
       [](CRackDlgForm& f) {
         f.SelectPage(1);
         f.SetCheck(c::kFaceFirst + 5, false);
       },
       rack_controls::kNoTo, 0, 1, "At least one To option should be selected."},
      {"duct A 0",
       [](CRackDlgForm& f) {
         f.SelectPage(1);
         f.SetCheck(c::kFaceFirst + 5, false);
         f.SetCheck(c::kFaceFirst + 6, true);
         f.SetCheck(c::kExhaustDuct, true);
       },
       form_messages::kAbove, c::kDuctA, 1, nullptr},
      {"cutout 101 % open",
       [](CRackDlgForm& f) {
         f.SelectPage(1);
         f.SetCheck(c::kCableCutout, true);
         f.SetText(c::kCutoutOpen, "101");
       },
       form_messages::kNotAbove, c::kCutoutOpen, 1, nullptr},
      {"a server of height 0",
       [](CRackDlgForm& f) {
         f.ChooseServerKind(0, kRackServer);
         f.EditServerCell(0, rack_grid::kHeight, "0.5");
         f.Press(c::kAdd);
         f.EditServerCell(1, rack_grid::kHeat, "100");
       },
       rack_grid::kHeightZero, 0, 2, "Height of the server #2 should be greater 0.0"},
      {"heat without flow",
       [](CRackDlgForm& f) {
         f.EditServerCell(0, rack_grid::kRise, "0");
         f.EditServerCell(0, rack_grid::kHeat, "300");
       },
       rack_grid::kFlowZero, 0, 2, "Flowrate of the server #1 should be greater 0.0"},
      // The height just typed on the general page counts.
      {"servers taller than the rack",
       [](CRackDlgForm& f) { f.SetText(c::kHeight, "1.5"); }, rack_grid::kTooTall, 0, 2,
       "Total servers height more than rack height."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    World<CRack> w;
    auto form = w.Open();
    row.set_up(Rack(form));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, row.message);
    EXPECT_EQ(out.refusal->control, row.control);
    if (row.text != nullptr) EXPECT_EQ(out.refusal->text, row.text);
    EXPECT_EQ(Rack(form).Page(), row.page);  // the failing page in front
    EXPECT_FALSE(form->Closed());
  }
}

TEST(RackDlgForm, TheServersGridDerivesTheValueNotTypedLast) {
  World<CRack> w;
  w.unit->Layout()->Servers.clear();
  auto form = w.Open();
  CRackDlgForm& rack = Rack(form);
  // An empty list opens as one whole rack as tall as the rack; its height takes no input.
  ASSERT_EQ(rack.Servers().Rows().size(), 1u);
  EXPECT_EQ(rack.ServerCellText(0, rack_grid::kType), "Whole Rack");
  EXPECT_DOUBLE_EQ(rack.Servers().Rows()[0].Height, w.Layout().sizeY);
  EXPECT_FALSE(rack.EditServerCell(0, rack_grid::kHeight, "1"));
  EXPECT_EQ(rack.Servers().OfferedKinds().back(), kRackWhole);

  ASSERT_TRUE(rack.EditServerCell(0, rack_grid::kHeat, std::to_string(kAirHeat)));
  ASSERT_TRUE(rack.EditServerCell(0, rack_grid::kFlow, "1"));
  EXPECT_EQ(rack.ServerCellText(0, rack_grid::kRise), "1");
  EXPECT_TRUE(rack.Servers().IsDerived(0, rack_grid::kRise));
  ASSERT_TRUE(rack.EditServerCell(0, rack_grid::kRise, "2"));
  EXPECT_EQ(rack.ServerCellText(0, rack_grid::kFlow), "0.5");
  EXPECT_TRUE(rack.Servers().IsDerived(0, rack_grid::kFlow));
  EXPECT_FALSE(rack.Servers().IsDerived(0, rack_grid::kRise));
  EXPECT_FALSE(rack.EditServerCell(0, rack_grid::kRise, "2 K"));  // not one number: dropped

  // Two rows: no whole rack offered; an open slot carries nothing and locks its cells.
  rack.ChooseServerKind(0, kRackServer);
  rack.EditServerCell(0, rack_grid::kHeight, "1");
  EXPECT_FALSE(rack.Press(c::kAdd).refusal);
  ASSERT_EQ(rack.Servers().Rows().size(), 2u);
  EXPECT_EQ(rack.Servers().Rows()[1], RackServer{});
  EXPECT_EQ(rack.Servers().OfferedKinds().size(), 3u);
  EXPECT_FALSE(rack.ChooseServerKind(1, kRackWhole));
  ASSERT_TRUE(rack.ChooseServerKind(0, kRackOpen));
  const RackServer& open = rack.Servers().Rows()[0];
  EXPECT_EQ(open.HeatLoad + open.TempRise + open.FlowRate, 0.0);
  for (int column : {rack_grid::kHeat, rack_grid::kRise, rack_grid::kFlow}) EXPECT_FALSE(rack.Servers().CanEdit(0, column));
  EXPECT_TRUE(rack.Servers().CanEdit(0, rack_grid::kHeight));

  // The trailing blank row is neither checked nor stored.
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  ASSERT_EQ(w.Layout().Servers.size(), 1u);
  EXPECT_EQ(w.Layout().Servers[0].Kind, kRackOpen);
}

// The grid as a script reaches it on its page: the rows as a choice, the current row's type as a
// choice and its cells as fields enabled where the grid takes input; a typed flow derives the
// rise, a text that is no number leaves the row, and OK stores what the fields gave.
TEST(RackDlgForm, TheServersRowsAndCellsAreControlsAScriptDrives) {
  World<CRack> w;
  w.unit->Layout()->Servers.clear();
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(c::kTabs, 2));
  const auto cell = [&](int column) { return form->Control(c::kServerCells[column - 1]); };
  EXPECT_EQ(form->Control(c::kGrid)->items.size(), 1u);
  EXPECT_EQ(form->Control(c::kGrid)->value, 0);
  EXPECT_EQ(form->Control(c::kServerType)->items.back(), "Whole Rack");
  EXPECT_FALSE(cell(rack_grid::kHeight)->enabled) << "a whole rack is as tall as the rack";
  ASSERT_TRUE(form->SetText(c::kServerCells[rack_grid::kHeat - 1], std::to_string(kAirHeat)));
  ASSERT_TRUE(form->SetText(c::kServerCells[rack_grid::kFlow - 1], "0.5"));
  EXPECT_EQ(cell(rack_grid::kRise)->text, "2");
  ASSERT_TRUE(form->SetText(c::kServerCells[rack_grid::kFlow - 1], "half"));
  EXPECT_EQ(cell(rack_grid::kFlow)->text, "0.5") << "not a number: the row as it was";

  ASSERT_FALSE(form->Choose(c::kServerType, 0));  // "Server"
  ASSERT_TRUE(form->SetText(c::kServerCells[rack_grid::kHeight - 1], "1"));
  ASSERT_FALSE(form->Press(c::kAdd).refusal);
  ASSERT_EQ(form->Control(c::kGrid)->items.size(), 2u);
  EXPECT_EQ(form->Control(c::kGrid)->value, 1);
  ASSERT_FALSE(form->Choose(c::kServerType, 1));  // "Open"
  EXPECT_FALSE(cell(rack_grid::kFlow)->enabled);
  ASSERT_TRUE(form->SetText(c::kServerCells[rack_grid::kHeight - 1], "0.2"));
  ASSERT_FALSE(form->Choose(c::kGrid, 0));
  EXPECT_EQ(cell(rack_grid::kFlow)->text, "0.5");
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  ASSERT_EQ(w.Layout().Servers.size(), 2u);
  EXPECT_EQ(w.Layout().Servers[0].Kind, kRackServer);
  EXPECT_DOUBLE_EQ(w.Layout().Servers[0].FlowRate, 0.5);
  EXPECT_DOUBLE_EQ(w.Layout().Servers[0].TempRise, 2);
  EXPECT_EQ(w.Layout().Servers[1].Kind, kRackOpen);
  EXPECT_DOUBLE_EQ(w.Layout().Servers[1].Height, 0.2);
}

TEST(RackDlgForm, AddIsRefusedAfterAnIncompleteRowAndRemoveAllLeavesOneBlankRow) {
  World<CRack> w;
  common::ScriptedPrompt prompt;
  prompt.Then(common::PromptAnswer::No).Then(common::PromptAnswer::Yes);
  auto form = std::make_unique<CRackDlgForm>(FormHost{.doc = &w.f.doc, .units = &w.f.app.Units(), .prompt = &prompt}, *w.unit);
  form->Open();
  CRackDlgForm& rack = *form;
  rack.ChooseServerKind(0, kRackServer);
  rack.EditServerCell(0, rack_grid::kHeight, "0");
  rack.Press(c::kAdd);
  EXPECT_EQ(rack.Servers().Rows().size(), 1u);  // the last row has no height
  rack.EditServerCell(0, rack_grid::kHeight, "0.4");
  rack.EditServerCell(0, rack_grid::kHeat, "200");
  rack.EditServerCell(0, rack_grid::kFlow, "0.05");
  rack.Press(c::kAdd);
  rack.EditServerCell(1, rack_grid::kHeight, "0.3");
  ASSERT_EQ(rack.CurrentServer(), 1);
  rack.Press(c::kUp);
  EXPECT_DOUBLE_EQ(rack.Servers().Rows()[0].Height, 0.3);
  EXPECT_EQ(rack.CurrentServer(), 0);
  const CRackServerRows::Totals totals = rack.ServerTotals();
  EXPECT_DOUBLE_EQ(totals.filled, 0.7);
  EXPECT_DOUBLE_EQ(totals.heat, 200);
  EXPECT_NEAR(totals.free, w.Layout().sizeY - 0.7, 1e-12);
  rack.Press(c::kRemoveAll);  // answered No
  EXPECT_EQ(rack.Servers().Rows().size(), 2u);
  rack.Press(c::kRemoveAll);
  ASSERT_EQ(rack.Servers().Rows().size(), 1u);
  EXPECT_EQ(rack.Servers().Rows()[0], RackServer{});  // a new row, never a removed one
  EXPECT_DOUBLE_EQ(rack.Servers().Rows()[0].TempRise, 11.1111);
}

TEST(RackDlgForm, FlowFacesFollowTheirRules) {
  World<CRack> w;
  auto form = w.Open();
  CRackDlgForm& rack = Rack(form);
  rack.SelectPage(1);
  auto enabled = [&](int id) { return form->Control(id)->enabled; };
  // Opened as front in, rear out: the partners are locked.
  EXPECT_FALSE(enabled(c::kFaceFirst + 4));  // To Front
  EXPECT_FALSE(enabled(c::kFaceFirst + 1));  // From Rear
  form->SetCheck(c::kFaceFirst + 2, true);   // From Top
  EXPECT_FALSE(enabled(c::kFaceFirst + 6));
  form->SetCheck(c::kFaceFirst + 3, true);   // From Bottom: three From faces
  EXPECT_FALSE(enabled(c::kFaceFirst + 1));
  form->SetCheck(c::kFaceFirst + 3, false);
  form->SetCheck(c::kFaceFirst + 2, false);
  // To Top: the exhaust duct is offered and the cutout not; clearing it switches the duct off.
  EXPECT_FALSE(enabled(c::kExhaustDuct));
  EXPECT_TRUE(enabled(c::kCableCutout));
  form->SetCheck(c::kCableCutout, true);
  form->SetCheck(c::kFaceFirst + 6, true);
  EXPECT_TRUE(enabled(c::kExhaustDuct));
  EXPECT_FALSE(enabled(c::kCableCutout));
  EXPECT_EQ(form->Control(c::kCableCutout)->value, 1);  // keeps its flag
  form->SetCheck(c::kExhaustDuct, true);
  EXPECT_TRUE(enabled(c::kDuctA));
  form->SetCheck(c::kFaceFirst + 6, false);
  EXPECT_EQ(form->Control(c::kExhaustDuct)->value, 0);
  EXPECT_FALSE(enabled(c::kDuctA));
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Layout().FlowConfiguration, rack_flow::kInFront | rack_flow::kOutRear);
  EXPECT_TRUE(w.Layout().HasCableCutout);
  EXPECT_FALSE(w.Layout().HasExhaustDuct);
}

TEST(RackDlgForm, ViewOnlyClosesWithoutStoring) {
  World<CRack> w;
  CObjLayout* opening = w.unit->GetLayout();
  auto form = std::make_unique<CRackDlgForm>(FormHost{.doc = &w.f.doc, .units = &w.f.app.Units()}, *w.unit, true);
  form->Open();
  EXPECT_EQ(form->Control(form_buttons::kOk)->text, "Close");
  EXPECT_FALSE(form->Control(form_buttons::kApply)->enabled);
  EXPECT_FALSE(form->Control(dc_unit_controls::kLibrary)->enabled);
  ASSERT_TRUE(form->SetText(c::kWidth, "0.9"));
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.unit->GetLayout(), opening);
  EXPECT_DOUBLE_EQ(w.Layout().sizeX, 0.6096);
}

TEST(RackDlgForm, AUnitChangeShowsEveryPageAgainWithoutChangingValues) {
  World<CRack> w;
  auto form = w.Open();
  common::CUnitsCategory& length = w.f.app.Units().Category(unit_categories::kLength);
  ASSERT_TRUE(form->SetText(c::kWidth, "0.75"));
  form->OnUnitsChanging();
  const std::int32_t metres = length.current;
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].factor == 0.001) length.current = static_cast<std::int32_t>(i);
  ASSERT_NE(length.current, metres);
  form->OnUnitsChanged();
  EXPECT_EQ(form->Control(c::kWidth)->text, "750");
  Rack(form).SelectPage(1);
  EXPECT_EQ(form->Control(c::kDuctHeight)->text, "304.8");
  EXPECT_EQ(Rack(form).ServerCellText(0, rack_grid::kHeight), "1981.2");
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_DOUBLE_EQ(w.Layout().sizeX, 0.75);
  EXPECT_DOUBLE_EQ(w.Layout().DuctHeight, 0.3048);
}

}  // namespace rack_dlg_form_test
}  // namespace modeller
