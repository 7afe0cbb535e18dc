// The model views in the main window's panels, through the program's own application object
// on the test display: a project with one solid block opened from the command line, its
// pixels in the front view and in the 3D view, and the mouse in the front view (a click makes
// the block current, Ctrl+click toggles it, a frame drag moves it by snapped steps in one undo
// step, Esc drops a drag, the wheel zooms about the cursor).
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <unistd.h>

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/dcmemory.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>

#include "common/appearance/textures.hpp"
#include "common/appearance/visual_props.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/views/element_draw.hpp"
#include "modeller/app/shared_model_data.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/boards/layer_entities.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/views/projections_2d.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/views/paint_box_wnd.hpp"
#include "modeller/ui/shell/configure_panels_dialog.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/tests/shown_window.hpp"
#include "modeller/ui/views/enclosure_sides.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/ruler_wnd.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/ui/views/view_cursors.hpp"
#include "modeller/views/view_config_file.hpp"
#include "modeller/views/decor_3d.hpp"
#include "modeller/views/view_cursor_ids.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/settings/global_settings_dlg.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/ui/views/view_3d_box_emit.hpp"
#include "platform/gui/testing/modal_dialogs.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

namespace fs = std::filesystem;
using gui::testing::WxSession;

// The block: 30 x 20 x 30 mm in a 100 mm cube.
const TBox3D kBlock = grid_testing::Box(0.02, 0.02, 0.03, 0.05, 0.04, 0.06);

// A component of a kind and geometry over the box, in the interior.
CCompObj* AddComp(CKelviaDoc& doc, std::int32_t kind, std::int32_t geometry, const TBox3D& box, const char* name) {
  Ref<CCompObj> comp(CreateCompObj(kind, geometry));
  comp->Release();
  const double size[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
  comp->SetSize(size);
  comp->SetTransform(grid_testing::Translation(box));
  comp->SetName(name);
  doc.GetRoot()->GetInterior()->AddChild(comp.get());
  return comp.get();
}

// Beside the block (in the front view): a fan and a failed fan face-on, a planar resistance
// (drawn as a vent) twice as wide as high, a thermoelectric cooler seen from its side and a
// fluid region.
const TBox3D kFan = grid_testing::Box(0.06, 0.06, 0.05, 0.09, 0.09, 0.05);
const TBox3D kFailedFan = grid_testing::Box(0.06, 0.01, 0.05, 0.09, 0.04, 0.05);
const TBox3D kVent = grid_testing::Box(0.005, 0.045, 0.05, 0.045, 0.065, 0.05);
const TBox3D kCooler = grid_testing::Box(0.01, 0.07, 0.01, 0.03, 0.095, 0.02);
const TBox3D kRegion = grid_testing::Box(0.035, 0.07, 0.01, 0.055, 0.095, 0.02);
// A vent narrower than a pixel, one without height and one without size (0 / 0 cells): their
// outlines only.
const TBox3D kThinVent = grid_testing::Box(0.002, 0.003, 0.05, 0.0021, 0.04, 0.05);
const TBox3D kFlatVent = grid_testing::Box(0.003, 0.003, 0.05, 0.004, 0.003, 0.05);
const TBox3D kPointVent = grid_testing::Box(0.004, 0.045, 0.05, 0.004, 0.045, 0.05);

struct ViewsProject {
  using Builder = std::function<void(CKelviaDoc&)>;
  explicit ViewsProject(bool shapes = false, const Builder& build = {}) {
    CAppContext context;
    CKelviaDoc doc(context);
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    grid_testing::AddBlock(doc.GetRoot()->GetInterior(), kBlock, "Block");
    if (shapes) {
      // The fans turn opposite ways: each shows its swirl's barb at another end.
      auto* turning = dynamic_cast<CProps_FANx*>(AddComp(doc, kPropsFAN, kGeomRect, kFan, "Fan")->GetProps());
      if (turning != nullptr) turning->flowSpec = 1, turning->velocity = 2, turning->angularVelocity = 100;
      auto* failed = dynamic_cast<CProps_FANx*>(AddComp(doc, kPropsFAN, kGeomRect, kFailedFan, "Failed")->GetProps());
      if (failed != nullptr) failed->failedFan = 1, failed->flowSpec = 1, failed->velocity = 2, failed->angularVelocity = -100;
      AddComp(doc, kPropsPPR, kGeomRect, kVent, "Vent");
      AddComp(doc, kPropsTEC, kGeomBox, kCooler, "Cooler");
      AddComp(doc, kPropsRGN, kGeomBox, kRegion, "Region");
      AddComp(doc, kPropsPPR, kGeomRect, kThinVent, "Thin vent");
      AddComp(doc, kPropsPPR, kGeomRect, kFlatVent, "Flat vent");
      AddComp(doc, kPropsPPR, kGeomRect, kPointVent, "Point vent");
    }
    if (build) build(doc);
    path = (folder / "views.hcb").string();
    EXPECT_TRUE(doc.SaveProject(path));
  }
  common::testing::TempFolder temp{"boardwise-views-"};
  fs::path folder{temp.path()};
  std::string path;
};

// Colours as red, green, blue, which the test's messages print.
using Rgb = std::tuple<int, int, int>;
Rgb At(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }
// A colour (COLORREF) on a face lit face-on in the 3D view: 238 / 255 of it.
Rgb LitFaceOn(std::uint32_t c) {
  const auto channel = [](std::uint32_t v) { return static_cast<int>(std::lround(v * 238.0 / 255.0)); };
  return Rgb{channel(c & 0xFF), channel((c >> 8) & 0xFF), channel((c >> 16) & 0xFF)};
}
// Within 3 on every channel.
bool NearRgb(const Rgb& a, const Rgb& b) {
  return std::abs(std::get<0>(a) - std::get<0>(b)) <= 3 && std::abs(std::get<1>(a) - std::get<1>(b)) <= 3 &&
         std::abs(std::get<2>(a) - std::get<2>(b)) <= 3;
}

struct ModelViewsTest : ::testing::Test {
  virtual bool Shapes() const { return false; }
  virtual ViewsProject::Builder Contents() const { return {}; }
  void SetUp() override {
    project = std::make_unique<ViewsProject>(Shapes(), Contents());
    ASSERT_TRUE(StartShown(new BoardwiseApp(app, profile, project->path), session, boardwise, &prompt));
    Frame()->SetSize(1000, 700);
    WxSession::Pump();
  }
  void TearDown() override { session.reset(); }
  CMainFrameWnd* Frame() const { return boardwise != nullptr ? boardwise->MainFrame() : nullptr; }
  CKelviaDoc& Doc() { return app.Session().Document(); }
  template <class View>
  View* PanelOfType(int type) {
    for (int i = 0; i < 4; ++i)
      if (Frame()->Panels()->PanelType(i) == type) return dynamic_cast<View*>(Frame()->Panels()->Panel(i));
    return nullptr;
  }
  CNodeObj* Block() { return Doc().GetRoot()->GetInterior()->GetChildAt(0); }
  // The perspective panel once it can draw; null where the display gives no GL context (the test
  // then skips), a failure where the layout has no such panel.
  C3DView* DrawablePerspectiveView() {
    C3DView* view = PanelOfType<C3DView>(6);
    if (view == nullptr) {
      ADD_FAILURE() << "no perspective panel";
      return nullptr;
    }
    return WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }) ? view : nullptr;
  }
  static void Send(wxWindow& view, wxEventType type, wxPoint at, bool left_down, bool ctrl = false) {
    wxMouseEvent e(type);
    e.SetPosition(at);
    e.m_leftDown = left_down;
    e.m_controlDown = ctrl;
    e.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(e);
  }
  static wxPoint Pixel(const C2DDrawContext& c, double x, double y) { return {c.ToDeviceX(x), c.ToDeviceY(y)}; }
  static void Key(wxWindow& view, wxEventType type, int code) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(key);
  }
  // A press, a first step past the drag threshold, the steps and the release.
  static void Drag(wxWindow& view, wxPoint from, const std::vector<wxPoint>& steps) {
    Send(view, wxEVT_LEFT_DOWN, from, true);
    Send(view, wxEVT_MOTION, {from.x + 4, from.y + 4}, true);
    for (const wxPoint& p : steps) Send(view, wxEVT_MOTION, p, true);
    Send(view, wxEVT_LEFT_UP, steps.empty() ? from : steps.back(), false);
  }
  void Click(wxWindow& view, wxPoint at, bool ctrl = false) {
    Send(view, wxEVT_LEFT_DOWN, at, true, ctrl);
    Send(view, wxEVT_LEFT_UP, at, false, ctrl);
  }
  // The 3D view turned to look along -z (model x right, y up).
  static void LookAlongZ(C3DView& view) {
    CViewUndoState along_z;
    CaptureCameraState(view.Camera(), along_z);
    along_z.orientation = MatrixIdentity();
    view.ApplyViewState(along_z);
  }
  // The client pixel (rows downwards) of a model point in the 3D view.
  static wxPoint ViewPixel(const C3DView& view, const common::TPoint3D& model) {
    common::TPoint3D window;
    EXPECT_TRUE(view.Camera().Project(model, window));
    return {static_cast<int>(std::lround(window.x)), view.GetClientSize().y - 1 - static_cast<int>(std::lround(window.y))};
  }
  // The 3D view drawn again and its colour at a client pixel.
  static Rgb Drawn(C3DView& view, wxPoint at) {
    EXPECT_TRUE(view.Render());
    int width = 0, rows = 0;
    const std::vector<std::uint8_t> pixels = view.ReadPixels(width, rows);
    const std::size_t i = (static_cast<std::size_t>(rows - 1 - at.y) * width + at.x) * 3;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  gui::testing::ScriptedPrompt* Prompt() { return prompt; }
  gui::testing::ScriptedPrompt* prompt = nullptr;

  std::unique_ptr<ViewsProject> project;
  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  BoardwiseApp* boardwise = nullptr;
  std::unique_ptr<WxSession> session;
};

namespace paint_box_window {

// Each face in its own colour: face f is (40 f, 200, 0).
struct FacePainter : ui::IBoxFacePainter {
  void BeginFace(int face) override { glColor3ub(static_cast<GLubyte>(40 * face), 200, 0); }
  void EndFace(int) override {}
  void Vertex(int, const common::TPoint3D&) override {}
};
struct Clicks : ui::IPaintBoxListener {
  void OnPaintFace(int face) override { faces.push_back(face); }
  std::vector<int> faces;
};

}  // namespace paint_box_window

// The painting box in a test frame, at its first look: the hovered front face shows
// lighter at its centre pixel, a click reports it (-1 with per-face off); a 300-pixel drag in
// rotation mode turns the box half a turn so that the back face shows, and Esc before the
// release puts the front face back.
TEST_F(ModelViewsTest, ThePaintingBoxHighlightsReportsAndTurnsItsFaces) {
  wxFrame frame(Frame(), wxID_ANY, "Paint box");
  auto* box = new ui::CPaintBoxWnd(&frame);
  frame.SetClientSize(120, 120);
  box->SetSize(0, 0, 120, 120);
  frame.Show();
  paint_box_window::FacePainter painter;
  paint_box_window::Clicks clicks;
  box->SetBox({0, 0, 0, 2, 1, 1}, &painter, &clicks);
  if (!WxSession::PumpUntil([&] { return box->IsShownOnScreen() && box->MakeCurrent(); }))
    GTEST_SKIP() << "no GL context on this display";
  const auto centre = [&] {
    EXPECT_TRUE(box->Render());
    int width = 0, rows = 0;
    const std::vector<std::uint8_t> pixels = box->ReadPixels(width, rows);
    const std::size_t at = (static_cast<std::size_t>(rows / 2) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(width / 2)) * 3;
    return pixels.size() > at + 2 ? std::array<int, 3>{pixels[at], pixels[at + 1], pixels[at + 2]}
                                  : std::array<int, 3>{-1, -1, -1};
  };
  // The first look, tilted a little: the front face (5) under the centre.
  ui::CPaintBoxWnd& wnd = *box;
  EXPECT_EQ(centre(), (std::array<int, 3>{200, 200, 0}));
  Send(wnd, wxEVT_MOTION, {60, 60}, false);
  ASSERT_TRUE(wnd.Hovered());
  const int hovered = *wnd.Hovered();
  EXPECT_EQ(hovered, 5);
  const std::array<int, 3> lit = centre();
  EXPECT_GT(lit[0], 40 * 5);  // half white over (200, 200, 0)
  EXPECT_GT(lit[2], 100);
  Send(wnd, wxEVT_LEFT_DOWN, {60, 60}, true);
  Send(wnd, wxEVT_LEFT_UP, {60, 60}, false);
  EXPECT_EQ(clicks.faces, (std::vector<int>{5}));
  wnd.SetToolMode(false, false);
  Send(wnd, wxEVT_MOTION, {61, 60}, false);
  Send(wnd, wxEVT_LEFT_DOWN, {61, 60}, true);
  Send(wnd, wxEVT_LEFT_UP, {61, 60}, false);
  EXPECT_EQ(clicks.faces, (std::vector<int>{5, -1}));

  // Rotation mode: no highlight; 300 pixels across turn the box to its back face (4).
  wnd.SetToolMode(true, true);
  EXPECT_FALSE(wnd.Hovered());
  EXPECT_EQ(centre(), (std::array<int, 3>{200, 200, 0}));
  Send(wnd, wxEVT_LEFT_DOWN, {10, 60}, true);
  Send(wnd, wxEVT_MOTION, {310, 60}, true);
  EXPECT_EQ(centre(), (std::array<int, 3>{160, 200, 0}));
  wxKeyEvent esc(wxEVT_KEY_DOWN);
  esc.m_keyCode = WXK_ESCAPE;
  wnd.GetEventHandler()->ProcessEvent(esc);
  EXPECT_EQ(centre(), (std::array<int, 3>{200, 200, 0}));
  Send(wnd, wxEVT_LEFT_UP, {310, 60}, false);
  EXPECT_EQ(centre(), (std::array<int, 3>{200, 200, 0}));

  // A box that can make no context (its window never shown) says so once, and draws nothing.
  wxFrame hidden(Frame(), wxID_ANY, "Hidden");
  int told = 0;
  auto* blind = new ui::CPaintBoxWnd(&hidden, [&told] { ++told; });
  blind->SetBox({0, 0, 0, 1, 1, 1}, &painter, &clicks);
  EXPECT_FALSE(blind->Render());
  EXPECT_FALSE(blind->Render());
  EXPECT_EQ(told, 1);
}

TEST_F(ModelViewsTest, FrontViewShowsTheBlockInItsKindColourWhereTheMappingPutsIt) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  const wxImage image = front->RenderScene().ConvertToImage();
  const C2DDrawContext& c = front->Context();
  // The model's root, current at the start, is not dragged about.
  ASSERT_EQ(Doc().GetCurrentObject(), Doc().GetRoot());
  const wxPoint corner = Pixel(c, 0.005, 0.095);
  Send(*front, wxEVT_LEFT_DOWN, corner, true);
  Send(*front, wxEVT_MOTION, {corner.x + 40, corner.y}, true);
  Send(*front, wxEVT_LEFT_UP, {corner.x + 40, corner.y}, false);
  EXPECT_EQ(Doc().GetRoot()->GetEnclosure()->GetTransform().Trans[0], 0.0);
  EXPECT_EQ(Doc().UndoPosition(), 0);
  // The whole model at zoom 1.1: the enclosure's 100 mm in 1/1.1 of the drawing's shorter side.
  const common::TRect2D& w = c.WindowRect();
  EXPECT_NEAR(std::min(w.xmax - w.xmin, w.ymax - w.ymin), 0.11, 1e-9);
  EXPECT_NEAR((w.xmin + w.xmax) / 2, 0.05, 1e-9);
  // Solid block (164, 64, 164) inside its pixel rectangle, a black outline on its first column,
  // white beside it inside the enclosure, whose wireframe wall (current at the start) shows in
  // the current object's red.
  const wxPoint inside = Pixel(c, 0.035, 0.03);
  EXPECT_EQ(At(image, inside.x, inside.y), (Rgb{164, 64, 164}));
  const DeviceRect box = c.BoxToDevice(kBlock);
  EXPECT_EQ(At(image, box.left, inside.y), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(image, box.left + 1, inside.y), (Rgb{164, 64, 164}));
  EXPECT_EQ(At(image, box.right - 2, inside.y), (Rgb{164, 64, 164}));
  EXPECT_EQ(At(image, box.right, inside.y), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(image, box.left - 1, inside.y), (Rgb{255, 255, 255}));
  const wxPoint beside = Pixel(c, 0.075, 0.03);
  EXPECT_EQ(At(image, beside.x, beside.y), (Rgb{255, 255, 255}));
  const DeviceRect enclosure = c.RectToDevice(0, 0, 0.1, 0.1);
  EXPECT_EQ(At(image, enclosure.left, inside.y), (Rgb{255, 0, 0}));
  // Printed into a page of 400 x 300: the same scene fitted to the page and framed, the
  // screen's zoom and centre as they were.
  const double zoom = c.Zoom();
  const common::TPoint2D centre = c.Centre();
  wxBitmap page_bitmap(400, 300, 24);
  {
    wxMemoryDC page(page_bitmap);
    page.SetBackground(*wxWHITE_BRUSH);
    page.Clear();
    front->PrintScene(page, wxRect(0, 0, 400, 300));
  }
  const wxImage printed = page_bitmap.ConvertToImage();
  C2DDrawContext on_page = c;
  on_page.SetClientRect(0, 0, 400, 300);
  const wxPoint page_inside = Pixel(on_page, 0.035, 0.03), page_beside = Pixel(on_page, 0.075, 0.03);
  EXPECT_EQ(At(printed, page_inside.x, page_inside.y), (Rgb{164, 64, 164}));
  EXPECT_EQ(At(printed, page_beside.x, page_beside.y), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(printed, 0, 150), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(printed, 399, 150), (Rgb{0, 0, 0}));
  EXPECT_EQ(c.Zoom(), zoom);
  EXPECT_EQ(c.Centre().x, centre.x);
  EXPECT_EQ(c.Centre().y, centre.y);
  EXPECT_EQ(c.ClientRect().right, front->GetClientSize().x);
  // The rulers give the window's range in millimetres, the vertical one upwards.
  EXPECT_NEAR(front->HorizontalRuler()->RangeStart(), w.xmin * 1000, 1e-6);
  EXPECT_NEAR(front->VerticalRuler()->RangeEnd(), w.ymax * 1000, 1e-6);
}

// The panels draw from one model data after each notification; whichever panel paints first,
// every panel's next paint shows the model as it is: after an edit, its undo and redo, grid mode
// and back, a new project, an opened one and a new look of an object.
TEST_F(ModelViewsTest, EveryPanelsNextPaintShowsTheModelAfterEachChange) {
  const Rgb block{164, 64, 164};
  // A flat panel painted: whether it shows the block's fill at the block's centre.
  const auto fill_shown = [&](C2DView& view, const Rgb& fill) {
    const wxImage image = view.RenderScene().ConvertToImage();
    const DeviceRect r = view.Context().BoxToDevice(kBlock);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && At(image, x, y) == fill;
  };
  // The flat panels that show it at the start (not behind a wall of the enclosure).
  std::vector<C2DView*> flat;
  for (int i = 0; i < 4; ++i)
    if (auto* view = dynamic_cast<C2DView*>(Frame()->Panels()->Panel(i)); view != nullptr && fill_shown(*view, block))
      flat.push_back(view);
  ASSERT_GE(flat.size(), 2u);
  C3DView* perspective = DrawablePerspectiveView();
  // Whether each panel shows the block where it lies, the panels painted in the order given.
  const auto shown = [&](bool reversed) {
    std::vector<bool> out(flat.size() + 1, false);
    const auto paint_flat = [&](std::size_t i) { out[i] = fill_shown(*flat[i], block); };
    const auto paint_perspective = [&] {
      if (perspective == nullptr) return;
      const auto [red, green, blue] = Drawn(*perspective, ViewPixel(*perspective, kBlock.GetCentre()));
      out[flat.size()] = red > 60 && std::abs(blue - red) <= 2 && std::abs(green - red * 64.0 / 164.0) <= 3;
    };
    if (reversed) paint_perspective();
    for (std::size_t k = 0; k < flat.size(); ++k) paint_flat(reversed ? flat.size() - 1 - k : k);
    if (!reversed) paint_perspective();
    return out;
  };
  const auto expect_everywhere = [&](bool block_there, bool reversed, const char* step) {
    WxSession::Pump();
    const std::vector<bool> seen = shown(reversed);
    for (std::size_t i = 0; i < flat.size(); ++i) EXPECT_EQ(seen[i], block_there) << step << ", panel " << i;
    if (perspective != nullptr) EXPECT_EQ(seen[flat.size()], block_there) << step << ", perspective";
  };
  expect_everywhere(true, false, "opened");
  ASSERT_TRUE(Doc().SetCurrentObject(Block(), true, true, true));
  prompt->answers.push_back(gui::Answer::yes);
  Frame()->SendCommand(cmd::kDelete);
  expect_everywhere(false, true, "deleted");
  Frame()->SendCommand(cmd::kUndo);
  expect_everywhere(true, false, "undone");
  Frame()->SendCommand(cmd::kRedo);
  expect_everywhere(false, false, "redone");
  Frame()->SendCommand(cmd::kUndo);
  expect_everywhere(true, true, "undone again");
  // Grid mode fades the model; build mode shows it as before.
  Frame()->SendCommand(cmd::kGridMode);
  WxSession::Pump();
  const wxImage faded = flat[0]->RenderScene().ConvertToImage();
  const DeviceRect r = flat[0]->Context().BoxToDevice(kBlock);
  EXPECT_NE(At(faded, (r.left + r.right) / 2, (r.top + r.bottom) / 2), block);
  Frame()->SendCommand(cmd::kBuildMode);
  expect_everywhere(true, false, "build mode");
  prompt->answers.push_back(gui::Answer::no);  // the undo left the project modified
  Frame()->SendCommand(cmd::kNew);
  expect_everywhere(false, true, "new project");
  prompt->files.push_back(project->path);
  Frame()->SendCommand(cmd::kOpen);
  expect_everywhere(true, false, "opened again");
  // A look that leaves the container's serial number as it was shows as well.
  CCompObj* comp = Block()->AsCompObj();
  ASSERT_NE(comp, nullptr);
  comp->GetVisualProps()->SetColor(0xFF8000);  // red 0, green 128, blue 255
  ASSERT_TRUE(Doc().ShowCustomColors(comp));
  WxSession::Pump();
  for (std::size_t k = flat.size(); k-- > 0;) EXPECT_TRUE(fill_shown(*flat[k], Rgb{0, 128, 255})) << "panel " << k;
}

TEST_F(ModelViewsTest, ClickSelectsCtrlClickTogglesAndAFrameDragMovesTheBlockBySnappedStepsInOneUndoStep) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxPoint centre = Pixel(c, 0.035, 0.03);
  Send(*front, wxEVT_LEFT_DOWN, centre, true);
  Send(*front, wxEVT_LEFT_UP, centre, false);
  ASSERT_EQ(Doc().GetCurrentObject(), Block());
  // Its outline in the current object's red now; the enclosure's open front side, nearest the
  // viewer and wireframe, outlines the enclosure in its kind's cyan.
  const wxImage selected = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(selected, c.BoxToDevice(kBlock).left, centre.y), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(selected, c.RectToDevice(0, 0, 0.1, 0.1).left, centre.y), (Rgb{0, 255, 255}));
  // A click on empty space inside the enclosure leaves nothing current; Ctrl+click toggles.
  Send(*front, wxEVT_LEFT_DOWN, Pixel(c, 0.075, 0.03), true);
  Send(*front, wxEVT_LEFT_UP, Pixel(c, 0.075, 0.03), false);
  EXPECT_EQ(Doc().GetCurrentObject(), nullptr);
  for (bool selected_after : {true, false}) {
    Send(*front, wxEVT_LEFT_DOWN, centre, true, true);
    Send(*front, wxEVT_LEFT_UP, centre, false, true);
    EXPECT_EQ(Block()->HasFlags(node_flags::kSelected), selected_after);
  }
  // Current again, then dragged 37 pixels right and 11 down: whole steps of 1 mm, depth kept.
  Send(*front, wxEVT_LEFT_DOWN, centre, true);
  Send(*front, wxEVT_LEFT_UP, centre, false);
  const std::int32_t undo_before = Doc().UndoPosition();
  const wxPoint to(centre.x + 37, centre.y + 11);
  Send(*front, wxEVT_LEFT_DOWN, centre, true);
  Send(*front, wxEVT_MOTION, {centre.x + 5, centre.y}, true);
  Send(*front, wxEVT_MOTION, to, true);
  Send(*front, wxEVT_LEFT_UP, to, false);
  const double dx = c.ToWorldX(to.x) - c.ToWorldX(centre.x), dy = c.ToWorldY(to.y) - c.ToWorldY(centre.y);
  const common::CTransform& t = Block()->GetTransform();
  EXPECT_NEAR(t.Trans[0], std::round((0.02 + dx) / 0.001) * 0.001, 1e-12);
  EXPECT_NEAR(t.Trans[1], std::round((0.02 + dy) / 0.001) * 0.001, 1e-12);
  EXPECT_LT(t.Trans[1], 0.02);  // down on screen is down in the model
  EXPECT_EQ(t.Trans[2], 0.03);
  EXPECT_EQ(Doc().UndoPosition(), undo_before + 1);
  // The picture follows: the block's fill at its new place.
  const wxImage moved = front->RenderScene().ConvertToImage();
  const wxPoint moved_centre = Pixel(c, t.Trans[0] + 0.015, t.Trans[1] + 0.01);
  EXPECT_EQ(At(moved, moved_centre.x, moved_centre.y), (Rgb{164, 64, 164}));
  ASSERT_TRUE(Doc().Undo(false));
  EXPECT_EQ(Block()->GetTransform().Trans[0], 0.02);
  // Esc during a drag leaves the model where it was.
  const wxPoint back = Pixel(c, 0.035, 0.03);
  Send(*front, wxEVT_LEFT_DOWN, back, true);
  Send(*front, wxEVT_MOTION, {back.x + 20, back.y}, true);
  wxKeyEvent esc(wxEVT_KEY_DOWN);
  esc.m_keyCode = WXK_ESCAPE;
  front->GetEventHandler()->ProcessEvent(esc);
  Send(*front, wxEVT_LEFT_UP, {back.x + 20, back.y}, false);
  EXPECT_EQ(Block()->GetTransform().Trans[0], 0.02);
}

TEST_F(ModelViewsTest, GridModeFadesTheModelUnderTheSolverGridsLines) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(Doc().SetCurrentObject(Doc().GetRoot(), true, true, true));
  Frame()->SendCommand(cmd::kGridMode);
  ASSERT_EQ(Doc().GetEditMode(), 2);
  const CSolverGrid* grid = app.Session().Grid().Pipeline().GetCurrentGrid(false);
  ASSERT_NE(grid, nullptr);
  const wxImage image = front->RenderScene().ConvertToImage();
  const C2DDrawContext& c = front->Context();
  // The block's faces are anchor lines of the grid: grey across the enclosure, also above the
  // block; between two lines the block shows at a quarter of its colour over white.
  const std::vector<double> xs = grid->Nodes(0).GetCoordinates(node_kinds::kAll);
  ASSERT_NE(std::find(xs.begin(), xs.end(), 0.02), xs.end());
  const int line = c.ToDeviceX(0.02);
  EXPECT_EQ(At(image, line, c.ToDeviceY(0.07)), (Rgb{128, 128, 128}));
  const std::vector<double> ys = grid->Nodes(1).GetCoordinates(node_kinds::kAll);
  const auto above = std::upper_bound(xs.begin(), xs.end(), 0.02), over = std::upper_bound(ys.begin(), ys.end(), 0.02);
  ASSERT_TRUE(above != xs.end() && over != ys.end());
  const int x = (line + c.ToDeviceX(*above)) / 2, y = (c.ToDeviceY(0.02) + c.ToDeviceY(*over)) / 2;
  ASSERT_GT(std::abs(c.ToDeviceX(*above) - line), 2);
  ASSERT_GT(std::abs(c.ToDeviceY(*over) - c.ToDeviceY(0.02)), 2);
  EXPECT_EQ(At(image, x, y), (Rgb{(3 * 255 + 164) / 4, (3 * 255 + 64) / 4, (3 * 255 + 164) / 4}));
  // Show Solver Grid Cells: the block's elements in place of the faded model, in its kind's
  // colour; beside it the air has none; off again, the faded model.
  Frame()->SendCommand(cmd::kShowSolverGridCells);
  const wxImage cells = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(cells, x, y), (Rgb{164, 64, 164}));
  EXPECT_EQ(At(cells, c.ToDeviceX(0.08) + 1, c.ToDeviceY(0.09) + 1), At(image, c.ToDeviceX(0.08) + 1, c.ToDeviceY(0.09) + 1));
  // The 3D view shows them too: the block's elements lit in its colour's proportions.
  C3DView* view = PanelOfType<C3DView>(6);
  ASSERT_NE(view, nullptr);
  if (WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); })) {
    ASSERT_TRUE(view->Render());
    int width = 0, height = 0;
    const auto colour = [&](const common::TPoint3D& model) {
      const std::vector<std::uint8_t> pixels = view->ReadPixels(width, height);
      common::TPoint3D window;
      EXPECT_TRUE(view->Camera().Project(model, window));
      const std::size_t i = (static_cast<std::size_t>(window.y) * width + static_cast<std::size_t>(window.x)) * 3;
      return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    EXPECT_EQ(colour({0.08, 0.07, 0.05}), (Rgb{255, 255, 255}));
    const auto [red, green, blue] = colour(kBlock.GetCentre());
    EXPECT_GT(red, 60);
    EXPECT_NEAR(blue, red, 2);
    EXPECT_NEAR(green, red * 64.0 / 164.0, 3);
    // The enclosure's top front edge: the elements' edge colour (black), where the model's
    // current root shows its red.
    const common::TPoint3D edge{0.05, 0.1, 0.1};
    EXPECT_EQ(colour(edge), (Rgb{0, 0, 0}));
    Frame()->SendCommand(cmd::kShowSolverGridCells);
    ASSERT_TRUE(view->Render());
    EXPECT_EQ(colour(edge), (Rgb{255, 0, 0}));
    Frame()->SendCommand(cmd::kShowSolverGridCells);
  }
  Frame()->SendCommand(cmd::kShowSolverGridCells);
  EXPECT_EQ(At(front->RenderScene().ConvertToImage(), x, y), At(image, x, y));
}

