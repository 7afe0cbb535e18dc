// The properties of several selected objects: the kinds found (the first found listed last), one
// kind's edited set copied to that kind's components on OK only, the power shared out by volume,
// a package's part standing for its package, the selections with nothing to edit, and a
// parametric edit that stays in effect when the dialog is cancelled.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/tools/selected_properties_dlg_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace selected_properties_dlg_form_test {

namespace s = selected_properties_controls;

// A group edited as a whole for its selected parts, as an IC package is.
class PackageLike : public CGroupObj {
 public:
  std::int32_t GetSelectedPropertiesTitleId() const override { return 1606; }
};

double Conductivity(CNodeObj* n) { return dynamic_cast<CProps_SBL&>(*n->AsCompObj()->GetProps()).conductivity[0]; }
double Power(CNodeObj* n) {
  CDependentPropImpl* power = nullptr;
  return n->AsCompObj()->GetProps()->GetPower(power) ? power->GetIndependentValue() : -1;
}

// The kinds' dialogs for several, as the user answers them: a block's conductivity and power
// typed, the distribution switch set; a plate's modal dialog that only answers.
struct World {
  World() {
    f.doc.InitNewDocument();
    PropsKindHooks blocks;
    blocks.edit_selected = [this](CModelProps& set, IModelDocument*, std::int32_t in, std::int32_t& out, CParentWindow*) {
      ++blockDialogs;
      distributeSeen = in;
      if (!answer) return false;
      auto& block = dynamic_cast<CProps_SBL&>(set);
      block.conductivity[0] = 5;
      block.heatSource->SetPower(typedPower);
      out = distribute;
      return true;
    };
    PropsKindHooks plates;
    plates.edit_properties = [this](CModelProps&, CCompObj*, IModelDocument*, CParentWindow*) {
      ++plateDialogs;
      return answer;
    };
    RegisterPropsKindHooks(kPropsSBL, blocks);
    RegisterPropsKindHooks(kPropsPLT, plates);
  }
  ~World() {
    RegisterPropsKindHooks(kPropsSBL, {});
    RegisterPropsKindHooks(kPropsPLT, {});
  }
  CNodeObj* Add(std::int32_t props, std::int32_t geom, std::array<double, 3> size, CGroupObj* parent = nullptr) {
    Ref<CCompObj> comp(CreateCompObj(props, geom));
    comp->Release();
    comp->SetSize(size.data());
    (parent != nullptr ? parent : f.doc.GetRoot()->GetInterior())->AddChild(comp.get());
    return comp.get();
  }
  CNodeObj* Block(double volume) { return Add(kPropsSBL, kGeomBox, {volume, 1, 1}); }
  CNodeObj* Plate() { return Add(kPropsPLT, kGeomRect, {0.01, 0.02, 0}); }
  std::unique_ptr<CSelectedPropertiesDlgForm> Open(std::vector<CNodeObj*> list) {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<CSelectedPropertiesDlgForm>(
        &f.doc, host, std::move(list), [this](CKelviaDoc& doc, CNodeObj& first) {
          groupFirst = &first;
          groupSelection = doc.SelectionCount();
          return answer;
        });
    form->Open();
    return form;
  }
  doc_testing::DocFixture f;
  bool answer = true;
  double typedPower = 1;
  std::int32_t distribute = 0, distributeSeen = -1;
  int blockDialogs = 0, plateDialogs = 0;
  CNodeObj* groupFirst = nullptr;
  std::size_t groupSelection = 0;
};

