// Objects that draw themselves, in the program's own views: a blower's scroll housing (its
// triangles, not its box) and a layered board's drawn layer (a track on the board's top face),
// at known pixels of the front view and of the 3D view looking along -z.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "common/appearance/textures.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/objects/boards/layer_entities.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/views/face_painting.hpp"
#include "modeller/views/view_matrix.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/tests/shown_window.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "platform/gui/testing/layout_check.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace modeller::ui {
namespace {

namespace fs = std::filesystem;
using gui::testing::WxSession;
using Rgb = std::tuple<int, int, int>;

// The default blower (0.24 x 0.2 x 0.1, top inlet) at (0.02, 0.02, 0.02); a board of
// 0.1 x 0.1 x 0.0016 at (0.28, 0.02, 0.15) whose top layer is drawn: one track 10 mm wide from
// (0.01, 0.05) to (0.09, 0.05) of the board, and one listed via.
constexpr double kBlowerAt[3] = {0.02, 0.02, 0.02};
constexpr double kBoardAt[3] = {0.28, 0.02, 0.15};

struct SelfDrawnProject {
  SelfDrawnProject() {
    CAppContext context;
    CKelviaDoc doc(context);
    doc.InitNewDocument();
    const double size[3] = {0.4, 0.3, 0.2};
    doc.ResizeModel(size, nullptr, false);
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    Ref<CBlowerObj> blower(new CBlowerObj);
    blower->SetName("Blower");
    blower->ResetLayout(&doc);
    CTransform at;
    at.Trans = {kBlowerAt[0], kBlowerAt[1], kBlowerAt[2]};
    blower->SetTransform(at);
    interior->AddChild(blower.get());
    Ref<CNewPcbObj> pcb(new CNewPcbObj);
    pcb->SetName("PCB");
    const double board[3] = {0.1, 0.1, 0.0016};
    pcb->GetBoardGroup()->SetSize(board);
    CNewPcbLayer* top = pcb->GetLayer(pcb->GetLayerCount() - 1);
    top->drawn = 1;
    auto* track = new CNewPcbLayerEntity_Line;
    track->x1 = 0.01f, track->y1 = 0.05f, track->x2 = 0.09f, track->y2 = 0.05f, track->area = 8e-4f;
    track->cap = 3;
    top->AddEntity(track);
    // Layers and listed vias: one via of 30 mm at (0.08, 0.02) of the board.
    pcb->GetBoardGroup()->mode = CNewPcbBoardGrp::kImportedVias;
    pcb->GetBoardGroup()->importedVias = {{0.08, 0.02, 0.03}};
    pcb->RecomputeBoard();
    at.Trans = {kBoardAt[0], kBoardAt[1], kBoardAt[2]};
    pcb->SetTransform(at);
    interior->AddChild(pcb.get());
    path = (folder / "self-drawn.hcb").string();
    EXPECT_TRUE(doc.SaveProject(path));
  }
  common::testing::TempFolder temp{"boardwise-self-drawn-"};
  fs::path folder{temp.path()};
  std::string path;
};

Rgb At(const wxImage& image, wxPoint p) { return {image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)}; }

