#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "modeller/profile/app_profile.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/insert_actions.hpp"
#include "modeller/commands/insert_tables.hpp"
#include "modeller/commands/tests/memory_clipboard.hpp"
#include "modeller/commands/tests/model_bytes.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {
namespace {

struct InsertActionsTest : ::testing::Test {
  InsertActionsTest() {
    RegisterParametricKinds();
    f.doc.InitNewDocument();
    f.doc.SetModifiedFlag(false);
    state.document = [this] { return &f.doc; };
    state.profile = &profile;
    state.post_command = [this](int id) { posted.push_back(id); };
  }
  const actions::Action& Row(int id) {
    const actions::Action* row = table.Find(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
  // Runs a row as the windows do: only when its rule enables it.
  bool RunIfEnabled(int id) {
    const actions::Action& row = Row(id);
    if (!row.IsEnabled()) return false;
    row.run();
    return true;
  }
  CGroupObj* Interior() { return f.doc.GetRoot()->GetInterior(); }

  doc_testing::DocFixture f;
  CAppProfile profile;
  std::vector<int> posted;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state);
};

// Every row of the component table makes its kind on its geometry, inserted once, current, in
// one undo step: side kinds on an enclosure side, the others in the interior.
TEST_F(InsertActionsTest, EachComponentRowInsertsItsKindOnItsGeometry) {
  f.app.Preferences().undoDepth = 100;  // a step per row counted
  for (const ComponentInsertRow& row : ComponentInsertRows()) {
    SCOPED_TRACE(row.tip);
    const std::int32_t steps = f.doc.UndoPosition();
    f.doc.SetModifiedFlag(false);
    ASSERT_TRUE(RunIfEnabled(row.id));
    auto* comp = dynamic_cast<CCompObj*>(f.doc.GetCurrentObject());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetProps()->GetKind(), row.propsKind);
    EXPECT_EQ(comp->GetGeometry()->GetGeomKind(), row.geomKind);
    const bool side_kind = row.propsKind >= kPropsEWP && row.propsKind <= kPropsEOP;
    EXPECT_EQ(dynamic_cast<CESideObj*>(comp->GetParent()) != nullptr, side_kind);
    if (!side_kind) {
      EXPECT_EQ(comp->GetParent(), Interior());
      // Not below the model's origin (an object beyond the enclosure's sides takes the grid past
      // them); the first one wholly inside.
      double model[3];
      f.doc.GetRoot()->GetSize(model);
      TBox3D box;
      comp->GetBounds(box, CTransform{});
      for (int a = 0; a < 3; ++a) {
        EXPECT_GE(box.min(a), -1e-12) << a;
        if (&row == &ComponentInsertRows().front()) {
          EXPECT_LE(box.max(a), model[a] + 1e-12) << a;
        }
      }
    }
    EXPECT_TRUE(IsUniqueAmongSiblings(comp->GetParent(), comp->GetName(), comp));
    EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
    EXPECT_TRUE(f.doc.IsModified());
  }
}

TEST_F(InsertActionsTest, APlateHasNoThicknessABaffleKeepsItsOwn) {
  double size[3];
  ASSERT_TRUE(RunIfEnabled(32834));
  f.doc.GetCurrentObject()->GetSize(size);
  EXPECT_EQ(size[2], 0.0);
  ASSERT_TRUE(RunIfEnabled(32835));
  f.doc.GetCurrentObject()->GetSize(size);
  EXPECT_GT(size[2], 0.0);
}

// The rows of the object table with a maker make their class, built; the others wait for
// their classes' makers and stay disabled.
TEST_F(InsertActionsTest, EachObjectRowWithAMakerInsertsItsBuiltObject) {
  std::set<int> made;
  for (const ObjectInsertRow& row : ObjectInsertRows()) {
    SCOPED_TRACE(row.tip);
    if (FindInsertMaker(row.id) == nullptr) {
      EXPECT_FALSE(Row(row.id).IsEnabled());
      continue;
    }
    ASSERT_TRUE(RunIfEnabled(row.id));
    CParametricObj* object = f.doc.GetCurrentObject() != nullptr ? f.doc.GetCurrentObject()->AsParametric() : nullptr;
    ASSERT_NE(object, nullptr);
    EXPECT_GT(object->GetGeneratedCount(), 0);
    EXPECT_EQ(object->GetParent(), Interior());
    made.insert(row.id);
  }
  EXPECT_EQ(made, (std::set<int>{32828, 32836, 32837, 32839, 32949, 32950, 32951, 32965, 32969, 32993, 33022, 33023,
                                 33024, 33025, 33037, 33038, 33040, 33042, 33046, 33065}));
  // Each package row makes its kind, placed in the middle of the enclosure and named anew.
  const std::pair<int, std::int32_t> packages[] = {{32965, 0}, {33022, 0}, {33024, 2}, {33023, 3}, {33025, 4}};
  for (const auto& [id, kind] : packages) {
    ASSERT_TRUE(RunIfEnabled(id));
    auto* chip = dynamic_cast<CChipObj*>(f.doc.GetCurrentObject());
    ASSERT_NE(chip, nullptr) << id;
    EXPECT_EQ(chip->GetPackageKind(), kind) << id;
    EXPECT_EQ(chip->GetParent(), Interior());
  }
  // The plate-fin row makes plate fins, the pin-fin row pins.
  auto sink = [this](int id) {
    RunIfEnabled(id);
    return dynamic_cast<CHeatSinkPinsObj*>(f.doc.GetCurrentObject())->Layout()->sinkType;
  };
  EXPECT_EQ(sink(32949), CHeatSinkPinsLayout::kPlateFin);
  EXPECT_EQ(sink(32950), CHeatSinkPinsLayout::kPinFin);
}

// A blower's lengths are parameters the placement cannot size: its maker scales it down, its
// proportions kept, so that it fits the room the placement leaves in the new project's box (its
// defaults are several times taller than the box); in a box large enough it keeps its defaults.
TEST_F(InsertActionsTest, ANewBlowerFitsTheRoomItIsPlacedIn) {
  auto insert = [this]() -> CBlowerObj* {
    if (!RunIfEnabled(33065)) return nullptr;
    return dynamic_cast<CBlowerObj*>(f.doc.GetCurrentObject());
  };
  for (int i = 0; i < 2; ++i) {  // the second one at the placement the first one moved on
    CBlowerObj* blower = insert();
    ASSERT_NE(blower, nullptr) << i;
    double model[3];
    f.doc.GetRoot()->GetSize(model);
    TBox3D box;
    blower->GetBounds(box, CTransform{});
    for (int a = 0; a < 3; ++a) {
      EXPECT_GE(box.min(a), 0.0) << i << " " << a;
      EXPECT_LT(box.max(a), model[a]) << i << " " << a;
    }
    const BlowerShape& shape = blower->Layout()->shape;
    const BlowerShape defaults;
    EXPECT_LT(shape.thickness, defaults.thickness) << i;
    EXPECT_NEAR(shape.length / shape.thickness, defaults.length / defaults.thickness, 1e-12) << i;
    EXPECT_NEAR(shape.inletDiameter / shape.width, defaults.inletDiameter / defaults.width, 1e-12) << i;
    EXPECT_NEAR(shape.outletHeight / shape.width, defaults.outletHeight / defaults.width, 1e-12) << i;
    EXPECT_FALSE(blower->Layout()->faces.empty()) << "the housing is built at the fitted size";
  }
  const double large[3] = {2, 2, 2};
  f.doc.GetRoot()->SetSize(large);
  CBlowerObj* blower = insert();
  ASSERT_NE(blower, nullptr);
  EXPECT_EQ(blower->Layout()->shape.length, BlowerShape{}.length);
}

// The names of the objects under a group, at every depth.
void CollectNames(const CGroupObj* group, std::vector<std::string>& names) {
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    CNodeObj* child = group->GetChildAt(i);
    names.push_back(child->GetName());
    if (const CGroupObj* inner = child->AsGroupObj()) CollectNames(inner, names);
  }
}