TEST(SelectedPropertiesDlgFormTest, TheFirstKindFoundIsListedLastAndOnlyTheEditedKindChangesOnOk) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    World w;
    CNodeObj* blocks[] = {w.Block(1), w.Block(1), w.Block(1)};
    CNodeObj* plates[] = {w.Plate(), w.Plate()};
    auto form = w.Open({blocks[0], blocks[1], blocks[2], plates[0], plates[1]});
    ASSERT_FALSE(form->Failure());
    EXPECT_EQ(form->Control(s::kList)->items, (std::vector<std::string>{GetPropsKindName(kPropsPLT), GetPropsKindName(kPropsSBL)}));
    const double before = Conductivity(blocks[0]);
    ASSERT_FALSE(form->Choose(s::kList, 1));
    ASSERT_TRUE(form->Press(s::kEdit).known);
    EXPECT_EQ(w.blockDialogs, 1);
    EXPECT_EQ(Conductivity(blocks[2]), before);  // nothing copied before OK
    EXPECT_TRUE(form->Entries()[1].edited);
    EXPECT_FALSE(form->Entries()[0].edited);
    ASSERT_TRUE(form->Press(ok ? form_buttons::kOk : form_buttons::kCancel).closed);
    for (CNodeObj* b : blocks) EXPECT_EQ(Conductivity(b), ok ? 5 : before);
    EXPECT_EQ(w.plateDialogs, 0);
    EXPECT_EQ(form->Changed(), ok);
  }
}

// One power typed for the kind: shared by volume when the switch is set, copied whole when not;
// the switch's state goes back into the kind's next dialog.
TEST(SelectedPropertiesDlgFormTest, ThePowerIsSharedByVolumeWhenTheKindsDialogAsksForIt) {
  struct Case {
    std::int32_t distribute;
    double shares[2];
  };
  for (const Case& k : {Case{1, {0.25, 0.75}}, Case{0, {2, 2}}}) {
    SCOPED_TRACE(k.distribute);
    World w;
    w.typedPower = k.distribute == 1 ? 1 : 2;
    w.distribute = k.distribute;
    CNodeObj* a = w.Block(1);
    CNodeObj* b = w.Block(3);
    auto form = w.Open({a, b, w.Plate()});
    ASSERT_TRUE(form->EditLine(1));
    ASSERT_TRUE(form->EditLine(1));
    EXPECT_EQ(w.distributeSeen, k.distribute);
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
    EXPECT_DOUBLE_EQ(Power(a), k.shares[0]);
    EXPECT_DOUBLE_EQ(Power(b), k.shares[1]);
  }
}

TEST(SelectedPropertiesDlgFormTest, ASingleKindIsEditedAtOnceAndAppliedOnlyWhenConfirmed) {
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    World w;
    w.answer = answer;
    CNodeObj* a = w.Block(1);
    CNodeObj* b = w.Block(1);
    const double before = Conductivity(b);
    auto form = w.Open({a, b});
    ASSERT_EQ(form->LineCount(), 1u);
    EXPECT_EQ(form->EditSingle(), answer);
    EXPECT_EQ(w.blockDialogs, 1);
    EXPECT_EQ(Conductivity(a), answer ? 5 : before);
    EXPECT_EQ(Conductivity(b), answer ? 5 : before);
    EXPECT_EQ(form->Changed(), answer);
  }
}

// A package's part stands for its package (one line for both parts, not the part's kind); the
// package's own dialog edits its first object over the document's selection list, and the edit
// is kept when this dialog is then cancelled.
TEST(SelectedPropertiesDlgFormTest, APackagesPartListsThePackageAndItsEditStaysThroughCancel) {
  World w;
  Ref<CGroupObj> package(new PackageLike);
  w.f.doc.GetRoot()->GetInterior()->AddChild(package.get());
  CNodeObj* die = w.Add(kPropsSBL, kGeomBox, {1, 1, 1}, package.get());
  CNodeObj* mold = w.Add(kPropsSBL, kGeomBox, {1, 1, 1}, package.get());
  CNodeObj* block = w.Block(1);
  const double before = Conductivity(block);
  auto form = w.Open({die, mold, block, w.Plate()});
  ASSERT_EQ(form->Groups().size(), 1u);
  EXPECT_EQ(form->Groups().begin()->first, 1606);
  EXPECT_EQ(form->Groups().begin()->second.objects, std::vector<CNodeObj*>{package.get()});
  ASSERT_EQ(form->LineCount(), 3u);  // plate, block, the package

  EXPECT_TRUE(form->EditLine(2));
  EXPECT_EQ(w.groupFirst, package.get());
  EXPECT_EQ(w.groupSelection, 1u);
  EXPECT_EQ(w.f.doc.SelectionCount(), 0u);  // the list is emptied after the edit
  ASSERT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_TRUE(form->Changed());
  EXPECT_EQ(Conductivity(die), before);  // a package's parts are its own dialog's
}

