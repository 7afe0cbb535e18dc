#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/boards/tests/board_prompt.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"
#include "modeller/objects/boards/classic_components.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"

namespace modeller {
namespace pcb_comp_lib_dlg_form_test {

using doc_testing::DocFixture;
namespace c = pcb_comp_lib_controls;

// Past its queue a yes/no question is answered Yes.
struct Prompt : doc_testing::BoardPrompt {
  Prompt() : BoardPrompt(true) {}
};

Ref<CPcbComp_Box> Component(const std::string& name, double power) {
  Ref<CPcbComp_Box> made(new CPcbComp_Box);
  made->Reset();
  made->name = name;
  made->power = power;
  return made;
}

// A project with the types "Res" (placed on a board) and "Cap"; an open library at
// "/libs/parts.pcblib" with "Res" and "Ind". A taken name is renamed "<name>-1" unless the
// conflict is to be cancelled.
struct World {
  World() {
    RegisterBoardKinds();
    f.doc.InitNewDocument();
    for (const char* name : {"Res", "Cap"}) Project().InsertNear(Component(name, 0.25).get(), nullptr, false);
    placed.SetComponent(Project().GetAt(0));
    library.CreateContent();
    for (const char* name : {"Res", "Ind"}) library.GetContent()->InsertNear(Component(name, 1).get(), nullptr, false);
  }
  CPcbCompsContainer& Project() const { return *dynamic_cast<CPcbCompsContainer*>(f.doc.GetProjectComponentTypes()); }
  CPcbCompsContainer& Library() { return *library.GetContent(); }
  CPcbCompLibDlgForm& Open(bool select_mode = false, const CPcbComp_Box* initial = nullptr) {
    PcbComponentsLibraryAccess access;
    access.library = [this]() -> CKelviaLib* { return library_open ? &library : nullptr; };
    access.path = [this] { return path; };
    access.run = [this](int command) {
      commands.push_back(command);
      path = "/libs/other.pcblib";
    };
    form = std::make_unique<CPcbCompLibDlgForm>(FormHost{.units = &f.app.Units(), .prompt = &prompt}, &f.doc,
                                                std::move(access), select_mode, initial,
                                                [this](const ILibraryNode& at, const std::string& name) -> std::optional<std::string> {
                                                  if (at.NameIsFree(name)) return name;
                                                  if (cancel_conflicts) return std::nullopt;
                                                  return name + "-1";
                                                });
    form->Open();
    return *form;
  }
  std::vector<std::string> TreeTexts() const { return form->Controls().FindIn(c::kTree, kDialogItself)->items; }
  // Selects the tree's line `text` (its indent left out).
  void Pick(const std::string& text, int skip = 0) {
    const std::vector<std::string> lines = TreeTexts();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].substr(lines[i].find_first_not_of(' ')) == text && skip-- == 0) {
        (void)form->Choose(c::kTree, static_cast<int>(i));
        return;
      }
    ADD_FAILURE() << "no line " << text;
  }
  std::string Text(int id) const { return form->Controls().FindIn(id, kDialogItself)->text; }
  void Type(int id, const std::string& text) { ASSERT_TRUE(form->SetText(id, text)) << id; }
  std::vector<std::string> Names(const CPcbCompsContainer& container) const {
    std::vector<std::string> names;
    for (int i = 0; i < container.GetCount(); ++i) names.push_back(container.GetAt(i)->name);
    return names;
  }

  DocFixture f;
  CPcbCompInstance placed;
  CPcbLib library;
  bool library_open = true;
  std::string path = "/libs/parts.pcblib";
  bool cancel_conflicts = false;
  std::vector<int> commands;
  Prompt prompt;
  std::unique_ptr<CPcbCompLibDlgForm> form;
};

using Names = std::vector<std::string>;

