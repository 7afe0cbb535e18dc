// The views' turns, zooms and pans join the document's undo history, and the settings file
// carries the views' states: driven through the frames, checked by state and by picture.
#include "shell/command_ids.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/view_states.hpp"

namespace viewer::shell::testing {
namespace {

void SendToMain(CMainFrame& main, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  main.ProcessWindowEvent(e);
}

// A left drag across the 3D view, as the user turns it.
void DragScene(CPlot3DViewScene& view, int dx, int dy) {
  const auto send = [&](wxEventType type, int x, int y, bool down) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x, y));
    e.m_leftDown = down;
    e.SetEventObject(&view);
    view.ProcessWindowEvent(e);
  };
  send(wxEVT_LEFT_DOWN, 60, 60, true);
  for (int k = 1; k <= 4; ++k) send(wxEVT_MOTION, 60 + dx * k / 4, 60 + dy * k / 4, true);
  send(wxEVT_LEFT_UP, 60 + dx, 60 + dy, false);
}

void WheelSection(CPlot3DViewSection& view, int notches) {
  wxMouseEvent e(wxEVT_MOUSEWHEEL);
  e.SetPosition(wxPoint(50, 50));
  e.m_wheelDelta = 120;
  e.m_wheelRotation = 120 * notches;
  e.SetEventObject(&view);
  view.ProcessWindowEvent(e);
}

std::vector<std::uint8_t> ScenePicture(CFloatingFrame& frame) {
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(160, 120, 24, 0));
  EXPECT_TRUE(frame.RenderImage(dib));
  return std::vector<std::uint8_t>(dib.Bits(), dib.Bits() + dib.Stride() * 120);
}

// The 3D view draws once its window is on the display: with other programs on it, that comes late.
bool PictureReady(CFloatingFrame& frame) {
  return WxSession::PumpUntil([&] {
    gui::TDIBMem dib;
    return dib.Create(8, 8, 24, 0) && frame.RenderImage(dib);
  }, 5000);
}

bool Same(const CSceneViewState& a, const CSceneViewState& b) {
  return a.matrix == b.matrix && a.zoom == b.zoom && a.pan_x == b.pan_x && a.pan_y == b.pan_y;
}
bool Same(const CSectionViewState& a, const CSectionViewState& b) {
  return a.zoom == b.zoom && a.pan_u == b.pan_u && a.pan_v == b.pan_v;
}

TEST_F(ShellTest, UndoAndRedoGiveTheViewsTheirStatesBackInTheOrderOfTheChanges) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  ASSERT_TRUE(model && section);
  CPlot3DViewScene& scene = *model->Scene();
  CPlot3DViewSection& plane = *section->Section();
  ASSERT_TRUE(PictureReady(*model));
  ASSERT_FALSE(app_->Doc().CanUndo());

  const CSceneViewState scene0 = scene.CaptureViewState();
  // The 3D view draws no section planes here, so that the new section leaves its pictures as they were.
  app_->ModelViewSettings().nSectionOpacity = 0;
  Main().ShowDocument();
  const std::vector<std::uint8_t> picture0 = ScenePicture(*model);
  DragScene(scene, 50, 20);
  const CSceneViewState scene1 = scene.CaptureViewState();
  const std::vector<std::uint8_t> picture1 = ScenePicture(*model);
  ASSERT_FALSE(Same(scene0, scene1));
  ASSERT_NE(picture0, picture1);
  EXPECT_TRUE(app_->Doc().CanUndo());

  // A document change between the views' steps keeps its place in the one history.
  ASSERT_NE(app_->Doc().AddSection("", false, nullptr, nullptr), nullptr);
  const std::size_t sections = app_->Doc().sections->children.size();
  const CSectionViewState plane0 = plane.CaptureViewState();
  WheelSection(plane, 2);
  const CSectionViewState plane1 = plane.CaptureViewState();
  ASSERT_FALSE(Same(plane0, plane1));

  SendToMain(Main(), wxID_UNDO);  // the zoom
  EXPECT_TRUE(Same(plane.CaptureViewState(), plane0));
  EXPECT_EQ(app_->Doc().sections->children.size(), sections);
  SendToMain(Main(), wxID_UNDO);  // the new section
  EXPECT_EQ(app_->Doc().sections->children.size(), sections - 1);
  EXPECT_TRUE(Same(plane.CaptureViewState(), plane0));  // redrawing the document keeps the zoom
  SendToMain(Main(), wxID_UNDO);  // the turn
  EXPECT_TRUE(Same(scene.CaptureViewState(), scene0));
  EXPECT_EQ(ScenePicture(*model), picture0);
  EXPECT_FALSE(app_->Doc().CanUndo());

  for (int k = 0; k < 3; ++k) SendToMain(Main(), wxID_REDO);
  EXPECT_TRUE(Same(scene.CaptureViewState(), scene1));
  EXPECT_EQ(ScenePicture(*model), picture1);
  EXPECT_EQ(app_->Doc().sections->children.size(), sections);
  EXPECT_TRUE(Same(plane.CaptureViewState(), plane1));

  // A closed view's steps are passed over: the history goes on for the others.
  SendToMain(Main(), wxID_UNDO);
  section->Destroy();
  WxSession::Pump();
  ASSERT_EQ(Main().FindFrame(FrameKind::section), nullptr);
  SendToMain(Main(), wxID_REDO);  // the section view's step, with no view to take it
  SendToMain(Main(), wxID_UNDO);
  SendToMain(Main(), wxID_UNDO);
  SendToMain(Main(), wxID_UNDO);
  EXPECT_TRUE(Same(scene.CaptureViewState(), scene0));
}