struct SelfDrawnObjectsTest : ::testing::Test {
  void SetUp() override {
    project = std::make_unique<SelfDrawnProject>();
    ASSERT_TRUE(StartShown(new BoardwiseApp(app, profile, project->path), session, boardwise));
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
  CNewPcbLayer* TopLayer() {
    auto* pcb = dynamic_cast<CNewPcbObj*>(Doc().GetRoot()->GetInterior()->FindChildByName("PCB"));
    return pcb != nullptr ? pcb->GetLayer(pcb->GetLayerCount() - 1) : nullptr;
  }

  std::unique_ptr<SelfDrawnProject> project;
  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  BoardwiseApp* boardwise = nullptr;
  std::unique_ptr<WxSession> session;
};

// Model points of the front view (x right, y up): inside the scroll away from its inlet, gauge
// and edges; within the blower's box below its outlet side, outside the scroll's arc; on the track; on the board beside it.
const common::TPoint3D kScroll{kBlowerAt[0] + 0.1, kBlowerAt[1] + 0.19, kBlowerAt[2] + 0.1};
const common::TPoint3D kOutsideArc{kBlowerAt[0] + 0.22, kBlowerAt[1] + 0.05, kBlowerAt[2] + 0.1};
const common::TPoint3D kOnTrack{kBoardAt[0] + 0.05, kBoardAt[1] + 0.05, kBoardAt[2] + 0.0016};
const common::TPoint3D kBesideTrack{kBoardAt[0] + 0.05, kBoardAt[1] + 0.08, kBoardAt[2] + 0.0016};
const common::TPoint3D kOnVia{kBoardAt[0] + 0.08, kBoardAt[1] + 0.02, kBoardAt[2] + 0.0016};

TEST_F(SelfDrawnObjectsTest, FrontViewDrawsTheHousingsOutlineAndTheBoardsTrack) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const auto pixel = [&c](const common::TPoint3D& p) { return wxPoint(c.ToDeviceX(p.x), c.ToDeviceY(p.y)); };
  wxImage image = front->RenderScene().ConvertToImage();
  // The housing takes its build's colour (60, 60, 60) over the scroll; the box's corner beyond
  // the arc stays background.
  EXPECT_EQ(At(image, pixel(kScroll)), (Rgb{60, 60, 60}));
  EXPECT_EQ(At(image, pixel(kOutsideArc)), (Rgb{255, 255, 255}));
  // The track in the board's outline colour over the board solid's kind colour.
  const Rgb board = At(image, pixel(kBesideTrack));
  EXPECT_EQ(board, (Rgb{164, 64, 164}));
  EXPECT_EQ(At(image, pixel(kOnTrack)), (Rgb{0, 0, 0}));
  // The via's disc in the same colour; its square's corner outside the disc stays the board's.
  EXPECT_EQ(At(image, pixel(kOnVia)), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(image, pixel({kOnVia.x + 0.0135, kOnVia.y - 0.0135, kOnVia.z})), board);
  // A hidden layer draws nothing.
  ASSERT_NE(TopLayer(), nullptr);
  TopLayer()->shown = 0;
  image = front->RenderScene().ConvertToImage();
  EXPECT_EQ(At(image, pixel(kOnTrack)), board);
}

// A drawn layer's area of a single outline (a Gerber pad: no holes) fills in the front view, and
// the toolkit says nothing about it at any repaint.
TEST_F(SelfDrawnObjectsTest, FrontViewFillsALayersPadOfASingleOutlineWithoutAToolkitComplaint) {
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(TopLayer(), nullptr);
  // A 20 mm square pad at (0.02..0.04, 0.02..0.04) of the board, away from the track and the via.
  TDXFPolygon outline;
  outline.x = {0.02, 0.04, 0.04, 0.02};
  outline.y = {0.02, 0.02, 0.04, 0.04};
  outline.contours = {4};
  outline.area = 4e-4;
  TopLayer()->AddEntity(new CNewPcbLayerEntity_Polygon(outline, 1.0, DrawingPlacement{}));
  gui::testing::ToolkitComplaints complaints;
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const auto pixel = [&c](const common::TPoint3D& p) { return wxPoint(c.ToDeviceX(p.x), c.ToDeviceY(p.y)); };
  for (int paint = 0; paint < 2; ++paint) {
    const wxImage image = front->RenderScene().ConvertToImage();
    EXPECT_EQ(At(image, pixel({kBoardAt[0] + 0.03, kBoardAt[1] + 0.03, kBoardAt[2] + 0.0016})), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(image, pixel({kBoardAt[0] + 0.03, kBoardAt[1] + 0.07, kBoardAt[2] + 0.0016})), (Rgb{164, 64, 164}));
  }
  const std::vector<std::string> said = complaints.Take();
  std::string all;
  for (const std::string& s : said) all += "\n  " + s;
  EXPECT_TRUE(said.empty()) << all;
}

// A rack of 60 x 60 x 40 mm at (0.3, 0.2, 0.05) is crossed out in red in the front view once it
// has failed; before, its middle shows no red.
TEST_F(SelfDrawnObjectsTest, AFailedRacksOutlineIsCrossedOutInRed) {
  Ref<CRack> rack(new CRack);
  rack->SetName("Rack F");
  CRackLayout& l = *rack->Layout();
  l.sizeX = 0.06, l.sizeY = 0.06, l.sizeZ = 0.04;
  l.Servers = {{kRackWhole, 0, 0.06, 0, RackServer::kDefaultRise, 0}};
  CTransform at;
  at.Trans = {0.3, 0.2, 0.05};
  rack->SetTransform(at);
  Doc().GetRoot()->GetInterior()->AddChild(rack.get());
  rack->Rebuild();
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  const auto middle = [front] {
    front->Prepare();
    const C2DDrawContext& c = front->Context();
    return At(front->RenderScene().ConvertToImage(), wxPoint(c.ToDeviceX(0.33), c.ToDeviceY(0.23)));
  };
  EXPECT_NE(middle(), (Rgb{255, 0, 0}));
  l.turnedOff = true;
  rack->Rebuild();
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  EXPECT_EQ(middle(), (Rgb{255, 0, 0}));
}