// The tree holds the project's types and the library's under their roots; a component picked
// shows its values; Add puts the form's component after the one selected, in that library
// only; a name taken there goes through the conflict (cancelled: nothing added), while the
// same name in the other library is free.
TEST(PcbCompLibDlgForm, TheTreeShowsBothLibrariesAndAddPutsTheFormsComponentAfterTheSelection) {
  World w;
  CPcbCompLibDlgForm& form = w.Open();
  EXPECT_EQ(w.TreeTexts(), (Names{"Project", "  Res", "  Cap", "Library-[/libs/parts.pcblib]", "  Res", "  Ind"}));
  EXPECT_FALSE(form.Controls().FindIn(c::kSelect, kDialogItself)->shown);
  w.Pick("Ind");
  EXPECT_EQ(w.Text(c::kName), "Ind");
  EXPECT_EQ(w.Text(c::kPower), "1");
  EXPECT_EQ(w.Text(c::kHeight), "5");  // mm shown

  w.Pick("Res", 1);  // the library's
  w.Type(c::kName, "Cap");
  w.Type(c::kPower, "2.5");
  ASSERT_FALSE(form.Press(c::kAdd).refusal);
  EXPECT_EQ(w.Names(w.Library()), (Names{"Res", "Cap", "Ind"}));
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Cap"}));
  EXPECT_DOUBLE_EQ(w.Library().GetAt(1)->power, 2.5);
  EXPECT_EQ(w.library.modified, 1);
  EXPECT_EQ(w.Text(c::kName), "Cap");  // the new one is selected

  w.cancel_conflicts = true;
  ASSERT_FALSE(form.Press(c::kAdd).refusal);
  EXPECT_EQ(w.Library().GetCount(), 3);
  w.cancel_conflicts = false;
  w.Type(c::kName, "Ind");
  ASSERT_FALSE(form.Press(c::kAdd).refusal);
  EXPECT_EQ(w.Names(w.Library()), (Names{"Res", "Cap", "Ind-1", "Ind"}));
  // A component added to the project marks it, as one step when the dialog closes.
  w.f.doc.SetModifiedFlag(false);
  w.Pick("Project");
  w.Type(c::kName, "Diode");
  ASSERT_FALSE(form.Press(c::kAdd).refusal);
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Cap", "Diode"}));
  w.form.reset();
  EXPECT_TRUE(w.f.doc.IsModified());
}

// Each refused value names its message and field, and neither Add nor Update writes anything.
TEST(PcbCompLibDlgForm, RefusedValuesNameTheirFieldAndWriteNothing) {
  struct Case {
    int field;
    const char* text;
    int message;
    int focus;
  };
  const Case cases[] = {
      {c::kName, "[R1", 4316, c::kName},   {c::kName, "R/1", 4316, c::kName},   {c::kName, "", 4316, c::kName},
      {c::kXmax, "0", 4324, c::kXmax},     {c::kYmin, "6", 4325, c::kYmax}, {c::kHeight, "0", 4312, c::kHeight},
      {c::kKx, "-1", 4322, c::kKx},        {c::kPower, "lots", 515, c::kPower},
  };
  for (const Case& k : cases) {
    World w;
    CPcbCompLibDlgForm& form = w.Open();
    w.Pick("Cap");
    EXPECT_EQ(w.Text(c::kXmin), "0");
    w.Type(c::kXmin, "0");
    w.Type(k.field, k.text);
    for (int button : {c::kAdd, c::kUpdate}) {
      const PressOutcome out = form.Press(button);
      ASSERT_TRUE(out.refusal) << k.field << " " << k.text;
      EXPECT_EQ(out.refusal->message, k.message) << k.field << " " << k.text;
      EXPECT_EQ(out.refusal->control, k.focus) << k.field << " " << k.text;
    }
    EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Cap"}));
    EXPECT_DOUBLE_EQ(w.Project().GetAt(1)->power, 0.25);
  }
}

// Update writes the form into the selected component, its own name staying free for it; the
// heat source's disabled conductivities are still read and stored; Isotropic copies x.
TEST(PcbCompLibDlgForm, UpdateWritesTheSelectedComponentAndIsotropicCopiesX) {
  World w;
  CPcbCompLibDlgForm& form = w.Open();
  w.Pick("Cap");
  ASSERT_TRUE(form.SetCheck(c::kIsotropic, false) == std::nullopt);
  w.Type(c::kKx, "3");
  w.Type(c::kKy, "4");
  w.Type(c::kKz, "5");
  ASSERT_FALSE(form.Choose(c::kType, CPcbComp_Box::kHeatSource));
  EXPECT_FALSE(form.Controls().FindIn(c::kKx, kDialogItself)->enabled);
  EXPECT_FALSE(form.Controls().FindIn(c::kJunctionToCase, kDialogItself)->enabled);
  ASSERT_FALSE(form.Press(c::kUpdate).refusal);
  const CPcbComp_Box& cap = *w.Project().GetAt(1);
  EXPECT_EQ(cap.name, "Cap");
  EXPECT_EQ(cap.type, CPcbComp_Box::kHeatSource);
  EXPECT_EQ(cap.isotropic, 0);
  EXPECT_DOUBLE_EQ(cap.k[1], 4);
  EXPECT_DOUBLE_EQ(cap.k[2], 5);

  ASSERT_FALSE(form.Choose(c::kType, CPcbComp_Box::kSolidBlock));
  ASSERT_FALSE(form.SetCheck(c::kIsotropic, true));
  EXPECT_EQ(w.Text(c::kKy), "3");
  EXPECT_FALSE(form.Controls().FindIn(c::kKz, kDialogItself)->enabled);
  w.Type(c::kName, "Res");  // taken by another: renamed
  ASSERT_FALSE(form.Press(c::kUpdate).refusal);
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Res-1"}));
  EXPECT_DOUBLE_EQ(w.Project().GetAt(1)->k[2], 3);
}

