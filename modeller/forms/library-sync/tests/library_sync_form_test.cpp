#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/library-sync/library_sync_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace library_sync_form_test {

CCompObj* AddBlock(CGroupObj& parent, const char* name, std::uint32_t id, double size_x, double conductivity = 10) {
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName(name);
  GUID g{};
  g.Data1 = id;
  block->SetId(g);
  const double size[3] = {size_x, 0.01, 0.01};
  block->SetSize(size);
  static_cast<CProps_SBL*>(block->GetProps())->conductivity[0] = conductivity;
  parent.AddChild(block.get());
  return block.get();
}

CGroupObj* AddGroup(CGroupObj& parent, const char* name) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  parent.AddChild(group.get());
  return group.get();
}

// A library of two blocks (one inside a group) in edit, and a project holding copies of them:
// one as it is in the library, one resized, one with another conductivity inside a group, one
// among the project objects.
struct World {
  World() {
    app.SetClock([] { return 1000u; });
    app.objectsLibrary = [this]() -> CObjLib* { return &library; };
    library.New();
    AddBlock(*AddGroup(*library.GetRoot(), "Kit"), "Chip", 2, 0.02);
    AddBlock(*library.GetRoot(), "Heater", 1, 0.01);
    doc.InitNewDocument();
    CGroupObj& interior = *doc.GetRoot()->GetInterior();
    AddBlock(interior, "Same", 1, 0.01);
    resized = AddBlock(interior, "Resized", 1, 0.03);
    other = AddBlock(*AddGroup(interior, "Board"), "Other", 1, 0.01, 99);
    chip = AddBlock(*doc.GetProjectObjects(), "Spare chip", 2, 0.05);
    AddBlock(interior, "Stranger", 7, 0.04);
    doc.SetModifiedFlag(false);
    doc.ClearHistory();
    EXPECT_TRUE(doc.BeginLibraryEdit());
  }
  CAppContext app;
  CObjLib library{app.TempFolder(), 10};
  CKelviaDoc doc{app};
  CCompObj *resized = nullptr, *other = nullptr, *chip = nullptr;
};

// Only copies that differ are listed, by entry, the library's last object first; a library group
// is no entry, its objects are.
TEST(LibrarySyncFormTest, TheDifferingCopiesAreListedByTheirEntry) {
  World w;
  CChangeObjectsPropertiesDlgForm form(w.doc, sync_follow_ups::kNone);
  ASSERT_TRUE(form.Collect());
  EXPECT_EQ(form.LibraryTexts(), (std::vector<std::string>{"/Heater", "/Kit/Chip"}));
  EXPECT_EQ(form.ModelTexts(), (std::vector<std::string>{"/Interior/Resized", "/Interior/Board/Other"}));
  form.ShowEntry(1);
  EXPECT_EQ(form.ModelTexts(), (std::vector<std::string>{"/Spare chip"}));
  // Nothing in edit, nothing to collect.
  w.doc.LeaveLibraryEdit();
  EXPECT_FALSE(CChangeObjectsPropertiesDlgForm(w.doc, sync_follow_ups::kSave).Collect());
}

// Ticks stay with their entry across library items; OK copies the ticked copy's size and
// properties as one undo step that marks the project; Undo puts them back.
TEST(LibrarySyncFormTest, OkBringsTheTickedCopiesUpToDateInOneStep) {
  World w;
  CChangeObjectsPropertiesDlgForm form(w.doc, sync_follow_ups::kNone);
  ASSERT_TRUE(form.Collect());
  form.SetChecked(1, true);  // Other
  form.MoveSelection(CChangeObjectsPropertiesDlgForm::Key::kDown);
  EXPECT_EQ(form.ShownEntry(), 1);
  form.MoveSelection(CChangeObjectsPropertiesDlgForm::Key::kLast);
  EXPECT_EQ(form.ShownEntry(), 1);
  form.MoveSelection(CChangeObjectsPropertiesDlgForm::Key::kFirst);
  EXPECT_EQ(form.ShownEntry(), 0);
  EXPECT_FALSE(form.Entries()[0].matches[0].checked);
  EXPECT_TRUE(form.Entries()[0].matches[1].checked);
  const std::int32_t steps = w.doc.UndoPosition();
  EXPECT_TRUE(form.Ok());
  EXPECT_TRUE(form.Closed());
  EXPECT_TRUE(form.Entries().empty());
  EXPECT_EQ(static_cast<CProps_SBL*>(w.other->GetProps())->conductivity[0], 10);
  double size[3];
  w.resized->GetSize(size);
  EXPECT_EQ(size[0], 0.03);  // not ticked
  EXPECT_EQ(w.doc.UndoPosition(), steps + 1);
  EXPECT_TRUE(w.doc.IsModified());
  // Size only: the properties stay.
  CChangeObjectsPropertiesDlgForm sizes(w.doc, sync_follow_ups::kNone);
  ASSERT_TRUE(sizes.Collect());
  sizes.CheckAll(true);
  sizes.SetSizeOnly(true);
  static_cast<CProps_SBL*>(w.resized->GetProps())->conductivity[0] = 5;
  EXPECT_TRUE(sizes.Ok());
  w.resized->GetSize(size);
  EXPECT_EQ(size[0], 0.01);
  EXPECT_EQ(static_cast<CProps_SBL*>(w.resized->GetProps())->conductivity[0], 5);
}

TEST(LibrarySyncFormTest, NothingTickedChangesNothingAndMakesNoStep) {
  World w;
  CChangeObjectsPropertiesDlgForm form(w.doc, sync_follow_ups::kSave);
  ASSERT_TRUE(form.Collect());
  const std::int32_t steps = w.doc.UndoPosition();
  EXPECT_FALSE(form.Ok());
  EXPECT_EQ(w.doc.UndoPosition(), steps);
  EXPECT_FALSE(w.doc.IsModified());
  EXPECT_EQ(form.FollowUp(), sync_follow_ups::kSave);
}

}  // namespace library_sync_form_test
}  // namespace modeller
