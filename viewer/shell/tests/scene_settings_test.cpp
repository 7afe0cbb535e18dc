// The 3D view's Options settings reach its picture and its mouse: the blocks' wireframe, the
// components' edges, the extreme markers, the sections' and the fog's opacity, the wheel.
#include <map>
#include <set>
#include <tuple>

#include "platform/gui/dib_image.hpp"
#include "shell/tests/picture_colours.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

using SceneRgb = std::tuple<int, int, int>;

std::map<SceneRgb, int> SceneColourCounts(CFloatingFrame& frame) {
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(200, 160, 24, 0));
  EXPECT_TRUE(frame.RenderImage(dib));
  return PictureColours(dib);
}

int CountOf(const std::map<SceneRgb, int>& counts, const PaletteColour& c) {
  const auto it = counts.find({c.r, c.g, c.b});
  return it != counts.end() ? it->second : 0;
}

int PaletteCount(const std::map<SceneRgb, int>& counts, const CPalette& palette) {
  std::set<SceneRgb> colours;
  for (const PaletteColour& c : palette.colours()) colours.insert({c.r, c.g, c.b});
  int n = 0;
  for (const auto& [rgb, k] : counts)
    if (colours.count(rgb)) n += k;
  return n;
}

// The picture's pixel of a model point: the scene is drawn inside a margin of a fiftieth of the
// picture's width.
wxPoint SettingsPixelOfPoint(CFloatingFrame& frame, const Point3& p) {
  const int width = 200, height = 160, margin = width / 50;
  const Point3 px = frame.Scene()->camera().ToPixel(p, width - 2 * margin, height - 2 * margin);
  return {margin + static_cast<int>(px.x), margin + static_cast<int>(px.y)};
}

gui::TDIBMem SettingsScenePicture(CFloatingFrame& frame) {
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(200, 160, 24, 0));
  EXPECT_TRUE(frame.RenderImage(dib));
  return dib;
}

// Whether the colour shows within a pixel of the place.
bool SettingsShowsNear(const gui::TDIBMem& dib, const wxPoint& at, const PaletteColour& c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const gui::RgbQuad p = dib.Pixel(at.x + dx, at.y + dy);
      if (PaletteColour{p.red, p.green, p.blue} == c) return true;
    }
  return false;
}

class SceneSettingsTest : public ShellTest {
 protected:
  // A look with everything of the settings off but what the case turns on; the triad (red,
  // green, blue lines) is off so that it mixes with nothing counted.
  void Show(const std::function<void(CModelViewSettings&)>& change) {
    CModelViewSettings& s = app_->ModelViewSettings();
    s.bShowAxesTriad = 0, s.bShowMinMax = 0, s.bDrawEnclosureWireframe = 0, s.bHighlightEdges = 0;
    s.nSectionOpacity = 0, s.crFrames = 0, s.nFogOpacity = 8, s.bReverseMouseWheel = 0;
    change(s);
    app_->Doc().UpdateViews(0x100);
  }
  CFloatingFrame& Model() { return *Main().FindFrame(FrameKind::model); }
};

const PaletteColour kBlack{0, 0, 0};

