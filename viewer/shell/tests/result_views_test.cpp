// The result frames host the views: the 3D scene shows the components, the section its field
// through the palette, the palette frame the 3D view's variable range; a damaged file closes
// them (and no view keeps a pointer into the data that went); each overlay reaches its view.
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "platform/gui/dib_image.hpp"
#include "document/update_hints.hpp"
#include "shell/command_ids.hpp"
#include "shell/section_bar.hpp"
#include "shell/tool_bars.hpp"
#include "shell/tests/picture_colours.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

void SendMenuCommand(wxFrame& frame, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  frame.ProcessWindowEvent(e);
}

using Rgb = std::tuple<int, int, int>;

// Every colour of the picture with how many pixels show it.
std::map<Rgb, int> ColoursOf(const gui::TDIBMem& dib) { return PictureColours(dib); }

Rgb PixelOf(const gui::TDIBMem& dib, int x, int y) {
  const gui::RgbQuad p = dib.Pixel(x, y);
  return {p.red, p.green, p.blue};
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

// Whether the pixel at the middle of the current section shows the palette's colour of the
// field there over the range given: an entry of the values within two pixels of it, give or take
// one (the section samples the field on its own grid and the float values may round across a
// step).
::testing::AssertionResult MiddleShowsItsValue(const CPlot3DDoc& doc, CFloatingFrame& frame, const CPalette& palette,
                                               double min, double max) {
  const CPlotSection* plane = doc.GetCurrentSection();
  if (plane == nullptr || plane->scalar_variable() == nullptr) return ::testing::AssertionFailure() << "no section";
  double u0, v0, u1, v1;
  if (!plane->Extent(u0, v0, u1, v1)) return ::testing::AssertionFailure() << "no extent";
  const double uc = 0.5 * (u0 + u1), vc = 0.5 * (v0 + v1);
  gui::TDIBMem dib;
  if (!dib.Create(200, 160, 24, 0) || !frame.RenderImage(dib)) return ::testing::AssertionFailure() << "no picture";
  const CSectionPainter& painter = frame.Section()->painter();
  const wxPoint at = painter.ToPixel(uc, vc);
  const double per_pixel = (u1 - u0) / std::max(1, painter.ToPixel(u1, vc).x - painter.ToPixel(u0, vc).x);
  const CScalarField* field = doc.fields->FindField(plane->scalar_variable());
  int lo = 255, hi = 0;
  for (int du = -2; du <= 2; ++du)
    for (int dv = -2; dv <= 2; ++dv) {
      double value = 0;
      if (field->ValueAt(*doc.main_grid, plane->ToModelPoint(uc + du * per_pixel, vc + dv * per_pixel), value)) {
        lo = std::min<int>(lo, CPalette::Index(value, min, max));
        hi = std::max<int>(hi, CPalette::Index(value, min, max));
      }
    }
  if (lo > hi) return ::testing::AssertionFailure() << "no value at the middle";
  const gui::RgbQuad p = dib.Pixel(at.x, at.y);
  for (int i = std::max(lo - 1, 0); i <= std::min(hi + 1, 255); ++i)
    if (palette[i] == PaletteColour{p.red, p.green, p.blue}) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << int(p.red) << "," << int(p.green) << "," << int(p.blue)
                                       << ") at the middle is not an entry from " << lo << " to " << hi;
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
    EXPECT_TRUE(MiddleShowsItsValue(doc, *section, app_->CurrentPalette(), t.palette_min, t.palette_max));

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
  // Inside the margin (a fiftieth of the width) at the corners, where the fitted scene leaves room.
  for (const wxPoint at : {wxPoint(5, 5), wxPoint(194, 154)}) EXPECT_EQ(PixelOf(shown, at.x, at.y), odd) << at.x << "," << at.y;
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
  // A line where the grid's inner node lies across the plane's first axis, at the plane's middle
  // (within a pixel of it).
  {
    const CPlotSection* plane = app_->Doc().GetCurrentSection();
    ASSERT_NE(plane, nullptr);
    double u0, v0, u1, v1;
    ASSERT_TRUE(plane->Extent(u0, v0, u1, v1));
    const int axis = PlaneAxes(plane->normal())[0];
    const CGrid& grid = *app_->Doc().main_grid;
    ASSERT_GE(grid.GetNodeCount(axis), 3);
    const wxPoint at = section->Section()->painter().ToPixel(grid.Node(axis, grid.GetNodeCount(axis) / 2), 0.5 * (v0 + v1));
    bool line = false;
    for (int dx = -1; dx <= 1; ++dx) line = line || PixelOf(after, at.x + dx, at.y) == blue;
    EXPECT_TRUE(line) << at.x << "," << at.y;
  }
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
  EXPECT_TRUE(MiddleShowsItsValue(app_->Doc(), *section, app_->CurrentPalette(), v->palette_min, v->palette_max));
  const PaletteColour first = app_->CurrentPalette().colours().front();
  const auto count = [&](const std::map<Rgb, int>& m) { return m.count({first.r, first.g, first.b}) ? m.at({first.r, first.g, first.b}) : 0; };
  EXPECT_GT(count(after), count(before));
}

bool SamePicture(const gui::TDIBMem& a, const gui::TDIBMem& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const gui::RgbQuad p = a.Pixel(x, y), q = b.Pixel(x, y);
      if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
    }
  return true;
}