// "Color" opens the chooser on the shown component's colour; the colour chosen reaches the
// component only with Update (or Add), and a cancelled chooser changes nothing.
TEST(PcbCompLibDlgForm, ColorColoursTheComponentTheFormWrites) {
  World w;
  CPcbCompLibDlgForm& form = w.Open();
  w.Pick("Cap");
  const std::uint32_t before = w.Project().GetAt(1)->visual->GetColor();
  w.prompt.colours = {std::nullopt, 0x0000FF};
  ASSERT_FALSE(form.Press(c::kColor).refusal);
  ASSERT_FALSE(form.Press(c::kColor).refusal);
  EXPECT_EQ(w.prompt.opened_on, (std::vector<std::uint32_t>{before, before}));
  EXPECT_EQ(w.Project().GetAt(1)->visual->GetColor(), before) << "nothing written before Update";
  ASSERT_FALSE(form.Press(c::kUpdate).refusal);
  EXPECT_EQ(w.Project().GetAt(1)->visual->GetColor(), 0x0000FFu);
  w.Type(c::kName, "Ind");
  ASSERT_FALSE(form.Press(c::kAdd).refusal);
  ASSERT_EQ(w.Project().GetCount(), 3);
  EXPECT_EQ(w.Project().GetAt(2)->visual->GetColor(), 0x0000FFu);
  EXPECT_NE(w.Project().GetAt(2)->visual.get(), w.Project().GetAt(1)->visual.get()) << "each its own look";
}

// The emissivity is checked (above 0, below 1) only where it applies: radiation on, and the
// component's own switch on or a radiation model without such a switch (which then shows on
// and disabled).
TEST(PcbCompLibDlgForm, TheEmissivityIsCheckedOnlyWhereItApplies) {
  struct Case {
    bool radiation;
    int model;
    bool own_switch;
    const char* emissivity;
    int message;  // 0: stored
    bool switch_enabled;
  };
  const Case cases[] = {
      {false, 1, true, "1", 0, false},  {true, 2, false, "1", 447, false}, {true, 2, false, "0", 443, false},
      {true, 1, false, "1", 0, true},   {true, 1, true, "1", 447, true},   {true, 1, true, "0.5", 0, true},
  };
  for (const Case& k : cases) {
    World w;
    w.f.doc.GetGlobalSettings()->bEnableRadiation = k.radiation ? 1 : 0;
    w.f.doc.GetGlobalSettings()->nRadiationModel = k.model;
    w.Project().GetAt(1)->emissivityOn = k.own_switch ? 1 : 0;
    w.Project().GetAt(1)->emissivity = std::stod(k.emissivity);  // shown, and read back by Update
    CPcbCompLibDlgForm& form = w.Open();
    w.Pick("Cap");
    const FormControl& on = *form.Controls().FindIn(c::kEmissivityOn, kDialogItself);
    EXPECT_EQ(on.enabled, k.switch_enabled) << k.model << " " << k.emissivity;
    if (k.radiation && k.model != 1) EXPECT_EQ(on.value, 1);
    const PressOutcome out = form.Press(c::kUpdate);
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, k.message) << k.model << " " << k.emissivity;
    if (out.refusal) EXPECT_EQ(out.refusal->control, c::kEmissivity);
  }
}

