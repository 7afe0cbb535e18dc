#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/forms/datacentre/dc_lib_dlg_form.hpp"
#include "modeller/forms/datacentre/dc_library_nodes.hpp"
#include "modeller/forms/datacentre/tests/dc_form_world.hpp"
#include "modeller/objects/datacentre/cool_mdl_layout.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"

namespace modeller {
namespace dc_lib_dlg_form_test {

namespace l = dc_lib_controls;

// The libraries' manager with the built-in catalogue, the dialog over it; a taken name is given
// the names queued (none: the user cancels).
struct World {
  explicit World(bool selection = false, std::int32_t kind = -1) {
    dc_form_world::RegisterOnce();
    manager = std::make_unique<CDCManager>([this]() -> common::IUserPrompt& { return prompt; });
    NameResolver resolve = [this](const ILibraryNode& folder, const std::string& name) -> std::optional<std::string> {
      if (folder.NameIsFree(name)) return name;
      asked.push_back(name);
      if (renames.empty()) return std::nullopt;
      std::string given = renames.front();
      renames.erase(renames.begin());
      return given;
    };
    form = std::make_unique<CDCLibDlgForm>(FormHost{.units = &app.Units(), .prompt = &prompt}, *manager, selection, kind,
                                           std::move(resolve));
    form->Open();
  }
  const std::vector<std::string>& Items() const { return form->Control(l::kTree)->items; }
  int IndexOf(const std::string& shown) const {
    for (std::size_t i = 0; i < Items().size(); ++i)
      if (Items()[i] == shown) return static_cast<int>(i);
    return -1;
  }
  void Pick(const std::string& shown) {
    const int at = IndexOf(shown);
    ASSERT_GE(at, 0) << shown;
    ASSERT_FALSE(form->Choose(l::kTree, at));
  }
  // The first unit of `kind` in tree order, selected as a click on its row does.
  const TreeItem* SelectFirstUnit(std::int32_t kind) {
    const std::vector<TreeItem*> order = form->Tree().InOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const CDCLibItem* unit = DCItemOf(*order[i]->node);
      if (unit == nullptr || unit->GetObjectKind() != kind) continue;
      EXPECT_FALSE(form->Choose(l::kTree, static_cast<int>(i)));
      return order[i];
    }
    ADD_FAILURE() << "no unit of kind " << kind;
    return nullptr;
  }
  CDCLib& UserLibrary() const { return *manager->GetDCLibrary(manager->GetCount() - 1); }
  CAppContext app;
  common::ScriptedPrompt prompt;
  std::unique_ptr<CDCManager> manager;
  std::vector<std::string> asked, renames;
  std::unique_ptr<CDCLibDlgForm> form;
};

// Opened for tiles (a tile dialog's "Library"), only folders that hold tiles show: the built-in
// Tile folder with its five vendor folders, no other kind's folder and no user folder without a
// tile; every unit shown is a tile.
TEST(DCLibDlgForm, AKindFilterShowsOnlyFoldersHoldingThatKindAndItsUnits) {
  World all;
  ASSERT_FALSE(all.form->Press(l::kNewLibrary).refusal);
  ASSERT_FALSE(all.form->Press(l::kNewFolder).refusal);
  for (const char* folder : {"  CRAC", "  Cooling Device", "  Rack", "  Tile"}) EXPECT_GE(all.IndexOf(folder), 0) << folder;

  World tiles(true, dc_kinds::kTile);
  EXPECT_EQ(tiles.Items().at(0), "Standard Library");
  EXPECT_EQ(tiles.Items().at(1), "  Tile");
  for (const char* folder : {"  CRAC", "  Cooling Device", "  Rack"}) EXPECT_LT(tiles.IndexOf(folder), 0) << folder;
  int vendors = 0, units = 0;
  for (TreeItem* item : tiles.form->Tree().InOrder()) {
    if (item->depth == 2 && item->node->NodeKind() == ILibraryNode::Kind::kFolder) ++vendors;
    if (const CDCLibItem* unit = DCItemOf(*item->node)) {
      ++units;
      EXPECT_EQ(unit->GetObjectKind(), dc_kinds::kTile) << item->node->Name();
    }
  }
  EXPECT_EQ(vendors, 5);
  EXPECT_GT(units, 0);
}

// "New Item" of each kind in a new library: a unit of that kind named "New Item"; a second one
// in that folder asks for another name (a cancel adds nothing); the library saved under another
// name is read back by a fresh manager with its four units.
TEST(DCLibDlgForm, NewItemsOfTheFourKindsAreSavedAndReadBack) {
  common::testing::TempFolder folder{"dc-lib-form-"};
  const std::string path = folder.path() + "/units.dcl";
  struct Row {
    int command;
    std::int32_t kind;
    const char* name;
  };
  const Row rows[] = {{l::kNewCrac, dc_kinds::kCrac, "New Item"},
                      {l::kNewCoolingDevice, dc_kinds::kCoolingDevice, "Cooler"},
                      {l::kNewRack, dc_kinds::kRack, "Rack A"},
                      {l::kNewTile, dc_kinds::kTile, "Tile A"}};
  {
    World w;
    EXPECT_EQ(w.form->Caption(), "DC Library");
    EXPECT_FALSE(w.form->Control(l::kNewRack)->enabled) << "nothing selected";
    ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
    EXPECT_TRUE(w.form->Control(l::kNewRack)->enabled);
    for (const Row& row : rows) {
      if (std::string(row.name) != "New Item") w.renames = {row.name};
      ASSERT_FALSE(w.form->Press(row.command).refusal) << row.name;
    }
    EXPECT_EQ(w.asked.size(), 3u) << "each after the first asked for another name";
    ASSERT_FALSE(w.form->Press(l::kNewRack).refusal);  // asked again, cancelled
    EXPECT_EQ(w.UserLibrary().GetItemCount(), 4);
    EXPECT_TRUE(w.UserLibrary().modified);
    w.prompt.ThenFile(path);
    ASSERT_FALSE(w.form->Press(l::kSaveLibraryAs).refusal);
    EXPECT_FALSE(w.UserLibrary().modified);
  }
  World again;
  again.manager->LoadLibraries({path});
  ASSERT_EQ(again.manager->GetCount(), 2);
  const CDCLib& read = again.UserLibrary();
  ASSERT_EQ(read.GetItemCount(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read.GetItem(i)->GetName(), rows[i].name);
    EXPECT_EQ(read.GetItem(i)->GetObjectKind(), rows[i].kind) << rows[i].name;
  }
}

// Properties runs the unit's own dialog: view-only ("Close") in the built-in library, which stays
// unmodified; a user unit edited with OK marks its library modified, Cancel does not.
TEST(DCLibDlgForm, PropertiesEditAUserUnitAndOnlyShowABuiltInOne) {
  World w;
  w.SelectFirstUnit(dc_kinds::kTile);
  ASSERT_TRUE(w.form->Control(l::kProperties)->enabled);
  const PressOutcome shown = w.form->Press(l::kProperties);
  ASSERT_TRUE(shown.child);
  EXPECT_EQ(shown.child->Control(form_buttons::kOk)->text, "Close");
  ASSERT_TRUE(shown.child->Press(form_buttons::kOk).closed);
  EXPECT_FALSE(w.form->OnChildClosed(*shown.child));
  EXPECT_FALSE(w.manager->BuiltIn()->modified);

  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  ASSERT_FALSE(w.form->Press(l::kNewRack).refusal);
  w.UserLibrary().modified = false;
  const PressOutcome cancelled = w.form->Press(l::kProperties);
  ASSERT_TRUE(cancelled.child);
  cancelled.child->Press(form_buttons::kCancel);
  w.form->OnChildClosed(*cancelled.child);
  EXPECT_FALSE(w.UserLibrary().modified);
  const PressOutcome edited = w.form->Press(l::kProperties);
  ASSERT_TRUE(edited.child);
  EXPECT_NE(edited.child->Control(form_buttons::kOk)->text, "Close");
  ASSERT_TRUE(edited.child->Press(form_buttons::kOk).closed);
  w.form->OnChildClosed(*edited.child);
  EXPECT_TRUE(w.UserLibrary().modified);
}

// In selection mode Properties is off and Select ends the dialog with the last unit selected,
// kept when a folder is selected after it.
TEST(DCLibDlgForm, SelectGivesTheLastSelectedUnit) {
  World w(true, dc_kinds::kRack);
  EXPECT_TRUE(w.form->Control(l::kSelect)->shown);
  EXPECT_EQ(w.form->GetSelectedObject(), nullptr);
  const TreeItem* rack = w.SelectFirstUnit(dc_kinds::kRack);
  ASSERT_NE(rack, nullptr);
  EXPECT_FALSE(w.form->Control(l::kProperties)->enabled);
  w.Pick("  Rack");
  ASSERT_TRUE(w.form->Press(l::kSelect).closed);
  EXPECT_TRUE(w.form->Accepted());
  ASSERT_NE(w.form->GetSelectedObject(), nullptr);
  EXPECT_EQ(w.form->GetSelectedObject(), DCItemOf(*rack->node)->GetUnit());

  World manage;
  EXPECT_FALSE(manage.form->Press(l::kSelect).known);
}

// Drops in a user library land where they were dropped: a Ctrl-drag of the last rack onto the
// first moves it right after the first; a plain drag of a built-in tile onto that first rack
// copies it in right after it; the file saved keeps that order.
TEST(DCLibDlgForm, ADroppedUnitLandsRightAfterTheUnitItWasDroppedOn) {
  common::testing::TempFolder folder{"dc-lib-drop-"};
  const std::string path = folder.path() + "/order.dcl";
  World w;
  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  for (const char* name : {"A", "B", "C"}) {
    w.renames = {name};
    ASSERT_FALSE(w.form->Press(l::kNewRack).refusal) << name;
  }
  const auto names = [&w] {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < w.UserLibrary().GetItemCount(); ++i) out.push_back(w.UserLibrary().GetItem(i)->GetName());
    return out;
  };
  ASSERT_EQ(names(), (std::vector<std::string>{"New Item", "B", "C"}));
  const auto in_user = [&w](const std::string& name) -> TreeItem* {
    for (TreeItem* item : w.form->Tree().InOrder())
      if (item->node->Name() == name && DCLibraryOf(*item->node) == &w.UserLibrary()) return item;
    return nullptr;
  };
  const NameResolver keep = [](const ILibraryNode&, const std::string& name) { return std::optional<std::string>(name); };
  TreeItem* c = in_user("C");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(w.form->Tree().Drop(*c, in_user("New Item"), true, keep), CLibraryTree::DropResult::kDone);
  w.form->TreeEdited();
  EXPECT_EQ(names(), (std::vector<std::string>{"New Item", "C", "B"}));

