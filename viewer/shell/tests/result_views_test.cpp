// The result frames host the views: the 3D scene shows the components, the section its field
// through the palette, the palette frame the 3D view's variable range; a damaged file leaves
// them empty (and no view keeps a pointer into the data that went).
#include <set>
#include <tuple>

#include "platform/gui/dib_image.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

using Rgb = std::tuple<int, int, int>;

// Every colour of the picture with how many pixels show it.
std::map<Rgb, int> ColoursOf(const gui::TDIBMem& dib) {
  std::map<Rgb, int> out;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      ++out[{p.red, p.green, p.blue}];
    }
  return out;
}

std::set<Rgb> PaletteColours() {
  std::set<Rgb> out;
  for (const PaletteColour& c : CPalette::BuiltIn(0).colours()) out.insert({c.r, c.g, c.b});
  return out;
}

gui::TDIBMem Picture(CFloatingFrame& frame) {
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(200, 160, 24, 0));
  EXPECT_TRUE(frame.RenderImage(dib));
  return dib;
}

// Pixels of the picture in palette colours, and how many palette colours show.
std::pair<int, int> PalettePixels(const gui::TDIBMem& dib) {
  const std::set<Rgb> palette = PaletteColours();
  int pixels = 0, colours = 0;
  for (const auto& [rgb, n] : ColoursOf(dib))
    if (palette.count(rgb)) pixels += n, ++colours;
  return {pixels, colours};
}

