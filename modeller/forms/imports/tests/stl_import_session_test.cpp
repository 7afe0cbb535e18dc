// The import window's part list without the window: STL files written here (a 1 x 2 x 3 box, a
// sphere, a text file) opened through a scripted chooser, the selection kept in the list's order,
// Delete, New, visibility, and Import into a document's model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {
namespace stl_import_session_test {

using stl_testing::BinaryStl;
using stl_testing::Box;
using stl_testing::Icosphere;
using stl_testing::WriteFile;

// Answers the several-files chooser with the lists given, in order.
class FilesPrompt : public common::ScriptedPrompt {
 public:
  std::vector<std::vector<std::string>> lists;
  std::vector<common::OpenFileRequest> requests;
  std::vector<std::string> ChooseOpenFiles(const common::OpenFileRequest& request) override {
    requests.push_back(request);
    if (lists.empty()) return {};
    std::vector<std::string> next = lists.front();
    lists.erase(lists.begin());
    return next;
  }
};

struct Files {
  common::testing::TempFolder folder{"stl-session-"};
  std::string box = folder.path() + "/box.stl";
  std::string sphere = folder.path() + "/sphere.stl";
  std::string text = folder.path() + "/notes.stl";
  Files() {
    WriteFile(box, BinaryStl(Box({0, 0, 0}, {1, 2, 3})));
    WriteFile(sphere, BinaryStl(Icosphere(1, 5, {20, 0, 0})));
    WriteFile(text, "these are notes, not facets\n");
  }
};

struct SessionFixture : ::testing::Test {
  // An import reads its objects back as the project's open would: their kinds must be known.
  SessionFixture() {
    RegisterParametricKinds();
    f.doc.InitNewDocument();
  }
  // The box and the sphere opened (the text file between them is told and skipped).
  void OpenBoth() {
    prompt.lists.push_back({files.box, files.text, files.sphere});
    ASSERT_EQ(session.Open(prompt), 2u);
  }
  CStlObject* box() { return &session.Part(1); }
  CStlObject* sphere() { return &session.Part(2); }
  const CStlObject* assembly() { return &session.Assembly(); }

  doc_testing::DocFixture f;
  Files files;
  FilesPrompt prompt;
  CStlImportSession session{f.app.Units()};
};

TEST_F(SessionFixture, OpenReadsTheStlFilesTellsTheOneRefusedAndRecognisesTheNewParts) {
  ASSERT_EQ(f.app.Units().Category(kStlLengthCategory).name, "Length");
  OpenBoth();
  ASSERT_EQ(session.Count(), 3u);
  EXPECT_EQ(session.Assembly().name, "Assembly Object");
  EXPECT_TRUE(session.Assembly().facets.empty());
  EXPECT_EQ(box()->facets.size(), 12u);
  EXPECT_EQ(box()->importKind, stl_kind::kSolidBlock);
  EXPECT_EQ(sphere()->importKind, stl_kind::kDetailedSolid);
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0], "The STL file could not be read: notes.stl: no facet count");
  ASSERT_EQ(prompt.requests.size(), 1u);
  EXPECT_EQ(prompt.requests[0].title, "Select STL File");
  EXPECT_EQ(prompt.requests[0].filter, "STL Format Files (*.stl)|*.stl|All files (*.*)|*.*|");
  EXPECT_EQ(prompt.requests[0].extension, "stl");
  EXPECT_EQ(session.LastPath(), files.sphere);
  // The assembly item spans every part.
  EXPECT_DOUBLE_EQ(session.Assembly().bounds.max[0], 25.0);
  // The next chooser starts where the last file was.
  EXPECT_FALSE(session.Open(prompt));
  EXPECT_EQ(prompt.requests[1].initialFolder, files.folder.path());
  EXPECT_EQ(session.Count(), 3u);
}

