// What a restart keeps: recent files, the export size, the custom colours, the palette and where
// the frames stood; profiles of other versions and damaged records fall back to the defaults.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/ui/profile_objects.hpp"
#include "platform/gui/version.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/xy_plot_frame.hpp"
#include "shell/tests/viewer_process.hpp"
#include "platform/gui/testing/managed_display.hpp"
#include "platform/gui/testing/x_windows.hpp"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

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
  app_->StreamtraceSettings().nType = 2;
  app_->StreamtraceSettings().strVariable = "Q";
  app_->ReportSettings().n2DWidth = 320;
  app_->ReportSettings().strReportFile = "/r/report.html";
  // A library file opened now is opened again at the next start.
  const std::string library = (fs::path(folder_->path()) / "Kept.txl").string();
  common::CTexturesLib* made = app_->Textures().CreateLibrary();
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(app_->Textures().SaveLibraryAs(made, library));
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
  EXPECT_EQ(app_->StreamtraceSettings().nType, 2);
  EXPECT_EQ(app_->StreamtraceSettings().strVariable, "Q");
  EXPECT_EQ(app_->ReportSettings().n2DWidth, 320);
  EXPECT_EQ(app_->ReportSettings().n3DWidth, 600);
  EXPECT_EQ(app_->ReportSettings().strReportFile, "/r/report.html");
  EXPECT_EQ(app_->TexturesSettings().LoadLibraryList(), (std::vector<common::TextureLibraryEntry>{{library, 0}}));
  ASSERT_EQ(app_->Textures().libraries().size(), 1u);
  EXPECT_EQ(app_->Textures().libraries()[0]->name(), "Kept");
  ASSERT_TRUE(app_->Textures().CloseLibrary(app_->Textures().libraries()[0].get()));
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_EQ(Main().FindFrame(FrameKind::model)->GetRect(), moved);
  // The section frame was never moved: it keeps its default place, beside the moved 3D frame.
  EXPECT_EQ(Main().FindFrame(FrameKind::section)->GetRect().GetPosition(), wxPoint(moved.GetRight() + 1, moved.GetTop()));
}

// File > Exit, as its menu item sends it, ends the program: no frame left, the profile written
// with the recent file, the running-viewer count back at zero; the next start puts the moved
// section frame where it was left and paints the section in the palette chosen.
TEST_F(ShellTest, FileExitEndsTheProgramAndTheNextStartRestoresPlacementsAndPalette) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  ASSERT_NE(section, nullptr);
  section->SetSize(wxRect(330, 220, 360, 280));
  WxSession::PumpUntil([&] { return section->GetRect() == wxRect(330, 220, 360, 280); }, 500);
  const wxRect moved = section->GetRect();
  app_->SetPalette(1);  // black to white
  wxMenu* file = Main().GetMenuBar()->GetMenu(0);
  ASSERT_EQ(gui::FromWx(Main().GetMenuBar()->GetMenuLabelText(0)), "File");
  int exit = wxID_NONE;
  for (wxMenuItem* item : file->GetMenuItems())
    if (gui::FromWx(item->GetItemLabelText()) == "Exit") exit = item->GetId();
  ASSERT_NE(exit, wxID_NONE);
  wxCommandEvent click(wxEVT_MENU, exit);
  click.SetEventObject(file);
  Main().ProcessWindowEvent(click);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return app_->MainFrame() == nullptr; }, 3000));
  // The program's end once its last frame is gone (here the test's session ends it).
  Stop();
  std::string profile;
  for (const auto& e : fs::recursive_directory_iterator(ConfigFolder()))
    if (e.is_regular_file()) {
      const std::vector<char> bytes = ReadBytes(e.path());
      profile.append(bytes.begin(), bytes.end());
    }
  EXPECT_NE(profile.find(File("three.plt").string()), std::string::npos);
  {
    gui::SharedDataBlock block;
    ASSERT_TRUE(block.Create(kSharedBlockName, 4));
    EXPECT_EQ(gui::AddToCounter(block, 0), 0);
  }

  Start();
  ASSERT_GE(app_->DocumentManager().History().GetCount(), 1u);
  EXPECT_EQ(gui::FromWx(app_->DocumentManager().History().GetHistoryFile(0)), File("three.plt").string());
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  section = Main().FindFrame(FrameKind::section);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->GetRect(), moved);
  // The section's middle in the second palette's colour of the field's value there.
  const CPlot3DDoc& doc = app_->Doc();
  const CPlotSection* plane = doc.GetCurrentSection();
  ASSERT_NE(plane, nullptr);
  const CSVarDescriptor* v = plane->scalar_variable();
  ASSERT_NE(v, nullptr);
  double u0, v0, u1, v1, value = 0;
  ASSERT_TRUE(plane->Extent(u0, v0, u1, v1));
  const double uc = 0.5 * (u0 + u1), vc = 0.5 * (v0 + v1);
  ASSERT_TRUE(doc.fields->FindField(v)->ValueAt(*doc.main_grid, plane->ToModelPoint(uc, vc), value));
  gui::TDIBMem dib;
  ASSERT_TRUE(dib.Create(200, 160, 24, 0));
  ASSERT_TRUE(section->RenderImage(dib));
  const wxPoint at = section->Section()->painter().ToPixel(uc, vc);
  const gui::RgbQuad shown = dib.Pixel(at.x, at.y);
  const CPalette& grey = CPalette::BuiltIn(1);
  const int k = CPalette::Index(value, v->palette_min, v->palette_max);
  bool matches = false;
  for (int i = std::max(k - 1, 0); i <= std::min(k + 1, 255); ++i)
    matches = matches || grey[i] == PaletteColour{shown.red, shown.green, shown.blue};
  EXPECT_TRUE(matches) << int(shown.red) << "," << int(shown.green) << "," << int(shown.blue) << " for entry " << k;
}

