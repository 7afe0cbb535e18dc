#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {
namespace prop_dlg_base_form_test {

using doc_testing::OneObjectProject;
namespace u = unit_categories;

// A form of two fields of a block: its emissivity (plain, below 1) and its initial temperature;
// `reverts` decides whether Cancel puts the opening values back.
class BlockForm : public CPropDlgBaseForm {
 public:
  BlockForm(FormHost host, CProps_SBL& block, bool reverts)
      : CPropDlgBaseForm(std::move(host)), block_(block), opening_(block), reverts_(reverts) {
    emissivity_ = block.emissivity;
    initial_ = block.initialTemperature;
    AddField(10373, -1, &emissivity_);
    AddField(10408, u::kTemperature, &initial_);
  }

 protected:
  Check Validate() override {
    if (Check low = ValidateAbove(emissivity_, 0, Limit(-1, 10373))) return low;
    return ValidateBelow(emissivity_, 1, Limit(-1, 10373));
  }
  void StoreProperties() override {
    block_.emissivity = emissivity_;
    block_.initialTemperature = initial_;
  }
  bool RevertChanges() override {
    if (!reverts_) return false;
    block_.emissivity = opening_.emissivity;
    block_.initialTemperature = opening_.initialTemperature;
    return true;
  }

 private:
  CProps_SBL& block_;
  CProps_SBL opening_;
  bool reverts_;
  double emissivity_ = 0, initial_ = 0;
};

// A project with one block, current; the block's modeless dialog open as the document's.
struct World : OneObjectProject {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.doc.InitNewDocument();
    block = static_cast<CProps_SBL*>(Place(kPropsSBL, kGeomBox, "B")->GetProps());
  }
  // The document's 32798: its step opens, the form becomes the open dialog.
  std::unique_ptr<BlockForm> OpenModeless(bool reverts) {
    ShowModeless();
    return Opened(std::make_unique<BlockForm>(Host(), *block, reverts), true);
  }
  CProps_SBL* BlockNamed(const std::string& name) {
    CGroupObj* interior = f.doc.GetRoot()->GetInterior();
    for (std::int32_t i = 0; i < interior->GetChildCount(); ++i)
      if (auto* c = dynamic_cast<CCompObj*>(interior->GetChildAt(i)); c != nullptr && c->GetName() == name)
        return static_cast<CProps_SBL*>(c->GetProps());
    return nullptr;
  }
  FormHost Host() { return FormHost{.doc = &f.doc, .units = &f.app.Units()}; }
  CProps_SBL* block = nullptr;
};

TEST(PropDlgBaseFormTest, ModelessClosesMakeOneStepOnlyWhenTheEditIsAccepted) {
  using namespace doc_hints;
  struct Case {
    const char* name;
    bool reverts;
    std::vector<int> presses;
    bool accepted;
    double emissivity;  // the block's afterwards; 0.5 typed, 0.9 at the opening
    int steps;
    std::vector<std::uint64_t> hints;
  };
  const std::vector<Case> cases = {
      {"OK", false, {1}, true, 0.5, 1, {kPropertiesDone}},
      {"Apply then OK", false, {10017, 1}, true, 0.5, 1, {kPropertiesDone, kPropertiesDone}},
      // Applied values that stay are an accepted edit: one step, the project modified.
      {"Apply then Cancel", false, {10017, 2}, true, 0.5, 1, {kPropertiesDone, kPropertiesDone}},
      {"Apply then Cancel, reverted", true, {10017, 2}, false, 0.9, 0, {kPropertiesDone, kPropertiesDone}},
      {"Cancel", false, {2}, false, 0.9, 0, {}},
  };
  for (const Case& c : cases) {
    World w;
    auto form = w.OpenModeless(c.reverts);
    const std::int32_t steps = w.f.doc.UndoPosition();
    ASSERT_TRUE(form->SetText(10373, "0.5"));
    for (int id : c.presses) EXPECT_FALSE(form->Press(id).refusal) << c.name;
    EXPECT_TRUE(form->Closed()) << c.name;
    EXPECT_EQ(form->Accepted(), c.accepted) << c.name;
    EXPECT_EQ(w.block->emissivity, c.emissivity) << c.name;
    EXPECT_FALSE(w.f.doc.IsObjectDialogOpen()) << c.name;
    EXPECT_EQ(w.f.doc.UndoPosition(), steps + c.steps) << c.name;
    if (c.accepted) EXPECT_TRUE(w.f.doc.IsModified()) << c.name;
    if (c.presses == std::vector<int>{2}) EXPECT_FALSE(w.f.doc.IsModified()) << c.name;
    EXPECT_EQ(w.Hints(), c.hints) << c.name;
    for (const auto& call : w.listener.calls) EXPECT_EQ(call.name, "B") << c.name;
    if (c.steps == 1) {
      ASSERT_TRUE(w.f.doc.Undo(false)) << c.name;
      ASSERT_NE(w.BlockNamed("B"), nullptr) << c.name;
      EXPECT_EQ(w.BlockNamed("B")->emissivity, 0.9) << c.name;  // the tree is made anew
    }
  }
}