TEST_F(ShellTest, ASettingsFileGivesBackTheCameraAndTheSectionZoomAndPan) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  ASSERT_TRUE(model && section);
  CPlot3DViewScene& scene = *model->Scene();
  CPlot3DViewSection& plane = *section->Section();
  ASSERT_TRUE(PictureReady(*model));
  DragScene(scene, -40, 30);
  WheelSection(plane, 3);
  const CSceneViewState saved_scene = scene.CaptureViewState();
  const CSectionViewState saved_plane = plane.CaptureViewState();
  const std::vector<std::uint8_t> saved_picture = ScenePicture(*model);

  const fs::path pcf = File("views.pcf");
  std::string error;
  ASSERT_TRUE(app_->Doc().SaveSettings(pcf.string(), error)) << error;

  DragScene(scene, 70, -10);
  WheelSection(plane, -5);
  const CSceneViewState moved_scene = scene.CaptureViewState();
  const CSectionViewState moved_plane = plane.CaptureViewState();
  ASSERT_FALSE(Same(moved_scene, saved_scene));
  ASSERT_FALSE(Same(moved_plane, saved_plane));

  ASSERT_TRUE(app_->Doc().LoadSettings(pcf.string(), error)) << error;
  Main().ShowDocument();
  EXPECT_TRUE(Same(scene.CaptureViewState(), saved_scene));
  EXPECT_TRUE(Same(plane.CaptureViewState(), saved_plane));
  EXPECT_EQ(ScenePicture(*model), saved_picture);

  // Reading the file is one step: undone, both views are as they were before it.
  SendToMain(Main(), wxID_UNDO);
  EXPECT_TRUE(Same(scene.CaptureViewState(), moved_scene));
  EXPECT_TRUE(Same(plane.CaptureViewState(), moved_plane));

}

// The picture's pixel (x, y from the top left) as a colour reference (red in the low byte).
ColorRef PixelOf(const std::vector<std::uint8_t>& picture, int x, int y) {
  // 160 x 120, 24 bits, rows bottom-up and four-byte aligned, blue first.
  const std::size_t at = static_cast<std::size_t>(119 - y) * 480 + static_cast<std::size_t>(x) * 3;
  return picture[at + 2] | picture[at + 1] << 8 | static_cast<ColorRef>(picture[at]) << 16;
}

TEST_F(ShellTest, ASettingsFileGivesBackThe3DViewsLookAndUndoTakesItAway) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(PictureReady(*model));
  CModelViewSettings& look = app_->ModelViewSettings();
  look.crBackground = 0x0000FF;  // red
  look.nProjection = 0;
  look.bShowAxesTriad = 0;
  app_->Doc().UpdateViews(0x100);  // as the Options dialog tells it
  ASSERT_EQ(PixelOf(ScenePicture(*model), 150, 8), 0x0000FFu);

  const fs::path pcf = File("look.pcf");
  std::string error;
  ASSERT_TRUE(app_->Doc().SaveSettings(pcf.string(), error)) << error;

  look.crBackground = 0xFF0000;  // blue
  look.nProjection = 1;
  app_->Doc().UpdateViews(0x100);
  ASSERT_EQ(PixelOf(ScenePicture(*model), 150, 8), 0xFF0000u);
  ASSERT_TRUE(model->Scene()->camera().perspective());

  ASSERT_TRUE(app_->Doc().LoadSettings(pcf.string(), error)) << error;
  EXPECT_EQ(look.crBackground, 0x0000FFu);
  EXPECT_EQ(look.nProjection, 0);
  EXPECT_FALSE(model->Scene()->camera().perspective());
  EXPECT_EQ(PixelOf(ScenePicture(*model), 150, 8), 0x0000FFu);

  // Reading the file is one step: undone, the look before it is back.
  SendToMain(Main(), wxID_UNDO);
  EXPECT_EQ(look.crBackground, 0xFF0000u);
  EXPECT_EQ(look.nProjection, 1);
  EXPECT_EQ(PixelOf(ScenePicture(*model), 150, 8), 0xFF0000u);

  // A copy that is not one whole record of its class is refused, the record kept.
  const std::vector<std::uint8_t> bytes = SettingsObjectBytes(look);
  CModelViewSettings read;
  read.crBackground = 1;
  EXPECT_FALSE(SettingsObjectFromBytes(std::span(bytes).first(bytes.size() - 1), read));
  EXPECT_FALSE(SettingsObjectFromBytes(SettingsObjectBytes(app_->SectionViewSettings()), read));
  EXPECT_EQ(read.crBackground, 1u);
  ASSERT_TRUE(SettingsObjectFromBytes(bytes, read));
  EXPECT_EQ(read.crBackground, 0xFF0000u);
}