// Grid mode's tools as the grid mode bar's radio buttons choose them (in the bar's order: Select,
// Delete, Add | Line, Add --- Line, Multiple | Lines, Multiple --- Lines).
TEST_F(ModelViewsTest, GridToolsAddSelectDragAndDeleteUserLinesAndTheStatusLineNamesThem) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(Doc().SetCurrentObject(Doc().GetRoot(), true, true, true));
  Frame()->SendCommand(cmd::kGridMode);
  ASSERT_EQ(Doc().GetEditMode(), 2);
  const auto tool = [&](int radio) {
    wxRadioButton* button = Frame()->GridModeBar()->EditRadio(radio);
    button->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, button->GetId());
    chosen.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(chosen);
  };
  // The edit modes are the manual grid's.
  auto* automatic_grid = dynamic_cast<wxCheckBox*>(Frame()->GridModeBar()->FindWindow(11306));
  ASSERT_NE(automatic_grid, nullptr);
  automatic_grid->SetValue(false);
  wxCommandEvent manual(wxEVT_CHECKBOX, automatic_grid->GetId());
  manual.SetEventObject(automatic_grid);
  automatic_grid->GetEventHandler()->ProcessEvent(manual);
  front->RenderScene();
  const C2DDrawContext& c = front->Context();
  CGridAndElements& pipeline = app.Session().Grid().Pipeline();
  const auto lines = [&] { return pipeline.GetCurrentGrid(false)->Nodes(0).GetCoordinates(node_kinds::kAll); };
  const auto has_line = [&](double x) {
    const std::vector<double> all = lines();
    return std::any_of(all.begin(), all.end(), [x](double line) { return std::fabs(line - x) < 1e-12; });
  };
  // Add | Line: a line up the screen (along x) where the click was, selected, one undo step.
  const std::int32_t undo = Doc().UndoPosition();
  tool(2);
  const wxPoint at = Pixel(c, 0.073, 0.07);
  const std::vector<double> automatic = lines();
  Click(*front, at);
  std::vector<double> made;
  for (double x : lines())
    if (std::find(automatic.begin(), automatic.end(), x) == automatic.end()) made.push_back(x);
  ASSERT_EQ(made.size(), 1u);
  const double added = made[0];
  EXPECT_NEAR(added, 0.073, c.ToWorldX(at.x + 1) - c.ToWorldX(at.x));
  EXPECT_EQ(Doc().UndoPosition(), undo + 1);
  // Magenta, marked by the selection's yellow band on either side.
  const int column = c.ToDeviceX(added), row = c.ToDeviceY(0.07);
  wxImage image = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(image, column, row), (Rgb{255, 0, 255}));
  EXPECT_EQ(At(image, column - 1, row), (Rgb{255, 255, 0}));
  EXPECT_EQ(At(image, column + 1, row), (Rgb{255, 255, 0}));
  // The status line names what the tool acts on: a cell across for this tool, the line for Select.
  Send(*front, wxEVT_MOTION, {column, row}, false);
  const std::vector<double> with_added = lines();
  const std::int32_t index =
      static_cast<std::int32_t>(std::find(with_added.begin(), with_added.end(), added) - with_added.begin());
  EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), wxString::Format("Cell X[%d]", index));
  EXPECT_EQ(front->CursorId(), 140);  // Add | Line over a user line of its axis: the line moves
  Send(*front, wxEVT_MOTION, {(column + c.ToDeviceX(0.1)) / 2, row}, false);
  EXPECT_EQ(front->CursorId(), 128);  // elsewhere: a line to add
  Send(*front, wxEVT_MOTION, {column, row}, false);
  tool(0);
  Send(*front, wxEVT_MOTION, {column, row}, false);
  EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(1), wxString::Format("Line X[%d]", index));
  // The cursors: the user line moves or goes, the block's anchor line is fixed, a cell is plain.
  EXPECT_EQ(front->CursorId(), 140);
  tool(1);
  Send(*front, wxEVT_MOTION, {column, row}, false);
  EXPECT_EQ(front->CursorId(), 139);
  Send(*front, wxEVT_MOTION, {c.ToDeviceX(0.02), row}, false);
  EXPECT_EQ(front->CursorId(), 138);
  tool(0);
  Send(*front, wxEVT_MOTION, {(column + c.ToDeviceX(0.1)) / 2, row}, false);
  EXPECT_EQ(front->CursorId(), 117);
  // Select's drag moves it on its lattice of 10 micrometres; its picture follows the drag.
  Send(*front, wxEVT_LEFT_DOWN, {column, row}, true);
  Send(*front, wxEVT_MOTION, {column + 4, row + 3}, true);
  Send(*front, wxEVT_MOTION, {column + 20, row + 9}, true);
  image = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(image, column + 20, row), (Rgb{255, 0, 255}));
  EXPECT_NE(At(image, column, row), (Rgb{255, 0, 255}));
  Send(*front, wxEVT_LEFT_UP, {column + 20, row + 9}, false);
  const double moved = std::round((added + c.ToWorldX(column + 20) - c.ToWorldX(column)) / 1e-5) * 1e-5;
  EXPECT_FALSE(has_line(added));
  EXPECT_TRUE(has_line(moved));
  const std::size_t count = lines().size();
  EXPECT_EQ(Doc().UndoPosition(), undo + 2);
  EXPECT_TRUE(Doc().IsModified());
  // The project written keeps the moved line: a document reading it back builds its grid with it.
  {
    const std::string written = (project->folder / "moved-line.hcb").string();
    ASSERT_TRUE(Doc().SaveProject(written));
    CAppContext context;
    CKelviaDoc read(context);
    ASSERT_TRUE(read.OpenProject(written));
    CDocGrid grid(read);
    const CSolverGrid* back = grid.Pipeline().GetGrid(true);
    ASSERT_NE(back, nullptr);
    const std::vector<double> xs = back->Nodes(0).GetCoordinates(node_kinds::kAll);
    EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - moved) < 1e-12; }));
    EXPECT_FALSE(back->IsAutomatic());
  }
  // Esc drops a drag: the line and the undo history as they were.
  const int moved_column = c.ToDeviceX(moved);
  Send(*front, wxEVT_LEFT_DOWN, {moved_column, row}, true);
  Send(*front, wxEVT_MOTION, {moved_column - 30, row}, true);
  Key(*front, wxEVT_KEY_DOWN, WXK_ESCAPE);
  Send(*front, wxEVT_LEFT_UP, {moved_column - 30, row}, false);
  EXPECT_EQ(lines().size(), count);
  EXPECT_TRUE(has_line(moved));
  EXPECT_EQ(Doc().UndoPosition(), undo + 2);
  // Delete refuses the block's face line and deletes the user line.
  tool(1);
  Click(*front, {c.ToDeviceX(0.02), row});
  EXPECT_TRUE(has_line(0.02));
  EXPECT_EQ(Doc().UndoPosition(), undo + 2);
  Click(*front, {moved_column, row});
  EXPECT_EQ(lines().size(), count - 1);
  EXPECT_FALSE(has_line(moved));
  EXPECT_EQ(Doc().UndoPosition(), undo + 3);
  // Multiple | Lines: the bar's count of lines (one at the start) into the cell under the click,
  // in one undo step.
  tool(4);
  const std::size_t before = lines().size();
  Click(*front, at);
  EXPECT_EQ(lines().size(), before + 1);
  EXPECT_EQ(Doc().UndoPosition(), undo + 4);
  // The same across the screen: Add --- Line puts a y line where the click was, Multiple ---
  // Lines one into the cell there; each one undo step.
  const auto y_lines = [&] { return pipeline.GetCurrentGrid(false)->Nodes(1).GetCoordinates(node_kinds::kAll); };
  tool(3);
  const std::size_t ys = y_lines().size();
  const wxPoint across = Pixel(c, 0.073, 0.0615);
  Click(*front, across);
  ASSERT_EQ(y_lines().size(), ys + 1);
  const std::vector<double> y_after = y_lines();
  EXPECT_TRUE(std::any_of(y_after.begin(), y_after.end(), [&](double y) {
    return std::fabs(y - 0.0615) <= std::fabs(c.ToWorldY(across.y + 1) - c.ToWorldY(across.y));
  }));
  tool(5);
  Click(*front, Pixel(c, 0.073, 0.09));
  EXPECT_EQ(y_lines().size(), ys + 2);
  EXPECT_EQ(Doc().UndoPosition(), undo + 6);
}

TEST_F(ModelViewsTest, HoverShowsTheBoundsAndPathAndLockPositionRefusesTheDrag) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxPoint centre = Pixel(c, 0.035, 0.03);
  Send(*front, wxEVT_MOTION, centre, false);
  wxStatusBar& status = *Frame()->GetStatusBar();
  EXPECT_EQ(status.GetStatusText(0), "Min{20; 20; 30}");
  EXPECT_EQ(status.GetStatusText(1), "Max{50; 40; 60}");
  EXPECT_EQ(status.GetStatusText(2), "/Interior/Block");
  ASSERT_NE(front->GetToolTip(), nullptr);
  EXPECT_EQ(front->GetToolTip()->GetTip(), "Object: /Interior/Block\r\nType: Solid Block");
  // In the current length unit: metres now.
  common::CUnitsCategory& length = app.Context().Units().Category(9);
  const std::int32_t millimetres = length.current;
  for (std::size_t u = 0; u < length.units.size(); ++u)
    if (length.units[u].name == "m") length.current = static_cast<std::int32_t>(u);
  ASSERT_NE(length.current, millimetres);
  Send(*front, wxEVT_MOTION, {centre.x + 1, centre.y}, false);
  EXPECT_EQ(status.GetStatusText(0), "Min{0.02; 0.02; 0.03}");
  EXPECT_EQ(status.GetStatusText(1), "Max{0.05; 0.04; 0.06}");
  length.current = millimetres;
  // Hovered, the block's outline takes the current object's red.
  EXPECT_EQ(At(front->RenderScene().ConvertToImage(), c.BoxToDevice(kBlock).left, centre.y), (Rgb{255, 0, 0}));
  // A click inside the current enclosure's frame selects the object under it; current and
  // locked in place, a drag on its frame moves nothing.
  Send(*front, wxEVT_LEFT_DOWN, centre, true);
  Send(*front, wxEVT_LEFT_UP, centre, false);
  ASSERT_EQ(Doc().GetCurrentObject(), Block());
  Block()->SetFlags(node_flags::kPositionLocked, 0);
  Send(*front, wxEVT_LEFT_DOWN, centre, true);
  Send(*front, wxEVT_MOTION, {centre.x + 30, centre.y}, true);
  Send(*front, wxEVT_LEFT_UP, {centre.x + 30, centre.y}, false);
  EXPECT_EQ(Block()->GetTransform().Trans[0], 0.02);
}

TEST_F(ModelViewsTest, CustomColoursAndWireframeShowInBothViews) {
  C2DView* front = PanelOfType<C2DView>(0);
  C3DView* perspective = PanelOfType<C3DView>(6);
  ASSERT_TRUE(front != nullptr && perspective != nullptr);
  const bool gl = WxSession::PumpUntil([&] { return perspective->IsShownOnScreen() && perspective->MakeCurrent(); });
  const auto centre_3d = [&] {
    EXPECT_TRUE(perspective->Render());
    int width = 0, height = 0;
    const std::vector<std::uint8_t> pixels = perspective->ReadPixels(width, height);
    common::TPoint3D window;
    EXPECT_TRUE(perspective->Camera().Project(kBlock.GetCentre(), window));
    const std::size_t i = (static_cast<std::size_t>(window.y) * width + static_cast<std::size_t>(window.x)) * 3;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  CCompObj* block = Block()->AsCompObj();
  ASSERT_NE(block, nullptr);
  block->GetVisualProps()->SetColor(0xFF8000);  // red 0, green 128, blue 255
  ASSERT_TRUE(Doc().ShowCustomColors(block));
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxPoint inside = Pixel(c, 0.035, 0.03);
  EXPECT_EQ(At(front->RenderScene().ConvertToImage(), inside.x, inside.y), (Rgb{0, 128, 255}));
  if (gl) {
    const auto [red, green, blue] = centre_3d();
    EXPECT_LE(red, 2);
    EXPECT_GT(blue, 60);
    EXPECT_NEAR(green, blue * 128.0 / 255.0, 3);
  }
  // Wireframe: the outline in the kind's colour, nothing filled.
  ASSERT_TRUE(Doc().ShowWireframe(block));
  const wxImage wire = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(wire, inside.x, inside.y), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(wire, c.BoxToDevice(kBlock).left, inside.y), (Rgb{164, 64, 164}));
  if (gl) {
    EXPECT_EQ(centre_3d(), (Rgb{255, 255, 255}));
  }
}

TEST_F(ModelViewsTest, WheelZoomsAboutTheCursorByWholeNotchesOnly) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxPoint at = Pixel(c, 0.03, 0.07);
  const double zoom = c.Zoom(), x = c.ToWorldX(at.x), y = c.ToWorldY(at.y);
  for (int delta : {60, 120}) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(at);
    wheel.m_wheelRotation = delta;
    wheel.m_wheelDelta = 120;
    front->GetEventHandler()->ProcessEvent(wheel);
  }
  EXPECT_NEAR(c.Zoom(), zoom * std::pow(2.0, -0.1), 1e-12);
  EXPECT_NEAR(c.ToWorldX(at.x), x, 2 / c.Scale().x);
  EXPECT_NEAR(c.ToWorldY(at.y), y, 2 / -c.Scale().y);
}

TEST_F(ModelViewsTest, PerspectiveViewShadesTheBlockInItsKindColourAndAClickOnItMakesItCurrent) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  ASSERT_TRUE(view->Render());
  int width = 0, height = 0;
  const std::vector<std::uint8_t> pixels = view->ReadPixels(width, height);
  ASSERT_FALSE(pixels.empty());
  const auto colour = [&](const common::TPoint3D& model) {
    common::TPoint3D window;
    EXPECT_TRUE(view->Camera().Project(model, window));
    const int x = static_cast<int>(window.x), y = static_cast<int>(window.y);
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  // Lit by a white light, the block keeps its colour's proportions (164 : 64 : 164).
  const auto [red, green, blue] = colour(kBlock.GetCentre());
  EXPECT_GT(red, 60);
  EXPECT_NEAR(blue, red, 2);
  EXPECT_NEAR(green, red * 64.0 / 164.0, 3);
  // Beside it, inside the enclosure's wireframe, the background.
  EXPECT_EQ(colour({0.08, 0.07, 0.05}), (Rgb{255, 255, 255}));
  // A click on the block's centre makes it current.
  common::TPoint3D window;
  ASSERT_TRUE(view->Camera().Project(kBlock.GetCentre(), window));
  const wxPoint at(static_cast<int>(window.x), height - 1 - static_cast<int>(window.y));
  EXPECT_EQ(view->PickAt(at.x, at.y), Block());
  Send(*view, wxEVT_LEFT_DOWN, at, true);
  Send(*view, wxEVT_LEFT_UP, at, false);
  EXPECT_EQ(Doc().GetCurrentObject(), Block());
  // Ctrl+click toggles it in the selection, the current object staying.
  for (bool selected : {true, false}) {
    Click(*view, at, true);
    EXPECT_EQ(Block()->HasFlags(node_flags::kSelected), selected);
    EXPECT_EQ(Doc().GetCurrentObject(), Block());
  }
  // Turned to look along -y (model y towards the viewer), the block is picked through its
  // y-maximum face, 3.
  CViewUndoState down;
  CaptureCameraState(view->Camera(), down);
  down.orientation = MatrixRotate(MatrixIdentity(), std::acos(0.0), {1, 0, 0});
  view->ApplyViewState(down);
  ASSERT_TRUE(view->Camera().Project(kBlock.GetCentre(), window));
  int face = -1;
  EXPECT_EQ(view->PickAt(static_cast<int>(window.x), height - 1 - static_cast<int>(window.y), &face), Block());
  EXPECT_EQ(face, 3);
  // With the select tool, a drag from empty space over the block draws a rubber band that adds
  // the block (and not the model's root) to the selection; it stays inside the client area.
  const wxPoint corner(3, 3), over(static_cast<int>(window.x), height - 1 - static_cast<int>(window.y));
  ASSERT_EQ(view->PickAt(corner.x, corner.y), nullptr);
  Send(*view, wxEVT_LEFT_DOWN, corner, true);
  Send(*view, wxEVT_MOTION, {-20, -20}, true);
  EXPECT_EQ(view->RubberBand().left, 1);
  EXPECT_EQ(view->RubberBand().top, 1);
  Send(*view, wxEVT_MOTION, over, true);
  EXPECT_TRUE(view->Render());
  Send(*view, wxEVT_LEFT_UP, over, false);
  EXPECT_TRUE(Block()->HasFlags(node_flags::kSelected));
  EXPECT_FALSE(Doc().GetRoot()->HasFlags(node_flags::kSelected));
  EXPECT_EQ(view->Camera().orientation, down.orientation);  // the band turned nothing
}

// The 3D view's move drag, looking along -z: a second block right of the first, 10 mm away.
TEST_F(ModelViewsTest, PerspectiveMoveDragSnapsOntoAFaceOrTheStepEscDropsItAndLockPositionRefusesIt) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  grid_testing::AddBlock(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.02, 0.03, 0.08, 0.04, 0.06), "Other");
  ASSERT_TRUE(view->Render());
  LookAlongZ(*view);
  const auto pixel = [&](const common::TPoint3D& model) { return ViewPixel(*view, model); };
  const auto drawn = [&](const common::TPoint3D& model) { return Drawn(*view, pixel(model)); };
  const auto translation = [&] {
    const common::CTransform& t = Block()->GetTransform();
    return common::TPoint3D{t.Trans[0], t.Trans[1], t.Trans[2]};
  };
  // Grabbed on its front face and dragged 9.5 mm right: its right face 0.5 mm short of the other
  // block's left face, within the tolerance (1 mm: the model's size x 0.01), so onto it.
  const common::TPoint3D grab{0.035, 0.03, 0.06}, gap{0.055, 0.03, 0.06};
  EXPECT_EQ(drawn(gap), (Rgb{255, 255, 255}));
  const std::int32_t undo = Doc().UndoPosition();
  Send(*view, wxEVT_LEFT_DOWN, pixel(grab), true);
  Send(*view, wxEVT_MOTION, pixel({grab.x + 0.002, grab.y, grab.z}), true);
  Send(*view, wxEVT_MOTION, pixel({grab.x + 0.0095, grab.y, grab.z}), true);
  EXPECT_EQ(Doc().GetCurrentObject(), Block());
  // The picture follows the drag, the model not yet.
  const auto [red, green, blue] = drawn(gap);
  EXPECT_GT(red, 60);
  EXPECT_NEAR(blue, red, 2);
  EXPECT_LT(green, red);
  EXPECT_EQ(translation().x, 0.02);
  Send(*view, wxEVT_LEFT_UP, pixel({grab.x + 0.0095, grab.y, grab.z}), false);
  EXPECT_NEAR(translation().x, 0.03, 1e-12);
  EXPECT_NEAR(translation().y, 0.02, 1e-12);  // its faces level with the other's stay there
  EXPECT_NEAR(translation().z, 0.03, 1e-12);
  EXPECT_EQ(Doc().UndoPosition(), undo + 1);
  // 12.3 mm back left: no face near, so the 0.1 mm step.
  const common::TPoint3D moved{grab.x + 0.01, grab.y, grab.z};
  Drag(*view, pixel(moved), {pixel({moved.x - 0.0123, moved.y, moved.z})});
  const double x = translation().x;
  EXPECT_NEAR(x, 0.0177, 4e-4);
  EXPECT_NEAR(x / 1e-4, std::round(x / 1e-4), 1e-6);
  EXPECT_EQ(Doc().UndoPosition(), undo + 2);
  // Esc drops a drag: model, picture and undo history as they were.
  const common::TPoint3D now{x + 0.015, grab.y, grab.z};
  Send(*view, wxEVT_LEFT_DOWN, pixel(now), true);
  Send(*view, wxEVT_MOTION, pixel({now.x + 0.01, now.y, now.z}), true);
  Key(*view, wxEVT_KEY_DOWN, WXK_ESCAPE);
  Send(*view, wxEVT_MOTION, pixel({now.x + 0.02, now.y, now.z}), true);
  Send(*view, wxEVT_LEFT_UP, pixel({now.x + 0.02, now.y, now.z}), false);
  EXPECT_EQ(translation().x, x);
  EXPECT_EQ(Doc().UndoPosition(), undo + 2);
  // Lock Position: no drag.
  Block()->SetFlags(node_flags::kPositionLocked, 0);
  Drag(*view, pixel(now), {pixel({now.x + 0.01, now.y, now.z})});
  EXPECT_EQ(translation().x, x);
  EXPECT_EQ(Doc().UndoPosition(), undo + 2);
}

// What the measurement was handed, as its dialog would take it.
struct RecordingMeasure : IMeasureTarget {
  void PickMeasureObject(CNodeObj* object, std::int32_t face) override { objects.push_back({object, face}); }
  void PickMeasurePoint(CNodeObj* object, std::int32_t, const common::TPoint3D& point) override {
    points.push_back({object, point});
  }
  std::vector<std::pair<CNodeObj*, std::int32_t>> objects;
  std::vector<std::pair<CNodeObj*, common::TPoint3D>> points;
};

TEST_F(ModelViewsTest, WhileMeasuringTheSnapPointUnderTheCursorShowsBlueAndAClickHandsItOver) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  ASSERT_TRUE(view->Render());
  LookAlongZ(*view);
  const auto pixel = [&](const common::TPoint3D& model) { return ViewPixel(*view, model); };
  const auto drawn = [&](wxPoint at) { return Drawn(*view, at); };
  // The block's corner nearest the viewer, top right.
  const common::TPoint3D corner{kBlock.xmax, kBlock.ymax, kBlock.zmax};
  const wxPoint at = pixel(corner);
  Send(*view, wxEVT_MOTION, at, false);
  EXPECT_NE(drawn(at), (Rgb{0, 0, 255}));  // not measuring: no points
  RecordingMeasure measure;
  Doc().SetMeasureTarget(&measure);
  Send(*view, wxEVT_MOTION, at, false);
  EXPECT_EQ(drawn(at), (Rgb{0, 0, 255}));
  EXPECT_NE(drawn(pixel(kBlock.GetCentre())), (Rgb{0, 0, 255}));
  CNodeObj* current = Doc().GetCurrentObject();
  Click(*view, at);
  ASSERT_EQ(measure.points.size(), 1u);
  EXPECT_EQ(measure.points[0].first, Block());
  EXPECT_NEAR(measure.points[0].second.x, corner.x, 1e-12);
  EXPECT_NEAR(measure.points[0].second.y, corner.y, 1e-12);
  EXPECT_NEAR(measure.points[0].second.z, corner.z, 1e-12);
  // Off the points, the object and the face the click meets: the block's front, z maximum (5).
  Click(*view, pixel({kBlock.GetCentre().x, kBlock.GetCentre().y, kBlock.zmax}));
  ASSERT_EQ(measure.objects.size(), 1u);
  EXPECT_EQ(measure.objects[0], (std::pair<CNodeObj*, std::int32_t>{Block(), 5}));
  EXPECT_EQ(Doc().GetCurrentObject(), current);  // measuring picks, it does not select
  Doc().SetMeasureTarget(nullptr);
  Send(*view, wxEVT_MOTION, at, false);
  EXPECT_NE(drawn(at), (Rgb{0, 0, 255}));
}

// A package group of the test's own: what makes a resistor in it offer no snap points.
struct TestPackage : CGroupObj, IPackageDataRole {
  bool ChildTakesPackageName(const CNodeObj*) const override { return false; }
  bool HasResistorModelLayout() const override { return true; }
};

// Looking along -z while measuring: a point is found as the objects are, by what is drawn under
// the cursor. The corner of a (hidden) cut-out's hole on the block's face is a point of the
// block's; the block's corner behind a shield is not chosen, the shield's face is; a resistor in
// a package offers none.
TEST_F(ModelViewsTest, WhileMeasuringAPointIsChosenOnlyWhereItIsSeenAndAHolesCornerIsOne) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CCompObj* hole = AddComp(Doc(), kPropsCUT, kGeomBox, grid_testing::Box(0.03, 0.025, 0.03, 0.04, 0.035, 0.06), "Hole");
  hole->SetFlags(node_flags::kHidden, 0);
  CCompObj* shield = AddComp(Doc(), kPropsSBL, kGeomBox, grid_testing::Box(0.013, 0.013, 0.065, 0.027, 0.027, 0.07), "Shield");
  Ref<TestPackage> package(new TestPackage);
  Doc().GetRoot()->GetInterior()->AddChild(package.get());
  CCompObj* resistor = grid_testing::AddBlock(package.get(), grid_testing::Box(0.06, 0.02, 0.03, 0.08, 0.04, 0.06), "R");
  resistor->SetProps(new CProps_RES);
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  ASSERT_TRUE(view->Render());
  LookAlongZ(*view);
  RecordingMeasure measure;
  Doc().SetMeasureTarget(&measure);
  const Rgb blue{0, 0, 255};
  const auto hover = [&](const common::TPoint3D& p) {
    const wxPoint at = ViewPixel(*view, p);
    Send(*view, wxEVT_MOTION, at, false);
    return Drawn(*view, at);
  };
  const common::TPoint3D hole_corner{0.04, 0.035, 0.06};
  EXPECT_EQ(hover(hole_corner), blue);
  Click(*view, ViewPixel(*view, hole_corner));
  ASSERT_EQ(measure.points.size(), 1u);
  EXPECT_EQ(measure.points[0].first, Block());
  EXPECT_NEAR(measure.points[0].second.x, hole_corner.x, 1e-12);
  EXPECT_NEAR(measure.points[0].second.y, hole_corner.y, 1e-12);
  EXPECT_NEAR(measure.points[0].second.z, hole_corner.z, 1e-12);
  // The block's lower left front corner lies 5 mm behind the shield.
  const common::TPoint3D behind{kBlock.xmin, kBlock.ymin, kBlock.zmax};
  EXPECT_NE(hover(behind), blue);
  Click(*view, ViewPixel(*view, behind));
  EXPECT_EQ(measure.points.size(), 1u);
  ASSERT_EQ(measure.objects.size(), 1u);
  EXPECT_EQ(measure.objects[0], (std::pair<CNodeObj*, std::int32_t>{shield, 5}));
  // The resistor's corner: its face, no point.
  const common::TPoint3D resistor_corner{0.08, 0.04, 0.06};
  EXPECT_NE(hover(resistor_corner), blue);
  Click(*view, ViewPixel(*view, resistor_corner));
  EXPECT_EQ(measure.points.size(), 1u);
  ASSERT_EQ(measure.objects.size(), 2u);
  EXPECT_EQ(measure.objects[1].first, resistor);
  Doc().SetMeasureTarget(nullptr);
}

TEST_F(ModelViewsTest, HandlesFollowTheFlagsAndTheRightHandleResizesAlongXOnlyInOneUndoStep) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  Click(*front, Pixel(c, 0.035, 0.03));
  ASSERT_EQ(Doc().GetCurrentObject(), Block());
  // All eight handles, drawn in the frame's yellow; the block's origin marked at its low corner.
  wxImage image = front->RenderScene().ConvertToImage();
  EXPECT_EQ(front->SelectionLook().mask, 0xFFu);
  const common::PixelRect right = front->SelectionFrame().handle(5);
  const wxPoint grip((right.left + right.right) / 2, (right.top + right.bottom) / 2);
  EXPECT_EQ(At(image, grip.x, grip.y), (Rgb{255, 255, 0}));
  EXPECT_EQ(At(image, c.ToDeviceX(0.02), c.ToDeviceY(0.02)), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(image, c.ToDeviceX(0.02) + 3, c.ToDeviceY(0.02)), (Rgb{255, 255, 0}));
  // Handle 5 dragged right and down: the block grows along x by whole snap steps, nothing else.
  const std::int32_t undo_before = Doc().UndoPosition();
  const wxPoint to(grip.x + 30, grip.y + 15);
  Drag(*front, grip, {to});
  double size[3];
  Block()->GetSize(size);
  const double grown = std::round((0.03 + c.ToWorldX(to.x) - c.ToWorldX(grip.x)) / 0.001) * 0.001;
  EXPECT_GT(grown, 0.03);
  EXPECT_NEAR(size[0], grown, 1e-12);
  EXPECT_NEAR(size[1], 0.02, 1e-12);
  EXPECT_NEAR(size[2], 0.03, 1e-12);
  const common::CTransform& t = Block()->GetTransform();
  EXPECT_EQ(t.Trans[0], 0.02);
  EXPECT_EQ(t.Trans[1], 0.02);
  EXPECT_EQ(Doc().UndoPosition(), undo_before + 1);
  ASSERT_TRUE(Doc().Undo(false));
  Block()->GetSize(size);
  EXPECT_NEAR(size[0], 0.03, 1e-12);
  // Locked in place: the frame without handles, and a drag where handle 5 was changes nothing.
  ASSERT_TRUE(Doc().SetCurrentObject(Block(), true, true, true));
  Block()->SetFlags(node_flags::kPositionLocked, 0);
  image = front->RenderScene().ConvertToImage();
  EXPECT_FALSE(front->SelectionLook().handles);
  EXPECT_EQ(front->SelectionFrame().handle_mask, 0u);
  EXPECT_NE(At(image, grip.x, grip.y), (Rgb{255, 255, 0}));
  Drag(*front, grip, {to});
  Block()->GetSize(size);
  EXPECT_NEAR(size[0], 0.03, 1e-12);
  // A plate seen edge-on in the top view has no handles across its thickness.
  Block()->SetFlags(0, node_flags::kPositionLocked);
  C2DView* top = PanelOfType<C2DView>(2);
  ASSERT_NE(top, nullptr);
  CCompObj* plate = AddComp(Doc(), kPropsPPR, kGeomRect, kVent, "Plate");
  ASSERT_TRUE(Doc().SetCurrentObject(plate, true, true, true));
  top->RenderScene();
  EXPECT_EQ(top->SelectionLook().mask, kHandlesLeftRight);
  front->RenderScene();
  EXPECT_EQ(front->SelectionLook().mask, 0xFFu);
}

TEST_F(ModelViewsTest, ARubberBandAddsWhatItTouchesNeverTheRootAndStaysOffTheRulers) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  ASSERT_EQ(Doc().GetEditMode(), 0);
  ASSERT_EQ(Doc().GetCurrentObject(), Doc().GetRoot());
  // Drawn from empty space inside the enclosure over a corner of the block: a dotted rectangle
  // while the button is held, then the block (and nothing else) in the selection.
  const wxPoint from = Pixel(c, 0.07, 0.06), over = Pixel(c, 0.04, 0.035);
  Send(*front, wxEVT_LEFT_DOWN, from, true);
  Send(*front, wxEVT_MOTION, {from.x - 5, from.y + 5}, true);
  Send(*front, wxEVT_MOTION, over, true);
  const DeviceRect band = front->RubberBand();
  EXPECT_EQ(band.left, over.x);
  EXPECT_EQ(band.top, from.y);
  const wxImage image = front->RenderScene().ConvertToImage();
  // Dots along the band's top edge: black and white pixels alternate somewhere along it.
  int black = 0;
  for (int x = band.left; x <= band.right; ++x) black += At(image, x, band.top) == Rgb{0, 0, 0} ? 1 : 0;
  EXPECT_GT(black, 2);
  EXPECT_LT(black, band.right - band.left);
  Send(*front, wxEVT_LEFT_UP, over, false);
  EXPECT_TRUE(Block()->HasFlags(node_flags::kSelected));
  EXPECT_FALSE(Doc().GetRoot()->HasFlags(node_flags::kSelected));
  EXPECT_FALSE(Doc().GetRoot()->GetInterior()->HasFlags(node_flags::kSelected));
  EXPECT_EQ(front->RubberBand(), DeviceRect{});
  // Dragged out over the rulers' corner, it stops at the drawing's edge.
  Send(*front, wxEVT_LEFT_DOWN, from, true);
  Send(*front, wxEVT_MOTION, {2, 2}, true);
  EXPECT_EQ(front->RubberBand().left, c.ClientRect().left);
  EXPECT_EQ(front->RubberBand().top, c.ClientRect().top);
  EXPECT_GE(c.ClientRect().left, CRulerWnd::kThickness);
  Key(*front, wxEVT_KEY_DOWN, WXK_ESCAPE);
  Send(*front, wxEVT_LEFT_UP, {2, 2}, false);
  EXPECT_FALSE(Doc().GetRoot()->HasFlags(node_flags::kSelected));
}

TEST_F(ModelViewsTest, HKeepsAMoveOnItsRowAndVInItsColumn) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  Click(*front, Pixel(c, 0.035, 0.03));
  ASSERT_EQ(Doc().GetCurrentObject(), Block());
  for (int key : {'H', 'V'}) {
    const common::CTransform before = Block()->GetTransform();
    // Pressed on the block where it is now.
    const wxPoint grip = Pixel(c, before.Trans[0] + 0.015, before.Trans[1] + 0.01);
    Send(*front, wxEVT_LEFT_DOWN, grip, true);
    Key(*front, wxEVT_KEY_DOWN, key);
    Send(*front, wxEVT_MOTION, {grip.x + 5, grip.y + 5}, true);
    Send(*front, wxEVT_MOTION, {grip.x + 37, grip.y + 29}, true);
    Send(*front, wxEVT_LEFT_UP, {grip.x + 37, grip.y + 29}, false);
    Key(*front, wxEVT_KEY_UP, key);
    const common::CTransform& after = Block()->GetTransform();
    // With no button down the key is left to the menus (H: Hide).
    wxKeyEvent free_key(wxEVT_KEY_DOWN);
    free_key.m_keyCode = key;
    free_key.SetEventObject(front);
    EXPECT_FALSE(front->GetEventHandler()->ProcessEvent(free_key));
    if (key == 'H') {
      EXPECT_GT(after.Trans[0], before.Trans[0]);
      EXPECT_EQ(after.Trans[1], before.Trans[1]);
    } else {
      EXPECT_EQ(after.Trans[0], before.Trans[0]);
      EXPECT_LT(after.Trans[1], before.Trans[1]);
    }
    EXPECT_EQ(after.Trans[2], before.Trans[2]);
  }
}

