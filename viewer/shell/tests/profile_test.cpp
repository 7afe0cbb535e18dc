// What a restart keeps: recent files, the export size, the custom colours and where the frames
// stood; profiles of other versions and damaged records fall back to the defaults.
#include "common/archive/archive_helpers.hpp"
#include "common/ui/profile_objects.hpp"
#include "platform/gui/version.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, ARestartKeepsRecentFilesImageSizeColoursAndPlacements) {
  // The first start has no profile: everything at its defaults.
  EXPECT_EQ(app_->DocumentManager().History().GetCount(), 0u);
  EXPECT_EQ(app_->ExportImageSize().width, 1024);
  EXPECT_EQ(app_->CustomColours(), kDefaultCustomColours);
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  app_->ExportImageSize().width = 800;
  app_->ExportImageSize().height = 600;
  app_->ExportImageSize().mode = 2;  // typed, without the view's aspect
  app_->ExportImageSize().keep_aspect = 0;
  app_->CustomColours()[3] = 0x123456;
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  model->SetSize(wxRect(210, 160, 400, 300));
  WxSession::PumpUntil([&] { return model->GetRect() == wxRect(210, 160, 400, 300); }, 500);
  const wxRect moved = model->GetRect();
  Stop();

  Start();
  ASSERT_EQ(app_->DocumentManager().History().GetCount(), 2u);
  EXPECT_EQ(gui::FromWx(app_->DocumentManager().History().GetHistoryFile(0)), File("minimal.plt").string());
  EXPECT_EQ(app_->ExportImageSize().width, 800);
  EXPECT_EQ(app_->ExportImageSize().height, 600);
  EXPECT_EQ(app_->ExportImageSize().mode, 2);
  EXPECT_EQ(app_->ExportImageSize().keep_aspect, 0);
  EXPECT_EQ(app_->CustomColours()[3], 0x123456u);
  EXPECT_EQ(app_->CustomColours()[4], kDefaultCustomColours[4]);
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_EQ(Main().FindFrame(FrameKind::model)->GetRect(), moved);
  // The section frame was never moved: it keeps its default place, beside the moved 3D frame.
  EXPECT_EQ(Main().FindFrame(FrameKind::section)->GetRect().GetPosition(), wxPoint(moved.GetRight() + 1, moved.GetTop()));
}

TEST_F(ShellTest, AProfileOfANewerVersionOrWithDamagedValuesGivesTheDefaults) {
  Stop();
  const fs::path config = *folder_ / "config";
  struct Case {
    const char* what;
    std::uint32_t version;
    std::function<void(gui::Profile&)> change;
    std::size_t recent;
    std::int32_t width;
    std::uint32_t colour0, colour2;
  } cases[] = {
      {"the running version", gui::GetModuleVersion(), nullptr, 1, 800, 0x111111, kDefaultCustomColours[2]},
      {"one newer", gui::GetModuleVersion() + 1, nullptr, 0, 1024, kDefaultCustomColours[0], kDefaultCustomColours[2]},
      {"below the floor", kProfileFloor - 1, nullptr, 0, 1024, kDefaultCustomColours[0], kDefaultCustomColours[2]},
      {"65 colour bytes", gui::GetModuleVersion(),
       [](gui::Profile& p) { p.WriteBytes("Settings", "Settings-Colors-Custom", std::vector<std::uint8_t>(65, 0x22)); },
       1, 800, kDefaultCustomColours[0], kDefaultCustomColours[2]},
      {"image size as text", gui::GetModuleVersion(),
       [](gui::Profile& p) {
         p.Remove("Settings", "ImageSize");
         p.WriteText("Settings", "ImageSize", "640 480");
       },
       1, 640, 0x111111, kDefaultCustomColours[2]},
      {"image size too small", gui::GetModuleVersion(),
       [](gui::Profile& p) {
         CImageSize small;
         small.width = 149;
         common::WriteProfileObject(p, "Settings", "ImageSize", small);
       },
       1, 1024, 0x111111, kDefaultCustomColours[2]},
      {"a foreign class as the image size", gui::GetModuleVersion(),
       [](gui::Profile& p) {
         CWndPlacement other;
         common::WriteProfileObject(p, "Settings", "ImageSize", other);
       },
       1, 1024, 0x111111, kDefaultCustomColours[2]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(config);
    {
      gui::Profile p(kProfileName, config);
      p.WriteInt("CurrentVersion", "VersionNumber", static_cast<std::int32_t>(c.version));
      p.WriteText("Recent File List", "File1", File("minimal.plt").string());
      p.WriteBytes("Settings", "Settings-Colors-Custom", {0x11, 0x11, 0x11, 0x00, 0x22, 0x22, 0x22, 0x00});
      CImageSize size;
      size.width = 800;
      common::WriteProfileObject(p, "Settings", "ImageSize", size);
      if (c.change) c.change(p);
      ASSERT_TRUE(p.Save());
    }
    Start();
    EXPECT_EQ(app_->DocumentManager().History().GetCount(), c.recent);
    EXPECT_EQ(app_->ExportImageSize().width, c.width);
    EXPECT_EQ(app_->CustomColours()[0], c.colour0);
    EXPECT_EQ(app_->CustomColours()[2], c.colour2);
    Stop();
  }
}

TEST(LayoutRecords, BodiesMatchTheHandMadeBytes) {
  CImageSize size;
  size.width = 800;
  size.height = 600;
  size.mode = 2;
  // New-class tag, schema 1, name length 10, "CImageSize", width, height, keep aspect, mode.
  EXPECT_EQ(gui::profile_form::EncodeBytes(common::SaveObjectToBlob(size)),
            "bytes:ffff01000a00" "43496d61676553697a65" "20030000" "58020000" "01000000" "02000000");
  CWndPlacement placement;
  placement.state = 1;
  placement.normal = {10, 20, 410, 320};
  placement.pane_size = 7;
  // "CWndPlacement", state, rectangle, minimised position, pane size.
  EXPECT_EQ(gui::profile_form::EncodeBytes(common::SaveObjectToBlob(placement)),
            "bytes:ffff01000d00" "43576e64506c6163656d656e74" "01000000" "0a000000140000009a01000040010000"
            "ffffffffffffffff" "07000000");
  auto back = common::LoadObjectFromBlob(common::SaveObjectToBlob(placement), CWndPlacement::kClass);
  ASSERT_TRUE(back);
  EXPECT_EQ(static_cast<CWndPlacement&>(*back).normal, placement.normal);
}

TEST(LayoutRecords, TheNextSectionFrameGetsThePlaceTheClosedOneLeft) {
  CFrameLayout layout;
  CWndPlacement* a = layout.NextSectionPlacement();
  CWndPlacement* b = layout.NextSectionPlacement();
  CWndPlacement* c = layout.NextSectionPlacement();
  layout.ReleaseSectionPlacement(b);
  EXPECT_EQ(layout.SectionsInUse(), 2u);
  EXPECT_EQ(layout.NextSectionPlacement(), b);
  layout.ReleaseSectionPlacement(&layout.GetScenePlacement()[0]);  // not a section's: ignored
  EXPECT_EQ(layout.SectionsInUse(), 3u);
  (void)a, (void)c;
}

}  // namespace
}  // namespace viewer::shell::testing
