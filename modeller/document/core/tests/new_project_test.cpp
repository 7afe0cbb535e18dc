#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/solid_block.hpp"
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

TEST(Document, ReferenceSizeIsTheInteriorsExtentWithoutAWorkingFan) {
  // Enclosure 0.2 m, blown by the new project's enclosure fan; the interior's objects span 0.05 m
  // along x, the largest of their extents.
  struct Case {
    const char* what;
    bool side_fan_fails;
    int inner_fan;  // 0 none, 1 working, 2 without flow, 3 working but disabled
    double expected;
  };
  const Case cases[] = {
      {"enclosure fan", false, 0, 0.2},
      {"failed enclosure fan", true, 0, 0.05},
      {"working inner fan", true, 1, 0.2},
      {"inner fan without flow", true, 2, 0.05},
      {"disabled inner fan", true, 3, 0.05},
  };
  // A box object of `props` at `origin` with `size` in `parent`.
  auto add = [](CGroupObj* parent, CModelProps* props, std::array<double, 3> origin, std::array<double, 3> size) {
    Ref<CCompObj> comp(new CCompObj);
    comp->SetGeometry(CreateCompGeom(kGeomBox));
    comp->SetProps(props);
    comp->SetSize(size.data());
    CTransform t;
    t.Trans = {origin[0], origin[1], origin[2]};
    comp->SetTransform(t);
    parent->AddChild(comp.get());
    return comp.get();
  };
  std::function<void(CNodeObj*)> fail_side_fans = [&](CNodeObj* node) {
    if (CCompObj* comp = node->AsCompObj(); comp && comp->GetProps() && comp->GetProps()->GetKind() == kPropsEFN)
      static_cast<CProps_FANx*>(comp->GetProps())->failedFan = 1;
    if (CGroupObj* group = node->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) fail_side_fans(group->GetChildAt(i));
  };
  for (const Case& c : cases) {
    DocFixture f;
    f.app.Preferences().defaultModelSize = {0.2, 0.1, 0.1};
    f.doc.InitNewDocument();
    if (c.side_fan_fails) fail_side_fans(f.doc.GetRoot());
    CGroupObj* interior = f.doc.GetRoot()->GetInterior();
    add(interior, new CProps_SBL, {0.01, 0.02, 0.03}, {0.05, 0.03, 0.02});
    if (c.inner_fan != 0) {
      auto* props = new CProps_FAN;
      props->flowSpec = 1;
      props->velocity = c.inner_fan == 2 ? 0.0 : 2.0;
      CCompObj* fan = add(interior, props, {0.02, 0.03, 0.03}, {0.01, 0.01, 0.01});
      if (c.inner_fan == 3) fan->SetFlags(node_flags::kDisabled, 0);
    }
    f.doc.GetGlobalSettings()->UpdateModelRefSize();
    EXPECT_NEAR(f.doc.GetGlobalSettings()->m_fModelRefSize, c.expected, 1e-12) << c.what;
  }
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