TEST_F(ShellTest, EachOverlayTheDocumentHoldsChangesItsViewAndShowsAtKnownPixels) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  CFloatingFrame* sectionf = Main().FindFrame(FrameKind::section);
  ASSERT_TRUE(model != nullptr && sectionf != nullptr);
  CPlotSection* section = doc.GetCurrentSection();
  ASSERT_NE(section, nullptr);
  ASSERT_FALSE(doc.vectors.empty());
  // A known uniform flow: 1 m/s along the plane's first axis, nothing across.
  const CVVarDescriptor* velocity = doc.vectors.front().get();
  const int along = PlaneAxes(section->normal())[0];
  for (int c = 0; c < 3; ++c) {
    CScalarField* field = doc.fields->FindField(velocity->components[static_cast<std::size_t>(c)]);
    ASSERT_NE(field, nullptr);
    for (const auto& block : field->blocks()) std::fill(block->values.begin(), block->values.end(), c == along ? 1.0f : 0.0f);
  }
  // The section shows no vectors to begin with (it samples the flow again when they come).
  doc.SetSectionVectorVariable(nullptr, section);
  Main().ShowDocument();
  double u0, v0, u1, v1;
  ASSERT_TRUE(section->Extent(u0, v0, u1, v1));
  const double uc = (u0 + u1) / 2, vc = (v0 + v1) / 2;
  CSectionPainter& painter = sectionf->Section()->painter();
  const Rgb black{0, 0, 0};

  struct Row {
    const char* name;
    bool section_changes, scene_changes;
    std::function<void()> act;
    std::function<void(const gui::TDIBMem& section, const gui::TDIBMem& scene)> known;  // none: only the change
  };
  const Row rows[] = {
      {"section vectors on", true, false,
       [&] {
         // Chosen in the Variables bar's "Sect.Vector" list, as a click chooses it.
         wxChoice* list = Main().VariablesBar()->List(kListSectionVector);
         int index = -1;
         for (unsigned i = 0; i < list->GetCount(); ++i)
           if (list->GetClientData(i) == velocity) index = static_cast<int>(i);
         ASSERT_GE(index, 0);
         list->SetSelection(index);
         wxCommandEvent e(wxEVT_CHOICE, list->GetId());
         e.SetEventObject(list);
         e.SetInt(index);
         list->ProcessWindowEvent(e);
         ASSERT_EQ(section->vector_variable(), velocity);
       },
       [&](const gui::TDIBMem& after, const gui::TDIBMem&) {
         // Each arrow starts at the middle of its place and runs along the flow: black on its
         // line half a spacing on, not half a spacing across.
         const SectionVectorStyle style = SectionVectorsOf(section, app_->SectionViewSettings());
         ASSERT_TRUE(style.on);
         const double du = (u1 - u0) / style.count_u, dv = (v1 - v0) / style.count_v;
         const int half = (painter.ToPixel(u0 + std::min(du, dv), v0).x - painter.ToPixel(u0, v0).x) / 2;
         ASSERT_GE(half, 2);
         int checked = 0;
         for (int j = style.count_v / 3; j < style.count_v && checked < 4; j += 3)
           for (int i = style.count_u / 3; i < style.count_u && checked < 4; i += 3) {
             const wxPoint from = painter.ToPixel(u0 + (i + 0.5) * du, v0 + (j + 0.5) * dv);
             // The drawing may smooth the line's pixels: dark, never the field's colours.
             for (const int dx : {0, half}) {
               const auto [r, g, b] = PixelOf(after, from.x + dx, from.y);
               EXPECT_LT(std::max({r, g, b}), 64) << i << "," << j << " +" << dx;
             }
             const auto [cr, cg, cb] = PixelOf(after, from.x, from.y - half);
             EXPECT_GE(std::max({cr, cg, cb}), 64) << i << "," << j;
             ++checked;
           }
         EXPECT_EQ(checked, 4);
       }},
      {"a probe added", true, true,
       [&] {
         ASSERT_NE(doc.AddProbe(section->ToModelPoint(uc, vc), "", false), nullptr);
         Main().ShowDocument();
       },
       [&](const gui::TDIBMem& after, const gui::TDIBMem&) {
         // The marker's cross and circle around its point.
         const wxPoint c = painter.ToPixel(uc, vc);
         EXPECT_EQ(PixelOf(after, c.x - 7, c.y), black);
         EXPECT_EQ(PixelOf(after, c.x + 7, c.y), black);
         EXPECT_EQ(PixelOf(after, c.x, c.y - 7), black);
       }},
      {"a mark-up added", false, true,
       [&] {
         ASSERT_NE(doc.AddLabelObject(100, 80, 0, 200, 160), nullptr);
         Main().ShowDocument();
       },
       nullptr},
      {"a streamline added", false, true,
       [&] {
         const Point3 start = section->ToModelPoint(u0 + 0.1 * (u1 - u0), vc);
         ASSERT_NE(doc.AddStreamtrace("", nullptr, nullptr, 0, &start, 0), nullptr);
         Main().ShowDocument();
       },
       nullptr},
      {"rulers on", true, false, [&] { sectionf->Section()->SetSwitches(0, true); }, nullptr},
      {"fog on", false, true, [&] { SendMenuCommand(Main(), kCmdFog); }, nullptr},
      {"view from top", false, true,
       [&] { SendMenuCommand(*model, Wx(command::kViewDirectionFirst + CSceneCamera::kTop)); },
       [&](const gui::TDIBMem&, const gui::TDIBMem&) {
         // Seen from +y: the model's y axis points at the eye.
         EXPECT_NEAR(model->Scene()->camera().rotation()[7], 1.0, 1e-9);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const gui::TDIBMem section_before = Picture(*sectionf), scene_before = Picture(*model);
    row.act();
    const gui::TDIBMem section_after = Picture(*sectionf), scene_after = Picture(*model);
    if (row.section_changes) {
      EXPECT_FALSE(SamePicture(section_before, section_after));
    }
    if (row.scene_changes) {
      EXPECT_FALSE(SamePicture(scene_before, scene_after));
    }
    if (row.known) row.known(section_after, scene_after);
  }
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdFog).checked);
}