// Every frame the user placed comes back there at the next start: the main frame, the 3D,
// section and palette frames, the objects manager and the XY frame, each through the profile.
// (The test display has no window manager: the places asked are the places shown; a window
// manager may still move a frame it maps, which no test here can see.)
TEST_F(ShellTest, EveryFramesPlaceSurvivesARestart) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  RunCommand(Main(), Wx(command::kCreateXyPlot));
  RunCommand(Main(), Wx(command::kObjectsManager));
  WxSession::Pump();
  ASSERT_NE(Main().XyPlotFrame(), nullptr);
  ASSERT_NE(Main().ObjectsManager(), nullptr);
  struct Placed {
    const char* name;
    std::function<wxWindow*(CMainFrame&)> window;
    wxRect rect;
  };
  const std::vector<Placed> placed = {
      {"main", [](CMainFrame& m) -> wxWindow* { return &m; }, wxRect(40, 30, 0, 0)},
      {"3D", [](CMainFrame& m) -> wxWindow* { return m.FindFrame(FrameKind::model); }, wxRect(60, 300, 420, 310)},
      {"section", [](CMainFrame& m) -> wxWindow* { return m.FindFrame(FrameKind::section); }, wxRect(500, 320, 380, 290)},
      {"palette", [](CMainFrame& m) -> wxWindow* { return m.FindFrame(FrameKind::palette); }, wxRect(900, 340, 150, 330)},
      {"objects manager", [](CMainFrame& m) -> wxWindow* { return m.ObjectsManager(); }, wxRect(700, 60, 460, 420)},
      {"XY", [](CMainFrame& m) -> wxWindow* { return m.XyPlotFrame(); }, wxRect(80, 650, 500, 300)},
  };
  std::vector<wxRect> left;
  for (const Placed& p : placed) {
    wxWindow* w = p.window(Main());
    ASSERT_NE(w, nullptr) << p.name;
    // The main frame's size follows from its bars: only its corner is the user's.
    const wxRect want = p.rect.width == 0 ? wxRect(p.rect.GetPosition(), w->GetSize()) : p.rect;
    w->SetSize(want);
    ASSERT_TRUE(WxSession::PumpUntil([&] { return w->GetRect() == want; }, 500)) << p.name << " " << w->GetRect().x << "," << w->GetRect().y << " " << w->GetRect().width << "x" << w->GetRect().height;
    left.push_back(w->GetRect());
  }
  Stop();

  Start();
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  RunCommand(Main(), Wx(command::kCreateXyPlot));
  RunCommand(Main(), Wx(command::kObjectsManager));
  WxSession::Pump();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    wxWindow* w = placed[i].window(Main());
    ASSERT_NE(w, nullptr) << placed[i].name;
    WxSession::PumpUntil([&] { return w->GetRect() == left[i]; }, 500);
    EXPECT_EQ(w->GetRect(), left[i]) << placed[i].name;
  }
}

TEST_F(ShellTest, AMaximisedFrameComesBackMaximisedOverTheRectangleItHadBefore) {
  // The test display has no window manager: nothing reports the state back, so what the frame
  // was asked is what counts.
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  const wxRect normal(230, 170, 420, 310);
  model->SetSize(normal);
  WxSession::PumpUntil([&] { return model->GetRect() == normal; }, 500);
  ASSERT_EQ(model->GetRect(), normal);
  model->Maximize(true);
  WxSession::Pump();
  ASSERT_NE(model->Tracked(), nullptr);
  EXPECT_EQ(model->Tracked()->state, 1);
  EXPECT_EQ(model->Tracked()->normal, normal);
  Stop();

  Start();
  const CWndPlacement* record = app_->FrameLayout().GetScenePlacement();
  EXPECT_EQ(record->state, 1);
  EXPECT_EQ(record->normal, (std::array<std::int32_t, 4>{230, 170, 650, 480}));
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  model = Main().FindFrame(FrameKind::model);
  EXPECT_TRUE(model->ShownMaximized());
  // Its normal rectangle is the moved one: un-maximised, it stands there.
  EXPECT_FALSE(Main().FindFrame(FrameKind::section)->ShownMaximized());
  model->Maximize(false);
  WxSession::PumpUntil([&] { return model->GetRect() == normal; }, 500);
  EXPECT_FALSE(model->ShownMaximized());
  EXPECT_EQ(model->GetRect(), normal);
  EXPECT_EQ(model->Tracked()->state, 0);
  Stop();

  Start();
  EXPECT_EQ(app_->FrameLayout().GetScenePlacement()->state, 0);
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_FALSE(Main().FindFrame(FrameKind::model)->ShownMaximized());
  EXPECT_EQ(Main().FindFrame(FrameKind::model)->GetRect(), normal);
}