TEST_F(SessionFixture, TheStatusLineGivesTheBoundsInTheFileUnit) {
  prompt.lists.push_back({files.box});
  session.SetFileUnit(0);  // mm
  ASSERT_EQ(session.Open(prompt), 1u);
  EXPECT_EQ(session.StatusText(), "Min{0; 0; 0} Max{1; 2; 3} Size {1, 2, 3} mm");
  // A unit change keeps the former unit's name until the next update.
  session.SetFileUnit(2);
  EXPECT_EQ(session.StatusText(), "Min{0; 0; 0} Max{1; 2; 3} Size {1, 2, 3} mm");
  session.UpdateBoundsAndStatus();
  EXPECT_EQ(session.StatusText(), "Min{0; 0; 0} Max{1; 2; 3} Size {1, 2, 3} m");
  session.SetSelection({box()});
  session.DeleteSelected();
  EXPECT_EQ(session.StatusText(), "");
  EXPECT_TRUE(session.Assembly().bounds.IsEmpty());
}

TEST_F(SessionFixture, AKindChosenForAnEarlierPartSurvivesTheNextOpen) {
  prompt.lists.push_back({files.box});
  ASSERT_EQ(session.Open(prompt), 1u);
  ASSERT_EQ(box()->importKind, stl_kind::kSolidBlock);
  box()->importKind = 7;  // "Heat Source", chosen on the page
  prompt.lists.push_back({files.sphere});
  ASSERT_EQ(session.Open(prompt), 1u);
  EXPECT_EQ(box()->importKind, 7);
}

TEST_F(SessionFixture, DroppedFilesAreReadWholeAsStlAndKeepTheReadersKind) {
  // A path longer than 260 characters, so that a cut name would open another file or none.
  std::string deep = files.folder.path();
  while (deep.size() < 300) deep += "/folder-of-a-long-name";
  std::filesystem::create_directories(deep);
  const std::string longPath = deep + "/box.stl";
  WriteFile(longPath, BinaryStl(Box({0, 0, 0}, {1, 2, 3})));
  const std::string step = files.folder.path() + "/body.step";
  WriteFile(step, "ISO-10303-21;\nEND-ISO-10303-21;\n");
  session.SetMode(StlImportMode::kStep);
  EXPECT_EQ(session.AddStlFiles({longPath, step}), 1u);
  ASSERT_EQ(session.Count(), 2u);
  EXPECT_EQ(box()->facets.size(), 12u);
  EXPECT_EQ(box()->importKind, stl_kind::kDetailedSolid);
  EXPECT_EQ(session.LastPath(), step);
}