TEST(SelectedPropertiesDlgFormTest, ASelectionWithNothingToEditIsRefusedWithItsMessage) {
  World w;
  CNodeObj* kept = w.Block(1);
  kept->SetFlags(s::kNoJointEdit, 0);
  CNodeObj* unregistered = w.Add(kPropsPPR, kGeomBox, {1, 1, 1});
  EXPECT_EQ(w.Open({kept, unregistered})->Failure()->message, s::kNothingEditable);
  EXPECT_EQ(w.Open({kept})->Failure()->text, "Selected objects don't have editable properties");
  Ref<CNodeObj> bare(new CNodeObj);
  EXPECT_EQ(w.Open({w.Block(1), bare.get()})->Failure()->message, s::kCannotEdit);
  EXPECT_FALSE(w.Open({w.Block(1)})->Failure());
}

// Without windows (the scripted run) the kinds' registered forms are the lines' editors; no
// window hook is registered here. A block's form for several: conductivity 101 and power 102
// typed, the distribute switch 103; a plate's own form that only answers.
class BlockForm : public CPropDlgBaseForm {
 public:
  BlockForm(FormHost host, CProps_SBL& set, bool distribute) : CPropDlgBaseForm(std::move(host)), set_(set) {
    distribute_ = distribute ? 1 : 0;
    AddField(101, -1, &lam_);
    AddField(102, -1, &power_);
    AddCheck(103, &distribute_);
  }
  bool Distribute() const { return distribute_ != 0; }

 protected:
  void StoreProperties() override {
    set_.conductivity[0] = lam_;
    set_.heatSource->SetPower(power_);
  }

 private:
  CProps_SBL& set_;
  double lam_ = 0, power_ = 0;
  std::int32_t distribute_ = 0;
};

struct FormsWorld : World {
  // What other tests of the program registered is put back afterwards.
  PropsSeveralFormMaker blockSeveral = GetPropsKindSeveralForm(kPropsSBL);
  PropsFormMaker blockSingle = GetPropsKindForm(kPropsSBL), plateSingle = GetPropsKindForm(kPropsPLT);
  FormsWorld() {
    RegisterPropsKindForm(kPropsSBL, {});
    // Only the forms: a window hook would make the form's kinds editable without them.
    RegisterPropsKindHooks(kPropsSBL, {});
    RegisterPropsKindHooks(kPropsPLT, {});
    RegisterPropsKindSeveralForm(kPropsSBL, [this](CModelProps& set, FormHost host, bool distribute) {
      distributeSeen = distribute ? 1 : 0;
      auto form = std::make_unique<BlockForm>(std::move(host), dynamic_cast<CProps_SBL&>(set), distribute);
      BlockForm* shown = form.get();
      return SeveralObjectsForm{std::move(form), [shown] { return shown->Distribute(); }};
    });
    RegisterPropsKindForm(kPropsPLT, [this](CModelProps&, CCompObj* comp, FormHost host) {
      ++plateDialogs;
      EXPECT_EQ(comp, nullptr);  // the working set, no object
      return std::make_unique<CPropDlgBaseForm>(std::move(host));
    });
  }
  ~FormsWorld() {
    RegisterPropsKindSeveralForm(kPropsSBL, blockSeveral);
    RegisterPropsKindForm(kPropsSBL, blockSingle);
    RegisterPropsKindForm(kPropsPLT, plateSingle);
  }
  std::unique_ptr<CSelectedPropertiesDlgForm> OpenWithForms(std::vector<CNodeObj*> list) {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<CSelectedPropertiesDlgForm>(&f.doc, host, std::move(list),
                                                             CSelectedPropertiesDlgForm::LineForms{host});
    form->Open();
    return form;
  }
};