// Saved section settings with vector counts of 2147483647 or -5 a side, or a vector size of
// 1e300, start the viewer with the defaults for those numbers.
TEST_F(ShellTest, SectionSettingsOutOfRangeStartWithTheDefaults) {
  Stop();
  // The three records as the profile held them (only their counts or vector size differ).
  const char* const kRecords[] = {
      "bytes:ffff040014004353656374696f6e5669657753657474696e67730600000000c0c0000000000000000000c4c4200080808000"
      "00ff000000000000140000001400000014000000000000000000000000000000000000000000000000000000000000000000000000000000000000009c7500883ce4377e000000000000e03f",
      "bytes:ffff040014004353656374696f6e5669657753657474696e67730600000000c0c0000000000000000000c4c4200080808000"
      "00ff000000000000fbfffffffbfffffffbffffff00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000f03f000000000000e03f",
      "bytes:ffff040014004353656374696f6e5669657753657474696e67730600000000c0c0000000000000000000c4c4200080808000"
      "00ff000000000000ffffff7fffffff7fffffff7f00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000f03f000000000000e03f",
  };
  for (const char* record : kRecords) {
    const auto bytes = gui::profile_form::DecodeBytes(record);
    ASSERT_TRUE(bytes) << record;
    fs::remove_all(ConfigFolder());
    {
      gui::Profile p(kProfileName, ConfigFolder());
      p.WriteInt("CurrentVersion", "VersionNumber", static_cast<std::int32_t>(gui::GetModuleVersion()));
      p.WriteBytes("Settings", "Settings-SectionView", *bytes);
      ASSERT_TRUE(p.Save());
    }
    Start();
    const CSectionViewSettings& s = app_->SectionViewSettings();
    EXPECT_EQ(s.nVectorsX, 20) << record;
    EXPECT_EQ(s.nVectorsZ, 20) << record;
    EXPECT_EQ(s.dVectorSize, 1.0) << record;
    Stop();
  }
}