  TreeItem* tile = nullptr;
  for (TreeItem* item : w.form->Tree().InOrder())
    if (const CDCLibItem* unit = DCItemOf(*item->node); unit != nullptr && unit->GetObjectKind() == dc_kinds::kTile) {
      tile = item;
      break;
    }
  ASSERT_NE(tile, nullptr);
  const std::string tile_name = tile->node->Name();
  ASSERT_EQ(w.form->Tree().Drop(*tile, in_user("New Item"), false, keep), CLibraryTree::DropResult::kDone);
  w.form->TreeEdited();
  EXPECT_EQ(names(), (std::vector<std::string>{"New Item", tile_name, "C", "B"}));

  w.prompt.ThenFile(path);
  ASSERT_FALSE(w.form->Press(l::kSaveLibraryAs).refusal);
  World again;
  again.manager->LoadLibraries({path});
  ASSERT_EQ(again.manager->GetCount(), 2);
  std::vector<std::string> read;
  for (std::int32_t i = 0; i < again.UserLibrary().GetItemCount(); ++i) read.push_back(again.UserLibrary().GetItem(i)->GetName());
  EXPECT_EQ(read, (std::vector<std::string>{"New Item", tile_name, "C", "B"}));
}

// Delete leaves the built-in library as it is, removes the selected user unit and, on the user
// library itself, closes it; Clear empties the user library the selection lies in.
TEST(DCLibDlgForm, DeleteAndClearChangeOnlyTheUserLibrary) {
  common::testing::TempFolder folder{"dc-lib-delete-"};
  World w;
  ASSERT_NE(w.SelectFirstUnit(dc_kinds::kRack), nullptr);
  const std::vector<std::string> built_in = w.Items();
  (void)w.form->Press(l::kDelete);
  (void)w.form->Press(l::kClear);
  EXPECT_EQ(w.Items(), built_in) << "the built-in library is read-only";

  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  for (const char* name : {"A", "B", "C"}) {
    w.renames = {name};
    ASSERT_FALSE(w.form->Press(l::kNewRack).refusal) << name;
  }
  ASSERT_EQ(w.UserLibrary().GetItemCount(), 3);
  ASSERT_FALSE(w.form->Press(l::kDelete).refusal);  // the last one added, still selected
  ASSERT_EQ(w.UserLibrary().GetItemCount(), 2);
  EXPECT_EQ(w.UserLibrary().GetItem(1)->GetName(), "B");
  ASSERT_FALSE(w.form->Press(l::kClear).refusal);
  EXPECT_EQ(w.UserLibrary().GetItemCount(), 0);

  w.prompt.ThenFile(folder.path() + "/empty.dcl");
  ASSERT_FALSE(w.form->Press(l::kSaveLibraryAs).refusal);
  const std::vector<TreeItem*> order = w.form->Tree().InOrder();
  int root = -1;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i]->parent == nullptr && DCLibraryOf(*order[i]->node) == &w.UserLibrary()) root = static_cast<int>(i);
  ASSERT_GE(root, 0);
  ASSERT_FALSE(w.form->Choose(l::kTree, root));
  ASSERT_EQ(w.manager->GetCount(), 2);
  ASSERT_FALSE(w.form->Press(l::kDelete).refusal);
  EXPECT_EQ(w.manager->GetCount(), 1);
  EXPECT_EQ(w.Items(), built_in) << "only the built-in library is left";
}