// A new object's name is borne by no other object of the model, whatever came before the insert:
// the remembered name (the previous new object's) may be that of an object now inside an
// assembly, deleted, pasted or taken back.
TEST_F(InsertActionsTest, ANewObjectsNameIsBorneByNoOtherObject) {
  testing::MemoryClipboard memory;
  state.clipboard = &memory.clipboard;
  actions::ActionTable rows = MakeDocumentActions(state);
  constexpr int kBlock = 32842, kAssemble = 32785, kUndo = 57643, kCopy = 57634, kPaste = 57637, kDelete = 32788;
  constexpr int kSelectAll = -1;  // every component of the interior selected
  struct Case {
    const char* what;
    std::vector<int> before;
  };
  for (const Case& c : {Case{"twice", {kBlock}}, Case{"after an assembly", {kBlock, kBlock, kSelectAll, kAssemble}},
                        Case{"after a delete", {kBlock, kBlock, kDelete}}, Case{"after a paste", {kBlock, kCopy, kPaste}},
                        Case{"after an undo", {kBlock, kBlock, kUndo}},
                        Case{"after an assembly and an undo", {kBlock, kBlock, kSelectAll, kAssemble, kUndo, kSelectAll, kAssemble}}}) {
    SCOPED_TRACE(c.what);
    f.doc.InitNewDocument();
    for (int step : c.before) {
      if (step == kSelectAll) {
        for (std::int32_t i = 0; i < Interior()->GetChildCount(); ++i)
          if (CNodeObj* child = Interior()->GetChildAt(i); child->AsCompObj() != nullptr)
            child->SetFlags(node_flags::kSelected, 0);
        f.doc.OnIdle();
        continue;
      }
      const actions::Action* row = rows.Find(step);
      ASSERT_NE(row, nullptr) << step;
      ASSERT_TRUE(row->IsEnabled()) << step;
      row->run();
    }
    ASSERT_TRUE(RunIfEnabled(kBlock));
    std::vector<std::string> names;
    CollectNames(Interior(), names);
    CollectNames(f.doc.GetProjectObjects(), names);
    const std::string made = f.doc.GetCurrentObject()->GetName();
    EXPECT_EQ(std::count(names.begin(), names.end(), made), 1) << made;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  }
}