// A CRAC of 120 x 120 x 100 mm at (0.2, 0.1, 0.05), seen from the front: its inlet on the top
// face and its outlet on the bottom, both 40 mm wide at x 0.24 .. 0.28, each show a black flow
// arrow 0.05 x 8 x 0.1 m long down the middle: the inlet's from the top face into the unit, its
// head inside; the outlet's from inside down to the bottom face, its head there.
TEST_F(SelfDrawnObjectsTest, ACracsFlowArrowsFromTheSidePointInAtItsInletsOutAtItsOutlets) {
  Ref<CCRAC> crac(new CCRAC);
  crac->SetName("CRAC F");
  CCRACLayout& l = *crac->Layout();
  l.sizeX = 0.12, l.sizeY = 0.12, l.sizeZ = 0.1;
  l.inlets = {{0, dc_sides::kTop, 0.04, 0.02, 0.04, 0.06}};
  l.outlets = {{1, dc_sides::kBottom, 0.04, 0.02, 0.04, 0.06}};
  CTransform at;
  at.Trans = {0.2, 0.1, 0.05};
  crac->SetTransform(at);
  Doc().GetRoot()->GetInterior()->AddChild(crac.get());
  crac->Rebuild();
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  C2DView* front = PanelOfType<C2DView>(0);
  ASSERT_NE(front, nullptr);
  front->Prepare();
  const C2DDrawContext& c = front->Context();
  const wxImage image = front->RenderScene().ConvertToImage();
  // Black within a pixel of the model point: a thin line's pixels fall either side of it.
  const auto black_near = [&](double x, double y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (At(image, wxPoint(c.ToDeviceX(x) + dx, c.ToDeviceY(y) + dy)) == Rgb{0, 0, 0}) return true;
    return false;
  };
  EXPECT_FALSE(black_near(0.23, 0.16));  // the unit's face away from the arrows
  // The inlet: shaft from y 0.22 down to 0.18, the head's strokes reaching back up to 0.196.
  EXPECT_TRUE(black_near(0.26, 0.20));
  EXPECT_TRUE(black_near(0.264, 0.188));
  EXPECT_TRUE(black_near(0.256, 0.188));
  EXPECT_FALSE(black_near(0.264, 0.212));  // no head at the face: it points in
  // The outlet: shaft from y 0.14 down to the bottom face at 0.10, its head there.
  EXPECT_TRUE(black_near(0.26, 0.12));
  EXPECT_TRUE(black_near(0.264, 0.108));
  EXPECT_FALSE(black_near(0.264, 0.132));
}

TEST_F(SelfDrawnObjectsTest, PerspectiveViewDrawsTheHousingsTrianglesAndTheTrackOnTheBoard) {
  C3DView* view = PanelOfType<C3DView>(6);
  ASSERT_NE(view, nullptr);
  if (!WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }))
    GTEST_SKIP() << "no GL context on this display";
  ASSERT_TRUE(view->Render());  // the model fitted first: the state turns that view
  CViewUndoState along_z;
  CaptureCameraState(view->Camera(), along_z);
  along_z.orientation = MatrixIdentity();
  view->ApplyViewState(along_z);
  ASSERT_TRUE(view->Render());
  int width = 0, rows = 0;
  const std::vector<std::uint8_t> pixels = view->ReadPixels(width, rows);
  ASSERT_FALSE(pixels.empty());
  const auto colour = [&](const common::TPoint3D& model) {
    common::TPoint3D window;
    EXPECT_TRUE(view->Camera().Project(model, window));
    const std::size_t i = (static_cast<std::size_t>(std::lround(window.y)) * width + std::lround(window.x)) * 3;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  // Lit grey over the scroll (equal parts, darker than the light's full 60), background beyond its arc.
  const auto [red, green, blue] = colour(kScroll);
  EXPECT_GT(red, 20);
  EXPECT_LE(red, 60);
  EXPECT_EQ(green, red);
  EXPECT_EQ(blue, red);
  EXPECT_EQ(colour(kOutsideArc), (Rgb{255, 255, 255}));
  // The track in the edges' black on the board's top face; the board lit beside it.
  EXPECT_EQ(colour(kOnTrack), (Rgb{0, 0, 0}));
  EXPECT_NE(colour(kBesideTrack), (Rgb{0, 0, 0}));
  EXPECT_NE(colour(kBesideTrack), (Rgb{255, 255, 255}));
}