TEST_F(ModelViewsTest, PreviousAndNextViewRestoreTheFrontViewsStates) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  Frame()->Panels()->ActivatePanel(0);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const double whole = c.Zoom();
  const common::TPoint2D whole_centre = c.Centre();
  const wxPoint at = Pixel(c, 0.03, 0.07);
  for (int notch = 0; notch < 2; ++notch) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(at);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    front->GetEventHandler()->ProcessEvent(wheel);
  }
  const double zoomed = c.Zoom();
  const common::TPoint2D zoomed_centre = c.Centre();
  ASSERT_NE(zoomed, whole);
  Frame()->SendCommand(32942);
  Frame()->SendCommand(32942);
  EXPECT_EQ(c.Zoom(), whole);
  EXPECT_EQ(c.Centre().x, whole_centre.x);
  EXPECT_EQ(c.Centre().y, whole_centre.y);
  EXPECT_FALSE(front->History().CanStepBack());
  Frame()->SendCommand(32943);
  Frame()->SendCommand(32943);
  EXPECT_EQ(c.Zoom(), zoomed);
  EXPECT_EQ(c.Centre().x, zoomed_centre.x);
  EXPECT_EQ(c.Centre().y, zoomed_centre.y);
  EXPECT_FALSE(front->History().CanStepForward());
}

TEST_F(ModelViewsTest, ADoubleClickOnAGroupWithAGridZoneSwitchesToGridModeAndCtrlHidesTheObject) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  CGroupObj* zone = grid_testing::AddZone(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.01, 0, 0.095, 0.045, 0.1), false);
  grid_testing::AddBlock(zone, grid_testing::Box(0.01, 0.01, 0.04, 0.02, 0.02, 0.06), "Inner");
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const auto double_click = [&](wxPoint at, bool ctrl) {
    Click(*front, at, ctrl);
    Send(*front, wxEVT_LEFT_DCLICK, at, true, ctrl);
    Send(*front, wxEVT_LEFT_UP, at, false, ctrl);
  };
  // On the block: current, the mode kept.
  double_click(Pixel(c, 0.035, 0.03), false);
  EXPECT_EQ(Doc().GetCurrentObject(), Block());
  EXPECT_EQ(Doc().GetEditMode(), 0);
  // Ctrl: hidden.
  double_click(Pixel(c, 0.035, 0.03), true);
  EXPECT_TRUE(Block()->HasFlags(node_flags::kHidden));
  // On the zone's block: the zone's group current and grid mode.
  double_click(Pixel(c, 0.075, 0.025), false);
  EXPECT_EQ(Doc().GetCurrentObject(), zone);
  EXPECT_EQ(Doc().GetEditMode(), 2);
}

TEST_F(ModelViewsTest, ZoomToolDragOfFiftyPixelsDoublesTheExtentAndPanToolKeepsTheGrabbedPoint) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxPoint from = Pixel(c, 0.035, 0.03);
  const double width = c.WindowRect().xmax - c.WindowRect().xmin, x = c.ToWorldX(from.x);
  const int saved = front->History().Size();
  Frame()->SendCommand(cmd::kZoomTool);
  Drag(*front, from, {{from.x, from.y + 50}});
  EXPECT_NEAR(c.WindowRect().xmax - c.WindowRect().xmin, 2 * width, 1e-12);
  EXPECT_NEAR(c.ToWorldX(from.x), x, 2 / c.Scale().x);
  EXPECT_EQ(Doc().GetCurrentObject(), Doc().GetRoot());  // the zoom tool's press selects nothing
  EXPECT_EQ(front->History().Size(), saved + 1);
  // Esc during a zoom drag: the view as before it.
  const double zoom = c.Zoom();
  Send(*front, wxEVT_LEFT_DOWN, from, true);
  Send(*front, wxEVT_MOTION, {from.x, from.y - 40}, true);
  EXPECT_NE(c.Zoom(), zoom);
  Key(*front, wxEVT_KEY_DOWN, WXK_ESCAPE);
  Send(*front, wxEVT_LEFT_UP, {from.x, from.y - 40}, false);
  EXPECT_EQ(c.Zoom(), zoom);
  // The pan tool: the point grabbed follows the cursor.
  Frame()->SendCommand(cmd::kPanRotateTool);
  const double gx = c.ToWorldX(from.x), gy = c.ToWorldY(from.y);
  const wxPoint to(from.x + 33, from.y - 21);
  Drag(*front, from, {to});
  EXPECT_NEAR(c.ToWorldX(to.x), gx, 1 / c.Scale().x);
  EXPECT_NEAR(c.ToWorldY(to.y), gy, 1 / -c.Scale().y);
  EXPECT_EQ(c.Zoom(), zoom);
  Frame()->SendCommand(cmd::kSelectTool);
}

TEST_F(ModelViewsTest, SnapGridDotsReferencePointAndAnchorLinesShowAsThePreferencesSay) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  // A grid zone right of the block around two small blocks (its box is theirs: 70 to 90 mm
  // across, 20 to 40 mm up).
  CGroupObj* zone = grid_testing::AddZone(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.01, 0, 0.095, 0.045, 0.1), false);
  grid_testing::AddBlock(zone, grid_testing::Box(0.01, 0.01, 0.04, 0.02, 0.02, 0.06), "Inner");  // in the zone's frame
  grid_testing::AddBlock(zone, grid_testing::Box(0.025, 0.025, 0.04, 0.03, 0.03, 0.06), "Corner");
  Doc().GetRefPoints()->stored = {0.065, 0.085, 0.05};
  // The measure's base point is a point of its own: the lines go through the reference point.
  Doc().GetRefPoints()->base = {0.02, 0.03, 0.05};
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  // Beside the enclosure: the reference point's lines and the snap dots once shown.
  const wxPoint vertical = Pixel(c, 0.065, 0.103), horizontal = Pixel(c, -0.005, 0.085), dot = Pixel(c, -0.01, 0.05);
  ASSERT_GT(vertical.y, c.ClientRect().top);
  ASSERT_GT(dot.x, c.ClientRect().left);
  const auto anchors_at = [&](const wxImage& image) {
    return std::vector<Rgb>{At(image, c.ToDeviceX(0.08), c.ToDeviceY(0.037)), At(image, c.ToDeviceX(0.083), c.ToDeviceY(0.03))};
  };
  wxImage image = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(image, vertical.x, vertical.y), white);
  EXPECT_EQ(At(image, horizontal.x, horizontal.y), white);
  EXPECT_EQ(At(image, dot.x, dot.y), white);
  EXPECT_EQ(anchors_at(image), (std::vector<Rgb>{white, white}));
  Frame()->SendCommand(32914);
  Frame()->SendCommand(32912);
  app.Profile().SetMiscInt(misc::kShowReferencePoint, 1);
  image = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(image, vertical.x, vertical.y), black);
  EXPECT_EQ(At(image, vertical.x + 1, vertical.y), white);
  EXPECT_EQ(At(image, horizontal.x, horizontal.y), black);
  EXPECT_EQ(At(image, horizontal.x, horizontal.y - 1), white);
  // Snap dots every 5 or 10 mm (1 mm steps widened to 8 pixels at least), white between them.
  EXPECT_EQ(At(image, dot.x, dot.y), (Rgb{128, 128, 128}));
  EXPECT_EQ(At(image, dot.x + 2, dot.y), white);
  // Build mode: the faces of the zone's blocks as grey lines across the zone only.
  const Rgb anchor{192, 192, 192};
  EXPECT_EQ(anchors_at(image), (std::vector<Rgb>{anchor, anchor}));
  EXPECT_EQ(At(image, c.ToDeviceX(0.08), c.ToDeviceY(0.047)), white);
  EXPECT_EQ(At(image, c.ToDeviceX(0.0625), c.ToDeviceY(0.03)), white);
  app.Profile().SetMiscInt(misc::kShowReferencePoint, 0);
}

// A solid block over the box in a group (the interior's frame).
CCompObj* AddBlockTo(CGroupObj* group, const TBox3D& box, const char* name) {
  return grid_testing::AddBlock(group, box, name);
}

TEST_F(ModelViewsTest, AlignLeftInTheRearViewMeetsTheHighXEdgesInOneUndoStepAndRefusesASideObject) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  panels.SetPanelViewType(1, 1);
  panels.ActivatePanel(1);
  WxSession::Pump();
  ASSERT_NE(PanelOfType<C2DView>(1), nullptr);
  CGroupObj* interior = Doc().GetRoot()->GetInterior();
  // The reference: a group around a block from 60 to 80 mm along x.
  Ref<CGroupObj> reference(new CGroupObj);
  reference->SetName("Reference");
  reference->SetTransform(grid_testing::Translation(grid_testing::Box(0.06, 0.05, 0.02, 0.08, 0.06, 0.03)));
  AddBlockTo(reference.get(), grid_testing::Box(0, 0, 0, 0.02, 0.01, 0.01), "Inside");
  interior->AddChild(reference.get());
  CCompObj* a = AddBlockTo(interior, grid_testing::Box(0.01, 0.06, 0.05, 0.02, 0.07, 0.06), "A");
  CCompObj* b = AddBlockTo(interior, grid_testing::Box(0.03, 0.08, 0.05, 0.05, 0.09, 0.06), "B");
  // A vent on the low-x side of the enclosure, which cannot leave its side along x.
  CESideObj* side = Doc().GetRoot()->GetEnclosure()->GetSideOf(0, 0);
  ASSERT_NE(side, nullptr);
  Ref<CCompObj> vent(CreateCompObj(kPropsEVT, kGeomRect));
  vent->Release();
  const double vent_size[3] = {0.01, 0.01, 0};
  vent->SetSize(vent_size);
  vent->SetName("Side vent");
  side->AddChild(vent.get());
  const common::CTransform vent_before = vent->GetTransform();
  for (CNodeObj* n : std::initializer_list<CNodeObj*>{reference.get(), a, b, vent.get()}) Doc().ToggleSelection(n, false);
  ASSERT_EQ(Doc().GetInsertionGroup(), reference.get());
  const std::int32_t undo_before = Doc().UndoPosition();
  const std::size_t messages = Prompt()->messages.size();
  Frame()->SendCommand(32983);  // Align Left
  // Seen from the rear, left is high x: both blocks end at 80 mm.
  EXPECT_NEAR(a->GetTransform().Trans[0], 0.07, 1e-12);
  EXPECT_NEAR(b->GetTransform().Trans[0], 0.06, 1e-12);
  EXPECT_EQ(a->GetTransform().Trans[1], 0.06);
  EXPECT_EQ(reference->GetTransform().Trans[0], 0.06);
  EXPECT_EQ(vent->GetTransform(), vent_before);
  ASSERT_EQ(Prompt()->messages.size(), messages + 1);
  EXPECT_EQ(Prompt()->messages.back().text, "Some objects cannot be aligned in specified direction.");
  EXPECT_EQ(Doc().UndoPosition(), undo_before + 1);
  ASSERT_TRUE(Doc().Undo(false));
  CGroupObj* restored = Doc().GetRoot()->GetInterior();
  EXPECT_EQ(restored->FindChildByName("A")->GetTransform().Trans[0], 0.01);
  EXPECT_EQ(restored->FindChildByName("B")->GetTransform().Trans[0], 0.03);
}

// The Edit bar's Mate button turns the Mate tool on, and the package bar shows its mates; a
// click on the block's face in the 3D view and one on a second block's face make the mating
// (the bar names both), a press dragged a little is still a click, and the bar's Mate button
// brings the second block's face against the block's in one undo step. Mate again: the select
// tool, the mates hidden.
TEST_F(ModelViewsTest, MateToolClicksOnTwoFacesMakeTheMatingThePackageBarApplies) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CCompObj* other = AddBlockTo(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.05, 0.065, 0.08, 0.07, 0.085), "Other");
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  // The panels settled first (a late size event on a busy display would move every pixel), the
  // camera laid out for the model with its new block.
  wxSize settled;
  WxSession::PumpUntil([&] {
    const wxSize now = view->GetClientSize();
    const bool same = now == settled;
    settled = now;
    return same;
  });
  view->PickAt(0, 0);
  // Looking along -y: the blocks' y-maximum faces towards the viewer.
  CViewUndoState down;
  CaptureCameraState(view->Camera(), down);
  down.orientation = MatrixRotate(MatrixIdentity(), std::acos(0.0), {1, 0, 0});
  view->ApplyViewState(down);
  const int height = view->GetClientSize().GetHeight();
  const auto pixel = [&](const TBox3D& box) {
    common::TPoint3D window;
    EXPECT_TRUE(view->Camera().Project(box.GetCentre(), window));
    return wxPoint(static_cast<int>(window.x), height - 1 - static_cast<int>(window.y));
  };
  const wxPoint on_block = pixel(kBlock), on_other = pixel(grid_testing::Box(0.06, 0.05, 0.065, 0.08, 0.07, 0.085));
  int face = -1;
  ASSERT_EQ(view->PickAt(on_other.x, on_other.y, &face), other);
  ASSERT_EQ(face, 3);

  wxAuiToolBar& edit = *Frame()->Bars().Bar("Edit");
  const int mate_button = Frame()->Actions().ToolkitId(33069);
  const auto press_mate = [&] {
    wxCommandEvent click(wxEVT_TOOL, mate_button);
    click.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(click);
    WxSession::Pump();
    Frame()->UpdateBars();
  };
  CPckgModeBar& bar = *Frame()->PackageModeBar();
  press_mate();
  EXPECT_TRUE(edit.GetToolToggled(mate_button));
  EXPECT_TRUE(bar.MatesGroup()->IsShown());
  Click(*view, on_block);
  ASSERT_EQ(Doc().GetPendingMate()->GetNode(), Block());
  // Moved past the drag threshold between press and release: a click all the same.
  Send(*view, wxEVT_LEFT_DOWN, {on_other.x - 3, on_other.y - 3}, true);
  Send(*view, wxEVT_MOTION, {on_other.x + 1, on_other.y + 1}, true);
  Send(*view, wxEVT_LEFT_UP, on_other, false);
  ASSERT_EQ(Doc().GetPendingMate()->GetMateCount(), 1);
  EXPECT_EQ(Doc().GetPendingMate()->GetMate(0)->GetNode(), other);
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(bar.MateAnchor()->GetValue()), "Block");
  ASSERT_EQ(bar.MatesList()->GetCount(), 1u);
  EXPECT_EQ(gui::FromWx(bar.MatesList()->GetString(0)), "Other");

  const std::int32_t steps = Doc().UndoPosition();
  wxCommandEvent apply(wxEVT_BUTTON, 11472);
  apply.SetEventObject(bar.MatesGroup()->FindWindow(11472));
  bar.MatesGroup()->FindWindow(11472)->GetEventHandler()->ProcessEvent(apply);
  WxSession::Pump();
  ASSERT_EQ(Doc().Mates().size(), 1u);
  EXPECT_TRUE(Doc().IsMateSatisfied(0, 0));
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
  EXPECT_EQ(Doc().GetPendingMate()->GetNode(), nullptr);
  EXPECT_EQ(bar.MatesList()->GetCount(), 0u);

  press_mate();
  EXPECT_FALSE(edit.GetToolToggled(mate_button));
  EXPECT_FALSE(bar.MatesGroup()->IsShown());
  Click(*view, on_block);  // the select tool: the click makes the block current
  EXPECT_EQ(Doc().GetCurrentObject(), Block());
}

TEST_F(ModelViewsTest, EquispaceOfWidthsOneTwoOneAtCentresZeroOneTenPutsTheMiddleAtFive) {
  Frame()->Panels()->ActivatePanel(0);
  CGroupObj* interior = Doc().GetRoot()->GetInterior();
  // Scaled by 8 mm and moved by 10 mm: centres 10, 18 and 90 mm, widths 8, 16 and 8 mm; the
  // first a group, selected first: the reference, which is spaced with the others.
  Ref<CGroupObj> first(new CGroupObj);
  first->SetName("First");
  first->SetTransform(grid_testing::Translation(grid_testing::Box(0.006, 0.06, 0.05, 0.014, 0.065, 0.06)));
  AddBlockTo(first.get(), grid_testing::Box(0, 0, 0, 0.008, 0.005, 0.01), "Inside");
  interior->AddChild(first.get());
  CCompObj* middle = AddBlockTo(interior, grid_testing::Box(0.010, 0.07, 0.05, 0.026, 0.075, 0.06), "Middle");
  CCompObj* last = AddBlockTo(interior, grid_testing::Box(0.086, 0.08, 0.05, 0.094, 0.085, 0.06), "Last");
  for (CNodeObj* n : std::initializer_list<CNodeObj*>{first.get(), last, middle}) Doc().ToggleSelection(n, false);
  ASSERT_EQ(Doc().GetInsertionGroup(), first.get());
  const std::int32_t undo_before = Doc().UndoPosition();
  Frame()->SendCommand(32990);  // Equispace Horizontally
  EXPECT_NEAR(middle->GetTransform().Trans[0] + 0.008, 0.05, 1e-12);
  EXPECT_EQ(first->GetTransform().Trans[0], 0.006);
  EXPECT_EQ(last->GetTransform().Trans[0], 0.086);
  EXPECT_EQ(middle->GetTransform().Trans[1], 0.07);
  EXPECT_EQ(Doc().UndoPosition(), undo_before + 1);
}

// The camera's saved fields, compared whole.
void ExpectSameCamera(const C3DCamera& a, const CViewUndoState& b) {
  CViewUndoState s;
  CaptureCameraState(a, s);
  EXPECT_EQ(s.orientation, b.orientation);
  EXPECT_EQ(s.zoom_matrix, b.zoom_matrix);
  EXPECT_EQ(s.zoom_factor, b.zoom_factor);
  EXPECT_EQ(s.zoom_window, b.zoom_window);
  EXPECT_EQ(s.current_window.xmin, b.current_window.xmin);
  EXPECT_EQ(s.current_window.ymax, b.current_window.ymax);
  EXPECT_EQ(s.full_window.xmax, b.full_window.xmax);
  EXPECT_EQ(s.scroll_3d[0], b.scroll_3d[0]);
  EXPECT_EQ(s.look_at.x, b.look_at.x);
  EXPECT_EQ(s.model_size, b.model_size);
}

TEST_F(ModelViewsTest, PerspectiveViewTurnsBackExactlyZoomsByWholeNotchesAndWalksItsHistory) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  ASSERT_TRUE(view->Render());
  for (int i = 0; i < 4; ++i)
    if (Frame()->Panels()->PanelType(i) == 6) Frame()->Panels()->ActivatePanel(i);
  CViewUndoState start;
  CaptureCameraState(view->Camera(), start);
  const wxSize size = view->GetClientSize();
  const wxPoint centre(size.x / 2, size.y / 2);
  // A free turn that comes back to its start pixel leaves the orientation as it was, exactly.
  Frame()->SendCommand(cmd::kPanRotateTool);
  Send(*view, wxEVT_LEFT_DOWN, {centre.x - 20, centre.y}, true);
  Send(*view, wxEVT_MOTION, {centre.x + 25, centre.y + 15}, true);
  const Matrix4 turned = view->Camera().orientation;
  Send(*view, wxEVT_MOTION, {centre.x - 20, centre.y}, true);
  Send(*view, wxEVT_LEFT_UP, {centre.x - 20, centre.y}, false);
  EXPECT_NE(turned, start.orientation);
  ExpectSameCamera(view->Camera(), start);
  EXPECT_EQ(view->History().Size(), 2);
  // Half a notch changes nothing; a whole one zooms about the cursor and is saved.
  const wxPoint at(centre.x + 30, centre.y - 20);
  common::TPoint3D under;
  ASSERT_TRUE(view->Camera().UnProject({at.x + 0.5, size.y - at.y - 0.5, 0.5}, under));
  for (int delta : {60, 120}) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(at);
    wheel.m_wheelRotation = delta;
    wheel.m_wheelDelta = 120;
    view->GetEventHandler()->ProcessEvent(wheel);
    if (delta == 60) {
      SCOPED_TRACE("half a notch");
      ExpectSameCamera(view->Camera(), start);
    }
  }
  EXPECT_DOUBLE_EQ(view->Camera().zoom_factor, 0.75);
  common::TPoint3D window;
  ASSERT_TRUE(view->Camera().Project(under, window));
  EXPECT_NEAR(window.x, at.x + 0.5, 1.0);
  EXPECT_NEAR(window.y, size.y - at.y - 0.5, 1.0);
  CViewUndoState zoomed;
  CaptureCameraState(view->Camera(), zoomed);
  // With the zoom tool, a zoom drag that Esc cancels leaves everything as it was.
  Frame()->SendCommand(cmd::kZoomTool);
  const double page = view->Camera().page[0];
  Send(*view, wxEVT_LEFT_DOWN, centre, true);
  Send(*view, wxEVT_MOTION, {centre.x + 10, centre.y + 40}, true);
  Send(*view, wxEVT_MOTION, {centre.x + 10, centre.y + 60}, true);
  EXPECT_NE(view->Camera().zoom_factor, zoomed.zoom_factor);
  Key(*view, wxEVT_KEY_DOWN, WXK_ESCAPE);
  Send(*view, wxEVT_LEFT_UP, {centre.x + 10, centre.y + 60}, false);
  ExpectSameCamera(view->Camera(), zoomed);
  EXPECT_EQ(view->Camera().page[0], page);
  Frame()->SendCommand(cmd::kSelectTool);
  // Previous View walks back to the turn's end (the start's orientation), Next to the zoom.
  Frame()->SendCommand(32942);
  {
    SCOPED_TRACE("previous");
    ExpectSameCamera(view->Camera(), start);
  }
  Frame()->SendCommand(32943);
  SCOPED_TRACE("next");
  ExpectSameCamera(view->Camera(), zoomed);
}

TEST_F(ModelViewsTest, TheViewConfigurationFileKeepsThePanelsViewsAndABrokenOneIsToldAndChangesNothing) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxPoint at = Pixel(c, 0.03, 0.07);
  const auto wheel = [&](int delta) {
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetPosition(at);
    e.m_wheelRotation = delta;
    e.m_wheelDelta = 120;
    front->GetEventHandler()->ProcessEvent(e);
  };
  wheel(240);
  const double saved_zoom = c.Zoom();
  const common::TPoint2D saved_centre = c.Centre();
  const std::string path = (project->folder / "views.qvl").string();
  Prompt()->files.push_back(path);
  Frame()->SendCommand(33073);  // Save Configuration File
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 20u + 424 + 7 * 426);
  wheel(-360);
  ASSERT_NE(c.Zoom(), saved_zoom);
  Prompt()->files.push_back(path);
  Frame()->SendCommand(33072);  // Open Configuration File
  EXPECT_EQ(c.Zoom(), saved_zoom);
  EXPECT_EQ(c.Centre().x, saved_centre.x);
  EXPECT_EQ(c.Centre().y, saved_centre.y);
  // Cut inside the first state: message 1800, the views as they are.
  const std::string cut = (project->folder / "cut.qvl").string();
  fs::copy_file(path, cut);
  fs::resize_file(cut, 100);
  wheel(120);
  const double zoom = c.Zoom();
  const std::size_t messages = Prompt()->messages.size();
  Prompt()->files.push_back(cut);
  Frame()->SendCommand(33072);
  ASSERT_EQ(Prompt()->messages.size(), messages + 1);
  EXPECT_EQ(Prompt()->messages.back().text, "Error loading configuration file!");
  EXPECT_EQ(c.Zoom(), zoom);
}

// A PCX reader of the test's own: the header's fields and the run-length planes decoded into
// rows of red, green, blue; empty when the file is not a 24-bit PCX picture.
struct PcxPicture {
  int width = 0, height = 0, bits = 0, planes = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
PcxPicture ReadPcx(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  PcxPicture p;
  if (b.size() < 128 || b[0] != 0x0A || b[1] != 5 || b[2] != 1) return p;
  const auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
  p.bits = b[3];
  p.planes = b[65];
  p.width = u16(8) - u16(4) + 1;
  p.height = u16(10) - u16(6) + 1;
  const int line = u16(66);
  std::vector<std::uint8_t> data;
  for (std::size_t i = 128; i < b.size();) {
    int count = 1;
    if ((b[i] & 0xC0) == 0xC0) count = b[i++] & 0x3F;
    if (i >= b.size()) break;
    data.insert(data.end(), static_cast<std::size_t>(count), b[i++]);
  }
  if (data.size() < static_cast<std::size_t>(line) * 3 * p.height) return {};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::size_t row = static_cast<std::size_t>(y) * 3 * line;
      p.pixels.push_back({data[row + x], data[row + line + x], data[row + 2 * line + x]});
    }
  return p;
}

TEST_F(ModelViewsTest, TheRunsPictureShowsTheDefaultViewInAWhiteMarginAndGivesTheUsersViewBack) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  ASSERT_TRUE(view->Render());
  // The run's side takes the first 3D view's picture.
  ASSERT_EQ(app.Reports().PictureSource(), view);
  const wxSize size = view->GetClientSize();
  Frame()->SendCommand(cmd::kPanRotateTool);
  Send(*view, wxEVT_LEFT_DOWN, {size.x / 2, size.y / 2}, true);
  Send(*view, wxEVT_MOTION, {size.x / 2 + 40, size.y / 2 + 25}, true);
  Send(*view, wxEVT_LEFT_UP, {size.x / 2 + 40, size.y / 2 + 25}, false);
  Frame()->SendCommand(cmd::kSelectTool);
  CViewUndoState users;
  CaptureCameraState(view->Camera(), users);
  const int history = view->History().Size();
  const std::string path = (project->folder / "picture.dat").string();
  ASSERT_TRUE(app.Host().reports->SaveViewImage(path));
  ExpectSameCamera(view->Camera(), users);
  EXPECT_EQ(view->History().Size(), history);
  const PcxPicture picture = ReadPcx(path);
  ASSERT_EQ(picture.width, 250);
  ASSERT_EQ(picture.height, 250);
  EXPECT_EQ(picture.bits * picture.planes, 24);
  const Rgb white{255, 255, 255};
  for (const auto& [x, y] : {std::pair{0, 0}, {5, 124}, {249, 249}, {124, 245}}) EXPECT_EQ(picture.At(x, y), white);
  // The block where the default view of the 100 mm model puts it, in its lit kind colour.
  C3DCamera defaults = view->Camera();
  defaults.SetDefaultView();
  defaults.FitToBox(grid_testing::Box(0, 0, 0, 0.1, 0.1, 0.1));
  GLViewport inner;
  inner.SetFromWindow(230, 230, 96, 96);
  defaults.LayoutPanels(inner);
  common::TPoint3D window;
  ASSERT_TRUE(defaults.Project(kBlock.GetCentre(), window));
  const int x = 10 + static_cast<int>(window.x), y = 249 - (10 + static_cast<int>(window.y));
  ASSERT_TRUE(x > 10 && x < 240 && y > 10 && y < 240);
  const auto [red, green, blue] = picture.At(x, y);
  EXPECT_GT(red, 60);
  EXPECT_NEAR(blue, red, 2);
  EXPECT_NEAR(green, red * 64.0 / 164.0, 3);
  // The project file's header carries the same picture.
  ASSERT_TRUE(Doc().SaveProject(project->path));
  std::ifstream saved(project->path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(saved), {}};
  const std::vector<std::uint8_t> pcx = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
  }();
  ASSERT_GT(pcx.size(), 128u);
  EXPECT_NE(std::search(file.begin(), file.end(), pcx.begin(), pcx.end()), file.end());
  // No folder to write into: false and no file.
  const std::string nowhere = (project->folder / "missing" / "picture.dat").string();
  EXPECT_FALSE(app.Host().reports->SaveViewImage(nowhere));
  EXPECT_FALSE(fs::exists(nowhere));
}

// An 8 x 8 picture, its left half red, its right half blue: stretched over a face, u below 0.5
// shows red.
struct HalvesTexture : common::CTexture {
  HalvesTexture() : CTexture("Halves") {}
  std::optional<common::RgbImage> GetBitmap() const override {
    common::RgbImage image{8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 0)};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.pixels[static_cast<std::size_t>((y * 8 + x) * 3 + (x < 4 ? 0 : 2))] = 255;
    return image;
  }
};

// The panels settled first (a late size event on a busy display would move every pixel), then
// the view turned to look along -z with its camera laid out.
void SettleAlongZ(C3DView& view) {
  wxSize settled;
  WxSession::PumpUntil([&] {
    const wxSize now = view.GetClientSize();
    const bool same = now == settled;
    settled = now;
    return same;
  });
  view.PickAt(0, 0);
  ModelViewsTest::LookAlongZ(view);
}

bool Reddish(const Rgb& c) { return std::get<0>(c) > 150 && std::get<1>(c) < 40 && std::get<2>(c) < 40; }
bool Bluish(const Rgb& c) { return std::get<2>(c) > 150 && std::get<0>(c) < 40 && std::get<1>(c) < 40; }

// The block's top face (z = 60 mm) looking along -z: painted, textured, turned and picked from
// with the face tools, each click one undo step.
TEST_F(ModelViewsTest, FaceToolsPaintTextureTurnAndPickTheTopFaceInThePerspectiveView) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  const auto top = [&](double x, double y) { return ViewPixel(*view, {x, y, 0.06}); };
  const wxPoint centre = top(0.035, 0.03);
  const auto step = [&](wxPoint at) {
    const std::int32_t before = Doc().UndoPosition();
    Send(*view, wxEVT_MOTION, at, false);
    Click(*view, at);
    EXPECT_EQ(Doc().UndoPosition(), before + 1);
  };
  const Rgb plain = Drawn(*view, centre);
  // Paint on faces: the hovered face is lit white over its colour, a click paints it red.
  Frame()->SendCommand(32929);
  Frame()->SendCommand(cmd::kPaintApply);
  app.Paintings().AddColor(0x0000FF);
  Send(*view, wxEVT_MOTION, centre, false);
  EXPECT_EQ(view->ToolHover(), (std::pair<const CNodeObj*, std::int32_t>{Block(), 5}));
  const Rgb lit = Drawn(*view, centre);
  EXPECT_NEAR(std::get<0>(lit), (std::get<0>(plain) + 255) / 2.0, 2);
  EXPECT_NEAR(std::get<1>(lit), (std::get<1>(plain) + 255) / 2.0, 2);
  step(centre);
  EXPECT_TRUE(Reddish(Drawn(*view, centre)));
  auto* look = dynamic_cast<common::CVisualPropsFaced*>(Block()->AsCompObj()->GetVisualProps());
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->IsPerFace());
  EXPECT_NE(look->GetFace(2, 0).colour, 0x0000FFu);  // the bottom face keeps its colour
  // A texture on the same face, stretched: red left of the middle, blue right of it.
  common::Ref<common::CTexture> halves(new HalvesTexture);
  app.Paintings().AddTexture(halves.get());
  step(centre);
  const wxPoint left = top(0.0275, 0.03), right = top(0.0425, 0.03), upper_right = top(0.0425, 0.035),
                lower_right = top(0.0425, 0.025);
  EXPECT_TRUE(Reddish(Drawn(*view, left)));
  EXPECT_TRUE(Bluish(Drawn(*view, right)));
  // Component-type colours (F8) hide the texture, custom ones (F9) show it again.
  ASSERT_TRUE(Doc().ShowTypeColors(Block()));
  EXPECT_EQ(Drawn(*view, right), plain);
  ASSERT_TRUE(Doc().ShowCustomColors(Block()));
  EXPECT_TRUE(Bluish(Drawn(*view, right)));
  // A quarter turn: the halves now lie across y (red above the middle); four turns restore.
  Frame()->SendCommand(32933);
  step(centre);
  EXPECT_TRUE(Reddish(Drawn(*view, upper_right)));
  EXPECT_TRUE(Bluish(Drawn(*view, lower_right)));
  for (int turn = 2; turn <= 4; ++turn) step(centre);
  EXPECT_TRUE(Bluish(Drawn(*view, right)));
  EXPECT_TRUE(Bluish(Drawn(*view, upper_right)));
  // Picking the face's texture puts it first among the paintings and hands over to Paint.
  app.Paintings().AddColor(0x00FF00);
  Frame()->SendCommand(32934);
  const std::int32_t steps = Doc().UndoPosition();
  Send(*view, wxEVT_MOTION, centre, false);
  Click(*view, centre);
  EXPECT_EQ(Doc().UndoPosition(), steps);
  ASSERT_TRUE(app.Paintings().IsTexture(0));
  EXPECT_EQ(app.Paintings().GetTexture(0), halves.get());
  EXPECT_EQ(app.Context().viewMouseTool(), 3);
  // With an empty model under the cursor a click paints nothing.
  Click(*view, {2, 2});
  EXPECT_EQ(Doc().UndoPosition(), steps);
}