TEST_F(ShellTest, OpenConfigurationFileFromTheOpenDropDownGivesBackTheSavedStateAndADamagedFileChangesNothing) {
  // Without a result there is no state to save or to apply to.
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdOpenSettingsFile).enabled);
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdSaveSettingsFile).enabled);
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdOpenSettingsFile).enabled);
  CPlot3DViewScene& scene = *Main().FindFrame(FrameKind::model)->Scene();
  DragScene(scene, 30, 20);
  const CSceneViewState saved_scene = scene.CaptureViewState();
  const std::size_t saved_sections = app_->Doc().sections->children.size();

  // "Save" of the Standard bar: the save dialog proposes the result's name with ".pcf".
  const fs::path pcf = File("chosen.pcf");
  prompt_->files.push_back(pcf.string());
  SendToMain(Main(), kCmdSaveSettingsFile);
  ASSERT_EQ(prompt_->file_requests.size(), 1u);
  EXPECT_TRUE(prompt_->file_requests[0].save);
  EXPECT_EQ(prompt_->file_requests[0].initial_path, File("minimal.pcf").string());
  ASSERT_TRUE(fs::exists(pcf));

  SendToMain(Main(), kCmdCreateSection);
  SendToMain(Main(), kCmdCreateSection);
  DragScene(scene, -50, 10);
  ASSERT_EQ(app_->Doc().sections->children.size(), saved_sections + 2);
  ASSERT_FALSE(Same(scene.CaptureViewState(), saved_scene));

  // The Open button's menu, its second item: the file chosen in the open dialog.
  prompt_->menu_choices.push_back(kCmdOpenSettingsFile);
  prompt_->files.push_back(pcf.string());
  ASSERT_TRUE(Main().DropDownMenu(wxID_OPEN));
  ASSERT_EQ(prompt_->file_requests.size(), 2u);
  EXPECT_FALSE(prompt_->file_requests[1].save);
  EXPECT_EQ(prompt_->file_requests[1].filter, kSettingsFilter);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_EQ(app_->Doc().sections->children.size(), saved_sections);
  EXPECT_TRUE(Same(scene.CaptureViewState(), saved_scene));
  // Reading the file was one step of the history.
  SendToMain(Main(), wxID_UNDO);
  EXPECT_EQ(app_->Doc().sections->children.size(), saved_sections + 2);

  // A cut file and one that is no settings file at all: the message names the file, and the
  // state stays as it was.
  const std::vector<char> good = ReadBytes(pcf);
  const fs::path cut = File("cut.pcf"), other = File("other.pcf");
  WriteBytes(cut, std::vector<char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)));
  WriteBytes(other, ReadBytes(File("minimal.plt")));
  for (const fs::path& bad : {cut, other}) {
    const CSceneViewState before = scene.CaptureViewState();
    prompt_->messages.clear();
    prompt_->files.push_back(bad.string());
    SendToMain(Main(), kCmdOpenSettingsFile);
    ASSERT_EQ(prompt_->messages.size(), 1u) << bad;
    EXPECT_NE(prompt_->messages[0].text.find(bad.string()), std::string::npos);
    EXPECT_NE(prompt_->messages[0].text.find("damaged"), std::string::npos);
    EXPECT_EQ(app_->Doc().sections->children.size(), saved_sections + 2);
    EXPECT_TRUE(Same(scene.CaptureViewState(), before));
  }
  // Cancel in the dialog does nothing.
  prompt_->messages.clear();
  SendToMain(Main(), kCmdOpenSettingsFile);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_EQ(app_->Doc().sections->children.size(), saved_sections + 2);
}

}  // namespace
}  // namespace viewer::shell::testing