// A plate-fin heat sink beside the board, seen along its fins (the view turned a quarter about
// x): a fin's end in its kind's colour, the background through the gap beside it. The sink made
// current shows its edges in the current object's colour; Wireframe (F7) empties the fin's end,
// Custom colors (F9) shows the fin's own colour, Component-type colors (F8) brings the kind's
namespace self_drawn_objects_test {
// The 3D view's picture with its orientation turned `angle` about y from looking along -z.
struct Look3D {
  explicit Look3D(C3DView& v) : view(v) {}
  C3DView& view;
  int width = 0, rows = 0;
  std::vector<std::uint8_t> pixels;
  void Turn(double angle) {
    CViewUndoState state;
    CaptureCameraState(view.Camera(), state);
    state.orientation = MatrixRotate(MatrixIdentity(), angle, {0, 1, 0});
    view.ApplyViewState(state);
    EXPECT_TRUE(view.Render());
    pixels = view.ReadPixels(width, rows);
  }
  // The colours within a pixel of the model point (a thin line's pixels fall either side of it).
  std::vector<Rgb> Near(const common::TPoint3D& model) const {
    common::TPoint3D window;
    EXPECT_TRUE(view.Camera().Project(model, window));
    std::vector<Rgb> out;
    for (long dy = -1; dy <= 1; ++dy)
      for (long dx = -1; dx <= 1; ++dx) {
        const long x = std::lround(window.x) + dx, y = std::lround(window.y) + dy;
        if (x < 0 || y < 0 || x >= width || y >= rows) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
        out.push_back({pixels[i], pixels[i + 1], pixels[i + 2]});
      }
    return out;
  }
  Rgb At(const common::TPoint3D& model) const {
    const std::vector<Rgb> near = Near(model);
    return near.size() == 9 ? near[4] : Rgb{-1, -1, -1};
  }
  bool BlackNear(const common::TPoint3D& model) const {
    const std::vector<Rgb> near = Near(model);
    return std::find(near.begin(), near.end(), Rgb{0, 0, 0}) != near.end();
  }
};
}  // namespace self_drawn_objects_test

// An overhead cooling device (type 13) of 60 mm each way at (0.3, 0.23, 0.13), clear of the
// blower and the board in both looks: seen from its side, the slant cuts the corner at its low
// front away; seen from behind, its rear inlet's rectangle (x and y from 12 mm, 36 x 24 mm) is
// outlined in black on the rear face.
TEST_F(SelfDrawnObjectsTest, PerspectiveViewDrawsAnOverheadDevicesSlantAndItsRearInlet) {
  C3DView* view = PanelOfType<C3DView>(6);
  ASSERT_NE(view, nullptr);
  if (!WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }))
    GTEST_SKIP() << "no GL context on this display";
  Ref<CCoolDevice> device(new CCoolDevice);
  device->SetName("Overhead");
  CCoolDeviceLayout& l = *device->Layout();
  l.deviceType = 13;
  l.SetTypeDefaults();
  l.sizeX = l.sizeY = l.sizeZ = 0.06;
  l.inlets = {{0, dc_sides::kRear, 0.012, 0.012, 0.036, 0.024}};
  l.outlets = {{1, dc_sides::kFront, 0, 0, 0.06, 0.06, -0.5}};
  CTransform at;
  at.Trans = {0.3, 0.23, 0.13};
  device->SetTransform(at);
  Doc().GetRoot()->GetInterior()->AddChild(device.get());
  device->Rebuild();
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  ASSERT_TRUE(view->Render());  // the model fitted first: the state turns that view
  self_drawn_objects_test::Look3D look(*view);
  const Rgb white{255, 255, 255};
  look.Turn(std::acos(-1.0) / 2);
  // The profile (y, z) runs from (0, 0.045) to (0.042, 0.06) of the unit along its slant.
  EXPECT_EQ(look.At({0.33, 0.23 + 0.006, 0.13 + 0.057}), white);  // cut away below the slant
  EXPECT_NE(look.At({0.33, 0.23 + 0.054, 0.13 + 0.057}), white);  // the body above it
  EXPECT_NE(look.At({0.33, 0.23 + 0.006, 0.13 + 0.006}), white);  // low at the rear
  look.Turn(std::acos(-1.0));
  EXPECT_TRUE(look.BlackNear({0.33, 0.242, 0.13}));    // the rectangle's bottom edge
  EXPECT_TRUE(look.BlackNear({0.312, 0.254, 0.13}));   // its left edge
  EXPECT_FALSE(look.BlackNear({0.318, 0.26, 0.13}));   // inside it
  EXPECT_FALSE(look.BlackNear({0.33, 0.28, 0.13}));    // the rear face above it
}

