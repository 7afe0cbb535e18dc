#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using doc_testing::RecordingListener;

CGroupObj* AddGroup(CGroupObj& parent, const char* name) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  parent.AddChild(group.get());
  return group.get();
}

// A project and an objects library open beside it (two objects, one with a part), as the
// program hands it to the document.
struct LibraryModeTest : ::testing::Test {
  LibraryModeTest() {
    app.SetClock([] { return 1000u; });
    app.objectsLibrary = [this]() -> CObjLib* { return open ? &library : nullptr; };
    library.New();
    AddGroup(*AddGroup(*library.GetRoot(), "Fan Tray"), "Bracket");
    AddGroup(*library.GetRoot(), "Sink");
    doc.InitNewDocument();
    model_group = AddGroup(*doc.GetRoot()->GetInterior(), "Board");
    doc.DocListeners().Add(&listener);
  }
  ~LibraryModeTest() override { doc.DocListeners().Remove(&listener); }
  CNodeObj* LibraryObject(int i) { return library.GetRoot()->GetChildAt(i); }
  // A second library keeps its snapshots apart from the first's.
  std::string Folder(const char* name) {
    const std::string path = app.TempFolder() + name + "/";
    std::filesystem::create_directory(path);
    return path;
  }

  CAppContext app;
  CObjLib library{app.TempFolder(), 10};
  bool open = true;
  CKelviaDoc doc{app};
  RecordingListener listener;
  CGroupObj* model_group = nullptr;
};

TEST_F(LibraryModeTest, EditingBeginsOnTheFirstLibraryObjectInComponentsMode) {
  EXPECT_EQ(doc.GetContainerKind(LibraryObject(0)), ContainerKind::None);  // not yet in edit
  ASSERT_TRUE(doc.BeginLibraryEdit());
  EXPECT_EQ(doc.GetLibraryEditObject(), library.GetRoot());
  EXPECT_EQ(doc.GetCurrentObject(), LibraryObject(0));
  EXPECT_EQ(doc.GetCurrentPlace(), 3);
  EXPECT_EQ(doc.GetEditMode(), 1);
  EXPECT_EQ(doc.GetActiveContainer(), LibraryObject(0));
  EXPECT_EQ(doc.GetContainerKind(LibraryObject(0)->AsGroupObj()->GetChildAt(0)), ContainerKind::LibraryObject);
  EXPECT_EQ(doc.GetContainerKind(library.GetRoot()), ContainerKind::LibraryObject);
  EXPECT_NE(listener.Combined() & (doc_hints::kTree | doc_hints::kEditMode), 0u);
  // The part's own top object is the active container: the library's objects are edited one
  // by one, as project objects are.
  doc.SetCurrentObject(LibraryObject(0)->AsGroupObj()->GetChildAt(0), true, true, true);
  EXPECT_EQ(doc.GetActiveContainer(), LibraryObject(0));
  doc.SetCurrentObject(LibraryObject(1), true, true, true);
  EXPECT_EQ(doc.GetActiveContainer(), LibraryObject(1));
}

TEST_F(LibraryModeTest, WithoutAnOpenLibraryThereIsNothingToEdit) {
  open = false;
  EXPECT_FALSE(doc.BeginLibraryEdit());
  EXPECT_EQ(doc.GetLibraryEditObject(), nullptr);
  EXPECT_EQ(doc.GetEditMode(), 0);
}