// A new project while the dialog is open: the dialog is cancelled while its object still stands.
TEST(PropDlgBaseFormTest, ANewProjectCancelsTheOpenDialogFirst) {
  World w;
  auto form = w.OpenModeless(false);
  bool object_there = false;
  w.f.doc.SetObjectDialogCancel([&] {
    object_there = w.BlockNamed("B") != nullptr;
    form->Press(2);
  });
  w.f.doc.InitNewDocument();
  EXPECT_TRUE(object_there);
  EXPECT_TRUE(form->Closed());
  EXPECT_FALSE(form->Accepted());
  EXPECT_FALSE(w.f.doc.IsObjectDialogOpen());
  // Closed by its own Cancel, the dialog is not called again.
  w.f.doc.SetObjectDialogCancel([] { FAIL() << "a closed dialog cancelled"; });
  w.f.doc.FinishObjectDialog(false);
  w.f.doc.InitNewDocument();
}

TEST(PropDlgBaseFormTest, ARefusedStepStoresNothingAndKeepsTheDialogOpen) {
  struct Case {
    const char* typed;
    int message;
    const char* text;
  };
  for (const Case& c : {Case{"0.5 x", 515, "Please enter a number"}, Case{"", 515, "Please enter a number"},
                        Case{"1", 447, "Please enter a number less than 1."},
                        Case{"0", 443, "Please enter a number greater than 0."}}) {
    World w;
    auto form = w.OpenModeless(false);
    ASSERT_TRUE(form->SetText(10373, c.typed));
    for (int id : {1, 10017}) {
      const PressOutcome out = form->Press(id);
      ASSERT_TRUE(out.refusal.has_value()) << c.typed;
      EXPECT_EQ(out.refusal->message, c.message) << c.typed;
      EXPECT_EQ(out.refusal->text, c.text) << c.typed;
      EXPECT_EQ(out.refusal->control, 10373) << c.typed;
      EXPECT_FALSE(out.closed);
    }
    EXPECT_FALSE(form->Closed());
    EXPECT_FALSE(form->Applied());
    EXPECT_EQ(w.block->emissivity, 0.9);
    EXPECT_TRUE(w.listener.calls.empty());
    EXPECT_TRUE(w.f.doc.IsObjectDialogOpen());
    // Put right, OK goes through.
    ASSERT_TRUE(form->SetText(10373, " 0.99 "));
    EXPECT_TRUE(form->Press(1).closed);
    EXPECT_EQ(w.block->emissivity, 0.99);
  }
}

// Only the first 63 characters of a field are read: what follows cannot make it a number.
TEST(PropDlgBaseFormTest, AFieldIsReadUpToItsSixtyThirdCharacter) {
  World w;
  auto form = w.OpenModeless(false);
  ASSERT_TRUE(form->SetText(10373, "0.5" + std::string(60, ' ') + "junk"));
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.block->emissivity, 0.5);
}