// The section bar's "Clip" and side buttons clip the 3D picture by the current section: a box
// across the plane, seen from the front, loses the quarter on the side cut away and keeps the
// other; the other side, then no clip at all, bring each back.
TEST_F(ShellTest, TheCurrentSectionClipsThe3DPictureOnTheSideItKeeps) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  ASSERT_NE(model, nullptr);
  CPlotSection* section = doc.GetCurrentSection();
  ASSERT_NE(section, nullptr);
  // The section made current as a click on its node does: the bar follows it.
  doc.SelectNode(doc.current_section_node);
  doc.UpdateViews(hints::kCurrentNode);
  CSectionInfoBar* bar = Main().SectionBar();
  ASSERT_NE(bar, nullptr);
  auto* clip = dynamic_cast<wxCheckBox*>(bar->FindWindow(kSectionClip));
  auto* plus = dynamic_cast<wxRadioButton*>(bar->FindWindow(kSectionClipPlus));
  auto* minus = dynamic_cast<wxRadioButton*>(bar->FindWindow(kSectionClipMinus));
  ASSERT_TRUE(clip != nullptr && plus != nullptr && minus != nullptr);
  // The first box alone shown, the plane through its middle across x (normal index 2).
  const CPlotComponent* box = nullptr;
  for (const SceneItem& item : SceneItemsOf(doc))
    if (box == nullptr && item.component->kind() == kSolidBlock) box = item.component;
  ASSERT_NE(box, nullptr);
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it)
    if (auto* node = dynamic_cast<CObjManComp*>(*it)) {
      bool mine = false;
      for (const CPlotComponent* c : node->components) mine = mine || c == box;
      doc.SetNodeHiddenState(node, !mine);
    }
  const Point3 lo = box->min_corner(), hi = box->max_corner();
  doc.MoveSectionPlane(2, (lo.x + hi.x) / 2, section);
  ASSERT_EQ(section->normal(), 2);
  SendMenuCommand(*model, Wx(command::kViewDirectionFirst + CSceneCamera::kFront));
  // The plane itself hidden (in perspective it would cover part of the box); it clips still.
  ASSERT_NE(section->node, nullptr);
  doc.SetNodeHiddenState(section->node, true);
  Main().ShowDocument();
  // Points of the box's face toward the eye, a quarter in from either x end, as pixels of the
  // picture (drawn inside a margin of a fiftieth of its width).
  const int width = 200, height = 160, margin = width / 50;
  const CSceneCamera& camera = model->Scene()->camera();
  ASSERT_NEAR(camera.rotation()[8], 1.0, 1e-9);  // looking down -z
  const auto pixel_at = [&](double fx) {
    const Point3 p = camera.ToPixel({lo.x + fx * (hi.x - lo.x), (lo.y + hi.y) / 2, hi.z}, width - 2 * margin,
                                    height - 2 * margin);
    return wxPoint(margin + static_cast<int>(p.x), margin + static_cast<int>(p.y));
  };
  const wxPoint at_left = pixel_at(0.25), at_right = pixel_at(0.75);
  const auto colours = [&] {
    const gui::TDIBMem picture = Picture(*model);
    return std::pair{PixelOf(picture, at_left.x, at_left.y), PixelOf(picture, at_right.x, at_right.y)};
  };
  const auto [left, right] = colours();
  const PaletteColour kind = KindColour(kSolidBlock);
  EXPECT_EQ(left, (Rgb{kind.r, kind.g, kind.b}));
  EXPECT_EQ(right, left);
  // The side buttons name the plane's axis and wait for the clip.
  EXPECT_EQ(gui::FromWx(plus->GetLabel()), "X +");
  EXPECT_EQ(gui::FromWx(minus->GetLabel()), "X -");
  EXPECT_FALSE(plus->IsEnabled());
  const auto click = [](wxControl* control, wxEventType type, bool on) {
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) box->SetValue(on);
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) radio->SetValue(true);
    wxCommandEvent e(type, control->GetId());
    e.SetEventObject(control);
    e.SetInt(on ? 1 : 0);
    control->ProcessWindowEvent(e);
  };
  const Rgb white{255, 255, 255};
  const struct {
    const char* name;
    wxControl* control;
    wxEventType type;
    bool on;
    bool clips;
    int side;
    Rgb left, right;
  } rows[] = {
      {"Clip: + keeps the side above the plane", clip, wxEVT_CHECKBOX, true, true, 0, white, right},
      {"- keeps the side below", minus, wxEVT_RADIOBUTTON, true, true, 1, left, white},
      {"no clip", clip, wxEVT_CHECKBOX, false, false, 1, left, right},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    click(row.control, row.type, row.on);
    EXPECT_EQ(section->clip, row.clips);
    EXPECT_EQ(section->clip_side, row.side);
    EXPECT_EQ(plus->IsEnabled(), row.clips);
    // The document's hint redrew the 3D picture.
    const auto [l, r] = colours();
    EXPECT_EQ(l, row.left);
    EXPECT_EQ(r, row.right);
  }
}

}  // namespace
}  // namespace viewer::shell::testing