TEST_F(SceneSettingsTest, WireframeAndEdgesDrawOutlinesInTheFramesColour) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  for (auto it = CObjManIterator::Begin(*app_->Doc().component_root); !(it == CObjManIterator::End(*app_->Doc().component_root)); ++it)
    app_->Doc().SetNodeHiddenState(*it, false);
  Show([](CModelViewSettings&) {});
  EXPECT_EQ(CountOf(SceneColourCounts(Model()), kBlack), 0);
  Show([](CModelViewSettings& s) { s.bDrawEnclosureWireframe = 1; });
  const int wireframe = CountOf(SceneColourCounts(Model()), kBlack);
  EXPECT_GT(wireframe, 50);
  Show([](CModelViewSettings& s) { s.bHighlightEdges = 1; });
  const int edges = CountOf(SceneColourCounts(Model()), kBlack);
  EXPECT_GT(edges, 20);
  // The outlines take the frames' colour.
  Show([](CModelViewSettings& s) { s.bDrawEnclosureWireframe = 1, s.crFrames = 0x0000FF; });
  const std::map<SceneRgb, int> red = SceneColourCounts(Model());
  EXPECT_EQ(CountOf(red, kBlack), 0);
  EXPECT_GE(CountOf(red, {255, 0, 0}), wireframe / 2);
  // Seen from the front with every component hidden, the outline's top edge runs through the
  // middle of its front side: there in the frames' colour, which goes with the wireframe.
  for (auto it = CObjManIterator::Begin(*app_->Doc().component_root); !(it == CObjManIterator::End(*app_->Doc().component_root)); ++it)
    app_->Doc().SetNodeHiddenState(*it, true);
  Model().Scene()->ShowDirection(CSceneCamera::kFront);
  const Point3 lo = app_->Doc().main_grid->GetMinCorner(), hi = app_->Doc().main_grid->GetMaxCorner();
  const wxPoint top = SettingsPixelOfPoint(Model(), {(lo.x + hi.x) / 2, hi.y, hi.z});
  Show([](CModelViewSettings& s) { s.bDrawEnclosureWireframe = 1, s.crFrames = 0x0000FF; });
  EXPECT_TRUE(SettingsShowsNear(SettingsScenePicture(Model()), top, {255, 0, 0})) << top.x << "," << top.y;
  Show([](CModelViewSettings&) {});
  EXPECT_FALSE(SettingsShowsNear(SettingsScenePicture(Model()), top, {255, 0, 0})) << top.x << "," << top.y;
}

TEST_F(SceneSettingsTest, MarkersAndSectionOpacityShowInPaletteColours) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  const CPalette& palette = app_->CurrentPalette();
  const PaletteColour first = palette.colours().front(), last = palette.colours().back();
  Show([](CModelViewSettings&) {});
  const std::map<SceneRgb, int> none = SceneColourCounts(Model());
  Show([](CModelViewSettings& s) { s.bShowMinMax = 1; });
  const std::map<SceneRgb, int> markers = SceneColourCounts(Model());
  EXPECT_GT(CountOf(markers, first), CountOf(none, first));
  EXPECT_GT(CountOf(markers, last), CountOf(none, last));
  // The markers sit at the scene variable's extremes: the first colour at its minimum, the last
  // at its maximum.
  {
    const CSVarDescriptor* v = SceneVariableOf(app_->Doc());
    ASSERT_NE(v, nullptr);
    const gui::TDIBMem shown = SettingsScenePicture(Model());
    EXPECT_TRUE(SettingsShowsNear(shown, SettingsPixelOfPoint(Model(), v->frame_range().min_at), first));
    EXPECT_TRUE(SettingsShowsNear(shown, SettingsPixelOfPoint(Model(), v->frame_range().max_at), last));
  }
  // The current section as an opaque plane paints palette colours; a clear one none.
  EXPECT_EQ(PaletteCount(none, palette), 0);
  Show([](CModelViewSettings& s) { s.nSectionOpacity = 255; });
  const int opaque = PaletteCount(SceneColourCounts(Model()), palette);
  EXPECT_GT(opaque, 200);
  // Half opaque: the plane mixes with the white behind it, so few pixels keep a palette colour.
  Show([](CModelViewSettings& s) { s.nSectionOpacity = 128; });
  EXPECT_LT(PaletteCount(SceneColourCounts(Model()), palette), opaque / 2);
  // At the plane's middle: a palette colour when opaque; half opaque, lighter in every channel
  // (mixed with the white behind) and no palette colour.
  const CPlotSection* plane = app_->Doc().GetCurrentSection();
  ASSERT_NE(plane, nullptr);
  double u0, v0, u1, v1;
  ASSERT_TRUE(plane->Extent(u0, v0, u1, v1));
  const wxPoint middle = SettingsPixelOfPoint(Model(), plane->ToModelPoint(0.5 * (u0 + u1), 0.5 * (v0 + v1)));
  std::set<SceneRgb> entries;
  for (const PaletteColour& c : palette.colours()) entries.insert({c.r, c.g, c.b});
  Show([](CModelViewSettings& s) { s.nSectionOpacity = 255; });
  const gui::RgbQuad full = SettingsScenePicture(Model()).Pixel(middle.x, middle.y);
  EXPECT_TRUE(entries.count({full.red, full.green, full.blue})) << int(full.red) << "," << int(full.green) << "," << int(full.blue);
  Show([](CModelViewSettings& s) { s.nSectionOpacity = 128; });
  const gui::RgbQuad half = SettingsScenePicture(Model()).Pixel(middle.x, middle.y);
  EXPECT_FALSE(entries.count({half.red, half.green, half.blue}));
  EXPECT_TRUE(half.red >= full.red && half.green >= full.green && half.blue >= full.blue);
}