TEST_F(ShellTest, AProfileOfANewerVersionOrWithDamagedValuesGivesTheDefaults) {
  Stop();
  const fs::path config = ConfigFolder();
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

TEST(SettingsRecords, TheMiscBodyMatchesTheHandMadeBytesAndMovieRatesAreKeptInBounds) {
  CMiscSettings misc;
  misc.palette_index = 3;
  // "CMiscSettings" schema 4: reserved 1.5, 1.0, palette index, automatic movie settings (no
  // rates or compressor then), display scale, time stamp, "jpg".
  EXPECT_EQ(gui::profile_form::EncodeBytes(common::SaveObjectToBlob(misc)),
            "bytes:ffff04000d00" "434d69736353657474696e6773" "000000000000f83f" "000000000000f03f" "03000000"
            "01000000" "01000000" "00000000" "036a7067");
  // Own settings: the rates and the 56 bytes of the compressor follow; what comes back is kept
  // within its bounds, valid and without the stored pointers' data.
  struct Case {
    double rate, step_rate, want_rate, want_step_rate;
  } cases[] = {{500, 0, 100, 0.01}, {0.5, 1000, 1, 100}, {30, 2, 30, 2}, {std::nan(""), std::nan(""), 1, 0.01}};
  for (const Case& c : cases) {
    misc.avi.auto_settings = 0;
    misc.avi.frame_rate = c.rate;
    misc.avi.time_step_frame_rate = c.step_rate;
    misc.avi.compression.flags = 4;
    misc.avi.compression.format_size = 40;
    misc.avi.compression.interleave_every = 5;
    misc.image_format = "png";
    const std::vector<std::uint8_t> blob = common::SaveObjectToBlob(misc);
    EXPECT_EQ(blob.size(), 6u + 13 + 8 + 8 + 4 + 4 + 8 + 8 + 56 + 4 + 4 + 4);
    auto back = common::LoadObjectFromBlob(blob, CMiscSettings::kClass);
    ASSERT_TRUE(back);
    const auto& m = static_cast<CMiscSettings&>(*back);
    EXPECT_EQ(m.avi.frame_rate, c.want_rate);
    EXPECT_EQ(m.avi.time_step_frame_rate, c.want_step_rate);
    EXPECT_EQ(m.avi.compression.flags, 4u | kCompressionValid);
    EXPECT_EQ(m.avi.compression.format_size, 0u);
    EXPECT_EQ(m.avi.compression.interleave_every, 5u);
    EXPECT_EQ(m.palette_index, 3);
    EXPECT_EQ(m.image_format, "png");
  }
}

TEST(SettingsRecords, TheTexturesBodyMatchesTheHandMadeBytesAndPairsOnlyPathsWithFlags) {
  CTexturesSettings textures;
  textures.SaveLibraryList({{"/a.txl", 1}, {"/b.txl", 0}});
  // "CTexturesSettings" schema 1: two paths, then two flags.
  const std::vector<std::uint8_t> blob = common::SaveObjectToBlob(textures);
  EXPECT_EQ(gui::profile_form::EncodeBytes(blob),
            "bytes:ffff01001100" "43546578747572657353657474696e6773" "02000000" "062f612e74786c" "062f622e74786c"
            "02000000" "01000000" "00000000");
  auto back = common::LoadObjectFromBlob(blob, CTexturesSettings::kClass);
  ASSERT_TRUE(back);
  EXPECT_EQ(static_cast<CTexturesSettings&>(*back).LoadLibraryList(), textures.LoadLibraryList());
  // A flag missing for the second path: only the first pair is a library.
  textures.readOnlyFlags.pop_back();
  EXPECT_EQ(textures.LoadLibraryList(), (std::vector<common::TextureLibraryEntry>{{"/a.txl", 1}}));
  // A count beyond what the value holds, or a newer schema, is refused.
  std::vector<std::uint8_t> huge = blob;
  huge[6 + 17] = 0xFF, huge[6 + 17 + 3] = 0x7F;
  EXPECT_FALSE(common::LoadObjectFromBlob(huge, CTexturesSettings::kClass));
  std::vector<std::uint8_t> newer = blob;
  newer[2] = 2;
  EXPECT_FALSE(common::LoadObjectFromBlob(newer, CTexturesSettings::kClass));
}

// A stored object: the new-class tag, the schema, the class name, then the body.
struct BlobWriter {
  std::vector<std::uint8_t> bytes;
  BlobWriter(const std::string& name, std::uint16_t schema) {
    bytes = {0xFF, 0xFF, static_cast<std::uint8_t>(schema), static_cast<std::uint8_t>(schema >> 8),
             static_cast<std::uint8_t>(name.size()), 0};
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  BlobWriter& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  BlobWriter& F64(double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

TEST(SettingsRecords, TheViewRecordsBodiesOlderSchemasAndSmoothDrawing) {
  CSectionViewSettings section;
  section.nVectorsZ = 7;
  section.dVectorSize = 2.0;
  // "CSectionViewSettings" schema 4: 6, six colours, grid mode, the counts, equal size, nine
  // reserved, vector size, arrowhead size.
  EXPECT_EQ(gui::profile_form::EncodeBytes(common::SaveObjectToBlob(section)),
            "bytes:ffff04001400" "4353656374696f6e5669657753657474696e6773" "06000000" "00c0c000" "00000000"
            "00000000" "c4c42000" "80808000" "00ff0000" "00000000" "14000000" "14000000" "07000000" "00000000" +
                std::string(72, '0') + "0000000000000040" "000000000000e03f");
  // Schema 3 had no count along Z: it takes the count along Y.
  BlobWriter old("CSectionViewSettings", 3);
  old.U32(6).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(2).U32(30).U32(40).U32(1);
  for (int i = 0; i < 9; ++i) old.U32(0);
  old.F64(3.0).F64(1.5);
  auto back = common::LoadObjectFromBlob(old.bytes, CSectionViewSettings::kClass);
  ASSERT_TRUE(back);
  const auto& s = static_cast<CSectionViewSettings&>(*back);
  EXPECT_EQ(s.crSelection, 6u);
  EXPECT_EQ(s.nGridMode, 2);
  EXPECT_EQ(s.nVectorsY, 40);
  EXPECT_EQ(s.nVectorsZ, 40);
  EXPECT_EQ(s.bVectorsEqualSize, 1);
  EXPECT_EQ(s.dVectorSize, 3.0);
  // A newer schema than the program's is refused (the profile then keeps the defaults).
  BlobWriter newer("CSectionViewSettings", 5);
  newer.U32(6);
  EXPECT_FALSE(common::LoadObjectFromBlob(newer.bytes, CSectionViewSettings::kClass));

  // The 3D view's record: smooth drawing is stored as it is but always on afterwards.
  CModelViewSettings model;
  model.bSmoothObjects = 0;
  model.strSceneVariable = "T";
  model.nFogOpacity = 12;
  model.bReverseMouseWheel = 1;
  const std::vector<std::uint8_t> blob = common::SaveObjectToBlob(model);
  EXPECT_EQ(model.bSmoothObjects, 1);
  // Tag and name (24 bytes), 9, six colours, "T", five flags, four int32, two doubles,
  // opacity, projection, three colours, smooth, fog, wheel.
  ASSERT_EQ(blob.size(), 6u + 18 + 4 + 24 + 2 + 20 + 16 + 16 + 8 + 12 + 12);
  EXPECT_EQ(blob[blob.size() - 12], 0);  // smooth drawing as it was: off
  back = common::LoadObjectFromBlob(blob, CModelViewSettings::kClass);
  ASSERT_TRUE(back);
  const auto& m = static_cast<CModelViewSettings&>(*back);
  EXPECT_EQ(m.bSmoothObjects, 1);
  EXPECT_EQ(m.strSceneVariable, "T");
  EXPECT_EQ(m.nFogOpacity, 12);
  EXPECT_EQ(m.bReverseMouseWheel, 1);
  // Schema 0: an int32 after the colours and after the name, no edges flag (on), and nothing
  // past the four ignored int32.
  BlobWriter first("CModelViewSettings", 0);
  first.U32(9).U32(0x111111).U32(2).U32(3).U32(4).U32(5).U32(6).U32(99);
  first.bytes.push_back(0);  // an empty name
  first.U32(99).U32(0).U32(0).U32(1).U32(1).U32(20).U32(20).U32(20).U32(0);
  back = common::LoadObjectFromBlob(first.bytes, CModelViewSettings::kClass);
  ASSERT_TRUE(back);
  const auto& f = static_cast<CModelViewSettings&>(*back);
  EXPECT_EQ(f.crBackground, 0x111111u);
  EXPECT_EQ(f.bShowAxesTriad, 0);
  EXPECT_EQ(f.bDrawEnclosureWireframe, 1);
  EXPECT_EQ(f.bHighlightEdges, 1);
  EXPECT_EQ(f.nSectionOpacity, 128);
}

// The section view's numbers at the edges of the options page's ranges load as stored; past
// them each takes its default alone (a line on the log), the others kept.
TEST(SettingsRecords, SectionViewNumbersOutsideTheirRangeTakeTheirDefaults) {
  struct Values {
    std::int32_t grid, x, y, z;
    double size, arrowhead;
  };
  auto record = [](const Values& v) {
    BlobWriter b("CSectionViewSettings", 4);
    b.U32(6);
    for (int i = 0; i < 6; ++i) b.U32(0x010203);
    b.U32(static_cast<std::uint32_t>(v.grid)).U32(static_cast<std::uint32_t>(v.x)).U32(static_cast<std::uint32_t>(v.y));
    b.U32(static_cast<std::uint32_t>(v.z)).U32(1);
    for (int i = 0; i < 9; ++i) b.U32(0);
    b.F64(v.size).F64(v.arrowhead);
    return b.bytes;
  };
  auto load = [](const std::vector<std::uint8_t>& bytes) {
    auto back = common::LoadObjectFromBlob(bytes, CSectionViewSettings::kClass);
    EXPECT_TRUE(back);
    return back ? static_cast<CSectionViewSettings&>(*back) : CSectionViewSettings();
  };
  const CSectionViewSettings low = load(record({0, 2, 2, 2, 0.1, 0}));
  EXPECT_EQ(low.nVectorsX, 2);
  EXPECT_EQ(low.dVectorSize, 0.1);
  const CSectionViewSettings high = load(record({2, 200, 200, 200, 50, 2.5}));
  EXPECT_EQ(high.nGridMode, 2);
  EXPECT_EQ(high.nVectorsZ, 200);
  EXPECT_EQ(high.dArrowheadSize, 2.5);

  const CSectionViewSettings d;
  const CSectionViewSettings past = load(record({3, 201, -5, 2147483647, 1e300, -40}));
  EXPECT_EQ(past.nGridMode, d.nGridMode);
  EXPECT_EQ(past.nVectorsX, d.nVectorsX);
  EXPECT_EQ(past.nVectorsY, d.nVectorsY);
  EXPECT_EQ(past.nVectorsZ, d.nVectorsZ);
  EXPECT_EQ(past.dVectorSize, d.dVectorSize);
  EXPECT_EQ(past.dArrowheadSize, d.dArrowheadSize);
  EXPECT_EQ(past.crLabels, 0x010203u);  // the fields in range are kept
  EXPECT_EQ(past.bVectorsEqualSize, 1);
  const CSectionViewSettings small = load(record({-1, 1, 20, 20, 0.099, 2.51}));
  EXPECT_EQ(small.nGridMode, d.nGridMode);
  EXPECT_EQ(small.nVectorsX, d.nVectorsX);
  EXPECT_EQ(small.dVectorSize, d.dVectorSize);
  EXPECT_EQ(small.dArrowheadSize, d.dArrowheadSize);
}

// A "palettes.dib" of 256 x rows in one colour a row (the bottom row first in memory).
void WritePaletteFile(const fs::path& folder, int width, const std::vector<gui::RgbQuad>& rows) {
  gui::TDIBMem dib;
  ASSERT_TRUE(dib.Create(width, static_cast<int>(rows.size()), 24, 0));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = dib.Bits() + dib.Stride() * r + 3 * static_cast<std::size_t>(x);
      p[0] = rows[r].blue, p[1] = rows[r].green, p[2] = rows[r].red;
    }
  std::FILE* f = std::fopen((folder / kPaletteFileName).c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(gui::WriteBmp(f, dib));
  std::fclose(f);
}

TEST_F(ShellTest, ThePaletteFileAddsPalettesAndTheChosenOneIsKeptAndPaintsTheViews) {
  const fs::path folder = File("palettes");
  fs::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(WritePaletteFile(folder, 255, {{30, 20, 10, 0}}));  // not 256 wide: no palette
  app_->Palettes().Load(folder);
  EXPECT_EQ(app_->Palettes().Count(), 2);
  const gui::RgbQuad first{30, 20, 10, 0}, second{60, 50, 40, 0};
  ASSERT_NO_FATAL_FAILURE(WritePaletteFile(folder, 256, {first, second}));
  app_->Palettes().Load(folder);
  ASSERT_EQ(app_->Palettes().Count(), 4);
  EXPECT_EQ(app_->Palettes().At(3)[200], (PaletteColour{40, 50, 60}));
  EXPECT_EQ(&app_->Palettes().At(4), &app_->Palettes().At(0));

  // The section shows its field in the chosen palette's colours only.
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  const auto colours = [&] {
    gui::TDIBMem dib;
    EXPECT_TRUE(dib.Create(100, 80, 24, 0));
    EXPECT_TRUE(Main().FindFrame(FrameKind::section)->RenderImage(dib));
    std::set<std::tuple<int, int, int>> out;
    const wxColour background = Main().FindFrame(FrameKind::section)->Section()->painter().background();
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) {
        const gui::RgbQuad p = dib.Pixel(x, y);
        // Neither the margin nor the view's background (the section view settings' colour).
        if (p.red + p.green + p.blue != 3 * 255 && wxColour(p.red, p.green, p.blue) != background)
          out.insert({p.red, p.green, p.blue});
      }
    return out;
  };
  app_->SetPalette(2);
  EXPECT_EQ(colours(), (std::set<std::tuple<int, int, int>>{{10, 20, 30}}));
  EXPECT_EQ(&Main().FindFrame(FrameKind::palette)->Range()->palette(), &app_->Palettes().At(2));
  app_->SetPalette(3);
  EXPECT_EQ(colours(), (std::set<std::tuple<int, int, int>>{{40, 50, 60}}));
  app_->SetPalette(9);  // beyond the table: the first palette
  EXPECT_GE(colours().size(), 2u);

  // The index and the last picture format come back at the next start.
  app_->SetPalette(1);
  app_->MiscSettings().image_format = "bmp";
  Stop();
  Start();
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);
  EXPECT_EQ(app_->ImageFormat(), "bmp");
  EXPECT_EQ(&app_->CurrentPalette(), &app_->Palettes().At(1));
}

// A frame layout as an older program (or a damaged profile) stored it: the schema given, the
// placements written by `body`.
class StoredLayout : public common::Persistent {
 public:
  StoredLayout(std::uint32_t schema, std::function<void(common::Archive&)> body)
      : info_{"CFrameLayout", nullptr, schema, true, nullptr}, body_(std::move(body)) {}
  const common::ClassInfo& runtimeClass() const override { return info_; }
  void serialize(common::Archive& ar) override { body_(ar); }

 private:
  common::ClassInfo info_;
  std::function<void(common::Archive&)> body_;
};

CWndPlacement PlacementAt(int left) {
  CWndPlacement p;
  p.state = 0;
  p.normal = {left, 10, left + 100, 110};
  return p;
}

TEST(LayoutRecords, OlderLayoutsGiveThePlacementsTheyHeldAndAbsentOnesAreMadeOnRequest) {
  CWndPlacement main = PlacementAt(1), scene = PlacementAt(2), palette = PlacementAt(3), manager = PlacementAt(4),
                probe = PlacementAt(5), xy = PlacementAt(6);
  StoredLayout schema2(2, [&](common::Archive& ar) {
    for (CWndPlacement* p : {&main, &scene, &palette}) ar.writeObject(p);
    ar.writeI32(0);
    for (CWndPlacement* p : {&manager, &probe, &xy}) ar.writeObject(p);
  });
  auto back = common::LoadObjectFromBlob(common::SaveObjectToBlob(schema2), CFrameLayout::kClass);
  ASSERT_TRUE(back);
  auto& layout = static_cast<CFrameLayout&>(*back);
  EXPECT_EQ(layout.GetMainFramePlacement()->normal, main.normal);
  EXPECT_EQ(layout.GetObjectsManagerPlacement()->normal, manager.normal);
  EXPECT_EQ(layout.GetXyPlotPlacement()->normal, xy.normal);
  EXPECT_EQ(layout.GetMeasurePlacement()->state, -1);  // came later
  EXPECT_TRUE(layout.ColumnWidths().empty());

  // Schema 8 with absent placements (a null main frame and section): they are made on request.
  StoredLayout with_nulls(8, [&](common::Archive& ar) {
    ar.writeObject(nullptr);
    ar.writeObject(&scene);
    ar.writeObject(&palette);
    ar.writeI32(1);
    ar.writeObject(nullptr);
    for (int i = 0; i < 4; ++i) ar.writeObject(nullptr);
    ar.writeI32(2), ar.writeI32(70), ar.writeI32(80);
    for (int i = 0; i < 5; ++i) ar.writeObject(nullptr);
  });
  back = common::LoadObjectFromBlob(common::SaveObjectToBlob(with_nulls), CFrameLayout::kClass);
  ASSERT_TRUE(back);
  auto& nulls = static_cast<CFrameLayout&>(*back);
  EXPECT_EQ(nulls.GetMainFramePlacement()->state, -1);
  EXPECT_EQ(nulls.GetScenePlacement()->normal, scene.normal);
  EXPECT_EQ(nulls.NextSectionPlacement()->state, -1);
  EXPECT_EQ(nulls.ColumnWidths(), (std::vector<std::int32_t>{70, 80}));
  EXPECT_EQ(nulls.GetInfoBarPlacement()->state, -1);

  // One placement stored twice would be owned twice: the layout is refused.
  StoredLayout twice(2, [&](common::Archive& ar) {
    for (CWndPlacement* p : {&main, &main, &palette}) ar.writeObject(p);
    ar.writeI32(0);
    for (CWndPlacement* p : {&manager, &probe, &xy}) ar.writeObject(p);
  });
  EXPECT_FALSE(common::LoadObjectFromBlob(common::SaveObjectToBlob(twice), CFrameLayout::kClass));
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

std::string ReadAllFilesUnder(const fs::path& folder) {
  std::string text;
  if (!fs::exists(folder)) return text;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) {
      const std::vector<char> bytes = ReadBytes(e.path());
      text.append(bytes.begin(), bytes.end());
    }
  return text;
}

TEST_F(ShellTest, ClosingTheBuiltViewersMainFrameEndsItAndWritesItsProfile) {
  const fs::path base = File("exit");
  for (const char* sub : {"data", "config", "run"}) fs::create_directories(base / sub);
  fs::permissions(base / "run", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path result = base / "exitcase.plt";
  fs::copy_file(File("three.plt"), result, fs::copy_options::overwrite_existing);
  // The first start's section frame is moved as a window manager moves it; the second start
  // puts it there again (the whole frame on the screen: one partly off it comes back inside).
  const int moved_x = 517, moved_y = 133;
  for (int start = 0; start < 2; ++start) {
    ViewerProcess viewer(base, result);
    ASSERT_GT(viewer.pid, 0);
    ASSERT_TRUE(gui::testing::WindowTitledShows("Vistrane - exitcase", viewer.pid, 8000)) << "start " << start;
    int x = 0, y = 0;
    ASSERT_TRUE(gui::testing::WindowPositionTitled("exitcase.plt - Section", viewer.pid, 8000, x, y));
    if (start == 0) {
      EXPECT_NE(std::pair(x, y), std::pair(moved_x, moved_y));
      ASSERT_TRUE(gui::testing::MoveWindowTitled("exitcase.plt - Section", viewer.pid, moved_x, moved_y, 1000));
      for (int waited = 0; waited < 2000 && std::pair(x, y) != std::pair(moved_x, moved_y); waited += 20) {
        usleep(20000);
        gui::testing::WindowPositionTitled("exitcase.plt - Section", viewer.pid, 0, x, y);
      }
      // The move reaches the program before the close below: the server keeps their order.
    } else {
      EXPECT_EQ(std::pair(x, y), std::pair(moved_x, moved_y));
    }
    // Its main frame is titled for the file once the file is open.
    ASSERT_TRUE(gui::testing::CloseWindowTitled("Vistrane - exitcase", viewer.pid, 8000)) << "start " << start;
    EXPECT_EQ(viewer.WaitForExit(5000), 0) << "start " << start;
    const std::string profile = ReadAllFilesUnder(base / "config");
    EXPECT_NE(profile.find(result.string()), std::string::npos) << "start " << start;
    // The running-viewer count is back at zero.
    bool counted = false;
    for (const auto& e : fs::recursive_directory_iterator(base / "run"))
      if (e.path().filename() == "Vistrane-Shared-Data.block") {
        counted = true;
        EXPECT_EQ(ReadBytes(e.path()), std::vector<char>(4, 0)) << "start " << start;
      }
    EXPECT_TRUE(counted);
  }
}

// Under a window manager that puts a new window where it likes (openbox: the screen's corner,
// over the main frame's menu), the built viewer's section and palette frames still open beside
// its 3D frame below the main frame, and the next start puts every one at the same place.
TEST_F(ShellTest, UnderAWindowManagerTheFramesOpenWhereTheyArePlacedAtEveryStart) {
  const fs::path base = File("managed");
  for (const char* sub : {"data", "config", "run"}) fs::create_directories(base / sub);
  fs::permissions(base / "run", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path result = base / "placed.plt";
  fs::copy_file(File("three.plt"), result, fs::copy_options::overwrite_existing);
  gui::testing::ManagedDisplay display;
  ASSERT_TRUE(display.Ready()) << "no virtual display with a window manager (Xvfb and openbox, scripts/setup)";
  const std::vector<std::string> titles = {"Vistrane - placed", "placed.plt - 3D", "placed.plt - Section", "Palette"};
  std::vector<std::vector<std::pair<int, int>>> starts;
  for (int start = 0; start < 2; ++start) {
    ViewerProcess viewer(base, result);
    ASSERT_GT(viewer.pid, 0);
    ASSERT_TRUE(gui::testing::WindowTitledShows("Vistrane - placed", viewer.pid, 10000)) << "start " << start;
    std::vector<std::pair<int, int>> at(titles.size());
    const auto look = [&] {
      for (std::size_t i = 0; i < titles.size(); ++i)
        if (!gui::testing::WindowPositionTitled(titles[i], viewer.pid, 5000, at[i].first, at[i].second)) return false;
      return true;
    };
    // The manager's own places come in after the mapping; the frames are moved back after them.
    bool beside = false;
    for (int waited = 0; waited < 3000 && !beside; waited += 50) {
      ASSERT_TRUE(look()) << "start " << start;
      beside = at[2].second == at[1].second && at[3].second == at[1].second && at[2].first > at[1].first &&
               at[3].first > at[2].first;
      if (!beside) usleep(50000);
    }
    usleep(300000);  // and nothing moves them again
    ASSERT_TRUE(look());
    EXPECT_GT(at[1].second, at[0].second + 50) << "the 3D frame below the main frame, start " << start;
    EXPECT_EQ(at[2].second, at[1].second) << "start " << start;
    EXPECT_GT(at[2].first, at[1].first) << "the section frame beside the 3D frame, start " << start;
    EXPECT_EQ(at[3].second, at[1].second) << "start " << start;
    EXPECT_GT(at[3].first, at[2].first) << "the palette beside the section frame, start " << start;
    starts.push_back(at);
    ASSERT_TRUE(gui::testing::CloseWindowTitled("Vistrane - placed", viewer.pid, 8000)) << "start " << start;
    EXPECT_EQ(viewer.WaitForExit(5000), 0) << "start " << start;
  }
  display.Leave();
  EXPECT_EQ(starts[1], starts[0]);
}

// A damaged file named at the start: under a window manager the box that refuses it stands over
// the main frame it belongs to, never behind it.
TEST_F(ShellTest, UnderAWindowManagerTheFirstErrorBoxStandsOverTheMainFrame) {
  const fs::path base = File("refused");
  for (const char* sub : {"data", "config", "run"}) fs::create_directories(base / sub);
  fs::permissions(base / "run", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path damaged = base / "damaged.plt";
  const std::vector<char> good = ReadBytes(File("three.plt"));
  WriteBytes(damaged, {good.begin(), good.begin() + 40});
  gui::testing::ManagedDisplay display;
  ASSERT_TRUE(display.Ready()) << "no virtual display with a window manager (Xvfb and openbox, scripts/setup)";
  {
    ViewerProcess viewer(base, damaged);  // ended as the block closes (the box waits for OK)
    ASSERT_GT(viewer.pid, 0);
    ASSERT_TRUE(gui::testing::WindowTitledShows("Vistrane - Untitled", viewer.pid, 10000));
    // The box has the program's title alone; given time to settle, it stays on top.
    EXPECT_TRUE(gui::testing::WindowTitledAbove("Vistrane", "Vistrane - Untitled", viewer.pid, 10000));
    usleep(500000);
    EXPECT_TRUE(gui::testing::WindowTitledAbove("Vistrane", "Vistrane - Untitled", viewer.pid, 1000));
  }
  display.Leave();
}

}  // namespace
}  // namespace viewer::shell::testing

#include "common/archive/byte_stream.hpp"
#include "shell/legacy_settings.hpp"

namespace viewer::shell::testing {
namespace {

std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The older states' inline 3D-view block at each form, from bytes written by hand: five
// colours, the name with its length prefix, four reals nothing reads, and the flags of the form.
TEST(LegacyModelViewBlock, EachFormReadsItsFieldsAndLeavesTheRestAsTheyWere) {
  const std::string colours = "ffffff00" "9cc09c00" "c4c42000" "01000000" "40404000";
  const std::string name = "02000000" "5400";  // "T" and its zero
  const std::string reals = std::string(64, '0');
  struct Case {
    int schema;
    std::string body;
    std::int32_t wireframe, edges;
    ColorRef vectors;
  } cases[] = {
      // 0: an int32 after the colours, one after the reals, two before the triad flag.
      {0, colours + "07000000" + name + reals + "07000000" "00000000" "07000000" "07000000" "00000000", 9, 9, 0xABCDEF},
      {1, colours + "07000000" + name + reals + "07000000" "00000000" "00000000" "01000000", 1, 9, 0xABCDEF},
      {2, colours + "07000000" + name + reals + "07000000" "00000000" "00000000" "01000000" "00000000", 1, 0, 0xABCDEF},
      {3, colours + name + reals + "07000000" "00000000" "00000000" "01000000" "00000000", 1, 0, 0xABCDEF},
      {4, colours + name + reals + "00000000" "00000000" "01000000" "00000000" "11223300", 1, 0, 0x332211},
      {5, colours + name + reals + "00000000" "00000000" "01000000" "00000000" "11223300", 1, 0, 0x332211},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes = FromHex(c.body);
    common::MemorySource source(bytes);
    common::Archive ar(source);
    CModelViewSettings s;
    s.bDrawEnclosureWireframe = s.bHighlightEdges = 9;
    s.crVectors = 0xABCDEF;
    s.nFogOpacity = 3;
    ReadLegacyModelViewSettings(s, ar, c.schema);
    EXPECT_EQ(ar.remaining(), 0u) << c.schema;
    EXPECT_EQ(s.crComponents, 0x9CC09Cu) << c.schema;
    EXPECT_EQ(s.crSections, 0x404040u) << c.schema;
    EXPECT_EQ(s.strSceneVariable, "T") << c.schema;
    EXPECT_EQ(s.bFastRepaint, 0) << c.schema;
    EXPECT_EQ(s.bShowAxesTriad, 0) << c.schema;
    EXPECT_EQ(s.bDrawEnclosureWireframe, c.wireframe) << c.schema;
    EXPECT_EQ(s.bHighlightEdges, c.edges) << c.schema;
    EXPECT_EQ(s.crVectors, c.vectors) << c.schema;
    EXPECT_EQ(s.nFogOpacity, 3) << c.schema;  // not in any form of the block
  }
  // A form above 5 is refused; so is a block cut short.
  const std::vector<std::uint8_t> five = FromHex(cases[5].body);
  common::MemorySource newer(five);
  common::Archive newer_ar(newer);
  CModelViewSettings s;
  EXPECT_THROW(ReadLegacyModelViewSettings(s, newer_ar, 6), common::ArchiveError);
  const std::vector<std::uint8_t> cut(five.begin(), five.end() - 3);
  common::MemorySource short_source(cut);
  common::Archive short_ar(short_source);
  EXPECT_THROW(ReadLegacyModelViewSettings(s, short_ar, 5), common::ArchiveError);
}

TEST(LengthPrefixedString, EmptyTakesFourBytesAndAPrefixPastTheEndIsRefused) {
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    WriteLengthPrefixedString(ar, "");
    WriteLengthPrefixedString(ar, "abc");
  }
  const std::vector<std::uint8_t> stored = sink.bytes();
  EXPECT_EQ(stored, FromHex("00000000" "04000000" "61626300"));
  // Read back; a prefix of -5 is empty; the text ends at its first zero.
  std::vector<std::uint8_t> bytes = stored;
  for (std::uint8_t b : FromHex("fbffffff" "05000000" "6162006465")) bytes.push_back(b);
  common::MemorySource source(bytes);
  common::Archive ar(source);
  EXPECT_EQ(ReadLengthPrefixedString(ar), "");
  EXPECT_EQ(ReadLengthPrefixedString(ar), "abc");
  EXPECT_EQ(ReadLengthPrefixedString(ar), "");
  EXPECT_EQ(ReadLengthPrefixedString(ar), "ab");
  // A length beyond the bytes left: refused before anything is allocated for it.
  const std::vector<std::uint8_t> huge = FromHex("ffffff7f" "41");
  common::MemorySource huge_source(huge);
  common::Archive huge_ar(huge_source);
  EXPECT_THROW(ReadLengthPrefixedString(huge_ar), common::ArchiveError);
}

}  // namespace
}  // namespace viewer::shell::testing