// Insertions wait while an object dialog is open and in grid mode; Prisms Baffle never makes
// anything; the enclosure's own items not on a model cut to a sub-model.
TEST_F(InsertActionsTest, TheInsertRules) {
  EXPECT_TRUE(Row(32842).IsEnabled());
  EXPECT_FALSE(Row(33011).IsEnabled());
  f.doc.SetObjectDialogOpen(true);
  for (int id : {32842, 32828, 33008, 32833, 32838}) EXPECT_FALSE(Row(id).IsEnabled()) << id;
  f.doc.SetObjectDialogOpen(false);
  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), true, true, true));
  ASSERT_TRUE(f.doc.SetEditMode(2));
  for (int id : {32842, 32828, 33008, 32924}) EXPECT_FALSE(Row(id).IsEnabled()) << id;
  EXPECT_TRUE(Row(32833).IsEnabled());  // New Object leaves the grid mode for the components
  EXPECT_FALSE(Row(33011).IsEnabled());
}

// A placement refused (a wall patch among the project objects) leaves nothing and no step.
TEST_F(InsertActionsTest, ARefusedPlacementLeavesNothingAndNoStep) {
  ASSERT_TRUE(RunIfEnabled(32833));  // components mode, "Obj-1" among the project objects
  ASSERT_EQ(f.doc.GetEditMode(), 1);
  const std::int32_t steps = f.doc.UndoPosition();
  const std::int32_t children = f.doc.GetProjectObjects()->GetChildCount();
  f.doc.SetModifiedFlag(false);
  ASSERT_TRUE(RunIfEnabled(32827));
  EXPECT_EQ(f.doc.UndoPosition(), steps);
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), children);
  EXPECT_FALSE(f.doc.IsModified());
}

TEST_F(InsertActionsTest, NewObjectsAreNumberedAmongTheProjectObjects) {
  ASSERT_TRUE(RunIfEnabled(32833));
  ASSERT_TRUE(RunIfEnabled(32833));
  CContainerObj* objects = f.doc.GetProjectObjects();
  ASSERT_EQ(objects->GetChildCount(), 2);
  EXPECT_EQ(objects->GetChildAt(0)->GetName(), "Obj-1");
  EXPECT_EQ(objects->GetChildAt(1)->GetName(), "Obj-2");
  EXPECT_EQ(f.doc.GetCurrentObject(), objects->GetChildAt(1));
}