// Two lines: a line's form opens above the list on its kind's working set; its OK marks the kind
// edited with the switch it was left with, and only the list's OK copies the set into the kind's
// components (the power shared by volume), leaving out a component kept from joint edits.
TEST(SelectedPropertiesDlgFormTest, WithoutWindowsALinesEditorIsItsKindsFormAboveTheList) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    FormsWorld w;
    CNodeObj* a = w.Block(1);
    CNodeObj* b = w.Block(3);
    CNodeObj* kept = w.Block(1);
    kept->SetFlags(s::kNoJointEdit, 0);
    const double before = Conductivity(kept);
    auto form = w.OpenWithForms({a, b, kept, w.Plate()});
    ASSERT_FALSE(form->Failure());
    ASSERT_EQ(form->LineCount(), 2u);
    EXPECT_EQ(form->OpenSingleLine(), nullptr);  // two lines: the list first
    ASSERT_FALSE(form->Choose(s::kList, 1));
    PressOutcome line = form->Press(s::kEdit);
    auto* block = dynamic_cast<BlockForm*>(line.child.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(w.distributeSeen, 0);
    ASSERT_TRUE(block->SetText(101, "5"));
    ASSERT_TRUE(block->SetText(102, "8"));
    EXPECT_FALSE(block->SetCheck(103, true));
    ASSERT_TRUE(block->Press(confirm ? form_buttons::kOk : form_buttons::kCancel).closed);
    EXPECT_FALSE(form->OnChildClosed(*block));  // the list stays open
    EXPECT_EQ(form->Entries()[1].edited, confirm);
    EXPECT_EQ(form->Entries()[1].distribute, confirm ? 1 : 0);
    EXPECT_EQ(Conductivity(a), before);  // nothing copied before the list's OK
    ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
    EXPECT_EQ(Conductivity(a), confirm ? 5 : before);
    EXPECT_EQ(Conductivity(b), confirm ? 5 : before);
    EXPECT_EQ(Conductivity(kept), before);
    if (confirm) {
      EXPECT_DOUBLE_EQ(Power(a), 2);
      EXPECT_DOUBLE_EQ(Power(b), 6);
    }
    EXPECT_EQ(w.plateDialogs, 0);
    EXPECT_EQ(w.blockDialogs, 0);  // no window hook ran
  }
}

// One line: its form opens at once and the list closes with it, applying the set on its OK only.
TEST(SelectedPropertiesDlgFormTest, WithoutWindowsASingleLinesFormOpensAtOnceAndTheListClosesWithIt) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    FormsWorld w;
    CNodeObj* a = w.Block(1);
    CNodeObj* b = w.Block(1);
    const double before = Conductivity(b);
    auto form = w.OpenWithForms({a, b});
    std::shared_ptr<CPropDlgBaseForm> line = form->OpenSingleLine();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->SetText(101, "7"));
    ASSERT_TRUE(line->Press(confirm ? form_buttons::kOk : form_buttons::kCancel).closed);
    EXPECT_TRUE(form->OnChildClosed(*line));
    EXPECT_TRUE(form->Closed());
    EXPECT_EQ(form->Accepted(), confirm);
    EXPECT_EQ(Conductivity(a), confirm ? 7 : before);
    EXPECT_EQ(Conductivity(b), confirm ? 7 : before);
  }
  // A kind with neither a window hook nor a form has nothing to edit without windows.
  FormsWorld w;
  RegisterPropsKindSeveralForm(kPropsSBL, {});
  const auto without = w.OpenWithForms({w.Block(1)});
  ASSERT_TRUE(without->Failure());
  EXPECT_EQ(without->Failure()->message, s::kNothingEditable);
}

}  // namespace selected_properties_dlg_form_test
}  // namespace modeller