TEST_F(ModelViewsTest, TheTriadAndGravityArrowShowInTheirPanelsAndADoubleClickOnTheArrowOpensTheFirstPage) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  ASSERT_TRUE(view->Render());
  const int height = view->GetClientSize().y;
  // A panel's centre in client pixels (rows downwards), and its pixels a unit of the gadget.
  const auto centre_of = [&](int panel) {
    const GLViewRect r = view->Camera().Panel(panel).Rect();
    return wxPoint(static_cast<int>(r.x + r.width / 2), height - 1 - static_cast<int>(r.y + r.height / 2));
  };
  const double unit = view->Camera().Panel(1).Rect().width / 3.0;  // the panel spans 3 units
  ASSERT_GT(unit, 10);
  const wxPoint triad = centre_of(1);
  const auto dominant = [](const Rgb& c, int channel) {
    const int v[3] = {std::get<0>(c), std::get<1>(c), std::get<2>(c)};
    return v[channel] > v[(channel + 1) % 3] + 40 && v[channel] > v[(channel + 2) % 3] + 40;
  };
  const int along = static_cast<int>(0.4 * unit);
  EXPECT_TRUE(dominant(Drawn(*view, {triad.x + along, triad.y}), 0));  // x to the right, red
  EXPECT_TRUE(dominant(Drawn(*view, {triad.x, triad.y - along}), 1));  // y up, green
  EXPECT_TRUE(dominant(Drawn(*view, triad), 2));                        // z at the viewer, blue
  EXPECT_EQ(Drawn(*view, {triad.x + along, triad.y + along}), (Rgb{255, 255, 255}));
  // The letters face the viewer past the tips: somewhere in the middle of the X, its colour.
  // (The Z, nearer the viewer, sits lower left of the middle.)
  const auto in_colour_near = [&](wxPoint at, int channel) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const auto [r, g, b] = Drawn(*view, {at.x + dx, at.y + dy});
        const int v[3] = {r, g, b};
        if (v[channel] > v[(channel + 1) % 3] + 40 && v[channel] > v[(channel + 2) % 3] + 40) return true;
      }
    return false;
  };
  EXPECT_TRUE(in_colour_near({triad.x + static_cast<int>(1.188 * unit), triad.y}, 0));
  EXPECT_TRUE(in_colour_near({triad.x - static_cast<int>(0.23 * unit), triad.y + static_cast<int>(0.23 * unit)}, 2));
  // Gravity along -y: the arrow's black shaft below its cube.
  const wxPoint arrow = centre_of(2);
  const int below = static_cast<int>(0.5 * unit);
  const Rgb shaft[2] = {Drawn(*view, {arrow.x - 1, arrow.y + below}), Drawn(*view, {arrow.x, arrow.y + below})};
  EXPECT_TRUE(shaft[0] == (Rgb{0, 0, 0}) || shaft[1] == (Rgb{0, 0, 0}));
  EXPECT_NE(Drawn(*view, arrow), (Rgb{255, 255, 255}));
  EXPECT_EQ(Drawn(*view, {arrow.x + below, arrow.y}), (Rgb{255, 255, 255}));
  // A double click on it asks for the Global Conditions on their first page; one on the block
  // makes it current and asks for its properties.
  std::vector<int> posted;
  view->SetCommandPoster([&posted](int command) { posted.push_back(command); });
  app.Context().globalConditionsPage = 3;
  const auto double_click = [&](wxPoint at) {
    Click(*view, at);
    Send(*view, wxEVT_LEFT_DCLICK, at, true);
    Send(*view, wxEVT_LEFT_UP, at, false);
  };
  double_click(arrow);
  EXPECT_EQ(posted, std::vector<int>{32868});
  EXPECT_EQ(app.Context().globalConditionsPage, 0);
  double_click(ViewPixel(*view, kBlock.GetCentre()));
  EXPECT_EQ(posted, (std::vector<int>{32868, 32798}));
  EXPECT_EQ(Doc().GetCurrentObject(), Block());
  // No gravity: no arrow.
  Doc().GetGlobalSettings()->fGVector[1] = 0;
  EXPECT_EQ(Drawn(*view, arrow), (Rgb{255, 255, 255}));
}

// The Mate tool: the mating's own face is crossed in white over its colour (cross stipple rows
// 0x18 at window rows 4 mod 8: columns 3 and 4 mod 8 drawn, 0 not).
TEST_F(ModelViewsTest, TheMatingsFaceShowsCrossedInTheMateTool) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  const wxPoint centre = ViewPixel(*view, {0.035, 0.03, 0.06});
  const int height = view->GetClientSize().y;
  // A pixel near the centre at window row 4 mod 8 and column `column` mod 8.
  const auto at = [&](int column) {
    const int row = height - 1 - centre.y;
    return wxPoint(centre.x - ((centre.x % 8) + 8 - column) % 8, height - 1 - (row - ((row % 8) + 8 - 4) % 8));
  };
  const Rgb plain = Drawn(*view, at(0));
  EXPECT_EQ(Drawn(*view, at(3)), plain);
  Frame()->SendCommand(33069);
  Click(*view, centre);
  EXPECT_EQ(app.Context().viewMouseTool(), 6);
  ASSERT_EQ(Doc().GetPendingMate()->GetNode(), Block());
  EXPECT_EQ(Drawn(*view, at(0)), plain);
  const Rgb crossed = Drawn(*view, at(3));
  EXPECT_NEAR(std::get<0>(crossed), (std::get<0>(plain) + 255) / 2.0, 2);
  EXPECT_NEAR(std::get<1>(crossed), (std::get<1>(plain) + 255) / 2.0, 2);
}

// The objects drawn from the view's vertex arrays give the pixels they give drawn vertex by
// vertex: plain, selected, wireframe and textured boxes, a cylinder, and after a mark changes.
TEST_F(ModelViewsTest, VertexArraysDrawTheSamePixelsAsVertexByVertex) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CCompObj* other = AddBlockTo(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.05, 0.065, 0.08, 0.07, 0.085), "Other");
  CCompObj* wire = AddBlockTo(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.01, 0.01, 0.09, 0.03, 0.03), "Wire");
  AddComp(Doc(), kPropsSBL, kGeomCylinder, grid_testing::Box(0.01, 0.06, 0.01, 0.04, 0.09, 0.04), "Cylinder");
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  CViewUndoState turned;
  CaptureCameraState(view->Camera(), turned);
  turned.orientation = MatrixRotate(MatrixIdentity(), 0.5, {1, 1, 0});
  view->ApplyViewState(turned);
  common::Ref<common::CTexture> halves(new HalvesTexture);
  dynamic_cast<common::CVisualPropsSolid*>(Block()->AsCompObj()->GetVisualProps())->SetTexture(halves.get(), 1);
  ASSERT_TRUE(Doc().ShowCustomColors(Block()));
  ASSERT_TRUE(Doc().ShowWireframe(wire));
  Doc().ToggleSelection(other, true);
  const auto picture = [&](bool arrays) {
    view->UseVertexArrays(arrays);
    EXPECT_TRUE(view->Render());
    int width = 0, height = 0;
    return view->ReadPixels(width, height);
  };
  const std::vector<std::uint8_t> direct = picture(false);
  ASSERT_FALSE(direct.empty());
  EXPECT_EQ(picture(true), direct);
  EXPECT_EQ(picture(true), direct);  // the kept arrays again
  // A changed mark (the selection) is drawn at once from new arrays.
  Doc().ToggleSelection(other, true);
  const std::vector<std::uint8_t> unselected = picture(true);
  EXPECT_NE(unselected, direct);
  EXPECT_EQ(picture(false), unselected);
}

// 100 x 100 cubes of 0.4 mm, 0.9 mm apart, over the model's front face, seen along z.
std::vector<CCompObj*> AddTenThousandCubes(CKelviaDoc& doc, C3DView& view) {
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  std::vector<CCompObj*> cubes;
  for (int i = 0; i < 10000; ++i) {
    const double x = 0.002 + (i % 100) * 0.0009, y = 0.002 + (i / 100) * 0.0009;
    cubes.push_back(grid_testing::AddBlock(interior, grid_testing::Box(x, y, 0.09, x + 0.0004, y + 0.0004, 0.0904), "Cube"));
  }
  doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  SettleAlongZ(view);
  return cubes;
}

// The view drawn from its vertex arrays or vertex by vertex.
std::vector<std::uint8_t> PictureOf(C3DView& view, bool arrays) {
  view.UseVertexArrays(arrays);
  EXPECT_TRUE(view.Render());
  int width = 0, height = 0;
  return view.ReadPixels(width, height);
}

// A move among 10,000 objects emits the moved object's vertices again and keeps every other
// object's; the picture is the one drawn vertex by vertex.
TEST_F(ModelViewsTest, AMoveAmongTenThousandObjectsEmitsOnlyTheObjectsItChanged) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  const std::vector<CCompObj*> cubes = AddTenThousandCubes(Doc(), *view);
  const auto picture = [&](bool arrays) { return PictureOf(*view, arrays); };
  struct Move {
    const char* what;
    CCompObj* cube;
    double x;  // where its corner goes along x
    std::uint64_t emitted;
  };
  const Move moves[] = {
      {"apart from the others", cubes[5050], 0.002 + 50 * 0.0009 + 0.0002, 1},
      // Onto the face of the cube beside it along x.
      // Solids that overlap cut no pieces of each other: the neighbour's part stays too.
      {"half into its neighbour", cubes[1010], 0.002 + 11 * 0.0009 - 0.0002, 1},
  };
  for (const Move& m : moves) {
    ASSERT_TRUE(Doc().SetCurrentObject(m.cube, true, true, true)) << m.what;
    EXPECT_FALSE(picture(true).empty());
    const std::uint64_t before = view->ObjectsEmitted();
    const CTransform at = m.cube->GetTransform();
    const double to[3] = {m.x, at.Trans[1], at.Trans[2]};
    ASSERT_TRUE(Doc().MoveCurrentObjectTo(to)) << m.what;
    WxSession::Pump();
    const std::vector<std::uint8_t> kept = picture(true);
    EXPECT_EQ(view->ObjectsEmitted() - before, m.emitted) << m.what;
    EXPECT_EQ(picture(false), kept) << m.what;
  }
}

// A selection among 10,000 objects writes the vertices of the objects whose marks changed over
// their places in the view's buffers, not all of them again; the picture is the one drawn vertex
// by vertex, and a hidden object (fewer vertices) still builds the whole.
TEST_F(ModelViewsTest, ASelectionAmongTenThousandObjectsUploadsOnlyTheObjectsItMarks) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  const std::vector<CCompObj*> cubes = AddTenThousandCubes(Doc(), *view);
  const auto picture = [&](bool arrays) { return PictureOf(*view, arrays); };
  ASSERT_TRUE(Doc().SetCurrentObject(cubes[0], true, true, true));
  WxSession::Pump();
  const std::vector<std::uint8_t> first = picture(true);
  // A cube's faces and edges: 24 vertices each; two cubes change their marks.
  const std::uint64_t uploaded = view->VerticesUploaded();
  ASSERT_TRUE(Doc().SetCurrentObject(cubes[9999], true, true, true));
  WxSession::Pump();
  const std::vector<std::uint8_t> second = picture(true);
  EXPECT_GT(view->VerticesUploaded(), uploaded);
  EXPECT_LE(view->VerticesUploaded() - uploaded, 2 * 48u);
  EXPECT_NE(second, first);
  EXPECT_EQ(picture(false), second);
  // Hidden: its vertices go, the others move up: the whole again, drawn as vertex by vertex.
  const std::uint64_t before_hide = view->VerticesUploaded();
  cubes[5000]->SetFlags(node_flags::kHidden, 0);
  Doc().NotifyUpdate(nullptr, doc_hints::kCurrentObject, nullptr);
  WxSession::Pump();
  const std::vector<std::uint8_t> hidden = picture(true);
  EXPECT_GT(view->VerticesUploaded() - before_hide, 10000u * 24u);
  EXPECT_EQ(picture(false), hidden);
}

// Looking along -z: a cylinder, a tetrahedron and a dome fill their boxes' middles in their
// kind's colour and leave the corners their shapes do not reach; their outlines follow them.
TEST_F(ModelViewsTest, CylindersTetrahedraAndDomesFillTheirShapesNotTheirBoxes) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  struct Case {
    std::int32_t geometry;
    TBox3D box;
    common::TPoint3D inside, outside;  // on the box's top, in and beside the shape
  } cases[] = {
      {kGeomCylinder, grid_testing::Box(0.06, 0.06, 0.01, 0.09, 0.09, 0.04), {0.075, 0.075, 0.04}, {0.0615, 0.0885, 0.04}},
      {kGeomTetrahedron, grid_testing::Box(0.06, 0.005, 0.01, 0.09, 0.035, 0.04), {0.0655, 0.0105, 0.01}, {0.087, 0.032, 0.01}},
      {kGeomCap, grid_testing::Box(0.005, 0.06, 0.01, 0.035, 0.09, 0.03), {0.02, 0.075, 0.03}, {0.0065, 0.0885, 0.01}},
  };
  for (const Case& c : cases) AddComp(Doc(), kPropsSBL, c.geometry, c.box, "Shape");
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  for (const Case& c : cases) {
    const auto [red, green, blue] = Drawn(*view, ViewPixel(*view, c.inside));
    EXPECT_GT(red, 60) << c.geometry;
    EXPECT_NEAR(blue, red, 3) << c.geometry;
    EXPECT_NEAR(green, red * 64.0 / 164.0, 4) << c.geometry;
    EXPECT_EQ(Drawn(*view, ViewPixel(*view, c.outside)), (Rgb{255, 255, 255})) << c.geometry;
  }
  // The cylinder's outline is its rim: black at the rim's side, nothing at its box's corner.
  const wxPoint rim = ViewPixel(*view, {0.09, 0.075, 0.04});
  bool black = false;
  for (int dx = -1; dx <= 1; ++dx) black = black || Drawn(*view, {rim.x + dx, rim.y}) == (Rgb{0, 0, 0});
  EXPECT_TRUE(black);
  EXPECT_EQ(Drawn(*view, ViewPixel(*view, {0.09, 0.09, 0.04})), (Rgb{255, 255, 255}));
}

// In a textured look a cylinder keeps its shape (its box's corner shows the background) and
// shows the picture on its cap as a box of its size on its top; a prism shows it on its top.
TEST_F(ModelViewsTest, ATexturedCylinderShowsThePictureOnItsCapAsABoxOnItsTopAndKeepsItsShape) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  common::Ref<common::CTexture> halves(new HalvesTexture);
  const TBox3D cylinder_box = grid_testing::Box(0.06, 0.06, 0.01, 0.09, 0.09, 0.04);
  const TBox3D box_box = grid_testing::Box(0.06, 0.005, 0.01, 0.09, 0.035, 0.04);
  const TBox3D prism_box = grid_testing::Box(0.005, 0.06, 0.01, 0.035, 0.09, 0.04);
  for (auto [geometry, box] : {std::pair{kGeomCylinder, cylinder_box}, std::pair{kGeomBox, box_box},
                               std::pair{kGeomPrism, prism_box}}) {
    CCompObj* comp = AddComp(Doc(), kPropsSBL, geometry, box, "Textured");
    auto* look = dynamic_cast<common::CVisualPropsSolid*>(comp->GetVisualProps());
    ASSERT_NE(look, nullptr);
    look->SetTexture(halves.get(), 0);
    ASSERT_TRUE(Doc().ShowCustomColors(comp));
  }
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  const auto top = [&](const TBox3D& b, double u, double v, double z) {
    return Drawn(*view, ViewPixel(*view, {b.xmin + u * 0.03, b.ymin + v * 0.03, z}));
  };
  const Rgb left = top(box_box, 0.3, 0.5, 0.04), right = top(box_box, 0.7, 0.5, 0.04);
  EXPECT_NE(left, right);
  EXPECT_EQ(top(cylinder_box, 0.3, 0.5, 0.04), left);
  EXPECT_EQ(top(cylinder_box, 0.7, 0.5, 0.04), right);
  EXPECT_EQ(top(cylinder_box, 0.05, 0.95, 0.04), (Rgb{255, 255, 255}));
  // The prism's top and slanted faces lay the picture along the low z face's axes: mirrored.
  EXPECT_EQ(top(prism_box, 0.3, 0.5, 0.04), right);
  EXPECT_EQ(top(prism_box, 0.7, 0.5, 0.04), left);
}

// Seen along x, an inclined plate is its slanted profile (its edge on the diagonal) and an
// inclined block its parallelogram, neither their boxes: the boxes' far corners stay background.
TEST_F(ModelViewsTest, InclinedPlatesAndBlocksShowTheirProfilesNotTheirBoxes) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  const TBox3D plate_box = grid_testing::Box(0.06, 0.06, 0.01, 0.09, 0.09, 0.04);
  const TBox3D block_box = grid_testing::Box(0.06, 0.005, 0.01, 0.09, 0.035, 0.04);  // 10 mm high at its low end
  AddComp(Doc(), kPropsPLT, kGeomBaffle, plate_box, "Plate");
  CCompObj* block = AddComp(Doc(), kPropsSBL, kGeomIBlock, block_box, "Inclined");
  auto* geometry = dynamic_cast<CGeom_IBlock*>(block->GetGeometry());
  ASSERT_NE(geometry, nullptr);
  geometry->SetSecondHeight(0.01);
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  CViewUndoState along_x;
  CaptureCameraState(view->Camera(), along_x);
  along_x.orientation = MatrixRotate(MatrixIdentity(), -std::acos(-1.0) / 2, {0, 1, 0});
  view->ApplyViewState(along_x);
  const Rgb white{255, 255, 255};
  const auto at = [&](double y, double z) { return Drawn(*view, ViewPixel(*view, {0.075, y, z})); };
  // The plate: black on its diagonal (within a pixel), background in the box's upper corner.
  const wxPoint diagonal = ViewPixel(*view, {0.075, 0.075, 0.025});
  bool edge = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) edge = edge || Drawn(*view, {diagonal.x + dx, diagonal.y + dy}) == (Rgb{0, 0, 0});
  EXPECT_TRUE(edge);
  EXPECT_EQ(at(0.0625, 0.0375), white);
  // The block: its end filled inside the parallelogram, background above its low end and below
  // its high end.
  const Rgb inside = at(0.02, 0.025);
  EXPECT_NE(inside, white);
  EXPECT_NE(inside, (Rgb{0, 0, 0}));
  EXPECT_EQ(at(0.0075, 0.0375), white);
  EXPECT_EQ(at(0.0325, 0.0125), white);
}

// A piece's flag word names each of its edges by a bit: the four edges on face n, and nothing
// else, come out for the bits that go with that face.
TEST(BoxPieceEdges, TheEdgeBitsOfAFaceGiveTheFourEdgesLyingOnIt) {
  struct Lines {
    std::vector<std::array<double, 3>> ends;
    void Vertex(const double p[3]) { ends.push_back({p[0], p[1], p[2]}); }
  };
  const TBox3D box = grid_testing::Box(1, 2, 3, 4, 6, 8);
  for (int n = 0; n < 6; ++n) {
    Lines lines;
    EmitBoxEdges(box, lines, common::box_flags::kFaceWithEdges[n] & ~common::box_flags::kFaceBits);
    ASSERT_EQ(lines.ends.size(), 8u) << n;
    const int axis = n / 2;
    const double on = n % 2 == 0 ? box.min(axis) : box.max(axis);
    for (const auto& p : lines.ends) EXPECT_EQ(p[static_cast<std::size_t>(axis)], on) << n;
  }
  Lines all;
  EmitBoxEdges(box, all, common::box_flags::kAllFacesAndEdges);
  EXPECT_EQ(all.ends.size(), 24u);
}

// A cut-out through the block from front to back: the block is drawn as the pieces around the
// hole, which shows the background and picks nothing; in a texture of its own the picture runs
// on across the pieces and the hole stays open. Seen along x, a cylinder standing along z that
// another cut-out slices across is two cylinders with their own caps and the background between.
TEST_F(ModelViewsTest, ACutOutLeavesAHoleThroughABlockAndAGapAcrossACylinderShowingTheBackground) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  AddComp(Doc(), kPropsCUT, kGeomBox, grid_testing::Box(0.03, 0.025, 0.03, 0.04, 0.035, 0.06), "Hole");
  CCompObj* cylinder = AddComp(Doc(), kPropsSBL, kGeomCylinder, grid_testing::Box(0.06, 0.06, 0.01, 0.09, 0.09, 0.05), "Cylinder");
  AddComp(Doc(), kPropsCUT, kGeomBox, grid_testing::Box(0.055, 0.055, 0.025, 0.095, 0.095, 0.035), "Cut");
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  const auto top = [&](double x, double y) { return ViewPixel(*view, {x, y, 0.06}); };
  const Rgb white{255, 255, 255};
  const wxPoint hole = top(0.035, 0.03);
  const Rgb block = Drawn(*view, top(0.0225, 0.0225));
  EXPECT_NE(block, white);
  EXPECT_EQ(Drawn(*view, hole), white);
  // Left, right, below and above the hole.
  for (const auto& [x, y] : {std::pair{0.0275, 0.03}, {0.0425, 0.03}, {0.035, 0.0225}, {0.035, 0.0375}})
    EXPECT_EQ(Drawn(*view, top(x, y)), block) << x << " " << y;
  EXPECT_EQ(view->PickAt(hole.x, hole.y), nullptr);
  const wxPoint piece = top(0.0275, 0.03);
  EXPECT_EQ(view->PickAt(piece.x, piece.y), Block());
  view->PickBySelection(false);
  EXPECT_NE(view->PickAt(hole.x, hole.y), Block());
  EXPECT_EQ(view->PickAt(piece.x, piece.y), Block());
  view->PickBySelection(true);
  // Stretched over the top face, the picture's left half red, its right half blue.
  common::Ref<common::CTexture> halves(new HalvesTexture);
  dynamic_cast<common::CVisualPropsSolid*>(Block()->AsCompObj()->GetVisualProps())->SetTexture(halves.get(), 0);
  ASSERT_TRUE(Doc().ShowCustomColors(Block()));
  EXPECT_TRUE(Reddish(Drawn(*view, top(0.0275, 0.03))));
  EXPECT_TRUE(Bluish(Drawn(*view, top(0.0425, 0.03))));
  EXPECT_EQ(Drawn(*view, hole), white);
  // The cylinder seen along x: the gap at z 25..35 mm between its two parts.
  CViewUndoState along_x;
  CaptureCameraState(view->Camera(), along_x);
  along_x.orientation = MatrixRotate(MatrixIdentity(), -std::acos(-1.0) / 2, {0, 1, 0});
  view->ApplyViewState(along_x);
  const auto side = [&](double z) { return ViewPixel(*view, {0.075, 0.075, z}); };
  const Rgb below = Drawn(*view, side(0.018)), above = Drawn(*view, side(0.042));
  EXPECT_NE(below, white);
  EXPECT_EQ(above, below);
  EXPECT_EQ(Drawn(*view, side(0.03)), white);
  const wxPoint gap = side(0.03), whole = side(0.042);
  EXPECT_EQ(view->PickAt(gap.x, gap.y), nullptr);
  EXPECT_EQ(view->PickAt(whole.x, whole.y), cylinder);
  // In the texture too.
  dynamic_cast<common::CVisualPropsSolid*>(cylinder->GetVisualProps())->SetTexture(halves.get(), 0);
  ASSERT_TRUE(Doc().ShowCustomColors(cylinder));
  EXPECT_NE(Drawn(*view, side(0.042)), white);
  EXPECT_NE(Drawn(*view, side(0.018)), white);
  EXPECT_EQ(Drawn(*view, side(0.03)), white);
}

// A flow source lying on a block's top face, listed before the block: its face shows in its
// own colour, not the block's, and a click on it picks it.
// Seen along the hole a (hidden) cut-out leaves through the block, the front view fills the
// pieces around it and draws the hole's own outline in the block's pen, the background inside.
TEST_F(ModelViewsTest, TheFrontViewOutlinesTheHoleACutOutLeavesThroughTheBlock) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  CCompObj* cut = AddComp(Doc(), kPropsCUT, kGeomBox, grid_testing::Box(0.03, 0.025, 0.03, 0.04, 0.035, 0.06), "Hole");
  cut->SetFlags(node_flags::kHidden, 0);
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  const wxImage image = front->RenderScene().ConvertToImage();
  const C2DDrawContext& c = front->Context();
  const Rgb white{255, 255, 255}, black{0, 0, 0}, block{164, 64, 164};
  const DeviceRect hole = c.RectToDevice(0.03, 0.025, 0.04, 0.035);
  const wxPoint middle = Pixel(c, 0.035, 0.03);
  EXPECT_EQ(At(image, middle.x, middle.y), white);
  EXPECT_EQ(At(image, hole.left + 1, middle.y), white);
  EXPECT_EQ(At(image, middle.x, hole.bottom - 2), white);
  // The hole's four sides, and the block's own fill just outside them.
  EXPECT_EQ(At(image, hole.left, middle.y), black);
  EXPECT_EQ(At(image, hole.right - 1, middle.y), black);
  EXPECT_EQ(At(image, middle.x, hole.top), black);
  EXPECT_EQ(At(image, middle.x, hole.bottom - 1), black);
  EXPECT_EQ(At(image, hole.left - 1, middle.y), block);
  EXPECT_EQ(At(image, hole.right, middle.y), block);
  // The block's outer outline stays where it was.
  const DeviceRect outer = c.BoxToDevice(kBlock);
  EXPECT_EQ(At(image, outer.left, middle.y), black);
  EXPECT_EQ(At(image, outer.right - 1, middle.y), black);
  EXPECT_EQ(At(image, outer.left + 1, middle.y), block);
}

TEST_F(ModelViewsTest, AFlowSourceOnABlocksFaceShowsItsOwnColourOverTheFace) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CCompObj* source = AddComp(Doc(), kPropsFSR, kGeomRect, grid_testing::Box(0.065, 0.065, 0.03, 0.085, 0.085, 0.03), "Source");
  AddComp(Doc(), kPropsSBL, kGeomBox, grid_testing::Box(0.06, 0.06, 0.01, 0.09, 0.09, 0.03), "Under");
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  const auto colour = [&](double x, double y) { return Drawn(*view, ViewPixel(*view, {x, y, 0.03})); };
  const Rgb own = LitFaceOn(KindColour(kPropsFSR)), under = LitFaceOn(KindColour(kPropsSBL));
  ASSERT_FALSE(NearRgb(own, under));
  EXPECT_TRUE(NearRgb(colour(0.0625, 0.075), under));
  for (const auto& [x, y] : {std::pair{0.07, 0.07}, {0.08, 0.08}, {0.07, 0.082}, {0.083, 0.068}})
    EXPECT_TRUE(NearRgb(colour(x, y), own)) << x << " " << y << ": " << std::get<0>(colour(x, y));
  const wxPoint on = ViewPixel(*view, {0.07, 0.07, 0.03});
  EXPECT_EQ(view->PickAt(on.x, on.y), source);
}

// Picking by GL selection finds what is drawn, looking along -z: a cylinder's empty box corner
// picks nothing, a click or a rubber band there leaves it unselected, its disc picks it (no face
// number, its faces are not a box's); of forty plates stacked under one pixel, more hits than
// the first buffer holds, the nearest; an edge of the enclosure picks its side, which a click
// turns into the model.
TEST_F(ModelViewsTest, SelectionPicksWhatIsDrawnTheNearestOfManyAndTheEnclosuresSidesForTheModel) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CNodeObj* cylinder = AddComp(Doc(), kPropsSBL, kGeomCylinder, grid_testing::Box(0.06, 0.06, 0.01, 0.09, 0.09, 0.04),
                               "Cylinder");
  std::vector<CNodeObj*> plates;
  for (int i = 0; i < 40; ++i) {
    const double z = 0.005 + 0.002 * i;
    plates.push_back(AddComp(Doc(), kPropsSBL, kGeomBox, grid_testing::Box(0.07, 0.01, z, 0.075, 0.015, z + 0.001),
                             "Plate"));
  }
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  ASSERT_TRUE(view->Render());
  const wxPoint corner = ViewPixel(*view, {0.0615, 0.0885, 0.04}), disc = ViewPixel(*view, {0.075, 0.075, 0.04});
  EXPECT_EQ(view->PickAt(corner.x, corner.y), nullptr);
  int face = 7;
  EXPECT_EQ(view->PickAt(disc.x, disc.y, &face), cylinder);
  EXPECT_EQ(face, -1);
  // A band over the corner alone (inside the cylinder's box) selects nothing; one reaching the
  // disc selects the cylinder.
  Doc().SetCurrentObject(nullptr, true, true, true);
  Drag(*view, corner, {ViewPixel(*view, {0.0625, 0.0875, 0.04})});
  EXPECT_FALSE(cylinder->HasFlags(node_flags::kSelected));
  Drag(*view, corner, {disc});
  EXPECT_TRUE(cylinder->HasFlags(node_flags::kSelected));
  // The plates' pictures overlap under the pixel; the nearest (highest) one is picked.
  const wxPoint stack = ViewPixel(*view, {0.0725, 0.0125, 0.085});
  EXPECT_EQ(view->PickAt(stack.x, stack.y), plates.back());
  // A band over the whole stack lists every plate, the farthest too.
  PixelRect band{stack.x, stack.y, stack.x, stack.y};
  for (int k = 0; k < 8; ++k) {
    const wxPoint p = ViewPixel(*view, {k & 1 ? 0.075 : 0.07, k & 2 ? 0.015 : 0.01, k & 4 ? 0.084 : 0.005});
    band = {std::min(band.left, p.x), std::min(band.top, p.y), std::max(band.right, p.x + 1), std::max(band.bottom, p.y + 1)};
  }
  const std::vector<CNodeObj*> in_band = view->PickInRect(band);
  for (CNodeObj* plate : plates) EXPECT_EQ(std::count(in_band.begin(), in_band.end(), plate), 1);
  // On the enclosure's front edge: a side, and a click there makes the model current.
  const wxPoint edge = ViewPixel(*view, {0.0, 0.05, 0.1});
  EXPECT_TRUE(IsFixedEnclosureSide(view->PickAt(edge.x, edge.y)));
  Click(*view, edge);
  EXPECT_EQ(Doc().GetCurrentObject(), Doc().GetRoot());
  // Without selection picking (the boxes projected) the corner picks the cylinder.
  view->PickBySelection(false);
  EXPECT_EQ(view->PickAt(corner.x, corner.y), cylinder);
}

// With the select tool the object under the cursor shows its edges in the current object's
// colour until the cursor leaves it.
TEST_F(ModelViewsTest, TheSelectToolsHoveredObjectShowsItsEdgesInTheCurrentColour) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  Doc().SetCurrentObject(nullptr, true, true, true);
  const wxPoint edge = ViewPixel(*view, {0.035, 0.04, 0.06});  // the top face's far edge
  const auto edge_colour = [&]() -> std::optional<Rgb> {
    for (int dy = -1; dy <= 1; ++dy)
      if (const Rgb c = Drawn(*view, {edge.x, edge.y + dy}); std::get<1>(c) < 40 && std::get<2>(c) < 40) return c;
    return std::nullopt;
  };
  ASSERT_TRUE(edge_colour().has_value());
  EXPECT_EQ(*edge_colour(), (Rgb{0, 0, 0}));
  Send(*view, wxEVT_MOTION, ViewPixel(*view, kBlock.GetCentre()), false);
  ASSERT_TRUE(edge_colour().has_value());
  EXPECT_EQ(*edge_colour(), (Rgb{255, 0, 0}));
  Send(*view, wxEVT_MOTION, {2, 2}, false);
  EXPECT_EQ(*edge_colour(), (Rgb{0, 0, 0}));
}

// The 3D view's tip names the object under the pointer as the 2D views do; empty space, none.
TEST_F(ModelViewsTest, ThePerspectiveViewsTipNamesTheObjectUnderThePointer) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  Send(*view, wxEVT_MOTION, ViewPixel(*view, kBlock.GetCentre()), false);
  ASSERT_NE(view->GetToolTip(), nullptr);
  EXPECT_EQ(view->GetToolTip()->GetTip(), "Object: /Interior/Block\r\nType: Solid Block");
  Send(*view, wxEVT_MOTION, {2, 2}, false);
  EXPECT_EQ(view->GetToolTip(), nullptr);
}