namespace self_drawn_objects_test {
// An 8 x 8 picture, its left half red, its right half blue.
struct HalvesPicture : common::CTexture {
  HalvesPicture() : CTexture("Halves") {}
  std::optional<common::RgbImage> GetBitmap() const override {
    common::RgbImage image{8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 0)};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.pixels[static_cast<std::size_t>((y * 8 + x) * 3 + (x < 4 ? 0 : 2))] = 255;
    return image;
  }
};
}  // namespace self_drawn_objects_test

// A CRAC's front face painted green with the paint tool shows green in the 3D view looking at
// it, where the unit's colour showed before; a texture put on that face shows its picture
// stretched over the face (red left of the middle, blue right of it).
TEST_F(SelfDrawnObjectsTest, PerspectiveViewShowsAPaintedAndATexturedCracFace) {
  C3DView* view = PanelOfType<C3DView>(6);
  ASSERT_NE(view, nullptr);
  if (!WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }))
    GTEST_SKIP() << "no GL context on this display";
  Ref<CCRAC> crac(new CCRAC);
  crac->SetName("CRAC P");
  CCRACLayout& l = *crac->Layout();
  l.sizeX = 0.12, l.sizeY = 0.12, l.sizeZ = 0.1;
  l.inlets = {{0, dc_sides::kTop, 0.04, 0.02, 0.04, 0.06}};
  l.outlets = {{1, dc_sides::kBottom, 0.04, 0.02, 0.04, 0.06}};
  CTransform at;
  at.Trans = {0.2, 0.1, 0.05};
  crac->SetTransform(at);
  Doc().GetRoot()->GetInterior()->AddChild(crac.get());
  crac->Rebuild();
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  ASSERT_TRUE(view->Render());
  self_drawn_objects_test::Look3D look(*view);
  const common::TPoint3D front{0.23, 0.13, 0.15};
  const auto greenish = [](const Rgb& c) { return std::get<1>(c) > std::get<0>(c) + 40 && std::get<1>(c) > std::get<2>(c) + 40; };
  look.Turn(0);
  EXPECT_FALSE(greenish(look.At(front)));
  ASSERT_TRUE(PaintObject(Doc(), crac->GetChildAt(0), 5, Painting{0x00C000}));
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  look.Turn(0);
  EXPECT_TRUE(greenish(look.At(front)));

  common::Ref<common::CTexture> halves(new self_drawn_objects_test::HalvesPicture);
  ASSERT_TRUE(PaintObject(Doc(), crac->GetChildAt(0), 5, Painting{0x00C000, halves.get()}));
  Doc().NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  look.Turn(0);
  const auto reddish = [](const Rgb& c) { return std::get<0>(c) > 150 && std::get<1>(c) < 60 && std::get<2>(c) < 60; };
  const auto bluish = [](const Rgb& c) { return std::get<2>(c) > 150 && std::get<0>(c) < 60 && std::get<1>(c) < 60; };
  const Rgb left = look.At({0.23, 0.16, 0.15}), right = look.At({0.29, 0.16, 0.15});
  EXPECT_TRUE(reddish(left)) << std::get<0>(left) << " " << std::get<1>(left) << " " << std::get<2>(left);
  EXPECT_TRUE(bluish(right)) << std::get<0>(right) << " " << std::get<1>(right) << " " << std::get<2>(right);
}