TEST_F(ShellTest, TheResultFramesShowTheFieldTheComponentsAndThePaletteRange) {
  for (const char* name : {"minimal.plt", "three.plt"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(app_->OpenDocumentFile(File(name).string()));
    const CPlot3DDoc& doc = app_->Doc();
    CFloatingFrame* model = Main().FindFrame(FrameKind::model);
    CFloatingFrame* section = Main().FindFrame(FrameKind::section);
    CFloatingFrame* palette = Main().FindFrame(FrameKind::palette);
    ASSERT_TRUE(model && section && palette);
    ASSERT_TRUE(model->Scene() && section->Section() && palette->Range());

    // The section view paints the current section's field: most of its inside in palette
    // colours, more than one of them where the values vary over the plane by more than a
    // palette step.
    const CPlotSection* plane = doc.GetCurrentSection();
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(plane->scalar_variable(), nullptr);
    const auto [pixels, colours] = PalettePixels(Picture(*section));
    EXPECT_GT(pixels, 200 * 160 / 4);
    const CSVarDescriptor& t = *plane->scalar_variable();
    const bool varies = plane->extremes().valid &&
                        plane->extremes().max - plane->extremes().min > 2 * (t.palette_max - t.palette_min) / 255;
    EXPECT_EQ(colours >= 2, varies) << plane->extremes().min << " " << plane->extremes().max;
    if (std::string(name) == "minimal.plt") {
      EXPECT_TRUE(varies);
    }

    // The 3D view shows the block's outline, and each shown component in the colour of its
    // kind (the walls are hidden at first).
    const auto kind_pixels = [&] {
      std::set<Rgb> kind_colours;
      for (const SceneItem& item : SceneItemsOf(doc)) {
        const PaletteColour c = KindColour(item.component->kind());
        kind_colours.insert({c.r, c.g, c.b});
      }
      const std::map<Rgb, int> scene = ColoursOf(Picture(*model));
      int n = 0;
      for (const Rgb& c : kind_colours) n += scene.count(c) ? scene.at(c) : 0;
      return std::pair{n, scene.count({0, 0, 0}) ? scene.at({0, 0, 0}) : 0};
    };
    ASSERT_FALSE(SceneItemsOf(doc).empty());
    bool any_shown = false;
    for (const SceneItem& item : SceneItemsOf(doc)) any_shown = any_shown || !item.hidden;
    EXPECT_EQ(kind_pixels().first > 20, any_shown);
    EXPECT_GT(kind_pixels().second, 50);  // the outline
    for (auto it = CObjManIterator::Begin(*app_->Doc().component_root); !(it == CObjManIterator::End(*app_->Doc().component_root)); ++it)
      app_->Doc().SetNodeHiddenState(*it, false);
    Main().ShowDocument();
    EXPECT_GT(kind_pixels().first, 20);

    // The palette shows the 3D view's variable over its palette range.
    const CSVarDescriptor* v = SceneVariableOf(doc);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(palette->Range()->variable() != nullptr);
    EXPECT_EQ(palette->Range()->strip_min(), v->palette_min);
    EXPECT_EQ(palette->Range()->strip_max(), v->palette_max);
    EXPECT_LT(v->palette_min, v->palette_max);
  }

  // A damaged file empties the document and closes its frames, as a failed open at the start
  // leaves none (the sanitizers catch a view that still paints the freed result while its
  // window goes).
  const fs::path empty = File("views-empty.plt");
  WriteBytes(empty, {});
  EXPECT_FALSE(app_->OpenDocumentFile(empty.string()));
  for (FrameKind kind : {FrameKind::model, FrameKind::section, FrameKind::palette})
    EXPECT_EQ(Main().FindFrame(kind), nullptr);
  WxSession::PumpUntil([] { return false; }, 100);
  // The next good file makes them again.
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  EXPECT_NE(Main().FindFrame(FrameKind::section), nullptr);
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

void SendSceneMotion(CPlot3DViewScene* view, int x, int y) {
  wxMouseEvent e(wxEVT_MOTION);
  e.SetPosition({x, y});
  e.SetEventObject(view);
  view->GetEventHandler()->ProcessEvent(e);
}

TEST_F(ShellTest, TheSceneFramesStatusBarFollowsTheCurrentNodeAndThePointer) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  ASSERT_NE(model, nullptr);
  CPlot3DViewScene* view = model->Scene();
  CStatusBar_Main* status = model->StatusBar();
  ASSERT_NE(doc.sections, nullptr);
  ASSERT_FALSE(doc.sections->children.empty());

  // Every component shown (the walls are hidden at first), the section current: two panes,
  // its variable in pane 1.
  ASSERT_NE(doc.component_root, nullptr);
  const std::function<void(CObjManNode&)> show = [&](CObjManNode& n) {
    n.flags &= ~kNodeHidden;
    for (auto& c : n.children) show(*c);
  };
  show(*doc.component_root);
  doc.SelectNode(doc.sections->children[0].get());
  Main().ShowDocument();
  const CSVarDescriptor* v = doc.GetCurrentSection()->scalar_variable();
  ASSERT_NE(v, nullptr);
  const std::string caption = v->caption().empty() ? v->name() : v->caption();
  EXPECT_EQ(status->Mode(), 1);
  EXPECT_EQ(gui::FromWx(status->GetStatusText(1)), caption);

  // The pointer over the middles of the drawn faces: pane 0 reads the variable's value there
  // (on the faces the field reaches); over the view's corner (outside the fitted scene) it is
  // empty.
  const wxSize client = view->GetClientSize();
  const std::vector<float>& tri = view->mesh().triangles;
  ASSERT_GE(tri.size(), 9u);
  std::size_t values = 0;
  for (std::size_t t = 0; t + 9 <= tri.size(); t += 9) {
    const Point3 middle{(tri[t] + tri[t + 3] + tri[t + 6]) / 3.0, (tri[t + 1] + tri[t + 4] + tri[t + 7]) / 3.0,
                        (tri[t + 2] + tri[t + 5] + tri[t + 8]) / 3.0};
    const Point3 px = view->camera().ToPixel(middle, client.x, client.y);
    SendSceneMotion(view, static_cast<int>(px.x), static_cast<int>(px.y));
    const std::string text = gui::FromWx(status->GetStatusText(0));
    if (text.empty()) continue;
    ++values;
    EXPECT_EQ(text.rfind(caption + ": ", 0), 0u) << text;
    EXPECT_GT(text.size(), caption.size() + 2);
  }
  EXPECT_GT(values, 0u);
  SendSceneMotion(view, 0, 0);
  EXPECT_EQ(status->GetStatusText(0), "");

  // Escape in the view clears the current node: back to one pane.
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(view);
  view->GetEventHandler()->ProcessEvent(escape);
  EXPECT_EQ(doc.current_node, nullptr);
  EXPECT_EQ(status->Mode(), 0);
  EXPECT_EQ(status->GetFieldsCount(), 1);

  // An empty document: the view lets go of it and the bar has one pane.
  const fs::path empty = File("status-empty.plt");
  WriteBytes(empty, {});
  EXPECT_FALSE(app_->OpenDocumentFile(empty.string()));
  EXPECT_EQ(status->Mode(), 0);
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

int PixelsOfColour(const gui::TDIBMem& dib, const Rgb& rgb) {
  const std::map<Rgb, int> colours = ColoursOf(dib);
  const auto it = colours.find(rgb);
  return it != colours.end() ? it->second : 0;
}

TEST_F(ShellTest, TheViewsDrawWithTheOptionsRecordsAndRedrawOnTheirHints) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  ASSERT_TRUE(model && section);

  // The 3D view's background (stored with red in the low byte) fills its picture's inside.
  // Colours no palette or kind uses.
  const Rgb odd{9, 99, 199};
  EXPECT_EQ(PixelsOfColour(Picture(*model), odd), 0);
  app_->ModelViewSettings().crBackground = 0xC76309;
  app_->Doc().UpdateViews(0x100);
  const gui::TDIBMem shown = Picture(*model);
  EXPECT_GT(PixelsOfColour(shown, odd), 200 * 160 / 4);
  // The projection and the axes triad each change the picture.
  const auto same = [](const gui::TDIBMem& a, const gui::TDIBMem& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) {
        const gui::RgbQuad p = a.Pixel(x, y), q = b.Pixel(x, y);
        if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
      }
    return true;
  };
  app_->ModelViewSettings().nProjection = 1 - app_->ModelViewSettings().nProjection;
  app_->Doc().UpdateViews(0x100);
  const gui::TDIBMem projected = Picture(*model);
  EXPECT_FALSE(same(shown, projected));
  app_->ModelViewSettings().bShowAxesTriad = 0;
  app_->Doc().UpdateViews(0x100);
  EXPECT_FALSE(same(projected, Picture(*model)));

  // The section's background and, with the solver's grid on, grid lines in the grid colour.
  const Rgb green{7, 77, 177}, blue{1, 2, 3};
  const gui::TDIBMem before = Picture(*section);
  EXPECT_EQ(PixelsOfColour(before, blue), 0);
  app_->SectionViewSettings().crBackground = 0xB14D07;
  app_->SectionViewSettings().crGrid = 0x030201;
  app_->SectionViewSettings().nGridMode = 2;
  app_->Doc().UpdateViews(0x1000000);
  EXPECT_EQ(section->Section()->grid_mode(), 2);
  const gui::TDIBMem after = Picture(*section);
  EXPECT_GT(PixelsOfColour(after, green), 0);
  EXPECT_GT(PixelsOfColour(after, blue), 0);
  // Grid off again: no line left.
  app_->SectionViewSettings().nGridMode = 0;
  app_->Doc().UpdateViews(0x80);
  EXPECT_EQ(PixelsOfColour(Picture(*section), blue), 0);
  // The view's own grid switch outlives redraws (a palette range change redraws every frame);
  // only another grid mode in the settings overrides it.
  section->Section()->SetSwitches(2, section->Section()->labels());
  app_->Doc().UpdateViews(0x200);
  EXPECT_EQ(section->Section()->grid_mode(), 2);
  EXPECT_GT(PixelsOfColour(Picture(*section), blue), 0);
  app_->SectionViewSettings().nGridMode = 1;
  app_->Doc().UpdateViews(0x80);
  EXPECT_EQ(section->Section()->grid_mode(), 1);
}