// The benchmarks' models: blocks 10 mm high on a square lattice of `count` places over the
// floor, 0.6 of the lattice's pitch wide; those after the `made` first.
void AddBlockLattice(CKelviaDoc& doc, int& made, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  const double pitch = 0.09 / side;
  for (; made < count; ++made) {
    const double x = 0.005 + (made % side) * pitch, y = 0.005 + (made / side) * pitch;
    grid_testing::AddBlock(doc.GetRoot()->GetInterior(), grid_testing::Box(x, y, 0.01, x + 0.6 * pitch, y + 0.6 * pitch, 0.02));
  }
}

// An edit as the benchmarks make it: the block at `index` 1 % taller, told to the views.
void TallerBlock(CKelviaDoc& doc, int index) {
  CNodeObj* block = doc.GetRoot()->GetInterior()->GetChildAt(index);
  double s[3];
  block->GetSize(s);
  s[2] *= 1.01;
  block->SetSize(s);
  doc.NotifyUpdate(nullptr, doc_hints::kObjectProps, block);
}

// By hand on a release build (not in CI): the 3D view's times on models of 1,000 to 50,000
// objects (blocks, a fan and a vent in every ten), each drawn object against the same boxes
// drawn from a vertex buffer, as the viewer's scene view draws.
TEST_F(ModelViewsTest, DISABLED_PerspectiveTimesOfLargeModels) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); };
  std::printf("| objects | turn redraw | hover pick, projected / selection | click pick with faces | band, projected / "
              "selection | edit redraw | vertex buffer | measuring hover, first after an edit / later |\n");
  int made = 0;
  for (int count : {1000, 10000, 20000, 50000}) {
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    const double pitch = 0.09 / side;
    // A fan and a vent among every ten objects, face up over their cells.
    for (; made < count; ++made) {
      const double x = 0.005 + (made % side) * pitch, y = 0.005 + (made / side) * pitch;
      const TBox3D cell = grid_testing::Box(x, y, 0.01, x + 0.6 * pitch, y + 0.6 * pitch, 0.02);
      if (made % 10 == 3 || made % 10 == 7)
        AddComp(Doc(), made % 10 == 3 ? kPropsFAN : kPropsPPR, kGeomRect,
                grid_testing::Box(x, y, 0.02, x + 0.6 * pitch, y + 0.6 * pitch, 0.02), "Symbol");
      else
        grid_testing::AddBlock(Doc().GetRoot()->GetInterior(), cell);
    }
    Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
    SettleAlongZ(*view);
    ASSERT_TRUE(view->Render());
    CViewUndoState state;
    CaptureCameraState(view->Camera(), state);
    const auto turned = [&](int i) {
      state.orientation = MatrixRotate(MatrixIdentity(), 0.1 * (i + 1), {1, 1, 0});
      view->ApplyViewState(state);
    };
    auto t = Clock::now();
    for (int i = 0; i < 5; ++i) {
      turned(i);
      view->Render();
      glFinish();
    }
    const double turn = ms(t) / 5;
    const wxSize size = view->GetClientSize();
    double hover[2], band[2];
    for (int selection = 0; selection < 2; ++selection) {
      view->PickBySelection(selection == 1);
      view->PickAt(size.x / 2, size.y / 2);  // the model data the last band's selection let go, built again
      t = Clock::now();
      for (int i = 0; i < 5; ++i) view->PickAt(size.x / 2 + i, size.y / 2);
      hover[selection] = ms(t) / 5;
      t = Clock::now();
      Send(*view, wxEVT_LEFT_DOWN, {2, 2}, true);
      Send(*view, wxEVT_MOTION, {size.x - 2, size.y - 2}, true);
      Send(*view, wxEVT_LEFT_UP, {size.x - 2, size.y - 2}, false);
      band[selection] = ms(t);
    }
    int face = -1;
    view->PickAt(size.x / 2, size.y / 2);
    t = Clock::now();
    for (int i = 0; i < 5; ++i) view->PickAt(size.x / 2 + i, size.y / 2, &face);
    const double click = ms(t) / 5;
    // While measuring: a move of the mouse (the snap points' selection pass, the tip's pick), the
    // first after an edit collecting the points again.
    RecordingMeasure measure;
    Doc().SetMeasureTarget(&measure);
    Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
    t = Clock::now();
    Send(*view, wxEVT_MOTION, {size.x / 2, size.y / 2}, false);
    const double measuring_first = ms(t);
    t = Clock::now();
    for (int i = 1; i <= 5; ++i) Send(*view, wxEVT_MOTION, {size.x / 2 + i, size.y / 2}, false);
    const double measuring = ms(t) / 5;
    Doc().SetMeasureTarget(nullptr);
    t = Clock::now();
    for (int i = 0; i < 5; ++i) {
      TallerBlock(Doc(), 1 + i);
      view->Render();
      glFinish();
    }
    const double edit = ms(t) / 5;
    // The same boxes' faces and edges from one vertex buffer (the lattice's side and pitch).
    std::vector<float> faces, edges;
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(0.005 + (i % side) * pitch), y = static_cast<float>(0.005 + (i / side) * pitch);
      const float X = x + static_cast<float>(0.6 * pitch), Y = y + static_cast<float>(0.6 * pitch), z = 0.01f, Z = 0.02f;
      const float c[8][3] = {{x, y, z}, {X, y, z}, {x, Y, z}, {X, Y, z}, {x, y, Z}, {X, y, Z}, {x, Y, Z}, {X, Y, Z}};
      for (int q : {0, 4, 6, 2, 1, 3, 7, 5, 0, 1, 5, 4, 2, 6, 7, 3, 0, 2, 3, 1, 4, 5, 7, 6}) faces.insert(faces.end(), c[q], c[q] + 3);
      for (int e : {0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 1, 3, 4, 6, 5, 7, 0, 4, 1, 5, 2, 6, 3, 7}) edges.insert(edges.end(), c[e], c[e] + 3);
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(faces.size() * 4), faces.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * 4), edges.data(), GL_STATIC_DRAW);
    t = Clock::now();
    for (int i = 0; i < 5; ++i) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glEnableClientState(GL_VERTEX_ARRAY);
      glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
      glVertexPointer(3, GL_FLOAT, 0, nullptr);
      glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(faces.size() / 3));
      glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
      glVertexPointer(3, GL_FLOAT, 0, nullptr);
      glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(edges.size() / 3));
      glDisableClientState(GL_VERTEX_ARRAY);
      glFinish();
    }
    const double buffer = ms(t) / 5;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    std::printf("| %d | %.1f | %.2f / %.2f | %.2f | %.1f / %.1f | %.1f | %.1f | %.1f / %.2f |\n", count, turn, hover[0],
                hover[1], click, band[0], band[1], edit, buffer, measuring_first, measuring);
  }
}



// Grid mode with the solver-grid cells shown: the elements drawn from their list show the same
// pixels as drawn face by face, and a block added since shows in the list too.
TEST_F(ModelViewsTest, SolverElementsFromTheirListDrawTheSamePixelsAsFaceByFaceAndFollowAnEdit) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  const auto grid_mode_with_cells = [&](bool first) {
    Frame()->SendCommand(cmd::kGridMode);
    ASSERT_EQ(Doc().GetEditMode(), 2);
    if (first) Frame()->SendCommand(cmd::kShowSolverGridCells);
    SettleAlongZ(*view);
  };
  const auto both_ways = [&](std::vector<std::uint8_t>& listed) {
    int width = 0, rows = 0;
    view->UseVertexArrays(true);
    ASSERT_TRUE(view->Render());
    listed = view->ReadPixels(width, rows);
    view->UseVertexArrays(false);
    ASSERT_TRUE(view->Render());
    EXPECT_TRUE(view->ReadPixels(width, rows) == listed);
    view->UseVertexArrays(true);
  };
  ASSERT_NO_FATAL_FAILURE(grid_mode_with_cells(true));
  std::vector<std::uint8_t> before, after;
  ASSERT_NO_FATAL_FAILURE(both_ways(before));
  const common::TPoint3D centre{0.075, 0.075, 0.06};
  EXPECT_EQ(Drawn(*view, ViewPixel(*view, centre)), (Rgb{255, 255, 255}));
  Doc().SetEditMode(0);
  grid_testing::AddBlock(Doc().GetRoot()->GetInterior(), grid_testing::Box(0.06, 0.06, 0.05, 0.09, 0.09, 0.07), "Second");
  Doc().GetRoot()->RenewSerial();
  Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
  ASSERT_NO_FATAL_FAILURE(grid_mode_with_cells(false));
  ASSERT_NO_FATAL_FAILURE(both_ways(after));
  EXPECT_NE(after, before);
  const auto [red, green, blue] = Drawn(*view, ViewPixel(*view, centre));
  EXPECT_GT(red, 60);
  EXPECT_NEAR(green, red * 64.0 / 164.0, 3);
}

// Grid mode with the solver-grid cells shown, the automatic grid of 100 to 5,000 blocks (1.5
// million cells at 5,000): ms per redraw after a turn, face by face and from the list, with the
// count of element records drawn.
TEST_F(ModelViewsTest, DISABLED_ElementDrawingTimesOnAMillionCellGrid) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); };
  std::printf("| blocks | cells | element records | redraw after a turn, face by face / from the list, ms | records "
              "filled, ms |\n");
  int made = 0;
  for (int count : {100, 1000, 5000}) {
    AddBlockLattice(Doc(), made, count);
    Doc().GetRoot()->RenewSerial();  // the grid's model data is built again
    Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
    Frame()->SendCommand(cmd::kGridMode);
    ASSERT_EQ(Doc().GetEditMode(), 2);
    if (made == 100) Frame()->SendCommand(cmd::kShowSolverGridCells);  // kept on after
    GridCellStats stats;
    app.Session().Grid().Pipeline().GetGrid(true);
    CGridAndElements::CountCells(app.Session().Grid().Pipeline().GetRootGrid(), stats);
    CSolvElem3DDrawContainer records;
    records.Fill(app.Session().Grid().Pipeline().GetElements(true), true);
    auto fill_start = Clock::now();
    for (int i = 0; i < 5; ++i) records.Fill(app.Session().Grid().Pipeline().GetElements(true), true);
    const double fill = ms(fill_start) / 5;
    SettleAlongZ(*view);
    ASSERT_TRUE(view->Render());
    CViewUndoState state;
    CaptureCameraState(view->Camera(), state);
    double redraw[2];
    for (int listed = 0; listed < 2; ++listed) {
      view->UseVertexArrays(listed == 1);
      view->Render();  // a list compiled
      glFinish();
      const auto t = Clock::now();
      for (int i = 0; i < 5; ++i) {
        state.orientation = MatrixRotate(MatrixIdentity(), 0.1 * (i + 1), {1, 1, 0});
        view->ApplyViewState(state);
        view->Render();
        glFinish();
      }
      redraw[listed] = ms(t) / 5;
    }
    std::printf("| %d | %lld | %zu | %.1f / %.1f | %.1f |\n", count, static_cast<long long>(stats.total),
                records.Records().size(), redraw[0], redraw[1], fill);
    Doc().SetEditMode(0);
  }
}

struct ModelShapesTest : ModelViewsTest {
  bool Shapes() const override { return true; }
};

// A hover repaints what it leaves and what it enters, their drawings only, and not inside the
// mouse move (the status line's own repaint used to paint the whole view there); a move within
// the same object repaints nothing.
TEST_F(ModelShapesTest, AHoverRepaintsOnlyTheObjectsItLeavesAndEnters) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return front->IsShownOnScreen() && front->PaintCount() > 0; }));
  const C2DDrawContext& c = front->Context();
  const auto rect = [&](const TBox3D& box) {
    const DeviceRect d = c.BoxToDevice(box);
    return wxRect(d.left, d.top, d.right - d.left, d.bottom - d.top);
  };
  // Two objects without arrows: their drawings end a pen's width outside their boxes.
  const wxRect block = rect(kBlock), cooler = rect(kCooler);
  ASSERT_FALSE(block.Intersects(cooler));
  const wxPoint empty = Pixel(c, 0.055, 0.03);
  // Each step: where the cursor goes, whether a paint follows, the rectangles it must cover.
  struct Step {
    wxPoint at;
    bool paints;
    std::vector<wxRect> covered;
  };
  const Step steps[] = {
      {empty, false, {}},
      {Pixel(c, 0.035, 0.03), true, {block}},
      {Pixel(c, 0.036, 0.031), false, {}},
      {Pixel(c, 0.02, 0.08), true, {block, cooler}},
      {empty, true, {cooler}},
  };
  for (const Step& step : steps) {
    WxSession::Pump();
    front->Update();
    const int before = front->PaintCount();
    Send(*front, wxEVT_MOTION, step.at, false);
    EXPECT_EQ(front->PaintCount(), before) << "inside the move to " << step.at.x << ", " << step.at.y;
    front->Update();
    WxSession::Pump();
    ASSERT_EQ(front->PaintCount(), before + (step.paints ? 1 : 0)) << step.at.x << ", " << step.at.y;
    if (!step.paints) continue;
    wxRect bound;
    for (const wxRect& r : step.covered) {
      EXPECT_TRUE(front->LastPainted().Contains(r)) << step.at.x << ", " << step.at.y;
      bound.Union(r);
    }
    // The pens' few pixels beside them, no more.
    EXPECT_TRUE(bound.Inflate(10).Contains(front->LastPainted())) << step.at.x << ", " << step.at.y;
    if (step.covered.size() == 1) {
      EXPECT_FALSE(front->LastPainted().Intersects(step.covered[0] == block ? cooler : block));
    }
  }
}

// The pixels of the view's kept picture (its drawing area) that `whole` colours otherwise.
int PixelsUnlike(const C2DView& view, const wxImage& whole) {
  const wxImage kept = view.KeptPicture().ConvertToImage();
  const DeviceRect& client = view.Context().ClientRect();
  int differing = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x)
      if (At(kept, x, y) != At(whole, x, y)) ++differing;
  return differing;
}

// ... that a whole drawing of the scene colours otherwise.
int PixelsUnlikeAWholeDrawing(C2DView& view) { return PixelsUnlike(view, view.RenderScene().ConvertToImage()); }

// Another object made current repaints the two objects whose marks changed, a move where the
// object was and where it is (and a neighbour it cuts), each from the view's kept picture,
// which then shows what a whole repaint shows; a change of the tree repaints the whole view.
TEST_F(ModelShapesTest, ASelectionOrAMoveRepaintsOnlyTheObjectsWhoseDrawingChanged) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return front->IsShownOnScreen() && front->PaintCount() > 0; }));
  const C2DDrawContext& c = front->Context();
  const auto rect = [&](const TBox3D& box) {
    const DeviceRect d = c.BoxToDevice(box);
    return wxRect(d.left, d.top, d.right - d.left, d.bottom - d.top);
  };
  const wxRect block = rect(kBlock), cooler = rect(kCooler);
  // The cooler 2 cm along x.
  TBox3D moved = kCooler;
  moved.xmin += 0.02, moved.xmax += 0.02;
  const wxRect cooler_moved = rect(moved);
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  const auto settle = [&] {
    WxSession::Pump();
    front->Update();
    WxSession::Pump();
  };
  ASSERT_TRUE(Doc().SetCurrentObject(interior.FindChildByName("Cooler"), true, true, true));
  settle();
  struct Step {
    const char* what;
    std::function<bool()> act;
    std::vector<wxRect> covered;
    wxRect also;  // may be repainted besides
  };
  const Step steps[] = {
      {"Block made current", [&] { return Doc().SetCurrentObject(interior.FindChildByName("Block"), true, true, true); },
       {block, cooler},
       {}},
      {"Cooler made current", [&] { return Doc().SetCurrentObject(interior.FindChildByName("Cooler"), true, true, true); },
       {block, cooler},
       {}},
      {"Cooler moved",
       [&] {
         const double to[3] = {kCooler.xmin + 0.02, kCooler.ymin, kCooler.zmin};
         return Doc().MoveCurrentObjectTo(to);
       },
       // Onto the fluid region beside it, whose pieces the cooler may cut.
       {cooler, cooler_moved},
       rect(kRegion)},
  };
  for (const Step& step : steps) {
    const int before = front->PaintCount();
    ASSERT_TRUE(step.act()) << step.what;
    settle();
    ASSERT_EQ(front->PaintCount(), before + 1) << step.what;
    wxRect bound = step.also;
    for (const wxRect& r : step.covered) {
      EXPECT_TRUE(front->LastPainted().Contains(r)) << step.what;
      bound.Union(r);
    }
    // The handles' and pens' pixels beside them, no more.
    EXPECT_TRUE(bound.Inflate(20).Contains(front->LastPainted())) << step.what;
    // What shows is the whole scene's drawing (the rulers' strips aside).
    EXPECT_EQ(PixelsUnlikeAWholeDrawing(*front), 0) << step.what;
  }
  // A change of the tree: the whole view.
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  settle();
  const DeviceRect& client = c.ClientRect();
  EXPECT_EQ(front->LastPainted(), wxRect(client.left, client.top, client.right - client.left, client.bottom - client.top));
}

// The pixels of the view's kept picture that a view made now, whose draw list is a whole build
// of the model, draws otherwise.
int PixelsUnlikeANewView(C2DView& view, CAppObj& app) {
  auto* fresh = new C2DView(view.GetParent(), wxID_ANY, view.Kind(), app, {});
  fresh->Hide();
  fresh->SetSize(view.GetSize());
  const wxImage whole = fresh->RenderScene().ConvertToImage();
  fresh->Destroy();
  return PixelsUnlike(view, whole);
}

// After each edit, undo and redo every flat panel shows what a view whose draw list was built
// whole from the edited model draws, pixel for pixel, though its own list made again only the
// items of the objects the edit changed.
TEST_F(ModelShapesTest, EachPanelShowsAWholeBuildsPictureAfterEachEdit) {
  std::vector<C2DView*> flat;
  for (int i = 0; i < 4; ++i)
    if (C2DView* view = PanelOfType<C2DView>(i)) flat.push_back(view);
  ASSERT_FALSE(flat.empty());
  ASSERT_TRUE(WxSession::PumpUntil([&] {
    return std::all_of(flat.begin(), flat.end(), [](C2DView* v) { return v->IsShownOnScreen() && v->PaintCount() > 0; });
  }));
  // (An undo may give the model a new tree: the interior is looked up each time.)
  const auto named = [&](const char* name) { return Doc().GetRoot()->GetInterior()->FindChildByName(name); };
  const auto current = [&](const char* name) { return Doc().SetCurrentObject(named(name), true, true, true); };
  const auto move = [&](const char* name, double dx, double dz) {
    if (!current(name)) return false;
    const CTransform& t = Doc().GetCurrentObject()->GetTransform();
    const double to[3] = {t.Trans[0] + dx, t.Trans[1], t.Trans[2] + dz};
    return Doc().MoveCurrentObjectTo(to);
  };
  const auto command = [&](int id) {
    Frame()->SendCommand(id);
    return true;
  };
  struct Step {
    const char* what;
    std::function<bool()> act;
  };
  const Step steps[] = {
      {"the cooler moved onto the region", [&] { return move("Cooler", 0.02, 0); }},
      {"the block moved in depth", [&] { return move("Block", 0, -0.02); }},
      {"renamed", [&] { return Doc().RenameCurrentObject("Moved block"); }},
      {"hidden", [&] { return Doc().SetObjectHidden(named("Moved block"), true); }},
      {"shown again", [&] { return Doc().SetObjectHidden(named("Moved block"), false); }},
      {"made wireframe", [&] { return current("Cooler") && command(cmd::kWireframe); }},
      {"copied and pasted", [&] { return command(cmd::kCopy) && command(cmd::kPaste); }},
      {"grouped",
       [&] {
         std::vector<CNodeObj*> two{named("Moved block"), named("Cooler")};
         return Doc().AssembleObjects(two, false, nullptr, false) != nullptr;
       }},
      {"undone", [&] { return command(cmd::kUndo); }},
      {"the block deleted",
       [&] {
         prompt->answers.push_back(gui::Answer::yes);
         return current("Moved block") && command(cmd::kDelete);
       }},
      {"undone again", [&] { return command(cmd::kUndo); }},
      {"redone", [&] { return command(cmd::kRedo); }},
      {"undone, the move in depth too", [&] { return command(cmd::kUndo) && command(cmd::kUndo) && command(cmd::kUndo); }},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(step.act()) << step.what;
    WxSession::Pump();
    for (C2DView* view : flat) view->Update();
    WxSession::Pump();
    for (C2DView* view : flat) EXPECT_EQ(PixelsUnlikeANewView(*view, app), 0) << step.what << ", panel kind " << view->Kind();
  }
}

// A board across the enclosure with a row of thin blocks sunk into it, a fixed pitch apart: the
// board's pieces grow with the row, the blocks near any one of them do not.
struct BoardRowViewsTest : ModelViewsTest, ::testing::WithParamInterface<int> {
  static constexpr double kPitch = 0.0002, kFirstX = 0.005;
  ViewsProject::Builder Contents() const override {
    const int count = GetParam();
    return [count](CKelviaDoc& doc) {
      CGroupObj* interior = doc.GetRoot()->GetInterior();
      interior->FindChildByName("Block")->SetFlags(node_flags::kHidden, 0);
      grid_testing::AddBlock(interior, grid_testing::Box(0.001, 0.01, 0.001, 0.099, 0.012, 0.099), "Board");
      for (int i = 0; i < count; ++i) {
        const double x = kFirstX + i * kPitch;
        grid_testing::AddBlock(interior, grid_testing::Box(x, 0.0115, 0.045, x + kPitch / 2, 0.013, 0.055),
                               ("Pin " + std::to_string(i)).c_str());
      }
    };
  }
  static void Settle(C2DView& view) {
    WxSession::Pump();
    view.Update();
    WxSession::Pump();
  }
  // The last paint drew a few blocks' surroundings, whatever the row's length, into a kept
  // picture that is the whole scene's drawing.
  void ExpectTheSurroundingsDrawn(C2DView& view) {
    const PaintTally2D& drawn = view.LastPaintTally();
    EXPECT_GT(drawn.items, 2);
    EXPECT_LE(drawn.items, 250);
    EXPECT_LE(drawn.pieces, 8000);
    EXPECT_EQ(PixelsUnlikeAWholeDrawing(view), 0);
    // Each pixel drawn again once: the move's damage and the selection's marks name the same
    // rectangles, and a part within or over another drew the objects under both twice (an
    // undo's items half again).
    const std::vector<wxRect>& parts = view.LastRepaintedParts();
    EXPECT_FALSE(parts.empty());
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i].Intersects(parts[j])) << "parts " << i << " and " << j << " of " << parts.size() << " overlap";
  }
};

// Another block made current repaints the two blocks' surroundings only: what the paint hands to
// the device (items, and the pieces of the board the row cuts) stays the same for a row ten times
// as long, and the kept picture stays the whole scene's drawing.
TEST_P(BoardRowViewsTest, ASelectionDrawsAsMuchWhateverTheRowsLength) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return front->IsShownOnScreen() && front->PaintCount() > 0; }));
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  const auto settle = [front] { Settle(*front); };
  ASSERT_TRUE(Doc().SetCurrentObject(interior.FindChildByName("Pin 0"), true, true, true));
  settle();
  const int before = front->PaintCount();
  ASSERT_TRUE(Doc().SetCurrentObject(interior.FindChildByName("Pin 10"), true, true, true));
  settle();
  ASSERT_EQ(front->PaintCount(), before + 1);
  // (About 180 items and 5,000 pieces for 40 or 400 blocks; every piece of the board, 41,000 for
  // 400, when each item drew all of its own.)
  ExpectTheSurroundingsDrawn(*front);
}

// A block moved and the move undone: the undo gives the block its place back without comparing
// the other nodes, the views' next build of the model cuts again only the block, its neighbours
// and the board (all of them when each build cut anew), the paint draws again where the block
// and the board's pieces it cuts were and are, as much for a row ten times as long (870 items
// and 31,700 pieces for 400 blocks when the whole board was drawn again), and the kept picture
// is the whole scene's drawing.
TEST_P(BoardRowViewsTest, AnUndoneMoveCutsAndDrawsAsMuchWhateverTheRowsLength) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return front->IsShownOnScreen() && front->PaintCount() > 0; }));
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  const auto settle = [front] { Settle(*front); };
  CNodeObj* pin = interior.FindChildByName("Pin 10");
  ASSERT_TRUE(Doc().SetCurrentObject(pin, true, true, true));
  settle();
  const CTransform start = pin->GetTransform();
  double to[3] = {start.Trans[0], start.Trans[1], start.Trans[2] + 0.01};
  const std::int64_t made = front->DrawList().ItemsMade();
  ASSERT_TRUE(Doc().MoveCurrentObjectTo(to));
  settle();
  Frame()->SendCommand(cmd::kUndo);
  settle();
  EXPECT_TRUE(pin->GetTransform() == start);
  // The draw list made again the pin's items and the board's, at the move and at the undo (the
  // whole row's when each build made every item), and shows what a whole build shows.
  EXPECT_LE(front->DrawList().ItemsMade() - made, 4);
  EXPECT_EQ(PixelsUnlikeANewView(*front, app), 0);
  const UndoRestoreCounts& restore = Doc().LastRestoreCounts();
  EXPECT_TRUE(restore.fields);
  EXPECT_EQ(restore.changed, 1);
  EXPECT_EQ(restore.records, 0);
  const std::shared_ptr<CPreprocModelData> data = app.ViewsModelData().For(Doc());
  ASSERT_GT(data->Objects().size(), static_cast<std::size_t>(GetParam()));
  EXPECT_GE(data->RecutObjects(), 2);
  EXPECT_LE(data->RecutObjects(), 12);
  ExpectTheSurroundingsDrawn(*front);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardRowViewsTest, ::testing::Values(40, 400));

TEST_F(ModelShapesTest, KindsShowTheirSymbolsFillsAndStipplesAtKnownPixels) {
  // The front view alone in the panels, for pixels enough per symbol.
  CMultiPanelWnd& panels = *Frame()->Panels();
  for (int i = 0; i < 4; ++i)
    if (panels.PanelType(i) == 0) panels.ActivatePanel(i);
  panels.ToggleMaximize();
  WxSession::Pump();
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  const wxImage image = front->RenderScene().ConvertToImage();
  const C2DDrawContext& c = front->Context();
  const auto at = [&](const TBox3D& box, double u, double v) {
    return At(image, c.ToDeviceX(box.xmin + u * (box.xmax - box.xmin)),
              c.ToDeviceY(box.ymin + v * (box.ymax - box.ymin)));
  };
  const Rgb white{255, 255, 255}, fan{255, 255, 0};
  // Fan: the housing's corners and the hub filled, white between two blades.
  EXPECT_EQ(at(kFan, 0.03, 0.03), fan);
  EXPECT_EQ(at(kFan, 0.5, 0.52), fan);
  const double gap = 18 * 3.14159265358979 / 180, r = 0.6 * 0.5;
  EXPECT_EQ(at(kFan, 0.5 - r * std::sin(gap), 0.5 - r * std::cos(gap)), white);
  // The swirl over the hub: three quarters of a circle an eighth of the fan across, open at
  // the top, and a barb at the end the blades turn towards (seen face-on from the front: the
  // upper right end for a positive turn, the upper left for a negative one), its outer stroke
  // level from the tip, a tenth of the radius beyond the end, out to 1.1 of the radius (away
  // from the failed fan's cross); the hub's fill at the other end.
  const auto swirl = [&](const TBox3D& box, double x, double y) {
    const DeviceRect d = c.BoxToDevice(box);
    const int s = std::min(d.right - d.left, d.bottom - d.top), radius = s / 8;
    return At(image, d.left + (d.right - d.left) / 2 + static_cast<int>(x * radius),
              d.top + (d.bottom - d.top) / 2 + static_cast<int>(y * radius));
  };
  const Rgb black{0, 0, 0};
  const double barb_x = 0.7071, barb_y = -0.7778;
  EXPECT_EQ(swirl(kFan, 0, 1), black);
  EXPECT_EQ(swirl(kFan, 0, -1), fan);
  EXPECT_EQ(swirl(kFan, barb_x, barb_y), black);
  EXPECT_EQ(swirl(kFan, -barb_x, barb_y), fan);
  EXPECT_EQ(swirl(kFailedFan, 0, 1), black);
  EXPECT_EQ(swirl(kFailedFan, -barb_x, barb_y), black);
  EXPECT_EQ(swirl(kFailedFan, barb_x, barb_y), fan);
  // The failed fan: its red cross over the hub.
  EXPECT_EQ(at(kFailedFan, 0.5, 0.5), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(kFailedFan, 0.758 - 0.03, 0.869 - 0.035), (Rgb{255, 0, 0}));
  // The vent: 15 cells across, 8 up; slats in the middle of a cell, none on a cell's corner.
  const Rgb slat{0, 128, 128};
  EXPECT_EQ(at(kVent, 0.5 / 15, 0.5 / 8), slat);
  EXPECT_EQ(at(kVent, 7.5 / 15, 0.3 / 8 + 0.5 * 0.4 / 8), slat);
  EXPECT_EQ(at(kVent, 1.0 / 15, 1.0 / 8), white);
  EXPECT_EQ(at(kVent, 14.0 / 15, 7.0 / 8), white);
  EXPECT_EQ(at(kThinVent, 0.5, 0.5), (Rgb{0, 0, 0}));
  EXPECT_EQ(at(kFlatVent, 0.5, 0.5), (Rgb{0, 0, 0}));
  EXPECT_EQ(at(kPointVent, 0.5, 0.5), (Rgb{0, 0, 0}));
  // The cooler along its axis (local y, up the screen): red at its low end, blue at its high.
  EXPECT_EQ(at(kCooler, 0.5, 0.2), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(kCooler, 0.5, 0.8), (Rgb{0, 0, 255}));
  // The fluid region: its colour on every other pixel, the background between.
  const int x = c.ToDeviceX(0.045), y = c.ToDeviceY(0.08);
  const Rgb region{0, 128, 114};
  const Rgb here = At(image, x, y), right = At(image, x + 1, y), below = At(image, x, y + 1),
            diagonal = At(image, x + 1, y + 1);
  EXPECT_TRUE((here == region && right == white) || (here == white && right == region));
  EXPECT_EQ(here, diagonal);
  EXPECT_EQ(right, below);
}