TEST_F(LibraryModeTest, AnEditIsUndoneThroughTheLibrarysHistoryAndLeavesTheProjectUnmodified) {
  ASSERT_TRUE(doc.BeginLibraryEdit());
  doc.SetCurrentObject(LibraryObject(1), true, true, true);
  ASSERT_TRUE(doc.RenameCurrentObject("Heat Sink"));
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);  // nothing went into the project's history
  EXPECT_EQ(library.History().Position(), 1);

  ASSERT_TRUE(doc.Undo(true));
  listener.calls.clear();
  ASSERT_TRUE(doc.Undo(false));
  // The library's tree was read back anew: the document points into the new one, at the
  // object that was current, and is told of it.
  EXPECT_EQ(LibraryObject(1)->GetName(), "Sink");
  EXPECT_EQ(doc.GetCurrentObject(), LibraryObject(1));
  EXPECT_EQ(doc.GetActiveContainer(), LibraryObject(1));
  EXPECT_EQ(doc.GetCurrentPlace(), 3);
  EXPECT_EQ(library.modified, 0);
  EXPECT_EQ(listener.Combined() & 0x480u, 0x480u);
  EXPECT_FALSE(doc.IsModified());

  ASSERT_TRUE(doc.Redo(false));
  EXPECT_EQ(LibraryObject(1)->GetName(), "Heat Sink");
  EXPECT_EQ(doc.GetCurrentObject(), LibraryObject(1));
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.Redo(true));

  // A model object's edit in the same session goes to the project again.
  const std::int32_t library_steps = library.History().Position();
  doc.SetCurrentObject(model_group, true, true, true);
  EXPECT_EQ(doc.GetEditMode(), 0);
  ASSERT_TRUE(doc.RenameCurrentObject("Main Board"));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_GT(doc.UndoPosition(), 0);
  EXPECT_EQ(library.History().Position(), library_steps);
}