TEST(PropDlgBaseFormTest, AModalOkStoresAndLeavesTheCommitToItsRunner) {
  World w;
  BlockForm form(w.Host(), *w.block, false);
  form.Open();
  w.listener.calls.clear();
  const std::int32_t steps = w.f.doc.UndoPosition();
  ASSERT_TRUE(form.SetText(10373, "0.3"));
  EXPECT_TRUE(form.Press(1).closed);
  EXPECT_TRUE(form.Accepted());
  EXPECT_EQ(w.block->emissivity, 0.3);
  EXPECT_TRUE(w.listener.calls.empty());
  EXPECT_EQ(w.f.doc.UndoPosition(), steps);
  EXPECT_FALSE(w.f.doc.IsModified());
  // Closed: nothing more is pressed.
  EXPECT_FALSE(form.Press(2).known);
}

TEST(PropDlgBaseFormTest, WithoutADocumentOkStillStores) {
  World w;
  BlockForm form(FormHost{.units = &w.f.app.Units()}, *w.block, false);
  form.SetModeless(true);
  form.Open();
  ASSERT_TRUE(form.SetText(10373, "0.25"));
  EXPECT_TRUE(form.Press(10017).refusal == std::nullopt);
  EXPECT_EQ(w.block->emissivity, 0.25);
  EXPECT_TRUE(form.Press(1).closed);
}

// A unit change saves the typed values in the old unit and shows them in the new one; a
// cancelled Units Setup leaves the controls as they were.
TEST(PropDlgBaseFormTest, ATypedValueSurvivesAUnitChangeAndACancelledSetupChangesNothing) {
  World w;
  common::CUnitsTable& units = w.f.app.Units();
  units.Category(u::kTemperature).current = 0;  // K
  bool accept_setup = false;
  FormHost host = w.Host();
  int told = 0;
  host.unitsChanged = [&] { ++told; };
  host.unitsSetup = [&] {
    if (accept_setup) units.Category(u::kTemperature).current = 1;  // °C
    return accept_setup;
  };
  BlockForm form(host, *w.block, false);
  form.Open();
  EXPECT_EQ(form.Control(10408)->text, "293.15");
  ASSERT_TRUE(form.SetText(10408, "300"));
  EXPECT_FALSE(form.Press(10528).refusal);
  EXPECT_EQ(form.Control(10408)->text, "300");
  accept_setup = true;
  EXPECT_FALSE(form.Press(10528).refusal);
  EXPECT_EQ(form.Control(10408)->text, "26.85");
  // A unit label's change: told before and after.
  ASSERT_TRUE(form.SetText(10408, "20"));
  form.OnUnitsChanging();
  units.Category(u::kTemperature).current = 0;
  form.OnUnitsChanged();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(form.Control(10408)->text, "293.15");
  units.Category(u::kTemperature).current = 1;
  form.Load();
  ASSERT_TRUE(form.SetText(10408, "20"));
  EXPECT_TRUE(form.Press(1).closed);
  EXPECT_DOUBLE_EQ(w.block->initialTemperature, 293.15);
  units.Category(u::kTemperature).current = 0;
}

// One power field over a value kept outside the form, as a dialog keeps a block's power.
class PowerForm : public CPropDlgBaseForm {
 public:
  PowerForm(FormHost host, double& stored) : CPropDlgBaseForm(std::move(host)), stored_(stored), power_(stored) {
    AddField(10400, u::kPower, &power_);
  }

 protected:
  void StoreProperties() override { stored_ = power_; }

 private:
  double& stored_;
  double power_;
};

// A unit change shows the value rounded in the new unit; the value itself stays as it was, bit
// for bit, through the setup, a unit label's change back and OK (7.5 W came back as 7.500005 W
// after BTU/min). Only a typed text replaces it.
TEST(PropDlgBaseFormTest, AUnitChangeAndBackKeepsTheStoredValueExactlyUnlessANewOneIsTyped) {
  World w;
  common::CUnitsTable& units = w.f.app.Units();
  common::CUnitsCategory& power = units.Category(u::kPower);
  ASSERT_EQ(power.units[2].name, "BTU/min");
  struct Case {
    double stored;
    const char* typed;  // in BTU/min, or none
    double expected;
  };
  for (const Case& c : {Case{7.5, nullptr, 7.5}, Case{1.0 / 3.0, nullptr, 1.0 / 3.0}, Case{123456.789012345, nullptr, 123456.789012345},
                        Case{7.5, "1", 17.584264210333334}}) {
    power.current = 0;
    double stored = c.stored;
    FormHost host = w.Host();
    host.unitsChanged = [] {};
    host.unitsSetup = [&] {
      power.current = 2;
      return true;
    };
    PowerForm form(host, stored);
    form.Open();
    EXPECT_FALSE(form.Press(form_buttons::kUnits).refusal);
    ASSERT_NE(form.Control(10400)->text, common::FormatDouble(c.stored));
    if (c.typed != nullptr) ASSERT_TRUE(form.SetText(10400, c.typed));
    form.OnUnitsChanging();  // the label's menu: back to W
    power.current = 0;
    form.OnUnitsChanged();
    const PressOutcome ok = form.Press(form_buttons::kOk);
    EXPECT_FALSE(ok.refusal);
    EXPECT_TRUE(ok.closed);
    EXPECT_EQ(stored, c.expected) << c.stored;
  }
  power.current = 0;
}