// The label in each view's corner: the projection's axes with the letters where the axes
// start, mirrored where an axis runs against the world's; the active view's colour, kept
// (darker) once the focus goes elsewhere; its double click and caption menu reach the panels.
TEST_F(ModelViewsTest, TheLabelShowsTheAxesMirroredTheActiveViewAndSendsThePanelCommands) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  panels.SetPanelViewType(1, 1);  // the rear view: x runs to the left
  WxSession::Pump();
  auto* front = PanelOfType<C2DView>(0);
  auto* rear = PanelOfType<C2DView>(1);
  ASSERT_TRUE(front != nullptr && rear != nullptr);
  CLabelWnd* front_label = LabelOf(front);
  CLabelWnd* rear_label = LabelOf(rear);
  ASSERT_TRUE(front_label != nullptr && rear_label != nullptr);
  EXPECT_EQ(front_label->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(front_label->GetSize(), wxSize(CLabelWnd::kSize, CLabelWnd::kSize));
  // The rulers and the drawing start beside and below it.
  EXPECT_EQ(front->HorizontalRuler()->GetPosition(), wxPoint(CLabelWnd::kSize, 0));
  EXPECT_EQ(front->VerticalRuler()->GetPosition(), wxPoint(0, CLabelWnd::kSize));
  EXPECT_EQ(front->Context().ClientRect().left, CLabelWnd::kSize);
  const Rgb black{0, 0, 0}, white{255, 255, 255};
  // Front: the arrows' corner bottom left (the upward shaft at x 3), X at the bottom right
  // (its middle pixel of row 4 empty, those beside it set), Y at the top left (the reverse).
  // Rear: the shaft at x 15, X at the bottom left, Y at the top right.
  struct Case {
    CLabelWnd* label;
    wxPoint shaft, not_shaft, x_letter, y_letter;
  };
  for (const Case& k : {Case{front_label, {3, 10}, {15, 10}, {14, 12}, {1, 1}},
                        Case{rear_label, {15, 10}, {3, 10}, {1, 12}, {14, 1}}}) {
    SCOPED_TRACE(k.label == front_label ? "front" : "rear");
    const wxImage image = k.label->Render().ConvertToImage();
    EXPECT_EQ(At(image, k.shaft.x, k.shaft.y), black);
    EXPECT_EQ(At(image, k.not_shaft.x, k.not_shaft.y), white);
    EXPECT_EQ(At(image, k.x_letter.x + 1, k.x_letter.y + 4), black);
    EXPECT_EQ(At(image, k.x_letter.x + 2, k.x_letter.y + 4), white);
    EXPECT_EQ(At(image, k.y_letter.x + 2, k.y_letter.y + 4), black);
    EXPECT_EQ(At(image, k.y_letter.x + 1, k.y_letter.y + 4), white);
  }
  // The front view takes the focus: cyan; the focus goes to the objects manager's side: the
  // front label stays the active one in dark cyan, the rear stays white.
  const auto focus = [](wxWindow& view, wxEventType type) {
    wxFocusEvent e(type, view.GetId());
    e.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(e);
  };
  focus(*front, wxEVT_SET_FOCUS);
  EXPECT_EQ(At(front_label->Render().ConvertToImage(), 10, 3), (Rgb{0, 255, 255}));
  EXPECT_EQ(At(rear_label->Render().ConvertToImage(), 10, 3), white);
  focus(*front, wxEVT_KILL_FOCUS);
  EXPECT_EQ(At(front_label->Render().ConvertToImage(), 10, 3), (Rgb{0, 191, 191}));
  EXPECT_EQ(At(rear_label->Render().ConvertToImage(), 10, 3), white);
  focus(*rear, wxEVT_SET_FOCUS);
  EXPECT_EQ(At(front_label->Render().ConvertToImage(), 10, 3), white);
  EXPECT_EQ(panels.ActivePanel(), 1);
  // A double click maximises the panel and a second restores it.
  for (bool maximised : {true, false}) {
    wxMouseEvent dbl(wxEVT_LEFT_DCLICK);
    dbl.SetEventObject(rear_label);
    rear_label->GetEventHandler()->ProcessEvent(dbl);
    EXPECT_TRUE(WxSession::PumpUntil([&] { return panels.IsMaximised() == maximised; }));
  }
  // The caption menu checks the view's projection; choosing Top makes the panel a top view.
  std::unique_ptr<wxMenu> menu = rear_label->CaptionMenu();
  std::map<int, wxMenuItem*> items;
  for (wxMenuItem* item : menu->GetMenuItems())
    if (const int command = CaptionMenuCommand(item->GetId())) items[command] = item;
  ASSERT_EQ(items.size(), 11u);
  EXPECT_TRUE(items[32893]->IsChecked());
  EXPECT_FALSE(items[32888]->IsChecked());
  EXPECT_FALSE(items[32902]->IsChecked());
  for (int id : {32778, 32942, 32943}) EXPECT_FALSE(items[id]->IsCheckable()) << id;
  wxCommandEvent top(wxEVT_MENU, items[32895]->GetId());
  top.SetEventObject(rear_label);
  rear_label->GetEventHandler()->ProcessEvent(top);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return panels.PanelType(1) == 2; }));
  // The perspective view's label writes "3D": dark pixels in its upper half, none below.
  CLabelWnd* label_3d = LabelOf(PanelOfType<wxWindow>(6));
  ASSERT_NE(label_3d, nullptr);
  const wxImage image_3d = label_3d->Render().ConvertToImage();
  int dark_above = 0, dark_below = 0;
  for (int y = 0; y < CLabelWnd::kSize - 1; ++y)
    for (int x = 0; x < CLabelWnd::kSize - 1; ++x)
      if (image_3d.GetRed(x, y) < 128) ++(y < 15 ? dark_above : dark_below);
  EXPECT_GT(dark_above, 0);
  EXPECT_EQ(dark_below, 0);
}


// "More..." in a view label's caption menu opens Configure Panels over the main window's
// panels: the current layout marked, each panel's projection shown; a two-panel layout offers
// panels 1 and 2 only. OK gives the changed panels their new views and the layout, a maximised
// panel first back among the others; Restore Default and Cancel change nothing; Save as Default
// is what the next Restore Default shows and what the layout record keeps.
TEST_F(ModelViewsTest, MoreInTheCaptionMenuConfiguresThePanelsLayoutAndProjections) {
  using gui::testing::InModal;
  CMultiPanelWnd& panels = *Frame()->Panels();
  ASSERT_EQ(panels.PanelLayout(), 0);
  const std::array<int, 4> types{panels.PanelType(0), panels.PanelType(1), panels.PanelType(2), panels.PanelType(3)};
  ASSERT_EQ(types, (std::array<int, 4>{0, 4, 2, 6}));
  const auto press = [](wxDialog& dialog, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
  };
  const auto choice = [](wxDialog& dialog, int panel) {
    return dynamic_cast<wxChoice*>(dialog.FindWindow(kFirstPanelChoice + panel));
  };
  const auto choose = [&](wxDialog& dialog, int panel, int type) {
    choice(dialog, panel)->SetSelection(type);
    wxCommandEvent changed(wxEVT_CHOICE, kFirstPanelChoice + panel);
    changed.SetEventObject(choice(dialog, panel));
    changed.SetInt(type);
    choice(dialog, panel)->GetEventHandler()->ProcessEvent(changed);
  };
  const auto marked = [](wxDialog& dialog) {
    return static_cast<int>(dynamic_cast<CConfigurePanelsDlg&>(dialog).Layouts()->GetNextItem(-1, wxLIST_NEXT_ALL,
                                                                                              wxLIST_STATE_SELECTED));
  };
  // The last panel active and shown alone.
  panels.ActivatePanel(3);
  Frame()->SendCommand(cmd::kMaximizeView);
  WxSession::Pump();
  ASSERT_TRUE(panels.IsMaximised());
  CLabelWnd* label = LabelOf(panels.Panel(3));
  ASSERT_NE(label, nullptr);
  std::unique_ptr<wxMenu> menu = label->CaptionMenu();
  int more = 0;
  for (wxMenuItem* item : menu->GetMenuItems())
    if (CaptionMenuCommand(item->GetId()) == 32778) more = item->GetId();
  ASSERT_NE(more, 0);
  InModal(
      [&] {
        wxCommandEvent chosen(wxEVT_MENU, more);
        chosen.SetEventObject(label);
        label->GetEventHandler()->ProcessEvent(chosen);
      },
      [&](wxDialog& dialog) {
        EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Configure Panels");
        auto* list = dynamic_cast<CConfigurePanelsDlg&>(dialog).Layouts();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), 5);
        EXPECT_EQ(marked(dialog), 0);
        std::vector<std::string> names;
        for (unsigned i = 0; i < choice(dialog, 0)->GetCount(); ++i)
          names.push_back(gui::FromWx(choice(dialog, 0)->GetString(i)));
        EXPECT_EQ(names, (std::vector<std::string>{"Front", "Rear", "Top", "Bottom", "Left", "Right", "Perspective"}));
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(choice(dialog, i)->GetSelection(), types[static_cast<std::size_t>(i)]) << i;
          EXPECT_TRUE(choice(dialog, i)->IsEnabled()) << i;
        }
        // Two columns (a click on the fourth icon): panels 3 and 4 not offered.
        list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_EQ(marked(dialog), 3);
        EXPECT_TRUE(choice(dialog, 1)->IsEnabled());
        EXPECT_FALSE(choice(dialog, 2)->IsEnabled());
        EXPECT_FALSE(choice(dialog, 3)->IsEnabled());
        choose(dialog, 1, 6);  // the second panel in perspective
        press(dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsModal());
      });
  WxSession::Pump();
  EXPECT_FALSE(panels.IsMaximised());
  EXPECT_EQ(panels.PanelLayout(), 3);
  EXPECT_EQ(panels.ActivePanel(), 0);  // the fourth panel is not among the two
  EXPECT_EQ(panels.PanelType(1), 6);
  EXPECT_NE(dynamic_cast<C3DView*>(panels.Panel(1)), nullptr);
  EXPECT_EQ(panels.PanelType(3), 6);
  EXPECT_TRUE(panels.Panel(1)->IsShown());
  EXPECT_FALSE(panels.Panel(2)->IsShown());
  // Restore Default shows the stored defaults; Cancel leaves everything.
  InModal([&] { Frame()->SendCommand(cmd::kConfigurePanels); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(marked(dialog), 3);
            press(dialog, kRestoreDefaultButton);
            EXPECT_EQ(marked(dialog), 0);
            EXPECT_EQ(choice(dialog, 1)->GetSelection(), 4);
            EXPECT_TRUE(choice(dialog, 3)->IsEnabled());
            press(dialog, wxID_CANCEL);
          });
  WxSession::Pump();
  EXPECT_EQ(panels.PanelLayout(), 3);
  EXPECT_EQ(panels.PanelType(1), 6);
  // Save as Default, then Cancel: the defaults change, the panels do not.
  InModal([&] { Frame()->SendCommand(cmd::kConfigurePanels); },
          [&](wxDialog& dialog) {
            dynamic_cast<CConfigurePanelsDlg&>(dialog).Layouts()->SetItemState(4, wxLIST_STATE_SELECTED,
                                                                                 wxLIST_STATE_SELECTED);
            choose(dialog, 0, 1);
            press(dialog, kSaveAsDefaultButton);
            press(dialog, wxID_CANCEL);
          });
  WxSession::Pump();
  EXPECT_EQ(panels.PanelLayout(), 3);
  EXPECT_EQ(panels.PanelType(0), 0);
  EXPECT_EQ(panels.DefaultPanelLayout(), 4);
  EXPECT_EQ(panels.DefaultPanelType(0), 1);
  EXPECT_EQ(panels.DefaultPanelType(1), 6);
  InModal([&] { Frame()->SendCommand(cmd::kConfigurePanels); },
          [&](wxDialog& dialog) {
            press(dialog, kRestoreDefaultButton);
            EXPECT_EQ(marked(dialog), 4);
            EXPECT_EQ(choice(dialog, 0)->GetSelection(), 1);
          });
  // The main window's layout record keeps the defaults for the next start.
  Frame()->StoreLayout();
  EXPECT_EQ(boardwise->Layout().second_panel_layout, 4);
  EXPECT_EQ(boardwise->Layout().default_panel_types, (std::array<std::int32_t, 4>{1, 6, 2, 6}));
}


// The data-centre room's floor seen from above: its tile grid in the room's dark grey over the
// floor (under the objects on it) and, in the tooltip, the tile's column letters and row; a
// tile size of 0 draws no grid and gives the object's own tip.
// The second panel turned to the top view (looking down world y), in a room with a raised
// floor and tiles of `tile_size`.
C2DView* TopViewOfARoom(ModelViewsTest& test, double tile_size) {
  CMultiPanelWnd& panels = *test.Frame()->Panels();
  panels.SetPanelViewType(1, 2);
  WxSession::Pump();
  CRoomSettings& room = *test.Doc().GetRoomSettings();
  room.raisedFloor = 1;
  room.tileSize = tile_size;
  return test.PanelOfType<C2DView>(2);
}

TEST_F(ModelViewsTest, TheRoomFloorSeenFromAboveShowsItsTileGridAndTheTilesLabelAndNoneWithoutTiles) {
  C2DView* top = TopViewOfARoom(*this, 0.01);
  ASSERT_NE(top, nullptr);
  CRoomSettings& room = *Doc().GetRoomSettings();
  Doc().SetEditMode(0);
  CCompObj* floor = grid_testing::AddBlock(Doc().GetRoot()->GetInterior(),
                                           grid_testing::Box(0, 0, 0, 0.1, 0.005, 0.1), "Floor");
  floor->SetId(kRoomFloorId);
  Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, floor);  // as the insert command does
  top->Prepare();
  top->ShowWholeModel();
  const auto pixel = [&](double x, double z) {
    const common::TPoint2D p = ToViewPlane(top->ViewTransform(), {x, 0.005, z});
    return Pixel(top->Context(), p.x, p.y);
  };
  const Rgb grey{64, 64, 64}, solid{164, 64, 164};
  // Lines at every 10 mm of x and of z; the floor's fill between them and under the block's
  // own fill where the block stands on it.
  const wxImage tiled = top->RenderScene().ConvertToImage();
  const wxPoint on_x_line = pixel(0.03, 0.085), on_z_line = pixel(0.075, 0.07), between = pixel(0.035, 0.085);
  EXPECT_EQ(At(tiled, on_x_line.x, on_x_line.y), grey);
  EXPECT_EQ(At(tiled, on_z_line.x, on_z_line.y), grey);
  EXPECT_EQ(At(tiled, between.x, between.y), solid);
  const wxPoint under_block = pixel(0.03, 0.045);
  EXPECT_EQ(At(tiled, under_block.x, under_block.y), solid);
  // The tip of the tile at X / s = 27.5, Y / s = 3.2 (s = 3.5 mm): columns A to Z, then AA...
  room.tileSize = 0.0035;
  const wxPoint ab4 = pixel(27.5 * 0.0035, 3.2 * 0.0035);
  Send(*top, wxEVT_MOTION, ab4, false);
  EXPECT_EQ(top->GetToolTipText(), "AB4");
  // No tiles: no grid and the floor's own tip.
  room.tileSize = 0;
  const wxImage plain = top->RenderScene().ConvertToImage();
  EXPECT_EQ(At(plain, on_x_line.x, on_x_line.y), solid);
  Send(*top, wxEVT_MOTION, {ab4.x + 1, ab4.y}, false);
  EXPECT_EQ(top->GetToolTipText().ToStdString().rfind("Object: ", 0), 0u) << top->GetToolTipText();
  // Not seen along y (the front view) the floor has no grid.
  room.tileSize = 0.01;
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  const wxImage side = front->RenderScene().ConvertToImage();
  const wxPoint side_pixel = Pixel(front->Context(), 0.03, 0.0025);
  EXPECT_NE(At(side, side_pixel.x, side_pixel.y), grey);
}


// A data-centre floor tile as the data-centre objects make one: a group whose vent child is
// the tile's perforated face.
struct FloorTileGroup : CGroupObj, IDataCentreRole {
  std::int32_t GetPlacementMode() const override { return 0; }
  bool IsFloorTile() const override { return true; }
};

// A vent lying on the floor (its face up, towards world y) over x0 .. x0 + sx, z0 .. z0 + sz.
CCompObj* AddFloorVent(CGroupObj& parent, double x0, double y, double z0, double sx, double sz, const char* name) {
  Ref<CCompObj> vent(CreateCompObj(kPropsPPR, kGeomRect));
  vent->Release();
  const double size[3] = {sx, sz, 0};
  vent->SetSize(size);
  // A quarter turn about x takes local y to world z and local z (the face's normal) to -y.
  CTransform t;
  t.RotateQuarterTurns(0, 1);
  t.Trans = {x0, y, z0};
  vent->SetTransform(t);
  vent->SetName(name);
  parent.AddChild(vent.get());
  return vent.get();
}

// Seen from above, a floor tile's vent shows seven cells a side: the vent's colour with a dark
// square hole half a pitch wide on every inner lattice point (where an ordinary vent of fifteen
// shows its slats and the white between them); the room's floor, itself a vent, is filled whole.
TEST_F(ModelViewsTest, AFloorTilesVentShowsSevenCellsWithDarkHolesAndTheRoomsFloorIsFilled) {
  C2DView* top = TopViewOfARoom(*this, 0);  // no tile grid over the faces
  ASSERT_NE(top, nullptr);
  Block()->SetFlags(node_flags::kHidden, 0);
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  CCompObj* floor = AddFloorVent(interior, 0, 0.001, 0, 0.1, 0.1, "Floor");
  floor->SetId(kRoomFloorId);
  Ref<FloorTileGroup> tile(new FloorTileGroup);
  tile->SetName("Tile");
  interior.AddChild(tile.get());
  // 70 mm a side: seven cells of 10 mm.
  const double x0 = 0.01, z0 = 0.01, pitch = 0.01;
  AddFloorVent(*tile, x0, 0.004, z0, 7 * pitch, 7 * pitch, "Perforation");
  Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, tile.get());
  top->ShowWholeModel();
  const wxImage image = top->RenderScene().ConvertToImage();
  const auto at = [&](double x, double z) {
    const common::TPoint2D p = ToViewPlane(top->ViewTransform(), {x, 0.004, z});
    const wxPoint q = Pixel(top->Context(), p.x, p.y);
    return At(image, q.x, q.y);
  };
  const Rgb vent{0, 128, 128}, hole{32, 32, 32}, black{0, 0, 0};
  // (i, j): lattice points and places between them, in pitches from the tile's corner.
  struct Place {
    double i, j;
    Rgb colour;
  };
  const Place places[] = {
      {1, 1, hole},     {6, 6, hole},     {3, 5, hole},      {1.2, 0.8, hole},  // inner lattice points
      {0.5, 0.5, vent}, {3.5, 2.5, vent}, {6.5, 6.5, vent},                    // cell middles
      {2, 3.5, vent},   {4.5, 1, vent},                                         // between two holes
      {0.3, 3, vent},   {3, 6.75, vent},                                        // the edge strips
      {1.4, 1, vent},   {0, 3.5, black},                                        // past a hole; the outline
  };
  for (const Place& p : places)
    EXPECT_EQ(at(x0 + p.i * pitch, z0 + p.j * pitch), p.colour) << "tile at (" << p.i << ", " << p.j << ")";
  // The room's floor, where an ordinary vent would show the white between its slats.
  EXPECT_EQ(at(0.0871, 0.0014), vent);
  EXPECT_EQ(at(0.0871, 0.0143 * 3 + 0.0014), vent);
}

// The same drawing for a tile the Insert command makes (row 33042): its perforated face shows
// the seven cells with their holes, the tile snapped to the raised floor's height.
TEST_F(ModelViewsTest, AnInsertedTileShowsTheFloorTilesCellsAndHoles) {
  C2DView* top = TopViewOfARoom(*this, 0);
  ASSERT_NE(top, nullptr);
  Block()->SetFlags(node_flags::kHidden, 0);
  Doc().GetRoomSettings()->floorHeight = 0.004;
  Frame()->SendCommand(33042);
  WxSession::Pump();
  auto* tile = dynamic_cast<CTile*>(Doc().GetCurrentObject());
  ASSERT_NE(tile, nullptr);
  const double x0 = 0.01, z0 = 0.01, pitch = 0.01;
  tile->Layout()->sizeX = tile->Layout()->sizeZ = 7 * pitch;
  tile->Transform().Trans = {x0, 0.05, z0};
  tile->Rebuild();
  EXPECT_NEAR(tile->GetTransform().Trans[1], 0.004, 1e-12);  // on the raised floor
  Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, tile);
  top->ShowWholeModel();
  const wxImage image = top->RenderScene().ConvertToImage();
  const auto at = [&](double i, double j) {
    const common::TPoint2D p = ToViewPlane(top->ViewTransform(), {x0 + i * pitch, 0.004, z0 + j * pitch});
    const wxPoint q = Pixel(top->Context(), p.x, p.y);
    return At(image, q.x, q.y);
  };
  const Rgb hole{32, 32, 32}, face = at(0.5, 0.5);
  EXPECT_NE(face, hole);
  for (const auto& [i, j] : {std::pair{1.0, 1.0}, {6.0, 6.0}, {3.0, 5.0}}) EXPECT_EQ(at(i, j), hole) << i << ", " << j;
  for (const auto& [i, j] : {std::pair{3.5, 2.5}, {6.5, 6.5}, {2.0, 3.5}, {0.3, 3.0}}) EXPECT_EQ(at(i, j), face) << i << ", " << j;
}

// An overhead cooling device (type 13) seen from the left: its shell is drawn from its own
// triangles, a prism whose slanted face leaves the box's lower front corner empty; its body and
// openings, internal parts, are not drawn.
TEST_F(ModelViewsTest, AnOverheadCoolersShellShowsItsSlantedFaceFromTheSide) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  panels.SetPanelViewType(1, 4);
  WxSession::Pump();
  C2DView* left = PanelOfType<C2DView>(4);
  ASSERT_NE(left, nullptr);
  Block()->SetFlags(node_flags::kHidden, 0);
  Ref<CCoolDevice> device(new CCoolDevice);
  device->SetName("Overhead");
  device->Layout()->deviceType = 13;
  device->Layout()->SetTypeDefaults();
  const double X = 0.03, Y = 0.02, Z = 0.04, at[3] = {0.01, 0.01, 0.01};
  device->Layout()->sizeX = X, device->Layout()->sizeY = Y, device->Layout()->sizeZ = Z;
  device->Transform().Trans = {at[0], at[1], at[2]};
  Doc().GetRoot()->GetInterior()->AddChild(device.get());
  device->Rebuild();
  Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, device.get());
  left->Prepare();
  left->ShowWholeModel();
  const wxImage image = left->RenderScene().ConvertToImage();
  const auto at_profile = [&](double fy, double fz) {
    const common::TPoint2D p = ToViewPlane(left->ViewTransform(), {at[0] + X / 2, at[1] + fy * Y, at[2] + fz * Z});
    const wxPoint q = Pixel(left->Context(), p.x, p.y);
    return At(image, q.x, q.y);
  };
  const Rgb background{255, 255, 255}, shell = at_profile(0.5, 0.3);
  EXPECT_NE(shell, background);
  EXPECT_EQ(at_profile(0.95, 0.95), shell);       // the top front, above the slant
  EXPECT_EQ(at_profile(0.6, 0.9), shell);
  EXPECT_EQ(at_profile(0.05, 0.95), background);  // the box's corner the slant cuts off
  EXPECT_EQ(at_profile(0.3, 0.97), background);
}

// The select tool's cursor over an object and over nothing, the pan tool's hand open and held,
// the zoom tool's magnifier; every cursor number drawn, each its own picture.
TEST_F(ModelViewsTest, TheCursorFollowsTheToolAndWhatLiesUnderTheMouse) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  ASSERT_TRUE(Doc().SetCurrentObject(nullptr, true, true, true));
  const wxPoint block = Pixel(c, 0.035, 0.03), empty = Pixel(c, 0.075, 0.03);
  Send(*front, wxEVT_MOTION, block, false);
  EXPECT_EQ(front->CursorId(), 118);
  Send(*front, wxEVT_MOTION, empty, false);
  EXPECT_EQ(front->CursorId(), 0);
  Frame()->SendCommand(32905);  // pan
  Send(*front, wxEVT_MOTION, empty, false);
  EXPECT_EQ(front->CursorId(), 141);
  Send(*front, wxEVT_LEFT_DOWN, empty, true);
  EXPECT_EQ(front->CursorId(), 142);
  Send(*front, wxEVT_LEFT_UP, empty, false);
  EXPECT_EQ(front->CursorId(), 141);
  Frame()->SendCommand(cmd::kZoomTool);
  Send(*front, wxEVT_MOTION, empty, false);
  EXPECT_EQ(front->CursorId(), 125);
  std::vector<wxImage> images;
  for (int id : kViewCursorIds) {
    const wxImage image = ViewCursorImage(id);
    ASSERT_TRUE(image.IsOk()) << id;
    EXPECT_EQ(image.GetSize(), wxSize(32, 32));
    EXPECT_TRUE(image.HasMask()) << id;
    for (std::size_t k = 0; k < images.size(); ++k)
      EXPECT_NE(std::memcmp(images[k].GetData(), image.GetData(), 32 * 32 * 3), 0) << id << " drawn as " << kViewCursorIds[k];
    images.push_back(image);
  }
  EXPECT_FALSE(ViewCursorImage(1).IsOk());
}


// A project only looked at is left as it was: its folder byte for byte, no automatic view file.
// A view changed is kept on leaving, beside the project, or in the profile's folder when the
// project's folder takes no file of that name (here a folder stands at its place).
TEST_F(ModelViewsTest, LeavingAProjectWithItsViewsUnchangedWritesNothingBesideIt) {
  // Each file's name with its size and a hash of its bytes.
  const auto contents = [](const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      files[e.path().filename().string()] = std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
  };
  const auto before = contents(project->folder);
  ViewsProject other;
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  WxSession::Pump();
  EXPECT_EQ(contents(project->folder), before);
  const auto other_before = contents(other.folder);
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(project->path));
  WxSession::Pump();
  EXPECT_EQ(contents(other.folder), other_before);

  // The front view zoomed, then the project left: its file beside it.
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  const auto wheel = [&] {
    front->Prepare();
    const DeviceRect& r = front->Context().ClientRect();
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetPosition({(r.left + r.right) / 3, (r.top + r.bottom) / 2});
    e.m_wheelRotation = 360;
    e.m_wheelDelta = 120;
    front->GetEventHandler()->ProcessEvent(e);
  };
  wheel();
  const double zoom = front->Context().Zoom();
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  EXPECT_TRUE(fs::is_regular_file(project->folder / "views.autosave.qvl"));

  // The other project's folder takes no file of that name: the view goes to the profile's folder
  // and comes back from there.
  fs::remove(other.folder / "views.autosave.qvl");
  fs::create_directory(other.folder / "views.autosave.qvl");
  front = PanelOfType<C2DView>(0);
  wheel();
  const double other_zoom = front->Context().Zoom();
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(project->path));
  front = PanelOfType<C2DView>(0);
  front->RenderScene();
  EXPECT_EQ(front->Context().Zoom(), zoom);
  std::size_t kept = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Vornholt" / "views"))
    kept += e.path().filename() == "views.autosave.qvl" ? 1 : 0;
  EXPECT_EQ(kept, 1u);
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  front = PanelOfType<C2DView>(0);
  front->RenderScene();
  EXPECT_EQ(front->Context().Zoom(), other_zoom);
}

// Leaving a project writes the views beside it in ".autosave.qvl" (the main window's in slots
// 0 to 3, the second window's in 4 to 7); opening it again gives each window's views theirs.
TEST_F(ModelViewsTest, TheAutomaticViewConfigurationKeepsBothWindowsViewsAcrossLeavingAndOpeningAgain) {
  Frame()->SendCommand(cmd::kSecondWindow);
  CMainFrameWnd* second = Frame()->SecondWindow();
  ASSERT_NE(second, nullptr);
  WxSession::Pump();
  C2DView* front = PanelOfType<C2DView>(0);
  int second_slot = -1;
  C2DView* second_front = nullptr;
  for (int i = 0; i < 4 && second_front == nullptr; ++i)
    if ((second_front = dynamic_cast<C2DView*>(second->Panels()->Panel(i))) != nullptr && second_front->Kind() == 0)
      second_slot = i;
    else
      second_front = nullptr;
  ASSERT_TRUE(front != nullptr && second_front != nullptr);
  const auto wheel = [](C2DView& view, int delta) {
    view.Prepare();
    const DeviceRect& r = view.Context().ClientRect();
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetPosition({(r.left + r.right) / 3, (r.top + r.bottom) / 2});
    e.m_wheelRotation = delta;
    e.m_wheelDelta = 120;
    view.GetEventHandler()->ProcessEvent(e);
  };
  wheel(*front, 360);
  wheel(*second_front, -240);
  const double main_zoom = front->Context().Zoom(), second_zoom = second_front->Context().Zoom();
  const common::TPoint2D main_centre = front->Context().Centre();
  ASSERT_NE(main_zoom, second_zoom);
  // Another project opened: the first one's file, eight states, the front views' in their slots.
  const std::string automatic = (project->folder / "views.autosave.qvl").string();
  ASSERT_FALSE(fs::exists(automatic));
  ViewsProject other;
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  ASSERT_TRUE(fs::exists(automatic));
  std::vector<CViewUndoState> states;
  ASSERT_TRUE(ReadViewConfig(automatic, states));
  ASSERT_EQ(states.size(), 8u);
  int main_slot = -1;
  for (int i = 0; i < 4; ++i)
    if (Frame()->Panels()->PanelType(i) == 0) main_slot = i;
  ASSERT_GE(main_slot, 0);
  EXPECT_EQ(states[main_slot].zoom_2d, main_zoom);
  EXPECT_EQ(states[4 + second_slot].zoom_2d, second_zoom);
  EXPECT_EQ(states[4 + second_slot].view_kind, 0);
  // The other project, never left, has none; its views show it whole.
  EXPECT_FALSE(fs::exists((other.folder / "views.autosave.qvl").string()));
  front = PanelOfType<C2DView>(0);
  second_front = dynamic_cast<C2DView*>(Frame()->SecondWindow()->Panels()->Panel(second_slot));
  ASSERT_TRUE(front != nullptr && second_front != nullptr);
  front->Prepare();
  EXPECT_NE(front->Context().Zoom(), main_zoom);
  // The first project again: each window's front view as it was left.
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(project->path));
  front->RenderScene();
  second_front->RenderScene();
  EXPECT_EQ(front->Context().Zoom(), main_zoom);
  EXPECT_EQ(front->Context().Centre().x, main_centre.x);
  EXPECT_EQ(second_front->Context().Zoom(), second_zoom);
  // A broken automatic file is told and leaves the views shown whole.
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  fs::resize_file(automatic, 100);
  const std::size_t messages = Prompt()->messages.size();
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(project->path));
  EXPECT_EQ(Prompt()->messages.size(), messages + 1);
  front->RenderScene();
  EXPECT_NE(front->Context().Zoom(), main_zoom);
  // A new project, never saved, leaves no automatic file where its proposed name points.
  ASSERT_TRUE(boardwise->Documents().NewDocument());
  const fs::path untitled = fs::path(Doc().GetPathName());
  ASSERT_FALSE(fs::exists(untitled));
  const fs::path untitled_views = untitled.parent_path() / (untitled.stem().string() + ".autosave.qvl");
  fs::remove(untitled_views);
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  EXPECT_FALSE(fs::exists(untitled_views)) << untitled_views;
}


// A perspective view hidden behind a maximised panel has no GL context when its project opens:
// the state its automatic file holds is what it shows once it shows, not the model fitted anew.
TEST_F(ModelViewsTest, AHiddenPerspectiveViewKeepsTheStateLoadedBeforeItsFirstDrawing) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  ASSERT_TRUE(view->Render());
  LookAlongZ(*view);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetPosition({view->GetClientSize().x / 3, view->GetClientSize().y / 3});
  wheel.m_wheelRotation = 240;
  wheel.m_wheelDelta = 120;
  view->GetEventHandler()->ProcessEvent(wheel);
  CViewUndoState left;
  CaptureCameraState(view->Camera(), left);
  ASSERT_NE(left.orientation, view->Camera().default_orientation);
  // The front view alone: the perspective view hidden.
  for (int i = 0; i < 4; ++i)
    if (Frame()->Panels()->PanelType(i) == 0) Frame()->Panels()->ActivatePanel(i);
  Frame()->SendCommand(cmd::kMaximizeView);
  WxSession::Pump();
  ASSERT_FALSE(view->IsShownOnScreen());
  ViewsProject other;
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(other.path));
  ASSERT_TRUE(boardwise->Documents().OpenDocumentFile(project->path));
  EXPECT_FALSE(view->MakeCurrent());
  ASSERT_EQ(PanelOfType<C3DView>(6), view);
  Frame()->SendCommand(cmd::kMaximizeView);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }));
  ASSERT_TRUE(view->Render());
  ExpectSameCamera(view->Camera(), left);
  // What it shows is the start of its history.
  EXPECT_EQ(view->History().Size(), 2);
  for (int i = 0; i < 4; ++i)
    if (Frame()->Panels()->PanelType(i) == 6) Frame()->Panels()->ActivatePanel(i);
  Frame()->SendCommand(32942);
  EXPECT_NE(view->Camera().orientation, left.orientation);
  Frame()->SendCommand(32943);
  ExpectSameCamera(view->Camera(), left);
}