TEST_F(ShellTest, ACompletedRangeChangeInThePaletteFrameRepaintsTheSection) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  CRangeView* range = Main().FindFrame(FrameKind::palette)->Range();
  ASSERT_TRUE(section && range);
  const CSVarDescriptor* v = range->variable();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v, app_->Doc().GetCurrentSection()->scalar_variable());
  const std::map<Rgb, int> before = ColoursOf(Picture(*section));
  // The upper half of the data range: the section's lower values all take the first colour.
  CRangeControl& control = *range->range_control();
  const double mid = 0.5 * (control.track().min() + control.track().max());
  control.SetValues(mid, control.track().max());
  control.on_range_changed(true);
  EXPECT_NEAR(v->palette_min, 0.5 * (v->domain_min + v->domain_max), (v->domain_max - v->domain_min) / 50);
  const std::map<Rgb, int> after = ColoursOf(Picture(*section));
  EXPECT_NE(after, before);
  const PaletteColour first = app_->CurrentPalette().colours().front();
  const auto count = [&](const std::map<Rgb, int>& m) { return m.count({first.r, first.g, first.b}) ? m.at({first.r, first.g, first.b}) : 0; };
  EXPECT_GT(count(after), count(before));
}

}  // namespace
}  // namespace viewer::shell::testing