// A form of an edit with a table, a box that refuses to be cleared, a list and a button; it
// keeps what reached its one hook and answers only its own button.
class ControlsForm : public CPropDlgBaseForm {
 public:
  static constexpr int kEdit = 10400, kBox = 10401, kList = 10402, kButton = 10403, kRefused = 77;
  explicit ControlsForm(FormHost host) : CPropDlgBaseForm(std::move(host)) {
    AddField(kEdit, -1, &value_);
    AddButton(kEdit + kTableButtonOffset);
    AddCheck(kBox, &box_);
    AddChoice(kList, &row_, {"a", "b"});
    AddButton(kButton);
  }
  std::vector<std::pair<int, ControlEvent::Act>> seen;

 protected:
  PressOutcome OnControl(const ControlEvent& event) override {
    seen.emplace_back(event.id, event.act);
    if (event.id == kBox && Control(kBox)->value == 0) return PressOutcome::Refused(Refusal{kRefused, "kept", kBox});
    if (event.id == kButton) return PressOutcome::Done(false);
    return PressOutcome::Unknown();
  }
  std::optional<ValueTable> TableOf(int id) override {
    if (id != kEdit) return std::nullopt;
    return ValueTable{&table_, "Table", {"x", -1}, {"y", -1}, false, false, {}};
  }

 private:
  double value_ = 1;
  std::int32_t box_ = 1, row_ = 0;
  CDependentPropImpl table_;
};

// Each user act reaches the hook once with its control and kind; a box's refusal comes back to
// the caller; a table button the form leaves unanswered opens the editor's table, whose
// confirmation reaches the hook as a table change of the editor (not as its typing).
TEST(PropDlgBaseFormTest, EachActReachesTheOneHookWithItsKindAndAnUnansweredTableButtonOpensTheTable) {
  using Act = ControlEvent::Act;
  using C = ControlsForm;
  World w;
  ControlsForm form(w.Host());
  form.Open();
  ASSERT_TRUE(form.SetText(C::kEdit, "2"));
  EXPECT_FALSE(form.SetCheck(C::kBox, true));
  const Check refused = form.SetCheck(C::kBox, false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, C::kRefused);
  EXPECT_EQ(refused->control, C::kBox);
  EXPECT_FALSE(form.Choose(C::kList, 1));
  const PressOutcome own = form.Press(C::kButton);
  EXPECT_TRUE(own.known);
  EXPECT_FALSE(own.child);
  const PressOutcome table = form.Press(C::kEdit + kTableButtonOffset);
  EXPECT_TRUE(table.known);
  EXPECT_TRUE(std::dynamic_pointer_cast<CTableDlgForm>(table.child));
  EXPECT_TRUE(form.SetTable(C::kEdit, {0, 1, 1, 2}).known);
  EXPECT_FALSE(form.Press(12345).known);
  const std::vector<std::pair<int, Act>> expected = {
      {C::kEdit, Act::kTyped},    {C::kBox, Act::kChecked},  {C::kBox, Act::kChecked},
      {C::kList, Act::kChosen},   {C::kButton, Act::kPressed}, {C::kEdit + kTableButtonOffset, Act::kPressed},
      {C::kEdit, Act::kTableChanged}, {12345, Act::kPressed}};
  EXPECT_EQ(form.seen, expected);
}

}  // namespace prop_dlg_base_form_test
}  // namespace modeller