// In build mode a group's grid zone is framed by the zone's box with handles, even empty; the
// right handle widens the zone along x and the left one moves its low face, each in one undo
// step, the zone's other sides staying.
TEST_F(ModelViewsTest, AGridZonesHandlesResizeTheZoneInBuildMode) {
  CGroupObj* zone = grid_testing::AddZone(Doc().GetRoot()->GetInterior(),
                                          grid_testing::Box(0.06, 0.06, 0.02, 0.09, 0.09, 0.08), false);
  Doc().SetEditMode(0);
  ASSERT_TRUE(Doc().SetCurrentObject(zone, true, true, true));
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->RenderScene();
  const C2DDrawContext& c = front->Context();
  EXPECT_EQ(front->SelectionLook().style, 1);
  ASSERT_TRUE(front->SelectionFrame().visible);
  const common::PixelRect& f = front->SelectionFrame().rect();
  const DeviceRect expected = c.BoxToDevice(grid_testing::Box(0.06, 0.06, 0, 0.09, 0.09, 0));
  EXPECT_EQ(f.left, expected.left);
  EXPECT_EQ(f.right, expected.right);
  EXPECT_EQ(f.top, expected.top);
  const auto grip = [&](int handle) {
    const common::PixelRect h = front->SelectionFrame().handle(handle);
    return wxPoint((h.left + h.right) / 2, (h.top + h.bottom) / 2);
  };
  double size[3];
  const std::int32_t undo_before = Doc().UndoPosition();
  const wxPoint right = grip(5), right_to(right.x + 25, right.y + 10);
  Drag(*front, right, {right_to});
  zone->GetSize(size);
  const double grown = std::round((0.03 + c.ToWorldX(right_to.x) - c.ToWorldX(right.x)) / 0.001) * 0.001;
  EXPECT_GT(grown, 0.03);
  EXPECT_NEAR(size[0], grown, 1e-12);
  EXPECT_NEAR(size[1], 0.03, 1e-12);
  EXPECT_NEAR(size[2], 0.06, 1e-12);
  EXPECT_NEAR(zone->GetTransform().Trans[0], 0.06, 1e-12);
  EXPECT_EQ(Doc().UndoPosition(), undo_before + 1);
  // The low face left by about 10 mm: the zone starts further left, its high face where it was.
  front->RenderScene();
  const wxPoint left = grip(7), left_to(left.x - 25, left.y);
  Drag(*front, left, {left_to});
  zone->GetSize(size);
  const double moved = std::round((0.06 + c.ToWorldX(left_to.x) - c.ToWorldX(left.x)) / 0.001) * 0.001;
  EXPECT_LT(moved, 0.06);
  EXPECT_NEAR(zone->GetTransform().Trans[0], moved, 1e-12);
  EXPECT_NEAR(moved + size[0], 0.06 + grown, 1e-12);
  EXPECT_EQ(Doc().UndoPosition(), undo_before + 2);
  ASSERT_TRUE(Doc().Undo(false));
  ASSERT_TRUE(Doc().Undo(false));
  // Undo gives the tree back as new nodes: the zone is found again by its name.
  CGroupObj* interior = Doc().GetRoot()->GetInterior();
  CNodeObj* restored = nullptr;
  for (std::int32_t k = 0; k < interior->GetChildCount(); ++k)
    if (interior->GetChildAt(k)->GetName() == "Zone") restored = interior->GetChildAt(k);
  ASSERT_NE(restored, nullptr);
  restored->GetSize(size);
  EXPECT_NEAR(restored->GetTransform().Trans[0], 0.06, 1e-12);
  EXPECT_NEAR(size[0], 0.03, 1e-12);
}


// Every kind the 2D views draw in its own way, one to a cell of a 5 x 5 x 5 lattice of a 0.5 m
// cube: cell n at (i, j, (i + j) mod 5) with i = n / 5, j = n mod 5, so that no two objects meet
// in any of the six projections. Sizes are fractions of the cell, flat objects lie across z.
struct EveryKindObject {
  const char* name;
  int cell;
  std::int32_t kind, geometry;
  common::TPoint3D lo, hi;
};
const EveryKindObject kEveryKind[] = {
    {"Fan", 0, kPropsFAN, kGeomRect, {0.15, 0.15, 0.5}, {0.85, 0.85, 0.5}},
    {"Failed fan", 1, kPropsFAN, kGeomRect, {0.15, 0.15, 0.5}, {0.85, 0.85, 0.5}},
    {"Vent", 2, kPropsPPR, kGeomRect, {0.1, 0.3, 0.5}, {0.9, 0.7, 0.5}},
    {"Open side", 3, kPropsEOP, kGeomRect, {0.15, 0.15, 0.5}, {0.85, 0.85, 0.5}},
    {"Region", 4, kPropsRGN, kGeomBox, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Source", 5, kPropsFSR, kGeomRect, {0.15, 0.15, 0.5}, {0.85, 0.85, 0.5}},
    {"Filter", 6, kPropsPVR, kGeomBox, {0.3, 0.15, 0.15}, {0.7, 0.85, 0.85}},
    {"Pipe", 7, kPropsCLP, kGeomBox, {0.15, 0.15, 0.3}, {0.85, 0.85, 0.7}},
    {"Cooler", 8, kPropsTEC, kGeomBox, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Resistor", 9, kPropsRES, kGeomBox, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Prism", 10, kPropsSBL, kGeomPrism, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Pyramid", 11, kPropsSBL, kGeomPyramid, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Tetrahedron", 12, kPropsSBL, kGeomTetrahedron, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Cap", 13, kPropsSBL, kGeomCap, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Point", 14, kPropsSBL, kGeomPoint, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}},
    {"Disk", 15, kPropsSBL, kGeomDisk, {0.15, 0.15, 0.5}, {0.85, 0.85, 0.5}},
    {"Inclined", 16, kPropsSBL, kGeomIBlock, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Textured", 17, kPropsSBL, kGeomBox, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Under", 20, kPropsSBL, kGeomBox, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    {"Over", 20, kPropsHS2, kGeomRect, {0.3, 0.3, 0.85}, {0.7, 0.7, 0.85}},
    {"Tiled prism", 24, kPropsSBL, kGeomPrism, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}},
    // Objects that build their own parts (kind -1): their boxes as their sizes give them.
    {"Blower", 21, -1, -1, {0.15, 0.15, 0.15}, {0.85, 0.75, 0.55}},
    {"PCB", 22, -1, -1, {0.15, 0.15, 0.5}, {0.85, 0.85, 0.54}},
    {"LED", 23, -1, -1, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.55}},
};
// The two grid zones, outlined.
constexpr int kZoneCell = 18, kHtcZoneCell = 19;

TBox3D EveryKindBox(int cell, const common::TPoint3D& lo, const common::TPoint3D& hi) {
  const int i = cell / 5, j = cell % 5, k = (i + j) % 5;
  const double o[3] = {0.1 * i, 0.1 * j, 0.1 * k};
  return grid_testing::Box(o[0] + 0.1 * lo.x, o[1] + 0.1 * lo.y, o[2] + 0.1 * lo.z, o[0] + 0.1 * hi.x,
                           o[1] + 0.1 * hi.y, o[2] + 0.1 * hi.z);
}
const EveryKindObject& EveryKind(const std::string& name) {
  for (const EveryKindObject& o : kEveryKind)
    if (name == o.name) return o;
  return kEveryKind[0];
}
// On the enclosure's z max side, in the gaps between the lattice's columns: a wall patch and a
// symmetry side, each with a vent over its upper part (two columns of cells, 15 rows).
struct SideObject {
  const char* name;
  std::int32_t kind;
  TBox3D box;
};
const SideObject kSideObjects[] = {
    {"Patch", kPropsEWP, grid_testing::Box(0.092, 0.2, 0.5, 0.108, 0.45, 0.5)},
    {"Patch vent", kPropsEVT, grid_testing::Box(0.092, 0.3, 0.5, 0.108, 0.45, 0.5)},
    {"Symmetry", kPropsESW, grid_testing::Box(0.192, 0.2, 0.5, 0.208, 0.45, 0.5)},
    {"Symmetry vent", kPropsEVT, grid_testing::Box(0.192, 0.3, 0.5, 0.208, 0.45, 0.5)},
};

TBox3D EveryKindBox(const std::string& name) {
  for (const SideObject& o : kSideObjects)
    if (name == o.name) return o.box;
  const EveryKindObject& o = EveryKind(name);
  return EveryKindBox(o.cell, o.lo, o.hi);
}

// The board's drawn top layer, in its frame (0.07 x 0.07): a track 6 mm wide along y = 60 mm, a
// copper square 30 mm across with a square hole 10 mm across in its middle, and a listed via of
// 12 mm at (55, 20) mm.
constexpr double kTrackY = 0.06, kCopper[2] = {0.005, 0.035}, kHole[2] = {0.015, 0.025};
constexpr double kVia[3] = {0.055, 0.02, 0.012};

void AddSelfBuilt(CKelviaDoc& doc, const std::string& name, const TBox3D& box) {
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  CTransform at;
  at.Trans = {box.xmin, box.ymin, box.zmin};
  const double size[3] = {box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin};
  if (name == "Blower") {
    Ref<CBlowerObj> blower(new CBlowerObj);
    blower->SetName(name);
    blower->ResetLayout(&doc);
    BlowerShape& shape = blower->Layout()->shape;
    shape.length = size[0], shape.width = size[1], shape.thickness = size[2];
    shape.inletDiameter = 0.03, shape.outletHeight = 0.02;
    // Blowing, so that its outlet shows its arrow.
    auto* fan = dynamic_cast<CProps_FANx*>(blower->Layout()->fanProps.get());
    if (fan != nullptr) fan->flowSpec = 1, fan->velocity = 2;
    blower->Rebuild();
    blower->SetTransform(at);
    interior->AddChild(blower.get());
  } else if (name == "PCB") {
    Ref<CNewPcbObj> pcb(new CNewPcbObj);
    pcb->SetName(name);
    pcb->GetBoardGroup()->SetSize(size);
    CNewPcbLayer* top = pcb->GetLayer(pcb->GetLayerCount() - 1);
    top->drawn = 1;
    auto* track = new CNewPcbLayerEntity_Line;
    track->x1 = 0.005f, track->y1 = static_cast<float>(kTrackY), track->x2 = 0.065f, track->y2 = track->y1;
    track->area = 0.06f * 0.006f;
    track->cap = 3;
    top->AddEntity(track);
    TDXFPolygon copper;
    for (const double* square : {kCopper, kHole})
      for (const auto& [u, v] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
        copper.x.push_back(square[u]);
        copper.y.push_back(square[v]);
      }
    copper.contours = {4, 4};
    copper.area = 0.03 * 0.03 - 0.01 * 0.01;
    top->AddEntity(new CNewPcbLayerEntity_Polygon(copper, 1.0, DrawingPlacement{}));
    pcb->GetBoardGroup()->mode = CNewPcbBoardGrp::kImportedVias;
    pcb->GetBoardGroup()->importedVias = {{kVia[0], kVia[1], kVia[2]}};
    pcb->RecomputeBoard();
    pcb->SetTransform(at);
    interior->AddChild(pcb.get());
  } else if (name == "LED") {
    Ref<CLedObj> led(new CLedObj);
    led->SetName(name);
    led->ResetLayout(&doc);
    // Its voltage a curve of the temperature: a probe at its middle, inside its resistor.
    Ref<CPieceLinearFunc> curve(new CPieceLinearFunc);
    curve->Add(293.15, 2.0);
    curve->Add(373.15, 1.8);
    led->Layout()->voltage.SetDependenceFunc(curve.get());
    led->SetSize(size);
    led->SetTransform(at);
    interior->AddChild(led.get());
  }
}

void BuildEveryKind(CKelviaDoc& doc) {
  const double size[3] = {0.5, 0.5, 0.5};
  doc.ResizeModel(size, nullptr, false);
  doc.GetRoot()->GetInterior()->RemoveChild(doc.GetRoot()->GetInterior()->GetChildAt(0));
  // Plain walls all round: a new project's fan and open side would lie over the views along z.
  for (int end = 0; end < 2; ++end) doc.GetRoot()->GetEnclosure()->GetSideOf(2, end)->SetSideKind(kPropsEWP);
  for (const EveryKindObject& o : kEveryKind) {
    if (o.kind < 0) {
      AddSelfBuilt(doc, o.name, EveryKindBox(o.cell, o.lo, o.hi));
      continue;
    }
    CCompObj* comp = AddComp(doc, o.kind, o.geometry, EveryKindBox(o.cell, o.lo, o.hi), o.name);
    CModelProps* props = comp->GetProps();
    if (auto* fan = dynamic_cast<CProps_FANx*>(props)) {
      // Blowing askew, so that its arrow shows face-on.
      fan->flowDirection[0] = 0.6, fan->flowDirection[1] = 0, fan->flowDirection[2] = 0.8;
      fan->failedFan = std::string(o.name) == "Failed fan" ? 1 : 0;
      fan->flowSpec = 1, fan->velocity = 2;
    }
    if (auto* source = dynamic_cast<CProps_FSR*>(props)) source->massFlowRate = 0.01;
    if (auto* filter = dynamic_cast<CProps_PVR*>(props)) {
      filter->objectType = CProps_PVR::kCustomFilter;
      filter->flowDirection = 0;
    }
    if (auto* inclined = dynamic_cast<CGeom_IBlock*>(comp->GetGeometry())) inclined->SetSecondHeight(0.3 * 0.07);
  }
  CESideObj* front = doc.GetRoot()->GetEnclosure()->GetSideOf(2, 1);
  for (const SideObject& o : kSideObjects) {
    Ref<CCompObj> comp(CreateCompObj(o.kind, kGeomRect));
    comp->Release();
    const double size[3] = {o.box.xmax - o.box.xmin, o.box.ymax - o.box.ymin, 0};
    comp->SetSize(size);
    CTransform at;  // in the side's frame, at the enclosure's z max
    at.Trans = {o.box.xmin, o.box.ymin, 0.0};
    comp->SetTransform(at);
    comp->SetName(o.name);
    front->AddChild(comp.get());
  }
  grid_testing::AddZone(doc.GetRoot()->GetInterior(), EveryKindBox(kZoneCell, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}), false);
  grid_testing::AddZone(doc.GetRoot()->GetInterior(), EveryKindBox(kHtcZoneCell, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85}),
                        true, "HTC zone");
}

// The first panel alone in the window (for pixels enough a symbol), and the projection it shows.
void MaximiseFirstPanel(CMultiPanelWnd& panels) {
  panels.ActivatePanel(0);
  panels.ToggleMaximize();
  WxSession::Pump();
}
C2DView* ShowProjection(CMultiPanelWnd& panels, int projection) {
  panels.SetPanelViewType(0, projection);
  WxSession::Pump();
  auto* view = dynamic_cast<C2DView*>(panels.Panel(0));
  if (view != nullptr) view->Prepare();
  return view;
}

struct EveryKindViewsTest : ModelViewsTest {
  ViewsProject::Builder Contents() const override { return BuildEveryKind; }
};

// At known pixels of each of the six projections, every kind shows its symbol, fill and pen:
// the fan's housing and its arrow (none on the failed fan, whose red cross shows instead), the
// vent's slats, the open side's and the fluid region's stipple, the flow source's supply side
// and its back with its arrow, the filter's and the pipe's arrows where the flow enters and
// leaves, the cooler's red and blue halves, the resistor's and the LED's faces, the shapes'
// outlines seen from each side, the textures stretched and tiled, the grid zones' pens, a
// rectangle above a box at equal depth, the blower's housing with its outlet's arrow, and the
// board's drawn layer with its copper's hole empty and its via (from below only the via,
// unless the board is wireframe).
TEST_F(EveryKindViewsTest, EveryKindShowsItsSymbolFillAndPenInEachProjection) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  MaximiseFirstPanel(panels);
  // The texture: red left of its middle, blue right of it, stretched.
  CNodeObj* textured = Doc().GetRoot()->GetInterior()->FindChildByName("Textured");
  ASSERT_NE(textured, nullptr);
  common::Ref<common::CTexture> halves(new HalvesTexture);
  auto* look = dynamic_cast<common::CVisualPropsSolid*>(textured->AsCompObj()->GetVisualProps());
  ASSERT_NE(look, nullptr);
  look->SetTexture(halves.get(), 0);
  ASSERT_TRUE(Doc().ShowCustomColors(textured));
  // The same picture tiled on the other prism: 16 pixels a tile at zoom 1 (twice the tile size).
  CNodeObj* tiled_prism = Doc().GetRoot()->GetInterior()->FindChildByName("Tiled prism");
  ASSERT_NE(tiled_prism, nullptr);
  common::Ref<common::CTexture> tiles(new HalvesTexture);
  ASSERT_TRUE(tiles->SetMapping(false, 1.0));
  auto* tiled_look = dynamic_cast<common::CVisualPropsSolid*>(tiled_prism->AsCompObj()->GetVisualProps());
  ASSERT_NE(tiled_look, nullptr);
  tiled_look->SetTexture(tiles.get(), 0);
  ASSERT_TRUE(Doc().ShowCustomColors(tiled_prism));
  // The LED holds its probe, drawn, then its resistor.
  CNodeObj* led_object = Doc().GetRoot()->GetInterior()->FindChildByName("LED");
  ASSERT_TRUE(led_object != nullptr && led_object->AsGroupObj() != nullptr);
  ASSERT_EQ(led_object->AsGroupObj()->GetChildCount(), 2);
  EXPECT_EQ(led_object->AsGroupObj()->GetChildAt(0)->GetFlags() & kNotDrawnFlags, 0u);

  using Expect = std::function<std::optional<Rgb>(const ProjectionAxes&)>;
  const Rgb white{255, 255, 255}, black{0, 0, 0}, solid{164, 64, 164}, yellow{255, 255, 0}, red{255, 0, 0},
      blue{0, 0, 255}, housing{60, 60, 60}, led{51, 204, 255}, patch{164, 164, 164};
  const auto always = [](Rgb c) { return Expect([c](const ProjectionAxes&) { return std::optional<Rgb>(c); }); };
  // One colour seen along the depth axis `axis` (from the front when `facing` is set, from
  // either side otherwise), another from the other sides (none: not looked at).
  const auto along = [](int axis, std::optional<Rgb> on, std::optional<Rgb> off) {
    return Expect([=](const ProjectionAxes& a) { return a.depth == axis ? on : off; });
  };
  const auto facing = [](int axis, Rgb front, Rgb back, std::optional<Rgb> side) {
    return Expect([=](const ProjectionAxes& a) -> std::optional<Rgb> {
      if (a.depth != axis) return side;
      return a.sdepth > 0 ? front : back;
    });
  };
  const struct {
    const char* object;
    common::TPoint3D at;  // a fraction of the object's box
    Expect expect;
    common::TPoint3D offset{};  // and metres from there (the arrows, 0.05 of the model's 0.5 m long)
  } pixels[] = {
      // The fan face-on: its housing's corner, and its arrow's shaft (0.6 of the model's size
      // along x) over the hub; edge-on a line.
      {"Fan", {0.03, 0.03, 0.5}, along(2, yellow, black)},
      {"Fan", {0.5, 0.5, 0.5}, along(2, black, black), {0.0075, 0, 0}},
      {"Failed fan", {0.5, 0.5, 0.5}, along(2, yellow, black), {0.0075, 0, 0}},
      {"Failed fan", {0.5, 0.5, 0.5}, along(2, red, black)},
      // The vent: 15 cells along, 8 across, a slat through a cell's middle, none on its corner.
      {"Vent", {0.5 / 15, 0.5 / 8, 0.5}, along(2, Rgb{0, 128, 128}, black)},
      {"Vent", {1.0 / 15, 1.0 / 8, 0.5}, along(2, white, black)},
      {"Open side", {0.5, 0.5, 0.5}, along(2, std::nullopt, black)},
      // The flow source: its supply side with the mark, its back grey; from the side its arrow
      // leaves the centre along z.
      {"Source", {0.1, 0.1, 0.5}, facing(2, Rgb{192, 250, 100}, Rgb{192, 192, 192}, black)},
      {"Source", {0.55, 0.5, 0.5}, facing(2, Rgb{0, 0, 200}, Rgb{192, 192, 192}, black)},
      {"Source", {0.5, 0.5, 0.5}, along(2, std::nullopt, black), {0, 0, 0.0125}},
      // The filter (flow along x): an arrow into its low face and one out of its high face.
      {"Filter", {0.5, 0.5, 0.5}, always(Rgb{0, 128, 224})},
      {"Filter", {0, 0.5, 0.5}, along(0, std::nullopt, black), {-0.0125, 0, 0}},
      {"Filter", {1, 0.5, 0.5}, along(0, std::nullopt, black), {0.0125, 0, 0}},
      // The cooling pipe (along z): arrows at both ends when not seen along its length.
      {"Pipe", {0.5, 0.5, 0.5}, always(Rgb{0, 255, 255})},
      {"Pipe", {0.5, 0.5, 0}, along(2, std::nullopt, black), {0, 0, -0.0125}},
      {"Pipe", {0.5, 0.5, 1}, along(2, std::nullopt, black), {0, 0, 0.0125}},
      // The cooler: red at its low-y end, blue at its high; along y the face towards the viewer.
      {"Cooler", {0.5, 0.2, 0.5}, facing(1, blue, red, red)},
      {"Cooler", {0.5, 0.8, 0.5}, facing(1, blue, red, blue)},
      {"Resistor", {0.5, 0.5, 0.5}, facing(2, Rgb{20, 20, 20}, Rgb{213, 213, 0}, Rgb{192, 192, 192})},
      // The prism's triangle along x; its box from elsewhere.
      {"Prism", {0.5, 0.25, 0.75}, always(solid)},
      {"Prism", {0.5, 0.75, 0.25}, along(0, white, solid)},
      // The pyramid: its base along z, a triangle from the sides.
      {"Pyramid", {0.8, 0.8, 0.8}, along(2, solid, white)},
      {"Pyramid", {0.2, 0.2, 0.2}, always(solid)},
      // The tetrahedron: a triangle from every side.
      {"Tetrahedron", {0.2, 0.2, 0.2}, always(solid)},
      {"Tetrahedron", {0.8, 0.8, 0.8}, always(white)},
      // The cap: a disk along z; from the side half an ellipse on its base (local z = 0).
      {"Cap", {0.5, 0.5, 0.5}, always(solid)},
      {"Cap", {0.06, 0.06, 0.9}, always(white)},
      {"Cap", {0.06, 0.06, 0.1}, along(2, white, solid)},
      {"Point", {0.5, 0.5, 0.5}, always(solid)},
      {"Disk", {0.5, 0.5, 0.5}, along(2, solid, black)},
      {"Disk", {0.06, 0.06, 0.5}, along(2, white, std::nullopt)},
      // The inclined block along x: a slab 0.3 of its height thick rising across it.
      {"Inclined", {0.5, 0.5, 0.5}, always(solid)},
      {"Inclined", {0.5, 0.1, 0.9}, along(0, white, solid)},
      {"Inclined", {0.5, 0.9, 0.1}, along(0, white, solid)},
      // A rectangle on a box's face at the box's depth lies above it; from behind the box does.
      {"Over", {0.5, 0.5, 0.5}, facing(2, Rgb{255, 128, 0}, solid, std::nullopt)},
      // Edge-on, a fan's arrow leaves its middle along the flow (seen along x: along z); a
      // failed fan shows none.
      {"Fan", {0.5, 0.5, 0.5}, along(0, black, std::nullopt), {0, 0, 0.01}},
      {"Failed fan", {0.5, 0.5, 0.5}, along(0, white, std::nullopt), {0, 0, 0.01}},
      // The blower's housing from every side: its scroll, and the box's corner beyond the arc
      // from above and below; its outlet's arrow beyond the outlet side, hidden by the housing
      // when seen along x.
      {"Blower", {0, 0.5, 0.4}, always(housing), {0.01, 0, 0}},
      {"Blower", {0, 0, 0.4}, along(2, white, housing), {0.003, 0.003, 0}},
      {"Blower", {1, 0.8, 0.5}, along(0, housing, black), {0.005, 0, 0}},
      // The board's drawn layer on its top: the track, the copper square and its empty hole,
      // none of it from below; its via a disc from either side, the board beside the disc
      // within its square; from the side the board.
      {"PCB", {0.5, 0, 1}, facing(2, black, solid, std::nullopt), {0, kTrackY, 0}},
      {"PCB", {0, 0, 1}, facing(2, black, solid, std::nullopt), {kCopper[0] + 0.005, kCopper[0] + 0.005, 0}},
      {"PCB", {0, 0, 1}, along(2, solid, std::nullopt), {(kHole[0] + kHole[1]) / 2, (kHole[0] + kHole[1]) / 2, 0}},
      {"PCB", {0, 0, 1}, along(2, black, std::nullopt), {kVia[0], kVia[1], 0}},
      {"PCB", {0, 0, 1}, along(2, solid, std::nullopt), {kVia[0] + 0.0055, kVia[1] - 0.0055, 0}},
      {"PCB", {0.5, 0.5, 0.5}, along(2, std::nullopt, solid)},
      // The LED's resistor in the LED's colours on its top and sides, a resistor's below, over
      // the probe at its middle.
      {"LED", {0.5, 0.5, 0.5}, facing(2, led, Rgb{213, 213, 0}, led)},
      // A wall patch fills its whole rectangle, under the vent over it too (between the vent's
      // slats); a symmetry side only outlines its rectangle, and shows nothing between them.
      {"Patch", {0.5, 0.1, 0.5}, along(2, patch, std::nullopt)},
      {"Patch vent", {0.25, 0.5 / 15, 0.5}, along(2, Rgb{0, 128, 128}, std::nullopt)},
      {"Patch vent", {0.5, 1.0 / 15, 0.5}, along(2, patch, std::nullopt)},
      {"Symmetry", {0, 0.2, 0.5}, along(2, black, std::nullopt)},
      {"Symmetry", {0.5, 0.2, 0.5}, along(2, white, std::nullopt)},
      {"Symmetry vent", {0.5, 1.0 / 15, 0.5}, along(2, white, std::nullopt)},
  };
  for (int projection = 0; projection < kProjectionKinds; ++projection) {
    C2DView* view = ShowProjection(panels, projection);
    ASSERT_NE(view, nullptr);
    const wxImage image = view->RenderScene().ConvertToImage();
    const C2DDrawContext& c = view->Context();
    const ProjectionAxes axes = AxesOf(view->ViewTransform());
    const auto pixel = [&](const common::TPoint3D& model) {
      const common::TPoint2D p = ToViewPlane(view->ViewTransform(), model);
      return wxPoint(c.ToDeviceX(p.x), c.ToDeviceY(p.y));
    };
    const auto in = [&](const TBox3D& b, const common::TPoint3D& f, const common::TPoint3D& d = {}) {
      return pixel({b.xmin + f.x * (b.xmax - b.xmin) + d.x, b.ymin + f.y * (b.ymax - b.ymin) + d.y,
                    b.zmin + f.z * (b.zmax - b.zmin) + d.z});
    };
    for (const auto& p : pixels) {
      const std::optional<Rgb> expected = p.expect(axes);
      if (!expected) continue;
      const wxPoint at = in(EveryKindBox(p.object), p.at, p.offset);
      EXPECT_EQ(At(image, at.x, at.y), *expected)
          << p.object << " at (" << p.at.x << ", " << p.at.y << ", " << p.at.z << ") in projection " << projection;
    }
    // The stipples: the colour on every other pixel, the background between.
    for (const auto& [object, colour, axis] :
         {std::tuple{"Open side", Rgb{0, 255, 255}, 2}, std::tuple{"Region", Rgb{0, 128, 114}, -1}}) {
      if (axis >= 0 && axes.depth != axis) continue;
      const wxPoint at = in(EveryKindBox(object), {0.5, 0.5, 0.5});
      const Rgb here = At(image, at.x, at.y), right = At(image, at.x + 1, at.y), below = At(image, at.x, at.y + 1),
                diagonal = At(image, at.x + 1, at.y + 1);
      EXPECT_TRUE((here == colour && right == white) || (here == white && right == colour)) << object << " " << projection;
      EXPECT_EQ(here, diagonal) << object << " " << projection;
      EXPECT_EQ(right, below) << object << " " << projection;
    }
    // The texture stretched over the box as seen: red on the left, blue on the right.
    const DeviceRect t = c.BoxToDevice(ToViewBox(view->ViewTransform(), EveryKindBox("Textured")));
    const int middle = (t.top + t.bottom) / 2;
    EXPECT_EQ(At(image, t.left + (t.right - t.left) / 4, middle), red) << projection;
    EXPECT_EQ(At(image, t.left + 3 * (t.right - t.left) / 4, middle), blue) << projection;
    // The tiled prism: the picture from the window's origin, 2 x the tile size / the zoom pixels
    // an image pixel across, red its first half, blue its second (a pixel's middle counted, its
    // blends at the halves' edges left out); seen along x within the triangle only.
    {
      const TBox3D b = EveryKindBox("Tiled prism");
      const wxPoint inside = in(b, {0.5, 0.25, 0.75});
      const double scale = 2 * tiles->tileSize() / c.Zoom();
      int checked = 0;
      for (int x = inside.x - 12; x <= inside.x + 12; ++x) {
        const double u = std::fmod((x + 0.5) / scale, 8.0);
        if (!(u >= 1 && u <= 3) && !(u >= 5 && u <= 7)) continue;
        EXPECT_EQ(At(image, x, inside.y), u < 4 ? red : blue) << "tiled prism at " << x << " in projection " << projection;
        ++checked;
      }
      EXPECT_GE(checked, 8) << projection;
      if (axes.depth == 0) {
        const wxPoint outside = in(b, {0.5, 0.75, 0.25});
        EXPECT_EQ(At(image, outside.x, outside.y), white) << projection;
      }
    }
    // The grid zones' outlines in their pens.
    for (const auto& [cell, colour] : {std::pair{kZoneCell, Rgb{255, 149, 34}}, std::pair{kHtcZoneCell, Rgb{128, 0, 128}}}) {
      const DeviceRect z = c.BoxToDevice(ToViewBox(view->ViewTransform(), EveryKindBox(cell, {0.15, 0.15, 0.15}, {0.85, 0.85, 0.85})));
      EXPECT_EQ(At(image, z.left, (z.top + z.bottom) / 2), colour) << cell << " " << projection;
    }
  }
  // From below, the board's drawn layer shows through the board made wireframe (by the menu's
  // command), in the board's own colour over what lies behind: the track and the copper, the
  // copper's hole empty, the via a disc.
  CNodeObj* pcb = Doc().GetRoot()->GetInterior()->FindChildByName("PCB");
  ASSERT_NE(pcb, nullptr);
  ASSERT_TRUE(Doc().SetCurrentObject(pcb, true, true, true));
  Frame()->SendCommand(cmd::kWireframe);
  // Another object current, so that the board shows its own pen.
  ASSERT_TRUE(Doc().SetCurrentObject(Doc().GetRoot()->GetInterior()->FindChildByName("Under"), true, true, true));
  C2DView* below = ShowProjection(panels, 1);
  ASSERT_NE(below, nullptr);
  ASSERT_EQ(AxesOf(below->ViewTransform()).sdepth, -1);
  const wxImage image = below->RenderScene().ConvertToImage();
  const TBox3D board = EveryKindBox("PCB");
  const auto on_board = [&](double x, double y) {
    const common::TPoint2D p = ToViewPlane(below->ViewTransform(), {board.xmin + x, board.ymin + y, board.zmax});
    return At(image, below->Context().ToDeviceX(p.x), below->Context().ToDeviceY(p.y));
  };
  const double hole = (kHole[0] + kHole[1]) / 2;
  for (const auto& [x, y, colour] : {std::tuple{0.035, kTrackY, solid}, std::tuple{0.035, 0.045, white},
                                     std::tuple{kCopper[0] + 0.005, kCopper[0] + 0.005, solid},
                                     std::tuple{hole, hole, white}, std::tuple{kVia[0], kVia[1], solid}})
    EXPECT_EQ(on_board(x, y), colour) << "the board from below at (" << x << ", " << y << ")";
}