TEST_F(LibraryModeTest, SizingAndMovingALibraryObjectMarkTheLibraryNotTheProject) {
  ASSERT_TRUE(doc.BeginLibraryEdit());
  CNodeObj* bracket = LibraryObject(0)->AsGroupObj()->GetChildAt(0);
  doc.SetCurrentObject(bracket, true, true, true);
  const double to[3] = {0.01, 0.02, 0.0};
  ASSERT_TRUE(doc.MoveCurrentObjectTo(to));
  ASSERT_TRUE(doc.RotateCurrentObject(2, 1));
  EXPECT_EQ(library.modified, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
  ASSERT_TRUE(doc.Undo(false));
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(LibraryObject(0)->AsGroupObj()->GetChildAt(0)->GetTransform().Trans, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(doc.GetCurrentObject(), LibraryObject(0)->AsGroupObj()->GetChildAt(0));
}

TEST_F(LibraryModeTest, ALibraryObjectThatGoesTellsOfItsEndAndAddedObjectsGetIdsOfTheirOwn) {
  ASSERT_TRUE(doc.BeginLibraryEdit());
  CNodeObj* sink = LibraryObject(1);
  listener.calls.clear();
  doc.DetachObject(sink, true);
  ASSERT_FALSE(listener.calls.empty());
  EXPECT_EQ(listener.calls.back().hint, doc_hints::kNodeDestroyed);
  EXPECT_EQ(listener.calls.back().name, "Sink");
  // A copy added to a library object is an object of its own there.
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  AssignNewIds(block.get());
  Ref<CNodeObj> copy(block->Clone());
  LibraryObject(0)->AsGroupObj()->AddChild(copy.get());
  EXPECT_NE(std::memcmp(&copy->GetId(), &block->GetId(), sizeof(GUID)), 0);
  // Out of library mode the library's nodes are no longer the document's.
  doc.LeaveLibraryEdit();
  EXPECT_EQ(LibraryObject(0)->GetDocument(), nullptr);
}

TEST_F(LibraryModeTest, AnArrayMadeAroundALibraryObjectsPartIsTheLibrarysChange) {
  ASSERT_TRUE(doc.BeginLibraryEdit());
  CNodeObj* bracket = LibraryObject(0)->AsGroupObj()->GetChildAt(0);
  doc.SetCurrentObject(bracket, true, true, true);
  Ref<CGroupObj> array(new CGroupObj);
  ASSERT_TRUE(doc.WrapInObjectsArray(array.get(), bracket));
  EXPECT_EQ(array->GetParent(), LibraryObject(0));
  EXPECT_EQ(library.modified, 1);
  EXPECT_EQ(library.History().Position(), 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
}

TEST_F(LibraryModeTest, ClosingTheLibraryReturnsToTheModelInBuildMode) {
  ASSERT_TRUE(doc.BeginLibraryEdit());
  CNodeObj* first = LibraryObject(0);
  EXPECT_TRUE(first->HasFlags(node_flags::kCurrent));
  listener.calls.clear();
  doc.OnUpdate(nullptr, doc_hints::kObjectsLibraryClosing, nullptr);
  EXPECT_EQ(doc.GetLibraryEditObject(), nullptr);
  EXPECT_EQ(doc.GetCurrentObject(), doc.GetRoot());
  EXPECT_EQ(doc.GetActiveContainer(), doc.GetRoot());
  EXPECT_EQ(doc.GetComponentsContainer(), nullptr);
  EXPECT_EQ(doc.GetEditMode(), 0);
  EXPECT_EQ(doc.GetContainerKind(first), ContainerKind::None);
  // The mark would otherwise be saved with the library's file.
  EXPECT_FALSE(first->HasFlags(node_flags::kCurrent));
  EXPECT_NE(listener.Combined() & doc_hints::kEditMode, 0u);
  // Undo is the project's again.
  EXPECT_FALSE(doc.Undo(true));
}

TEST_F(LibraryModeTest, AnotherLibraryInItsPlaceIsNotEditedUnasked) {
  ASSERT_TRUE(doc.BeginLibraryEdit());
  CObjLib other(Folder("other"), 10);
  other.New();
  app.objectsLibrary = [&other]() -> CObjLib* { return &other; };
  EXPECT_EQ(doc.GetLibraryEditObject(), nullptr);
  EXPECT_EQ(doc.GetContainerKind(other.GetRoot()), ContainerKind::None);
  app.objectsLibrary = [this]() -> CObjLib* { return &library; };
}

TEST_F(LibraryModeTest, AnEmptyLibraryIsEditedWithItsRootAsTheContainer) {
  CObjLib empty(Folder("empty"), 10);
  empty.New();
  app.objectsLibrary = [&empty]() -> CObjLib* { return &empty; };
  ASSERT_TRUE(doc.BeginLibraryEdit());
  EXPECT_EQ(doc.GetEditMode(), 1);
  EXPECT_EQ(doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(doc.GetActiveContainer(), empty.GetRoot());
  EXPECT_EQ(doc.LibraryOfPlace(), &empty);  // pastes and Undo go to the library
  doc.LeaveLibraryEdit();
  EXPECT_EQ(doc.GetActiveContainer(), doc.GetRoot());
  app.objectsLibrary = [this]() -> CObjLib* { return &library; };
}

TEST_F(LibraryModeTest, AProjectSavedInLibraryModeHoldsNoCopyOfTheLibrarysObjects) {
  LibraryObject(1)->SetName("Only In The Library");
  ASSERT_TRUE(doc.BeginLibraryEdit());
  doc.SetCurrentObject(LibraryObject(1), true, true, true);
  const std::string file = app.TempFolder() + "in-library-mode.hcb";
  ASSERT_TRUE(doc.SaveProject(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string wide;
  for (char c : std::string("Only In The Library")) wide += std::string{c, '\0'};
  EXPECT_EQ(bytes.find("Only In The Library"), std::string::npos);
  EXPECT_EQ(bytes.find(wide), std::string::npos);
  // Read back, the project opens in build mode on its model.
  CKelviaDoc reread(app);
  ASSERT_TRUE(reread.OpenProject(file));
  EXPECT_EQ(reread.GetEditMode(), 0);
  EXPECT_EQ(reread.GetActiveContainer(), reread.GetRoot());
}

}  // namespace
}  // namespace modeller