// Open selects the library it opened; Close closes the selected library's file, never the
// built-in one.
TEST(DCLibDlgForm, OpenSelectsTheLibraryOpenedAndCloseClosesTheSelectedOne) {
  common::testing::TempFolder folder{"dc-lib-form-"};
  const std::string path = folder.path() + "/units.dcl";
  World w;
  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  w.prompt.ThenFile(path);
  ASSERT_FALSE(w.form->Press(l::kSaveLibraryAs).refusal);
  ASSERT_EQ(w.manager->GetCount(), 2);
  ASSERT_FALSE(w.form->Press(l::kCloseLibrary).refusal);
  EXPECT_EQ(w.manager->GetCount(), 1);
  EXPECT_EQ(w.IndexOf("units"), -1);

  w.prompt.ThenFile(path);
  ASSERT_FALSE(w.form->Press(l::kOpenLibrary).refusal);
  ASSERT_EQ(w.manager->GetCount(), 2);
  EXPECT_EQ(w.form->Control(l::kTree)->value, w.IndexOf("units"));

  w.Pick("Standard Library");
  EXPECT_FALSE(w.form->Control(l::kCloseLibrary)->enabled);
  (void)w.form->Press(l::kCloseLibrary);
  EXPECT_EQ(w.manager->GetCount(), 2);
}

