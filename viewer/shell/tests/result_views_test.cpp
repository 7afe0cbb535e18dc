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
    ASSERT_TRUE(model->Scene() && section->Section() && palette->Legend());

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
    EXPECT_TRUE(palette->Legend()->HasRange());
    EXPECT_EQ(palette->Legend()->Min(), v->palette_min);
    EXPECT_EQ(palette->Legend()->Max(), v->palette_max);
    EXPECT_LT(v->palette_min, v->palette_max);
  }

  // A damaged file empties the document: the views show nothing of the result gone (the
  // sanitizers catch a section view that still paints the freed section).
  const fs::path empty = File("views-empty.plt");
  WriteBytes(empty, {});
  EXPECT_FALSE(app_->OpenDocumentFile(empty.string()));
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  ASSERT_NE(section, nullptr);
  section->Section()->Refresh();
  section->Section()->Update();
  EXPECT_EQ(PalettePixels(Picture(*section)).first, 0);
  EXPECT_TRUE(Main().FindFrame(FrameKind::model)->Scene()->mesh().triangles.empty());
  EXPECT_FALSE(Main().FindFrame(FrameKind::palette)->Legend()->HasRange());
  Main().FindFrame(FrameKind::model)->Scene()->ShowTriad(false);  // the view's own, not the result's
  EXPECT_EQ(ColoursOf(Picture(*Main().FindFrame(FrameKind::model))).size(), 1u);  // white only
}

}  // namespace
}  // namespace viewer::shell::testing