TEST_F(SceneSettingsTest, FogOpacityRebuildsTheSlicesWhileTheFogIsOn) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  const CPlot3DDoc& doc = app_->Doc();
  const CSVarDescriptor* v = SceneVariableOf(doc);
  ASSERT_NE(v, nullptr);
  Show([](CModelViewSettings&) {});
  const std::map<SceneRgb, int> clear = SceneColourCounts(Model());
  Model().Scene()->SetFog(true, doc.fields->FindField(v), app_->CurrentPalette(), v->palette_min, v->palette_max, 8);
  Show([](CModelViewSettings& s) { s.nFogOpacity = 0; });
  EXPECT_EQ(Model().Scene()->fog_opacity(), 0);
  EXPECT_EQ(SceneColourCounts(Model()), clear);  // slices without opacity hide nothing
  Show([](CModelViewSettings& s) { s.nFogOpacity = 20; });
  EXPECT_EQ(Model().Scene()->fog_opacity(), 20);
  const std::map<SceneRgb, int> thick = SceneColourCounts(Model());
  EXPECT_LT(thick.count({255, 255, 255}) ? thick.at({255, 255, 255}) : 0, clear.at({255, 255, 255}) - 100);
  // Through the domain's middle the fog tints what was white: no longer white, and no longer
  // what the clear view showed there.
  const Point3 lo = doc.main_grid->GetMinCorner(), hi = doc.main_grid->GetMaxCorner();
  const wxPoint middle = SettingsPixelOfPoint(Model(), {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2});
  const gui::RgbQuad fogged = SettingsScenePicture(Model()).Pixel(middle.x, middle.y);
  EXPECT_NE((PaletteColour{fogged.red, fogged.green, fogged.blue}), (PaletteColour{255, 255, 255}));
  Show([](CModelViewSettings& s) { s.nFogOpacity = 0; });
  const gui::RgbQuad seen = SettingsScenePicture(Model()).Pixel(middle.x, middle.y);
  EXPECT_NE((PaletteColour{fogged.red, fogged.green, fogged.blue}), (PaletteColour{seen.red, seen.green, seen.blue}));
}

TEST_F(SceneSettingsTest, TheWheelZoomsInOrOutAsTheSettingsSay) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DViewScene& scene = *Model().Scene();
  const auto wheel = [&](int notches) {
    const double before = scene.camera().zoom();
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetPosition(wxPoint(50, 50));
    e.m_wheelDelta = 120;
    e.m_wheelRotation = 120 * notches;
    e.SetEventObject(&scene);
    scene.ProcessWindowEvent(e);
    return scene.camera().zoom() / before;
  };
  Show([](CModelViewSettings&) {});
  EXPECT_DOUBLE_EQ(wheel(1), 1.25);
  EXPECT_DOUBLE_EQ(wheel(-1), 0.8);
  Show([](CModelViewSettings& s) { s.bReverseMouseWheel = 1; });
  EXPECT_DOUBLE_EQ(wheel(1), 0.8);
  EXPECT_DOUBLE_EQ(wheel(-1), 1.25);
}

}  // namespace
}  // namespace viewer::shell::testing