// A component that a board places is neither removed (4319) nor moved out of the project by a
// Ctrl drop (4319, it stays); a plain drop copies it; Remove All keeps it and says so (4320).
TEST(PcbCompLibDlgForm, AComponentThatBoardsPlaceStaysInTheProject) {
  World w;
  CPcbCompLibDlgForm& form = w.Open();
  w.Pick("Res");
  ASSERT_FALSE(form.Press(c::kRemove).refusal);
  ASSERT_EQ(w.prompt.asked.size(), 2u);
  EXPECT_EQ(w.prompt.asked[0], "Are you sure you want to delete this component?");
  EXPECT_EQ(w.prompt.asked[1].substr(0, 52), "Unable to delete this component because it is used i");
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Cap"}));

  const auto item = [&](int at) { return form.Tree().InOrder()[static_cast<std::size_t>(at)]; };
  Check refused;
  EXPECT_EQ(form.Drop(*item(1), item(3), true, refused), CLibraryTree::DropResult::kRefused);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, pcb_comp_lib_messages::kInUse);
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Cap"}));
  EXPECT_EQ(w.Names(w.Library()), (Names{"Res", "Ind"}));

  EXPECT_EQ(form.Drop(*item(1), item(5), false, refused), CLibraryTree::DropResult::kDone);  // after "Ind"
  EXPECT_FALSE(refused);
  EXPECT_EQ(w.Names(w.Library()), (Names{"Res", "Ind", "Res-1"}));
  EXPECT_EQ(w.Project().GetAt(0), w.placed.component.get());

  // "Cap", placed nowhere, moves with Ctrl; the library is marked modified.
  w.library.modified = 0;
  EXPECT_EQ(form.Drop(*item(2), item(3), true, refused), CLibraryTree::DropResult::kDone);
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res"}));
  EXPECT_EQ(w.Names(w.Library()), (Names{"Res", "Ind", "Res-1", "Cap"}));
  EXPECT_EQ(w.library.modified, 1);

  w.prompt.asked.clear();
  w.Pick("Project");
  ASSERT_FALSE(form.Press(c::kRemoveAll).refusal);
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res"}));
  ASSERT_EQ(w.prompt.asked.size(), 2u);
  EXPECT_EQ(w.prompt.asked[1].substr(0, 40), "Some components have not been deleted be");
}

// Select mode: nothing selected gives 4311; a library component is copied into the project
// after 4315 (Cancel keeps the dialog and the project as they were) and that copy is chosen.
TEST(PcbCompLibDlgForm, SelectCopiesALibraryComponentIntoTheProject) {
  World w;
  CPcbCompLibDlgForm& form = w.Open(true, w.Library().GetAt(1));
  EXPECT_TRUE(form.Controls().FindIn(c::kSelect, kDialogItself)->shown);
  EXPECT_EQ(w.Text(c::kName), "Ind");  // the initial component shown
  CPcbComp_Box* told = nullptr;
  form.OnSelected([&told](CPcbComp_Box& chosen) { told = &chosen; });
  w.Pick("Project");
  PressOutcome out = form.Press(c::kSelect);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, 4311);

  w.Pick("Res", 1);
  w.prompt.answers = {common::PromptAnswer::Cancel};
  out = form.Press(c::kSelect);
  EXPECT_FALSE(out.closed);
  EXPECT_EQ(w.Project().GetCount(), 2);
  out = form.Press(c::kSelect);
  EXPECT_TRUE(out.closed);
  EXPECT_EQ(w.prompt.asked.back(), "Kelvia is going to copy the selected component to the current project");
  EXPECT_EQ(w.Names(w.Project()), (Names{"Res", "Cap", "Res-1"}));
  ASSERT_NE(form.Chosen(), nullptr);
  EXPECT_EQ(form.Chosen(), w.Project().GetAt(2));
  EXPECT_EQ(told, form.Chosen());
  EXPECT_EQ(w.Names(w.Library()), (Names{"Res", "Ind"}));
}

// The library file commands go to the application; the library's node is made again after them
// (another path), and without an open library there is no such node.
TEST(PcbCompLibDlgForm, TheLibraryCommandsRebuildTheLibrarysNode) {
  World w;
  CPcbCompLibDlgForm& form = w.Open();
  ASSERT_FALSE(form.Press(cmd::kOpenPcbLibrary).refusal);
  EXPECT_EQ(w.commands, (std::vector<int>{cmd::kOpenPcbLibrary}));
  EXPECT_EQ(w.TreeTexts()[3], "Library-[/libs/other.pcblib]");
  w.library_open = false;
  ASSERT_FALSE(form.Press(cmd::kClosePcbLibrary).refusal);
  EXPECT_EQ(w.TreeTexts(), (Names{"Project", "  Res", "  Cap"}));
}

}  // namespace pcb_comp_lib_dlg_form_test
}  // namespace modeller
