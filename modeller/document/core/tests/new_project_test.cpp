#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;
using doc_testing::RecordingListener;

TEST(NewProject, MatchesTheDefaultProject) {
  DocFixture f;
  RecordingListener app_listener;
  f.app.Listeners().Add(&app_listener);
  f.doc.InitNewDocument();
  CKelviaDoc& doc = f.doc;

  EXPECT_EQ(doc.GetProjectName(), "Untitled");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.IsReady());
  EXPECT_FALSE(doc.IsNewProjectSetup());
  ASSERT_NE(doc.GetRoot(), nullptr);
  ASSERT_NE(doc.GetProjectObjects(), nullptr);
  EXPECT_EQ(doc.GetProjectObjects()->GetName(), "Project Objects");
  EXPECT_EQ(doc.GetCurrentObject(), doc.GetRoot());
  EXPECT_TRUE(doc.GetRoot()->HasFlags(node_flags::kCurrent));
  EXPECT_EQ(doc.GetActiveContainer(), doc.GetRoot());
  EXPECT_EQ(doc.GetInsertionGroup(), doc.GetRoot());
  EXPECT_EQ(doc.GetEditMode(), 0);
  EXPECT_EQ(doc.FileVersion(), kProgramVersion);

  CEnclosureObj* enclosure = doc.GetRoot()->GetEnclosure();
  CESideObj* z_low = enclosure->GetSideOf(2, 0);
  ASSERT_EQ(z_low->GetSideKind(), kPropsEFN);
  auto* fan = static_cast<CProps_EFN*>(z_low->GetSideComp()->GetProps());
  EXPECT_EQ(fan->flowSpec, 1);
  EXPECT_EQ(fan->velocity, 2.0);
  EXPECT_FALSE(z_low->GetSideComp()->HasFlags(node_flags::kHidden));
  EXPECT_EQ(enclosure->GetSideOf(2, 1)->GetSideKind(), kPropsEOP);
  EXPECT_FALSE(enclosure->GetSideOf(2, 1)->GetSideComp()->HasFlags(node_flags::kHidden));
  EXPECT_EQ(enclosure->GetSideOf(1, 0)->GetSideKind(), kPropsECY);
  EXPECT_EQ(enclosure->GetSideOf(1, 1)->GetSideKind(), kPropsECY);
  EXPECT_EQ(enclosure->GetSideOf(0, 0)->GetSideKind(), kPropsEWP);
  EXPECT_EQ(enclosure->GetSideOf(0, 1)->GetSideKind(), kPropsEWP);
  for (int side = 0; side < 4; ++side)
    EXPECT_EQ(static_cast<CProps_EWP*>(enclosure->GetSide(side)->FindSideProps(kPropsEWP))->useDocumentAmbient, 1);

  // The document reset, then the new project's word; both reach the application's listeners.
  ASSERT_GE(app_listener.calls.size(), 2u);
  EXPECT_NE(app_listener.Combined() & doc_hints::kDocumentReset, 0u);
  EXPECT_EQ(app_listener.calls.back().hint, doc_hints::kPropertiesDone);
  f.app.Listeners().Remove(&app_listener);
}

TEST(NewProject, SecondNewProjectAnnouncesTheOldNodesWhileTheyExist) {
  DocFixture f;
  f.doc.InitNewDocument();
  Ref<CGroupObj> board(new CGroupObj);
  board->SetName("Board");
  f.doc.GetRoot()->GetInterior()->AddChild(board.get());
  board.reset();
  RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  f.doc.InitNewDocument();
  bool saw_board = false;
  for (const auto& call : listener.calls)
    if (call.hint == doc_hints::kNodeDestroyed && call.name == "Board") saw_board = true;
  EXPECT_TRUE(saw_board);
  EXPECT_EQ(f.doc.HoldDepth(), 0u);
  f.doc.DocListeners().Remove(&listener);
}

TEST(Document, DeleteContentsWithAnOuterHeldLevelEndsAtDepthZero) {
  DocFixture f;
  f.doc.InitNewDocument();
  RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  f.doc.HoldUpdates();
  f.doc.NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
  f.doc.DeleteContents();
  EXPECT_EQ(f.doc.HoldDepth(), 0u);
  EXPECT_FALSE(f.doc.IsReady());
  EXPECT_EQ(f.doc.GetRoot(), nullptr);
  // What was collected is not lost.
  EXPECT_NE(listener.Combined() & doc_hints::kObjectProps, 0u);
  f.doc.ReleaseUpdates(true);  // an unpaired release does nothing
  EXPECT_EQ(f.doc.HoldDepth(), 0u);
  f.doc.DocListeners().Remove(&listener);
}

TEST(Document, FindObjectByIdFindsTheRootAndDeepNodes) {
  DocFixture f;
  f.doc.InitNewDocument();
  GUID root_id{};
  root_id.Data1 = 7;
  f.doc.GetRoot()->SetId(root_id);
  EXPECT_EQ(f.doc.FindObjectById(root_id), f.doc.GetRoot());
  Ref<CGroupObj> inner(new CGroupObj);
  GUID inner_id{};
  inner_id.Data1 = 9;
  inner->SetId(inner_id);
  f.doc.GetRoot()->GetInterior()->AddChild(inner.get());
  EXPECT_EQ(f.doc.FindObjectById(inner_id), inner.get());
  GUID absent{};
  absent.Data1 = 11;
  EXPECT_EQ(f.doc.FindObjectById(absent), nullptr);
}

TEST(Document, TemperatureFloorAndLargestSize) {
  DocFixture f;
  f.app.Preferences().defaultModelSize = {0.2, -0.7, 0.4};
  f.doc.InitNewDocument();
  EXPECT_DOUBLE_EQ(f.doc.GetLargestEnclosureSize(), 0.7);
  f.doc.GetGlobalSettings()->fTemperature = 0.5;
  EXPECT_EQ(f.doc.GetTemperatureFloor(), 0.0);
  f.doc.GetGlobalSettings()->fTemperature = 300.0;
  EXPECT_EQ(f.doc.GetTemperatureFloor(), 299.0);
}

TEST(Document, ProjectFileSettingsResolveBothWays) {
  DocFixture f;
  f.doc.SetPathName("/nowhere/cases/Box.hcb");
  EXPECT_EQ(f.doc.GetProjectName(), "Box");
  struct Case {
    const char* setting;
    const char* path;
  } cases[] = {
      {"", "/nowhere/cases/Box.hcb"},
      {".lst", "/nowhere/cases/Box.lst"},
      {"run.plt", "/nowhere/cases/run.plt"},
      {"/elsewhere/run.plt", "/elsewhere/run.plt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.doc.GetProjectFilePath(c.setting), c.path) << c.setting;
    EXPECT_EQ(f.doc.MakeProjectRelativePath(c.path), c.setting) << c.path;
  }
  // Compared without regard to letter case.
  EXPECT_EQ(f.doc.MakeProjectRelativePath("/NOWHERE/cases/box.HCB"), "");
  EXPECT_EQ(f.doc.MakeProjectRelativePath("/nowhere/CASES/box.lst"), ".lst");
}

TEST(Document, PathNameTakesTheLetterCaseOnDisk) {
  CAppContext app;
  const std::string file = app.TempFolder() + "MixedCase.hcb";
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fclose(out);
  CKelviaDoc doc(app);
  doc.SetPathName(app.TempFolder() + "mixedcase.hcb");
  EXPECT_EQ(doc.GetProjectName(), "MixedCase");
  EXPECT_EQ(doc.GetPathName(), file);
}

}  // namespace
}  // namespace modeller