// A unit copied out of the built-in library by a drop is the user's to edit; nothing drops into
// the built-in library.
TEST(DCLibDlgForm, ACopyOutOfTheBuiltInLibraryIsWritableAndTheBuiltInOneTakesNoDrop) {
  World w;
  ASSERT_FALSE(w.form->Press(l::kNewLibrary).refusal);
  CLibraryTree& tree = w.form->Tree();
  const auto first = [&tree](bool built_in) -> TreeItem* {
    for (TreeItem* item : tree.InOrder())
      if (DCItemOf(*item->node) != nullptr && item->node->ReadOnly() == built_in) return item;
    return nullptr;
  };
  const auto user_root = [&tree, &w]() -> TreeItem* {
    for (TreeItem* item : tree.InOrder())
      if (item->parent == nullptr && DCLibraryOf(*item->node) == &w.UserLibrary()) return item;
    return nullptr;
  };
  const NameResolver keep = [](const ILibraryNode&, const std::string& name) { return std::optional<std::string>(name); };
  TreeItem* built_in = first(true);
  ASSERT_NE(built_in, nullptr);
  ASSERT_EQ(tree.Drop(*built_in, user_root(), false, keep), CLibraryTree::DropResult::kDone);
  ASSERT_EQ(w.UserLibrary().GetItemCount(), 1);
  EXPECT_FALSE(w.UserLibrary().GetItem(0)->readOnly);
  TreeItem* copy = first(false);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->node->ReadOnly());

  const std::int32_t before = w.manager->BuiltIn()->GetItemCount() + w.manager->BuiltIn()->GetFolderCount();
  EXPECT_NE(tree.Drop(*copy, first(true), false, keep), CLibraryTree::DropResult::kDone);
  EXPECT_EQ(w.manager->BuiltIn()->GetItemCount() + w.manager->BuiltIn()->GetFolderCount(), before);
  EXPECT_EQ(w.UserLibrary().GetItemCount(), 1);
}

}  // namespace dc_lib_dlg_form_test
}  // namespace modeller