// Zoomed in (front view) so that most objects lie outside the window, a paint that leaves them out shows the
// same pixels as one that draws everything: among the windows one whose edge falls between the
// filter and the arrow into its low face, which only its reach keeps in.
TEST_F(EveryKindViewsTest, APaintLeavingOutWhatLiesOutsideTheWindowShowsTheSamePixels) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  MaximiseFirstPanel(panels);
  const TBox3D filter = EveryKindBox("Filter");
  {
    const int projection = 0;
    C2DView* view = ShowProjection(panels, projection);
    ASSERT_NE(view, nullptr);
    // Window centres (model points) at an eighth of the fitted size.
    std::vector<common::TPoint3D> centres;
    for (const auto& [u, v] : {std::pair{0.1, 0.2}, std::pair{0.5, 0.8}, std::pair{0.9, 0.5}})
      centres.push_back({0.5 * u, 0.5 * v, 0.5 * u});
    const C2DDrawContext& c = view->Context();
    const double width = c.FittedRect().xmax - c.FittedRect().xmin;
    if (projection == 0)
      centres.push_back({filter.xmin - 0.0125 - width / 16 + 0.006, (filter.ymin + filter.ymax) / 2, filter.zmax});
    for (const common::TPoint3D& at : centres) {
      CViewUndoState state;
      view->CaptureViewState(state);
      const common::TPoint2D p = ToViewPlane(view->ViewTransform(), at);
      const common::TRect2D& m = c.ModelRect();
      state.zoom_2d = 1.0 / 8;
      state.centre_2d[0] = (p.x - m.xmin) * 2 / (m.xmax - m.xmin) - 1;
      state.centre_2d[1] = (p.y - m.ymin) * 2 / (m.ymax - m.ymin) - 1;
      view->ApplyViewState(state);
      view->SetCullPaint(false);
      const wxImage full = view->RenderScene().ConvertToImage();
      view->SetCullPaint(true);
      const wxImage culled = view->RenderScene().ConvertToImage();
      // The scene's own pixels (the rulers cover the strips beside them).
      const DeviceRect& r = c.ClientRect();
      ASSERT_TRUE(full.GetSize() == culled.GetSize() && r.right <= full.GetWidth() && r.bottom <= full.GetHeight());
      int differing = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) differing += At(full, x, y) != At(culled, x, y) ? 1 : 0;
      EXPECT_EQ(differing, 0) << "projection " << projection << " about (" << at.x << ", " << at.y << ", " << at.z << ")";
    }
  }
}

// A repaint of part of the window (a hover's objects) shows, inside that part, the pixels of a
// paint of the whole scene, in every projection: what it leaves out cannot reach the part, an
// arrow crossing the part's edge included.
TEST_F(EveryKindViewsTest, APartialRepaintShowsTheWholeScenesPixelsInsideIt) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  MaximiseFirstPanel(panels);
  for (int projection = 0; projection < kProjectionKinds; ++projection) {
    C2DView* view = ShowProjection(panels, projection);
    ASSERT_NE(view, nullptr);
    const wxImage whole = view->RenderScene().ConvertToImage();
    const DeviceRect& r = view->Context().ClientRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A strip at the left and a part off the middle: their edges cut through objects and arrows.
    std::vector<wxRect> parts{wxRect(r.left, r.top, w * 3 / 7, h), wxRect(r.left + w / 3, r.top + h / 4, w / 3, h * 4 / 9)};
    // Where x is shown: a part on the shaft of the arrow into the filter's low x face, further
    // from the filter than a pen reaches.
    if (AxesOf(view->ViewTransform()).h == 0) {
      const TBox3D filter = EveryKindBox("Filter");
      const common::TPoint3D mid = filter.GetCentre();
      const double x_low = AxesOf(view->ViewTransform()).sh > 0 ? filter.xmin : filter.xmax;
      const double side = AxesOf(view->ViewTransform()).sh > 0 ? -1 : 1;
      const common::TPoint2D a = ToViewPlane(view->ViewTransform(), {x_low + side * 0.022, mid.y, mid.z});
      const common::TPoint2D b = ToViewPlane(view->ViewTransform(), {x_low + side * 0.012, mid.y, mid.z});
      const DeviceRect d = view->Context().RectToDevice(std::min(a.x, b.x), std::min(a.y, b.y) - 0.002,
                                                        std::max(a.x, b.x), std::max(a.y, b.y) + 0.002);
      parts.emplace_back(d.left, d.top, d.right - d.left, d.bottom - d.top);
    }
    for (const wxRect& part : parts) {
      const wxImage drawn = view->RenderScene(part).ConvertToImage();
      int differing = 0;
      for (int y = part.GetTop(); y <= part.GetBottom(); ++y) {
        const std::size_t row = (static_cast<std::size_t>(y) * whole.GetWidth() + part.GetLeft()) * 3;
        for (int x = 0; x < part.width * 3; x += 3)
          differing += std::memcmp(whole.GetData() + row + x, drawn.GetData() + row + x, 3) != 0 ? 1 : 0;
      }
      EXPECT_EQ(differing, 0) << "projection " << projection << " part at " << part.x << ", " << part.y;
    }
  }
}

// Not a check: times of the 2D views over the large models of the 3D view's benchmark (blocks on
// a lattice in the 0.1 m enclosure), in each projection: a paint of the whole model, of an
// eighth of it (zoomed in) with and without leaving out what lies outside, a hover (mouse
// move and the repaint it asks for), a paint after an edit, and grid mode with 1,000 user lines an axis. Run by hand.
TEST_F(ModelViewsTest, DISABLED_ProjectionTimesOfLargeModels) {
  CMultiPanelWnd& panels = *Frame()->Panels();
  MaximiseFirstPanel(panels);
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); };
  std::printf("| blocks | view | whole paint | zoomed paint, all | zoomed, left out | hover (its repaints) | edit paint | grid mode |\n");
  int made = 0;
  for (int count : {1000, 10000, 20000, 50000}) {
    AddBlockLattice(Doc(), made, count);
    Doc().NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr);
    for (int projection = 0; projection < kProjectionKinds; ++projection) {
      C2DView* view = ShowProjection(panels, projection);
      ASSERT_NE(view, nullptr);
      view->RenderScene();
      auto t = Clock::now();
      for (int i = 0; i < 3; ++i) view->RenderScene();
      const double whole = ms(t) / 3;
      CViewUndoState state;
      view->CaptureViewState(state);
      const CViewUndoState whole_state = state;
      state.zoom_2d = 1.0 / 8;
      view->ApplyViewState(state);
      view->SetCullPaint(false);
      t = Clock::now();
      for (int i = 0; i < 3; ++i) view->RenderScene();
      const double zoomed_all = ms(t) / 3;
      view->SetCullPaint(true);
      t = Clock::now();
      for (int i = 0; i < 3; ++i) view->RenderScene();
      const double zoomed_culled = ms(t) / 3;
      view->ApplyViewState(whole_state);
      view->Update();  // the repaint the view state asked for, not the hover's
      // From block to block along the lattice's diagonal (in every projection another place).
      const int side = static_cast<int>(std::ceil(std::sqrt(count)));
      const double pitch = 0.09 / side;
      std::vector<wxPoint> blocks;
      for (int i = 0; i < 5; ++i) {
        const double at = 0.005 + (side / 2 + i + 0.3) * pitch;
        const common::TPoint2D p = ToViewPlane(view->ViewTransform(), {at, at, 0.015});
        blocks.push_back(Pixel(view->Context(), p.x, p.y));
      }
      const int paints = view->PaintCount();
      t = Clock::now();
      // A move and the repaint it asks for.
      for (const wxPoint& at : blocks) {
        Send(*view, wxEVT_MOTION, at, false);
        view->Update();
      }
      const double hover = ms(t) / 5;
      const int hover_paints = view->PaintCount() - paints;
      t = Clock::now();
      for (int i = 0; i < 3; ++i) {
        TallerBlock(Doc(), 1 + i);
        view->RenderScene();
      }
      const double edit = ms(t) / 3;
      std::printf("| %d | %d | %.1f | %.1f | %.1f | %.2f (%d paints) | %.1f |", count, projection, whole, zoomed_all,
                  zoomed_culled, hover, hover_paints, edit);
      double grid_paint = 0;
      if (count == 1000) {
        // Grid mode over 1,000 user lines in each axis (once: the lines stay).
        ASSERT_TRUE(Doc().SetCurrentObject(Doc().GetRoot(), true, true, true));
        const std::int32_t mode = Doc().GetEditMode();
        if (mode != 2) Frame()->SendCommand(cmd::kGridMode);
        CGridUi* editor = Frame()->GridEditor();
        ASSERT_NE(editor, nullptr);
        if (projection == 0)
          for (int axis = 0; axis < 3; ++axis)
            for (int i = 0; i < 1000; ++i) {
              const double p[3] = {0.1 * (i + 0.5) / 1000, 0.1 * (i + 0.5) / 1000, 0.1 * (i + 0.5) / 1000};
              editor->InsertGridLine(axis, p);
            }
        view->RenderScene();
        t = Clock::now();
        for (int i = 0; i < 3; ++i) view->RenderScene();
        grid_paint = ms(t) / 3;
        // Back to the mode before: the other projections' rows are not grid mode's.
        Frame()->SendCommand(mode == 0 ? cmd::kBuildMode : mode == 1 ? cmd::kComponentsMode : cmd::kGridMode);
      }
      std::printf(" %.1f |\n", grid_paint);
      std::fflush(stdout);
    }
  }
}

// One drawing of the 3D view, read back: its colours at client pixels (rows downwards).
struct Drawing3D {
  explicit Drawing3D(C3DView& view) {
    EXPECT_TRUE(view.Render());
    pixels = view.ReadPixels(width, rows);
  }
  Rgb At(wxPoint p) const {
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= rows) return Rgb{-1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(rows - 1 - p.y) * width + p.x) * 3;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Whether a colour shows within `reach` pixels of a client pixel (a thin line or a letter's
  // stroke lands within a pixel of where the model puts it).
  bool ShowsNear(wxPoint at, int reach, const std::function<bool(const Rgb&)>& is) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (is(At({at.x + dx, at.y + dy}))) return true;
    return false;
  }
  int width = 0, rows = 0;
  std::vector<std::uint8_t> pixels;
};
bool Dominant(const Rgb& c, int channel) {
  const int v[3] = {std::get<0>(c), std::get<1>(c), std::get<2>(c)};
  return v[channel] > v[(channel + 1) % 3] + 40 && v[channel] > v[(channel + 2) % 3] + 40;
}

// The sun moved on Global Settings' heat page moves the 3D view's marker at once (its orange at
// the new direction's pixel, gone from the old one); Cancel puts it back where it was.
TEST_F(ModelViewsTest, TheSunMovedInGlobalSettingsMovesTheMarkerAndCancelPutsItBack) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  CGlobalSettings& settings = *Doc().GetGlobalSettings();
  settings.bSolarEnabled = 1;
  settings.SolarAlpha = 0.7853981633974483;
  settings.SolarBeta = 0.0;
  settings.UpdateSolarDirection();
  double enclosure[3];
  Doc().GetRoot()->GetSize(enclosure);
  const auto pixel_of_sun = [&] {
    const auto sun = PlaceSunMarker(settings.GetSolarDirection(), enclosure, view->Camera().zoom_factor);
    EXPECT_TRUE(sun);
    return sun ? ViewPixel(*view, sun->centre) : wxPoint(-1, -1);
  };
  const auto orange = [&](wxPoint at) {
    const auto [red, green, blue] = Drawn(*view, at);
    return red > 150 && std::abs(green - red * 159.0 / 250.0) < 6 && std::abs(blue - red * 69.0 / 250.0) < 6;
  };
  const wxPoint before = pixel_of_sun();
  ASSERT_TRUE(orange(before));

  app.Context().globalConditionsPage = 3;
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  CPropertyPanel* sheet = OpenGlobalSettings(Frame()->Windows());
  ASSERT_NE(sheet, nullptr);
  // The azimuth slider's position (its field): 0 is -180 degrees, the far side of the sun's path.
  auto* azimuth = dynamic_cast<wxTextCtrl*>(sheet->Item(11235, 3));
  ASSERT_NE(azimuth, nullptr);
  azimuth->SetValue("0");
  WxSession::Pump();
  const wxPoint after = pixel_of_sun();
  ASSERT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 20) << "the direction moved on screen";
  EXPECT_TRUE(orange(after));
  EXPECT_FALSE(orange(before));

  wxCommandEvent cancel(wxEVT_BUTTON, form_buttons::kCancel);
  cancel.SetEventObject(sheet);
  sheet->GetEventHandler()->ProcessEvent(cancel);
  WxSession::PumpUntil([this] { return OpenGlobalSettings(Frame()->Windows()) == nullptr; });
  ASSERT_EQ(OpenGlobalSettings(Frame()->Windows()), nullptr);
  EXPECT_EQ(pixel_of_sun(), before);
  EXPECT_TRUE(orange(before));
  settings.bSolarEnabled = 0;
  settings.UpdateSolarDirection();
}

// Looking along -z at the block: its nameplate in the label colour across the top of its
// front face (+z), the current object's axes at its origin corner, the sun marker in its
// direction (a click on it changes nothing, a double click asks for the heat page), the
// reference point's lines as the preference says; the gravity arrow's panel below the label.
TEST_F(ModelViewsTest, TheNameplateAxesSunMarkerAndReferenceLinesShowInThePerspectiveView) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  SettleAlongZ(*view);
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  const auto is_black = [&](const Rgb& c) { return c == black; };
  // The block's front face in the client: its rows from top (y = 40 mm) to bottom (20 mm).
  const wxPoint top_left = ViewPixel(*view, {0.02, 0.04, 0.06}), bottom_right = ViewPixel(*view, {0.05, 0.02, 0.06});
  ASSERT_GT(bottom_right.x - top_left.x, 40);
  const int mid_row = (top_left.y + bottom_right.y) / 2;
  // Whether the label colour shows on the face between the rows.
  const auto black_in_rows = [&](int from, int to) {
    const Drawing3D drawn(*view);
    for (int y = from; y < to; ++y)
      for (int x = top_left.x + 2; x < bottom_right.x - 2; ++x)
        if (drawn.At({x, y}) == black) return true;
    return false;
  };
  Doc().SetCurrentNode(Doc().GetRoot(), true, true);
  EXPECT_FALSE(black_in_rows(top_left.y + 2, bottom_right.y - 2));
  Block()->SetLabel("HHHH");
  EXPECT_TRUE(black_in_rows(top_left.y + 2, mid_row));  // the letters, near the face's top
  EXPECT_FALSE(black_in_rows(mid_row + 2, bottom_right.y - 2));
  Block()->SetLabel("");
  EXPECT_FALSE(black_in_rows(top_left.y + 2, mid_row));

  // The current object's axes at its origin (20, 20, 30 mm), seen from behind (looking along
  // +z): the x head's red below the block's lower edge, the y head's green beside its edge.
  CViewUndoState from_behind;
  CaptureCameraState(view->Camera(), from_behind);
  from_behind.orientation = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  view->ApplyViewState(from_behind);
  const auto axes = SizeGroupAxes(view->Camera().zoom_factor, 0, Doc().GetLargestEnclosureSize(),
                                  view->Camera().Viewport().height);
  ASSERT_TRUE(axes);
  const wxPoint x_head = ViewPixel(*view, {0.02 + 0.78 * axes->length, 0.02 - 0.7 * axes->head, 0.03});
  const wxPoint y_head = ViewPixel(*view, {0.02 - 0.7 * axes->head, 0.02 + 0.78 * axes->length, 0.03});
  EXPECT_EQ(Drawn(*view, x_head), white);
  EXPECT_EQ(Drawn(*view, y_head), white);
  Doc().SetCurrentNode(Block(), true, true);
  // (The x axis's own red, lit, not the current object's pure red edges.)
  const Drawing3D with_axes(*view);
  EXPECT_TRUE(with_axes.ShowsNear(x_head, 1, [](const Rgb& c) { return Dominant(c, 0) && std::get<1>(c) > 5; }));
  EXPECT_TRUE(with_axes.ShowsNear(y_head, 1, [](const Rgb& c) { return Dominant(c, 1); }));
  LookAlongZ(*view);

  // The sun marker: orange, lit as the objects are (250 : 159 : 69).
  CGlobalSettings& settings = *Doc().GetGlobalSettings();
  settings.bSolarEnabled = 1;
  settings.UpdateSolarDirection();
  double enclosure[3];
  Doc().GetRoot()->GetSize(enclosure);
  const auto sun = PlaceSunMarker(settings.GetSolarDirection(), enclosure, view->Camera().zoom_factor);
  ASSERT_TRUE(sun);
  const wxPoint sun_pixel = ViewPixel(*view, sun->centre);
  ASSERT_TRUE(sun_pixel.x > 0 && sun_pixel.y > 0 && sun_pixel.x < view->GetClientSize().x &&
              sun_pixel.y < view->GetClientSize().y);
  const auto [red, green, blue] = Drawn(*view, sun_pixel);
  EXPECT_GT(red, 150);
  EXPECT_NEAR(green, red * 159.0 / 250.0, 4);
  EXPECT_NEAR(blue, red * 69.0 / 250.0, 4);
  std::vector<int> posted;
  view->SetCommandPoster([&posted](int command) { posted.push_back(command); });
  Click(*view, sun_pixel);
  EXPECT_EQ(Doc().GetCurrentObject(), Block());
  Send(*view, wxEVT_LEFT_DCLICK, sun_pixel, true);
  Send(*view, wxEVT_LEFT_UP, sun_pixel, false);
  EXPECT_EQ(posted, std::vector<int>{32868});
  EXPECT_EQ(app.Context().globalConditionsPage, 3);
  // Not in grid mode, not without heat transfer.
  settings.bEnableHeatTransfer = 0;
  EXPECT_FALSE(Dominant(Drawn(*view, sun_pixel), 0));
  settings.bEnableHeatTransfer = 1;
  Doc().SetEditMode(2);
  EXPECT_FALSE(Dominant(Drawn(*view, sun_pixel), 0));
  Doc().SetEditMode(0);
  settings.bSolarEnabled = 0;
  settings.UpdateSolarDirection();

  // The reference point's lines, through (80, 70, 50 mm) across the enclosure.
  Doc().GetRefPoints()->stored = {0.08, 0.07, 0.05};
  const wxPoint along_x = ViewPixel(*view, {0.09, 0.07, 0.05}), along_y = ViewPixel(*view, {0.08, 0.085, 0.05});
  EXPECT_FALSE(Drawing3D(*view).ShowsNear(along_x, 1, is_black));
  app.Profile().SetMiscInt(misc::kShowReferencePoint, 1);
  const Drawing3D lines(*view);
  EXPECT_TRUE(lines.ShowsNear(along_x, 1, is_black));
  EXPECT_TRUE(lines.ShowsNear(along_y, 1, is_black));
  EXPECT_EQ(lines.At({along_x.x, along_x.y + 4}), white);
  app.Profile().SetMiscInt(misc::kShowReferencePoint, 0);

  // The view's label covers no pixel of the gravity arrow's panel, which still starts at the
  // view's left edge.
  const CLabelWnd* label = LabelOf(view);
  ASSERT_NE(label, nullptr);
  const GLViewRect arrow = view->Camera().Panel(2).Rect();
  const int height = view->GetClientSize().y;
  const wxRect panel(static_cast<int>(arrow.x), height - static_cast<int>(arrow.y + arrow.height),
                     static_cast<int>(arrow.width), static_cast<int>(arrow.height));
  EXPECT_FALSE(panel.Intersects(label->GetRect())) << panel.y << " " << label->GetRect().GetBottom();
  EXPECT_EQ(panel.x, 0);
  EXPECT_LE(panel.y, label->GetRect().GetBottom() + 2);
}

// Seen from above: the room's tile grid over its raised floor in the outline colour, none for a
// tile size of 0 or with the floor hidden.
TEST_F(ModelViewsTest, TheRoomsTileGridShowsOverItsRaisedFloorInThePerspectiveView) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CRoomSettings& room = *Doc().GetRoomSettings();
  room.raisedFloor = 1;
  room.floorHeight = 0.005;
  room.tileSize = 0.01;
  Ref<CCompObj> floor(CreateCompObj(kPropsSBL, kGeomBox));
  floor->Release();
  const double size[3] = {0.1, 0.005, 0.1};
  floor->SetSize(size);
  floor->SetName("Floor");
  floor->SetId(kRoomFloorId);
  Doc().GetRoot()->GetInterior()->InsertChild(0, floor.get(), false);
  Doc().SetCurrentNode(Doc().GetRoot(), true, true);
  SettleAlongZ(*view);
  // Looking down -y: model x to the right, z down the screen.
  CViewUndoState from_above;
  CaptureCameraState(view->Camera(), from_above);
  from_above.orientation = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
  view->ApplyViewState(from_above);
  const Rgb black{0, 0, 0};
  const wxPoint on_line = ViewPixel(*view, {0.075, 0.005, 0.07}), between = ViewPixel(*view, {0.075, 0.005, 0.075});
  const wxPoint across = ViewPixel(*view, {0.07, 0.005, 0.085});
  const auto line_near = [&](const Drawing3D& drawn, wxPoint at) {
    return drawn.ShowsNear(at, 1, [&](const Rgb& c) { return c == black; });
  };
  const Drawing3D tiled(*view);
  EXPECT_TRUE(line_near(tiled, on_line));
  EXPECT_TRUE(line_near(tiled, across));
  EXPECT_NE(tiled.At(between), black);
  room.tileSize = 0;
  EXPECT_FALSE(line_near(Drawing3D(*view), on_line));
  room.tileSize = 0.01;
  floor->SetFlags(node_flags::kHidden, 0);
  Doc().NotifyUpdate(nullptr, 0x1000, nullptr);
  EXPECT_FALSE(line_near(Drawing3D(*view), on_line));
}

// Zoomed by wheel notches about a model point's pixel until a millimetre there takes `pixels`.
void ZoomInAt(C3DView& view, const common::TPoint3D& at, double pixels) {
  for (int i = 0; i < 100; ++i) {
    const wxPoint a = ModelViewsTest::ViewPixel(view, at), b = ModelViewsTest::ViewPixel(view, {at.x + 0.001, at.y, at.z});
    if (b.x - a.x >= pixels) return;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(a);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    view.GetEventHandler()->ProcessEvent(wheel);
  }
  ADD_FAILURE() << "the wheel zooms no closer";
}

bool Yellowish(const Rgb& c) {
  return std::get<0>(c) > 150 && std::get<0>(c) == std::get<1>(c) && std::get<2>(c) == 0;
}
bool Dark(const Rgb& c) { return std::get<0>(c) < 110 && std::get<1>(c) < 110 && std::get<2>(c) < 110; }

// The 3D view looking along -z at the kinds' symbols: the fan's figure (plate, hub, blades with
// the background between them, its flow arrow), the failed fan's cross and no arrow, the vent's
// louvres with open cells between, a flow source's direction mark, a porous volume's arrow;
// wireframe and custom colours.
TEST_F(ModelShapesTest, PerspectiveViewShowsTheSymbolsOfFansVentsAndFlowSources) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  CGroupObj* interior = Doc().GetRoot()->GetInterior();
  CCompObj* fan = dynamic_cast<CCompObj*>(interior->FindChildByName("Fan"));
  CCompObj* failed = dynamic_cast<CCompObj*>(interior->FindChildByName("Failed"));
  ASSERT_TRUE(fan != nullptr && failed != nullptr);
  for (CCompObj* f : {fan, failed}) {
    auto* props = dynamic_cast<CProps_FANx*>(f->GetProps());
    ASSERT_NE(props, nullptr);
    props->flowDirection[0] = 1, props->flowDirection[2] = 0;  // along the face, to the right
    props->flowRate.SetValue(0.01);
  }
  const TBox3D source_box = grid_testing::Box(0.06, 0.043, 0.05, 0.09, 0.057, 0.05);
  CCompObj* source_node = AddComp(Doc(), kPropsFSR, kGeomRect, source_box, "Source");
  auto* source = dynamic_cast<CProps_FSR*>(source_node->GetProps());
  ASSERT_NE(source, nullptr);
  source->massFlowRate = 0.01, source->direction[0] = 1, source->direction[2] = 0;
  // A porous volume whose filter passes air along x: an arrow out of its far face.
  const TBox3D porous_box = grid_testing::Box(0.006, 0.006, 0.01, 0.014, 0.014, 0.02);
  auto* porous = dynamic_cast<CProps_PVR*>(AddComp(Doc(), kPropsPVR, kGeomBox, porous_box, "Filter")->GetProps());
  ASSERT_NE(porous, nullptr);
  porous->objectType = CProps_PVR::kCustomFilter, porous->flowDirection = 0;
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  const auto colour = [&](double x, double y, double z = 0.05) {
    const wxPoint at = ViewPixel(*view, {x, y, z});
    const wxSize size = view->GetClientSize();
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y) << x << " " << y;
    return Drawn(*view, {std::clamp(at.x, 0, size.x - 1), std::clamp(at.y, 0, size.y - 1)});
  };
  const Rgb white{255, 255, 255};
  // The fan: its plate's corner and its hub lit in the fan's yellow, the background between two
  // blades; the flow arrow black over the hub, right of its middle.
  EXPECT_TRUE(Yellowish(colour(0.0605, 0.0605)));
  EXPECT_TRUE(Yellowish(colour(0.075, 0.0775)));
  const double gap = 18 * 3.14159265358979 / 180, r = 0.6 * 0.015;
  EXPECT_EQ(colour(0.075 + r * std::sin(gap), 0.075 - r * std::cos(gap)), white);
  EXPECT_TRUE(Dark(colour(0.077, 0.075, 0.05 + 0.15 * 0.0075)));
  // The failed fan: the red cross over its hub, no flow arrow right of its middle.
  EXPECT_TRUE(Reddish(colour(0.075, 0.025)));
  EXPECT_TRUE(Yellowish(colour(0.077, 0.025))) << "no arrow";
  // The flow source: its face in its kind's colour, the black mark from its middle along x.
  const Rgb face = colour(0.063, 0.045);
  EXPECT_NE(face, white);
  EXPECT_FALSE(Dark(face));
  EXPECT_TRUE(Dark(colour(0.0765, 0.05)));
  EXPECT_TRUE(Dark(colour(0.016, 0.01, 0.015)));  // the porous volume's arrow, 4 mm long
  EXPECT_EQ(colour(0.016, 0.0115, 0.015), white);
  // In custom colours its upper side takes the flow source's own colours, a disc in its middle.
  ASSERT_TRUE(Doc().ShowCustomColors(source_node));
  const auto lit = [](std::int32_t id) { return LitFaceOn(ViewColour(id)); };
  const auto near = NearRgb;
  EXPECT_TRUE(near(colour(0.063, 0.045), lit(216))) << std::get<0>(colour(0.063, 0.045));
  EXPECT_TRUE(near(colour(0.075, 0.051), lit(227))) << std::get<0>(colour(0.075, 0.051));
  EXPECT_TRUE(Dark(colour(0.0765, 0.05)));
  // In one custom colour the figure takes it; in wireframe its outline shows unlit in the
  // fan's yellow (the ring's corner at 45 degrees) and the plate lets the background through.
  fan->GetVisualProps()->SetColor(0xFF8000);  // red 0, green 128, blue 255
  ASSERT_TRUE(Doc().ShowCustomColors(fan));
  {
    const auto [red, green, blue] = colour(0.0605, 0.0605);
    EXPECT_LE(red, 2);
    EXPECT_GT(blue, 60);
    EXPECT_NEAR(green, blue * 128.0 / 255.0, 3);
  }
  ASSERT_TRUE(Doc().ShowWireframe(fan));
  EXPECT_EQ(colour(0.0605, 0.0605), white);
  const wxPoint corner = ViewPixel(*view, {0.075 + 0.015 * std::sqrt(0.5), 0.075 + 0.015 * std::sqrt(0.5), 0.05});
  bool outline = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) outline = outline || Drawn(*view, {corner.x + dx, corner.y + dy}) == (Rgb{255, 255, 0});
  EXPECT_TRUE(outline);
  // The vent 40 x 20 mm, close up: 15 columns and 7 rows of slats 0.2 mm wide, each ending at
  // its cell's middle; open between them.
  ZoomInAt(*view, {0.025, 0.055, 0.05}, 20);
  const double cell_x = 0.04 / 15, cell_y = 0.02 / 7, slat = 0.0002;
  const auto teal = [](const Rgb& c) {
    return std::get<0>(c) < 30 && std::get<1>(c) > 40 && std::abs(std::get<1>(c) - std::get<2>(c)) < 4;
  };
  for (int k : {6, 7, 8}) {
    const double x = 0.005 + (k + 0.5) * cell_x, y = 0.045 + 3.5 * cell_y;
    EXPECT_TRUE(teal(colour(x - slat / 2, y + 0.4 * cell_y))) << k;  // a column's slat
    EXPECT_TRUE(teal(colour(x + 0.4 * cell_x, y - slat / 2))) << k;  // a row's
    EXPECT_EQ(colour(x + 0.4 * cell_x, y + 0.4 * cell_y), white) << k;
  }
}

// A cut-out through the vent's middle three columns and three rows: the louvres show on the
// pieces around the hole, not across it.
TEST_F(ModelShapesTest, AVentsLouvresShowOnlyOnThePiecesACutOutLeavesOfIt) {
  C3DView* view = DrawablePerspectiveView();
  if (view == nullptr) GTEST_SKIP() << "no GL context on this display";
  const double cell_x = 0.04 / 15, cell_y = 0.02 / 7, slat = 0.0002;
  AddComp(Doc(), kPropsCUT, kGeomBox,
          grid_testing::Box(0.005 + 6 * cell_x, 0.045 + 2 * cell_y, 0.045, 0.005 + 9 * cell_x, 0.045 + 5 * cell_y, 0.055),
          "Hole");
  Doc().NotifyUpdate(nullptr, 0x400, nullptr);
  SettleAlongZ(*view);
  ZoomInAt(*view, {0.025, 0.055, 0.05}, 20);
  const auto colour = [&](double x, double y) { return Drawn(*view, ViewPixel(*view, {x, y, 0.05})); };
  const auto teal = [](const Rgb& c) {
    return std::get<0>(c) < 30 && std::get<1>(c) > 40 && std::abs(std::get<1>(c) - std::get<2>(c)) < 4;
  };
  const double y = 0.045 + 3.5 * cell_y;
  for (int k : {4, 5, 9, 10}) {
    const double x = 0.005 + (k + 0.5) * cell_x;
    EXPECT_TRUE(teal(colour(x - slat / 2, y + 0.4 * cell_y))) << k;
    EXPECT_TRUE(teal(colour(x + 0.4 * cell_x, y - slat / 2))) << k;
  }
  // In the hole, away from the cut-out's own edges (its far ones lie just inside the hole).
  for (int k : {6, 7, 8}) {
    const double x = 0.005 + (k + 0.5) * cell_x;
    EXPECT_EQ(colour(x - slat / 2, y + 0.4 * cell_y), (Rgb{255, 255, 255})) << k;
    if (k < 8) {
      EXPECT_EQ(colour(x + 0.4 * cell_x, y - slat / 2), (Rgb{255, 255, 255})) << k;
    }
  }
}

// An undone move is taken back on the block itself: the same node, still current, drawn again
// where it was in every panel, and the redo draws it where it went.
TEST_F(ModelViewsTest, AnUndoneMoveDrawsTheSameBlockBackInEveryPanel) {
  const Rgb fill{164, 64, 164};
  const auto shown_at_start = [&](C2DView& view) {
    const wxImage image = view.RenderScene().ConvertToImage();
    const DeviceRect r = view.Context().BoxToDevice(kBlock);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && At(image, x, y) == fill;
  };
  std::vector<C2DView*> flat;
  for (int i = 0; i < 4; ++i)
    if (auto* view = dynamic_cast<C2DView*>(Frame()->Panels()->Panel(i)); view != nullptr && shown_at_start(*view))
      flat.push_back(view);
  ASSERT_GE(flat.size(), 2u);
  CNodeObj* block = Block();
  ASSERT_TRUE(Doc().SetCurrentObject(block, true, true, true));
  const double to[3] = {0.06, 0.06, 0.06};
  ASSERT_TRUE(Doc().MoveCurrentObjectTo(to));
  WxSession::Pump();
  for (C2DView* view : flat) EXPECT_FALSE(shown_at_start(*view)) << "moved";
  Frame()->SendCommand(cmd::kUndo);
  WxSession::Pump();
  EXPECT_EQ(Block(), block);
  EXPECT_EQ(Doc().GetCurrentObject(), block);
  EXPECT_FALSE(Doc().LastRestoreCounts().whole);
  EXPECT_EQ(Doc().LastRestoreCounts().changed, 1);
  EXPECT_EQ(Doc().LastRestoreCounts().replaced, 0);
  EXPECT_TRUE(Doc().IsModified());
  for (C2DView* view : flat) EXPECT_TRUE(shown_at_start(*view)) << "undone";
  Frame()->SendCommand(cmd::kRedo);
  WxSession::Pump();
  EXPECT_EQ(Block(), block);
  EXPECT_EQ(block->GetTransform().Trans[0], 0.06);
  for (C2DView* view : flat) EXPECT_FALSE(shown_at_start(*view)) << "redone";
}

}  // namespace
}  // namespace modeller::ui