// A grid zone from the components mode: build mode, a locked group with its own grid.
TEST_F(InsertActionsTest, AGridZoneIsALockedGroupWithItsGridInBuildMode) {
  ASSERT_TRUE(RunIfEnabled(32833));
  ASSERT_TRUE(RunIfEnabled(33009));
  EXPECT_EQ(f.doc.GetEditMode(), 0);
  auto* zone = f.doc.GetCurrentObject()->AsGroupObj();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->GetParent(), Interior());
  EXPECT_TRUE(zone->HasFlags(0x800));
  ASSERT_NE(zone->GetObjectGrid(), nullptr);
  EXPECT_EQ(profile.GetLastMenuCommand(5), 33009);
}

TEST_F(InsertActionsTest, AProbeGoesRightAfterItsObjectAtItsCentre) {
  ASSERT_TRUE(RunIfEnabled(32842));
  CNodeObj* fan = f.doc.GetCurrentObject();
  fan->SetName("Fan");
  ASSERT_TRUE(RunIfEnabled(32842));  // a sibling after it
  ASSERT_TRUE(f.doc.SetCurrentObject(fan, true, true, true));
  ASSERT_TRUE(RunIfEnabled(33081));
  CNodeObj* probe = f.doc.GetCurrentObject();
  EXPECT_EQ(probe->GetName(), "Fan - Probe");
  EXPECT_EQ(Interior()->IndexOfChild(probe), Interior()->IndexOfChild(fan) + 1);
  TBox3D box;
  fan->GetBounds(box, CTransform{});
  for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(probe->GetTransform().Trans[a], (box.min(a) + box.max(a)) / 2) << a;
  ASSERT_TRUE(f.doc.SetCurrentObject(fan, true, true, true));
  ASSERT_TRUE(RunIfEnabled(33081));
  EXPECT_EQ(f.doc.GetCurrentObject()->GetName(), "Fan - Probe-1");
}

// A repeat button runs its list's last command, chosen from the list before; none kept: nothing.
TEST_F(InsertActionsTest, ARepeatButtonPostsItsListsLastCommand) {
  profile.SetLastMenuCommand(2, -1);
  ASSERT_TRUE(RunIfEnabled(32838));
  EXPECT_TRUE(posted.empty());
  ASSERT_TRUE(RunIfEnabled(32950));
  EXPECT_TRUE(Row(32950).IsChecked());
  EXPECT_FALSE(Row(32949).IsChecked());
  ASSERT_TRUE(RunIfEnabled(32838));
  EXPECT_EQ(posted, std::vector<int>{32950});
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// The model as the project file writes it (the new-object memory, moved on for good by an
// insert, left out).
std::vector<std::uint8_t> InsertedProjectBytes(CKelviaDoc& doc) { return testing::ModelBytes(doc); }

// Every insert row through the commit: one undo step, the project marked, the new-object hints
// told once the object is in; undo gives back the project's bytes before, redo those after.
TEST_F(InsertActionsTest, EachInsertRowIsOneStepThatUndoAndRedoRestoreByteForByte) {
  f.app.Preferences().undoDepth = 100;
  struct Case {
    int id;
    std::uint64_t hints;
    int before = 0;  // a row run first, to make the row's context (0: none)
  };
  std::vector<Case> cases;
  for (const ComponentInsertRow& row : ComponentInsertRows()) cases.push_back({row.id, doc_hints::kPropertiesDone});
  cases.push_back({32833, doc_hints::kPropertiesDone | doc_hints::kActiveContainer});            // project object
  cases.push_back({33009, doc_hints::kPropertiesDone | doc_hints::kActiveContainer, 32833});     // grid zone
  cases.push_back({33081, doc_hints::kPropertiesDone, 32842});                                   // probe of a fan
  doc_testing::RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.before != 0) ASSERT_TRUE(RunIfEnabled(c.before));
    const std::vector<std::uint8_t> before = InsertedProjectBytes(f.doc);
    const std::int32_t steps = f.doc.UndoPosition();
    f.doc.SetModifiedFlag(false);
    listener.calls.clear();
    ASSERT_TRUE(RunIfEnabled(c.id));
    EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_EQ(listener.Combined() & c.hints, c.hints);
    const std::vector<std::uint8_t> after = InsertedProjectBytes(f.doc);
    ASSERT_TRUE(f.doc.Undo(false));
    EXPECT_EQ(InsertedProjectBytes(f.doc), before);
    ASSERT_TRUE(f.doc.Redo(false));
    EXPECT_EQ(InsertedProjectBytes(f.doc), after);
  }
  f.doc.DocListeners().Remove(&listener);
}

}  // namespace
}  // namespace modeller