// back. With every object gone only the frame is drawn.
TEST_F(SelfDrawnObjectsTest, PerspectiveViewDrawsTheHeatSinksFinsInEachLookAndAnEmptyModelAsItsFrame) {
  C3DView* view = PanelOfType<C3DView>(6);
  ASSERT_NE(view, nullptr);
  if (!WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }))
    GTEST_SKIP() << "no GL context on this display";
  CGroupObj* interior = Doc().GetRoot()->GetInterior();
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->SetHeatSinkType(CHeatSinkPinsLayout::kPlateFin);
  sink->ResetLayout(&Doc());
  sink->Layout()->SetDefaultsSized(&Doc(), 0.1, 0.08, 0.02);
  sink->ReleaseChildren();
  sink->Rebuild();
  CTransform at;
  at.Trans = {0.28, 0.2, 0.02};
  sink->SetTransform(at);
  interior->AddChild(sink.get());
  Doc().NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  // The fins' boxes as the views place them, left to right.
  CGroupObj* pins = sink->GetChildAt(1)->AsGroupObj();
  ASSERT_NE(pins, nullptr);
  std::vector<std::pair<TBox3D, CCompObj*>> placed;
  {
    CPreprocModelData data(&Doc());
    data.Rebuild(Doc().GetActiveContainer());
    for (const auto& o : data.Objects())
      if (o->GetNode()->GetParent() == pins) placed.emplace_back(o->GetBox(), o->GetNode());
  }
  ASSERT_GE(placed.size(), 2u);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first.xmin < b.first.xmin; });
  const TBox3D fins[2] = {placed[0].first, placed[1].first};
  CCompObj* first_fin = placed[0].second;
  ASSERT_LT(fins[0].xmax, fins[1].xmin);
  view->PickAt(0, 0);  // the first fit of the project done
  CViewUndoState state;
  CaptureCameraState(view->Camera(), state);
  state.orientation = MatrixRotate(MatrixIdentity(), std::acos(-1.0) / 2, {1, 0, 0});
  view->ApplyViewState(state);
  const auto colour = [&](const common::TPoint3D& model) {
    EXPECT_TRUE(view->Render());
    int width = 0, rows = 0;
    const std::vector<std::uint8_t> pixels = view->ReadPixels(width, rows);
    common::TPoint3D window;
    EXPECT_TRUE(view->Camera().Project(model, window));
    const long x = std::lround(window.x), y = std::lround(window.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < rows);
    const std::size_t i = (static_cast<std::size_t>(std::clamp<long>(y, 0, rows - 1)) * width +
                           static_cast<std::size_t>(std::clamp<long>(x, 0, width - 1))) * 3;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  const double z = (fins[0].zmin + fins[0].zmax) / 2, y = fins[0].ymax;
  const common::TPoint3D on_fin{(fins[0].xmin + fins[0].xmax) / 2, y, z};
  const common::TPoint3D in_gap{(fins[0].xmax + fins[1].xmin) / 2, y, z};
  const common::TPoint3D on_edge{fins[0].xmin, y, z};
  const Rgb white{255, 255, 255}, red{255, 0, 0};
  const Rgb kind = colour(on_fin);
  EXPECT_NE(kind, white);
  EXPECT_NE(kind, (Rgb{0, 0, 0}));
  EXPECT_EQ(colour(in_gap), white);
  const auto edge_is = [&](const Rgb& wanted) {
    EXPECT_TRUE(view->Render());
    int width = 0, rows = 0;
    const std::vector<std::uint8_t> pixels = view->ReadPixels(width, rows);
    common::TPoint3D window;
    EXPECT_TRUE(view->Camera().Project(on_edge, window));
    for (int dx = -1; dx <= 1; ++dx) {
      const std::size_t i = (static_cast<std::size_t>(std::lround(window.y)) * width +
                             static_cast<std::size_t>(std::lround(window.x) + dx)) * 3;
      if (Rgb{pixels[i], pixels[i + 1], pixels[i + 2]} == wanted) return true;
    }
    return false;
  };
  EXPECT_TRUE(edge_is(Rgb{0, 0, 0}));
  ASSERT_TRUE(Doc().SetCurrentObject(sink.get(), true, true, true));
  EXPECT_TRUE(edge_is(red));
  // The looks, as the menu's commands give them to the current object.
  Frame()->SendCommand(cmd::kWireframe);
  EXPECT_EQ(colour(on_fin), white);
  first_fin->AsCompObj()->GetVisualProps()->SetColor(0xFF8000);  // red 0, green 128, blue 255
  Frame()->SendCommand(cmd::kCustomColours);
  {
    const auto [r, g, b] = colour(on_fin);
    EXPECT_LE(r, 2);
    EXPECT_GT(b, 60);
    EXPECT_NEAR(g, b * 128.0 / 255.0, 3);
  }
  Frame()->SendCommand(cmd::kTypeColours);
  EXPECT_EQ(colour(on_fin), kind);
  // Nothing in the model: the background where the objects were.
  interior->RemoveAllChildren();
  Doc().NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  for (const common::TPoint3D& p : {on_fin, kScroll, kOnTrack}) EXPECT_EQ(colour(p), white);
}

}  // namespace
}  // namespace modeller::ui