TEST_F(SessionFixture, TheSelectionFollowsTheListsOrderAndTheClicks) {
  OpenBoth();
  const CStlObject stranger;
  struct Case {
    const char* what;
    std::vector<const CStlObject*> given;
    std::vector<const CStlObject*> expected;
  };
  const std::vector<Case> cases = {
      {"reversed", {sphere(), box()}, {box(), sphere()}},
      {"repeated and strange", {sphere(), &stranger, sphere()}, {sphere()}},
      {"with the assembly item", {sphere(), assembly()}, {assembly(), sphere()}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    session.SetSelection(c.given);
    EXPECT_EQ(std::vector<const CStlObject*>(session.Selection().begin(), session.Selection().end()), c.expected)
        << c.what;
  }
  session.SelectPart(sphere(), false);
  session.SelectPart(box(), true);
  EXPECT_EQ(session.Selection().size(), 2u);
  session.SelectPart(sphere(), true);  // toggled off
  EXPECT_EQ(session.Selection(), std::vector<CStlObject*>{box()});
  session.SelectPart(sphere(), false);  // alone
  EXPECT_EQ(session.Selection(), std::vector<CStlObject*>{sphere()});
  session.SelectPart(nullptr, true);  // a click on nothing clears
  EXPECT_TRUE(session.Selection().empty());
  session.SelectParts({assembly(), box()});  // a band never takes the assembly item
  EXPECT_EQ(session.Selection(), std::vector<CStlObject*>{box()});
}

TEST_F(SessionFixture, ThePageIsShownForPartsAndTheTextOtherwise) {
  OpenBoth();
  session.SetSelection({});
  EXPECT_FALSE(session.PageShown());
  EXPECT_EQ(session.NoSelectionText(), "No Selection");
  session.Assembly().name = "Rack";  // the text names the item's kind, not its name
  session.SetSelection({assembly(), box()});
  EXPECT_FALSE(session.PageShown());
  EXPECT_EQ(session.NoSelectionText(), "Assembly Object Selected");
  session.SetSelection({box()});
  EXPECT_TRUE(session.PageShown());
  EXPECT_EQ(session.Page().Kind(), stl_kind::kSolidBlock);
}

TEST_F(SessionFixture, ThePageGoesIntoTheOldSelectionAndARefusedOneIsDropped) {
  OpenBoth();
  session.SetSelection({sphere()});
  session.Page().SetAutomatic(0, false);
  session.Page().SetStep(0, 0.004);
  session.SetSelection({box()});
  EXPECT_EQ(sphere()->stepMode[0], 0);
  EXPECT_DOUBLE_EQ(sphere()->step[0], 0.004);
  // A given step of 0 is refused: the change of selection drops it, the sphere keeps 0.004.
  session.SetSelection({sphere()});
  session.Page().SetStep(0, 0.0);
  session.SetSelection({box()});
  EXPECT_DOUBLE_EQ(sphere()->step[0], 0.004);
}

TEST_F(SessionFixture, DeleteAndNewRemoveThePartsButNeverTheAssemblyItem) {
  OpenBoth();
  prompt.lists.push_back({files.box});
  ASSERT_EQ(session.Open(prompt), 1u);
  CStlObject* third = &session.Part(3);
  session.SetSelection({assembly()});
  EXPECT_EQ(session.DeleteSelected(), 0u);
  EXPECT_EQ(session.Count(), 4u);
  session.SetSelection({assembly(), sphere()});
  EXPECT_EQ(session.DeleteSelected(), 1u);
  ASSERT_EQ(session.Count(), 3u);
  EXPECT_EQ(&session.Part(2), third);  // order kept
  EXPECT_TRUE(session.Selection().empty());
  EXPECT_DOUBLE_EQ(session.Assembly().bounds.max[0], 1.0);

  session.Rename(session.Assembly(), "Rack");
  EXPECT_EQ(session.NewAssembly(), 2u);
  EXPECT_EQ(session.Count(), 1u);
  EXPECT_EQ(session.Assembly().name, "Assembly Object");
  EXPECT_TRUE(session.StatusText().empty());
}

TEST_F(SessionFixture, TheStateIconHidesOnePartOrAllAndRenamesNeedAText) {
  OpenBoth();
  session.ToggleVisibility(*box());
  EXPECT_FALSE(box()->visible);
  EXPECT_TRUE(sphere()->visible);
  session.ToggleVisibility(session.Assembly());  // all take the opposite of the item's flag
  EXPECT_FALSE(session.Assembly().visible);
  EXPECT_FALSE(box()->visible);
  EXPECT_FALSE(sphere()->visible);
  session.ToggleVisibility(session.Assembly());
  EXPECT_TRUE(box()->visible && sphere()->visible);
  session.SetVisible(*sphere(), false);
  session.UnhideAll();
  EXPECT_TRUE(sphere()->visible);
  EXPECT_FALSE(session.Rename(*box(), ""));
  EXPECT_EQ(box()->name, "box");
  EXPECT_TRUE(session.Rename(*box(), "Lid"));
  EXPECT_EQ(box()->name, "Lid");
}

TEST_F(SessionFixture, ImportPutsOneGroupIntoTheModelAndHidesTheImportedParts) {
  OpenBoth();
  auto* model = f.doc.GetRoot()->GetInterior();
  const std::int32_t modelBefore = model->GetChildCount();
  const std::int32_t undoBefore = f.doc.UndoPosition();
  f.doc.SetModifiedFlag(false);
  // Nothing selected: nothing made, the model untouched.
  session.SetSelection({});
  EXPECT_EQ(session.Import(f.doc).made, 0u);
  EXPECT_EQ(model->GetChildCount(), modelBefore);
  EXPECT_FALSE(f.doc.IsModified());

  session.Rename(session.Assembly(), "Rack");
  // The sphere, 10 mm across, approximated by blocks of 2 mm (the automatic 1 % is slow here).
  session.SetFileUnit(0);
  session.SetSelection({sphere()});
  for (int a = 0; a < 3; ++a) {
    session.Page().SetAutomatic(a, false);
    session.Page().SetStep(a, 0.002);
  }
  session.SetVisible(*sphere(), false);  // hidden parts are imported too
  session.SetSelection({assembly()});
  const StlImportResult first = session.Import(f.doc);
  EXPECT_FALSE(first.refused);
  EXPECT_EQ(first.failed, "");
  EXPECT_EQ(first.made, 2u);
  ASSERT_TRUE(session.Group());
  EXPECT_EQ(session.Group()->GetName(), "Rack");
  EXPECT_EQ(session.Group()->GetParent(), model);
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
  EXPECT_EQ(session.Group()->GetChildCount(), 2);
  EXPECT_EQ(f.doc.GetCurrentObject(), session.Group().get());
  EXPECT_EQ(f.doc.UndoPosition(), undoBefore + 1);
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_FALSE(box()->visible);

  // A new part imported into the same group.
  prompt.lists.push_back({files.box});
  ASSERT_EQ(session.Open(prompt), 1u);
  session.SetSelection({&session.Part(3)});
  EXPECT_EQ(session.Import(f.doc).made, 1u);
  EXPECT_EQ(model->GetChildCount(), modelBefore + 1);
  EXPECT_EQ(session.Group()->GetChildCount(), 3);
  EXPECT_FALSE(session.Part(3).visible);
  EXPECT_EQ(f.doc.UndoPosition(), undoBefore + 2);

  // New forgets the group: the next Import makes a second one.
  session.NewAssembly();
  prompt.lists.push_back({files.box});
  ASSERT_EQ(session.Open(prompt), 1u);
  session.SetSelection({assembly()});
  EXPECT_EQ(session.Import(f.doc).made, 1u);
  EXPECT_EQ(model->GetChildCount(), modelBefore + 2);
  EXPECT_EQ(session.Group()->GetName(), "Assembly Object");
}

TEST_F(SessionFixture, ARefusedPageStopsImportBeforeAnythingIsMade) {
  OpenBoth();
  const std::int32_t modelBefore = f.doc.GetRoot()->GetInterior()->GetChildCount();
  session.SetSelection({sphere()});
  session.Page().SetAutomatic(1, false);
  session.Page().SetStep(1, 0.0);
  const StlImportResult result = session.Import(f.doc);
  ASSERT_TRUE(result.refused);
  EXPECT_EQ(result.refused->message, form_messages::kAbove);
  EXPECT_EQ(result.refused->control, kStlStepEdit + 1);
  EXPECT_EQ(result.made, 0u);
  EXPECT_FALSE(session.Group());
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->GetChildCount(), modelBefore);
  EXPECT_TRUE(sphere()->visible);
}

TEST_F(SessionFixture, TheFileUnitIsTheLengthUnitAtEachOpeningAndTheExtentsFollowIt) {
  f.app.Units().Category(kStlLengthCategory).current = 4;  // in
  session.ResetFileUnit();
  EXPECT_EQ(session.FileUnit(), 4);
  OpenBoth();
  session.SetFileUnit(0);  // mm
  session.SetSelection({box()});
  EXPECT_DOUBLE_EQ(session.Page().Extent(2), 0.003);
  session.SetFileUnit(2);  // m
  EXPECT_DOUBLE_EQ(session.Page().Extent(2), 3.0);
  EXPECT_DOUBLE_EQ(session.Page().Step(2), 0.03);
  session.SetFileUnit(99);  // no such unit: kept
  EXPECT_EQ(session.FileUnit(), 2);
}

}  // namespace stl_import_session_test
}  // namespace modeller
