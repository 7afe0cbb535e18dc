#include <gtest/gtest.h>

#include "editor/units_editor.hpp"
#include "table/default_units_table.hpp"
#include "testing/temp_folder.hpp"

namespace unitra {
namespace {

ActiveUnits BuiltIn(int current = 11) {
  ActiveUnits active;
  LoadDefaultUnitsTable(active.table);
  active.current_quantity = current;
  return active;
}

// Table order differs from the shown (sorted) order: shown are Alpha(1), beta(0), Delta(3), gamma(2).
ActiveUnits FourQuantities() {
  ActiveUnits active;
  active.table.Reset("four");
  for (const char* name : {"beta", "Alpha", "gamma", "Delta"}) {
    TUnitQuantity& q = active.table.AddQuantity();
    q.Reset(name);
    for (int u = 0; u < 3; ++u) q.AddUnit().Set(std::string(name) + std::to_string(u), u + 1.0, 0.0);
  }
  active.current_quantity = 2;
  active.path = "four.var";
  return active;
}

TEST(UnitsEditor, StartsOnACopyAndCancelLeavesTheActiveUnits) {
  const ActiveUnits active = FourQuantities();
  {
    UnitsEditor editor(active);
    EXPECT_EQ(editor.SelectedQuantity(), 2);
    EXPECT_EQ(editor.SelectedUnit(), 0);
    EXPECT_EQ(editor.Path(), "four.var");
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.QuantityList(), (std::vector<int>{1, 0, 3, 2}));
    editor.RenameQuantity("changed");
    editor.AddQuantity("new");
    editor.Default();
    EXPECT_TRUE(editor.Modified());
  }  // dropped: Cancel
  EXPECT_EQ(active.table.QuantityCount(), 4);
  EXPECT_EQ(active.table.Quantity(2).Name(), "gamma");
  EXPECT_EQ(active.path, "four.var");
}

TEST(UnitsEditor, WithoutAValidCurrentQuantityTheFirstShownIsSelected) {
  ActiveUnits active = FourQuantities();
  active.current_quantity = 9;
  EXPECT_EQ(UnitsEditor(active).SelectedQuantity(), 1);  // "Alpha"
  ActiveUnits empty;
  UnitsEditor none(empty);
  EXPECT_EQ(none.SelectedQuantity(), -1);
  EXPECT_EQ(none.SelectedUnit(), -1);
}

TEST(UnitsEditor, CommandsThatNeedASelectionDoNothingWithoutOne) {
  ActiveUnits empty;
  UnitsEditor editor(empty);
  EXPECT_FALSE(editor.RemoveQuantity());
  EXPECT_FALSE(editor.RenameQuantity("x"));
  EXPECT_FALSE(editor.AddUnit("u", 1.0, 0.0));
  EXPECT_FALSE(editor.RemoveUnit());
  EXPECT_FALSE(editor.UpdateUnit("u", 1.0, 0.0));
  EXPECT_FALSE(editor.SelectQuantity(0));
  EXPECT_FALSE(editor.Modified());
  const EditorEnabled enabled = editor.Enabled();
  EXPECT_FALSE(enabled.remove_quantity || enabled.rename_quantity || enabled.add_unit || enabled.unit_fields ||
               enabled.remove_unit || enabled.update_unit || enabled.save);
}

TEST(UnitsEditor, AddingAQuantityWithAnEmptyNameSelectsItWithoutUnits) {
  UnitsEditor editor(FourQuantities());
  editor.AddQuantity("");
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(editor.Table().QuantityCount(), 5);
  EXPECT_EQ(editor.SelectedQuantity(), 4);
  EXPECT_EQ(editor.Table().Quantity(4).Name(), "");
  EXPECT_EQ(editor.SelectedUnit(), -1);
  const EditorEnabled enabled = editor.Enabled();
  EXPECT_TRUE(enabled.add_unit && enabled.unit_fields && enabled.remove_quantity && enabled.save);
  EXPECT_FALSE(enabled.remove_unit || enabled.update_unit);
}

TEST(UnitsEditor, RemovingAQuantityKeepsTheSelectionOnTheListAndItsUnits) {
  UnitsEditor editor(FourQuantities());
  ASSERT_TRUE(editor.SelectQuantity(1));  // Alpha
  ASSERT_TRUE(editor.SelectUnit(2));
  ASSERT_TRUE(editor.RemoveQuantity());
  // Quantity index 1 still exists (now "gamma"); its units are shown from the first.
  EXPECT_EQ(editor.SelectedQuantity(), 1);
  EXPECT_EQ(editor.Table().Quantity(1).Name(), "gamma");
  EXPECT_EQ(editor.SelectedUnit(), 0);

  // Removing the last quantity index: the item now at its place in the shown list.
  ASSERT_TRUE(editor.SelectQuantity(2));  // "Delta", shown second of beta, Delta, gamma
  ASSERT_TRUE(editor.RemoveQuantity());
  EXPECT_EQ(editor.QuantityList(), (std::vector<int>{0, 1}));  // beta, gamma
  EXPECT_EQ(editor.SelectedQuantity(), 1);

  ASSERT_TRUE(editor.RemoveQuantity());
  ASSERT_TRUE(editor.RemoveQuantity());
  EXPECT_EQ(editor.SelectedQuantity(), -1);
  EXPECT_EQ(editor.SelectedUnit(), -1);
  EXPECT_FALSE(editor.RemoveQuantity());
}

TEST(UnitsEditor, RenamingKeepsTheSelectedQuantity) {
  UnitsEditor editor(FourQuantities());
  ASSERT_TRUE(editor.RenameQuantity("Aardvark"));
  EXPECT_EQ(editor.SelectedQuantity(), 2);
  EXPECT_EQ(editor.Table().Quantity(2).Name(), "Aardvark");
  EXPECT_EQ(editor.QuantityList().front(), 2);
  EXPECT_TRUE(editor.Modified());
}

TEST(UnitsEditor, UnitCommandsActOnTheSelectedUnit) {
  UnitsEditor editor(FourQuantities());  // gamma: gamma0..gamma2
  ASSERT_TRUE(editor.AddUnit("new", 0.5, 2.0));
  EXPECT_EQ(editor.SelectedUnit(), 3);
  ASSERT_TRUE(editor.UpdateUnit("renamed", 4.0, -1.0));
  const TUnitEntry& updated = editor.Table().Quantity(2).Unit(3);
  EXPECT_EQ(updated.name, "renamed");
  EXPECT_EQ(updated.scale, 4.0);
  EXPECT_EQ(updated.offset, -1.0);

  ASSERT_TRUE(editor.SelectUnit(1));
  ASSERT_TRUE(editor.RemoveUnit());
  EXPECT_EQ(editor.SelectedUnit(), 1);  // the unit after it moved up
  EXPECT_EQ(editor.Table().Quantity(2).Unit(1).name, "gamma2");
  ASSERT_TRUE(editor.SelectUnit(2));
  ASSERT_TRUE(editor.RemoveUnit());
  EXPECT_EQ(editor.SelectedUnit(), 1);  // the last was removed: the new last
  ASSERT_TRUE(editor.RemoveUnit());
  ASSERT_TRUE(editor.RemoveUnit());
  EXPECT_EQ(editor.SelectedUnit(), -1);
  EXPECT_EQ(editor.Table().Quantity(2).SourceUnit(), -1);
  EXPECT_FALSE(editor.RemoveUnit());
  EXPECT_FALSE(editor.UpdateUnit("x", 1.0, 0.0));
  EXPECT_FALSE(editor.SelectUnit(0));
}

TEST(UnitsEditor, OpenReplacesTheWorkingTableOnlyWhenTheFileLoads) {
  testing::TempFolder folder;
  const std::string good = folder.write("good.var", "Unitra-ASCII--V1.000\nfile\n1\nMass\n1\nkg\n1\n0\n");
  const std::string refused = folder.write("refused.var", "Unitra-ASCII--V1.000\nbad\n-4\n");
  UnitsEditor editor(FourQuantities());
  editor.AddQuantity("unsaved");

  for (const std::string& path : {folder.file("missing.var"), refused}) {
    EXPECT_FALSE(editor.Open(path));
    EXPECT_EQ(editor.Table().QuantityCount(), 5) << path;
    EXPECT_EQ(editor.Path(), "four.var");
    EXPECT_EQ(editor.SelectedQuantity(), 4);
  }
  ASSERT_TRUE(editor.Open(good));
  EXPECT_EQ(editor.Table().Name(), "file");
  EXPECT_EQ(editor.Path(), good);
  EXPECT_EQ(editor.SelectedQuantity(), 0);
  EXPECT_EQ(editor.SelectedUnit(), 0);
  EXPECT_TRUE(editor.Modified());  // Open keeps the flag
}

TEST(UnitsEditor, SaveWritesToTheWorkingPathOrAsksForOne) {
  testing::TempFolder folder;
  ActiveUnits active = BuiltIn();
  UnitsEditor editor(active);
  editor.AddQuantity("Mine");
  EXPECT_EQ(editor.Save(), SaveOutcome::kNeedsPath);
  EXPECT_TRUE(editor.Modified());

  EXPECT_FALSE(editor.SaveAs(folder.file("missing-folder/x.var")));
  EXPECT_EQ(editor.Path(), "");
  EXPECT_TRUE(editor.Modified());

  const std::string path = folder.file("mine.var");
  ASSERT_TRUE(editor.SaveAs(path));
  EXPECT_EQ(editor.Path(), path);
  EXPECT_FALSE(editor.Modified());
  EXPECT_FALSE(editor.Enabled().save);
  TUnitsTable saved;
  ASSERT_TRUE(saved.LoadFile(path));
  EXPECT_EQ(saved.FindQuantity("Mine"), 26);

  editor.RenameQuantity("Ours");
  EXPECT_EQ(editor.Save(), SaveOutcome::kSaved);
  EXPECT_FALSE(editor.Modified());
  ASSERT_TRUE(saved.LoadFile(path));
  EXPECT_EQ(saved.FindQuantity("Ours"), 26);

  // A path that cannot be written: the changes stay marked.
  ActiveUnits elsewhere = BuiltIn();
  elsewhere.path = folder.file("missing-folder/y.var");
  UnitsEditor failing(elsewhere);
  failing.AddQuantity("x");
  EXPECT_EQ(failing.Save(), SaveOutcome::kFailed);
  EXPECT_TRUE(failing.Modified());
}

TEST(UnitsEditor, DefaultAndOkLeaveTheBuiltInTableWithoutAPath) {
  ActiveUnits active = FourQuantities();
  active.modified = true;
  UnitsEditor editor(active);
  editor.Default();
  EXPECT_EQ(editor.Path(), "");
  EXPECT_EQ(editor.Table().QuantityCount(), 26);
  EXPECT_EQ(editor.SelectedQuantity(), 0);
  EXPECT_TRUE(editor.Modified());
  ASSERT_TRUE(editor.SelectQuantity(11));
  editor.CommitTo(active);
  EXPECT_EQ(active.path, "");
  EXPECT_EQ(active.table.Name(), "Default units table");
  EXPECT_EQ(active.table.QuantityCount(), 26);
  EXPECT_EQ(active.current_quantity, 11);
  EXPECT_TRUE(active.modified);
}

TEST(UnitsEditor, OkCarriesTheWorkingCopyOverWithIndicesInRange) {
  ActiveUnits active = FourQuantities();
  active.table.Quantity(2).SetSourceUnit(2);
  UnitsEditor editor(active);
  ASSERT_TRUE(editor.SelectUnit(2));
  ASSERT_TRUE(editor.RemoveUnit());
  editor.AddQuantity("bare");
  editor.CommitTo(active);
  EXPECT_TRUE(active.modified);
  EXPECT_EQ(active.current_quantity, 4);
  EXPECT_EQ(active.table.Quantity(2).UnitCount(), 2);
  EXPECT_EQ(active.table.Quantity(2).SourceUnit(), 1);
  EXPECT_EQ(active.table.Quantity(4).SourceUnit(), -1);  // no units to choose

  // A working table emptied in the editor leaves no current quantity.
  UnitsEditor emptying(active);
  while (emptying.RemoveQuantity()) {
  }
  emptying.CommitTo(active);
  EXPECT_EQ(active.table.QuantityCount(), 0);
  EXPECT_EQ(active.current_quantity, -1);
}

}  // namespace
}  // namespace unitra
