// The Options dialog's Palette page with its preview, Cancel, OK and Reset, the palette legend
// read in the user's units, and the About box.
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/vlbox.h>

#include <functional>
#include <set>
#include <tuple>

#include <wx/slider.h>
#include <wx/dcscreen.h>
#include <wx/stattext.h>

#include "common/archive/archive_helpers.hpp"
#include "platform/gui/version.hpp"
#include "shell/about_dialog.hpp"
#include "shell/command_ids.hpp"
#include "controls/slider_exchange.hpp"
#include "shell/options_dialog.hpp"
#include "shell/options_colours_page.hpp"
#include "shell/options_view_pages.hpp"
#include "shell/options_streamline_page.hpp"
#include "controls/control_utils.hpp"
#include "controls/page_selectors.hpp"
#include <wx/choice.h>
#include <wx/radiobut.h>
#include "shell/tests/fan_box.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

void Send(wxWindow& window, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  window.ProcessWindowEvent(e);
}

// A click on a row of the palette list.
void ChoosePalette(COptionsDlg& dialog, int row) {
  wxVListBox* list = dialog.PalettePage()->List();
  list->SetSelection(row);
  wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
  e.SetEventObject(list);
  e.SetInt(row);
  list->ProcessWindowEvent(e);
}

void Click(COptionsDlg& dialog, int id) {
  wxCommandEvent e(wxEVT_BUTTON, id);
  dialog.ProcessWindowEvent(e);
}

void SetPreviewBox(COptionsDlg& dialog, bool on) {
  wxCheckBox* box = dialog.PreviewBox();
  box->SetValue(on);
  wxCommandEvent e(wxEVT_CHECKBOX, kOptionsPreview);
  e.SetEventObject(box);
  e.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(e);
}

// The colours of the section view's picture other than white.
std::set<std::tuple<int, int, int>> SectionColours(CMainFrame& main) {
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(100, 80, 24, 0));
  EXPECT_TRUE(main.FindFrame(FrameKind::section)->RenderImage(dib));
  std::set<std::tuple<int, int, int>> out;
  const wxColour background = main.FindFrame(FrameKind::section)->Section()->painter().background();
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      // Neither the margin nor the view's background (the section view settings' colour).
      if (p.red + p.green + p.blue != 3 * 255 && wxColour(p.red, p.green, p.blue) != background)
        out.insert({p.red, p.green, p.blue});
    }
  return out;
}

bool AllGrey(const std::set<std::tuple<int, int, int>>& colours) {
  for (const auto& [r, g, b] : colours)
    if (r != g || g != b) return false;
  return true;
}

TEST_F(ShellTest, ThePalettePageChoosesThePaletteWithPreviewCancelOkAndReset) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CRangeView* legend = Main().FindFrame(FrameKind::palette)->Range();
  ASSERT_FALSE(AllGrey(SectionColours(Main())));  // the first palette runs blue to red
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdPaletteSelection).enabled);
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdOptions).checked);
  Send(Main(), kCmdPaletteSelection);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdOptions).checked);  // the Tools button shows pressed
  EXPECT_EQ(dialog->CurrentPage(), kPagePalette);
  EXPECT_EQ(dialog->PalettePage()->List()->GetItemCount(), static_cast<std::size_t>(app_->Palettes().Count()));
  EXPECT_EQ(dialog->PalettePage()->List()->GetSelection(), 0);

  // With preview a choice shows at once; Cancel takes it back.
  ChoosePalette(*dialog, 1);
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);
  EXPECT_EQ(&legend->palette(), &app_->Palettes().At(1));
  EXPECT_TRUE(AllGrey(SectionColours(Main())));
  Click(*dialog, wxID_CANCEL);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(app_->MiscSettings().palette_index, 0);
  EXPECT_FALSE(AllGrey(SectionColours(Main())));

  // Without preview a choice waits for OK, or for the preview turned on.
  Send(Main(), kCmdOptions);
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_EQ(Main().OptionsDialog(), dialog);  // made once, shown again
  SetPreviewBox(*dialog, false);
  ChoosePalette(*dialog, 1);
  EXPECT_EQ(app_->MiscSettings().palette_index, 0);
  SetPreviewBox(*dialog, true);
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);
  EXPECT_TRUE(AllGrey(SectionColours(Main())));
  SetPreviewBox(*dialog, false);
  ChoosePalette(*dialog, 0);
  Click(*dialog, wxID_OK);
  EXPECT_EQ(app_->MiscSettings().palette_index, 0);
  EXPECT_FALSE(AllGrey(SectionColours(Main())));
  ChoosePalette(*dialog, 1);
  Click(*dialog, wxID_OK);
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);

  // Reset without preview: the page shows the defaults, the settings stay until OK.
  Send(Main(), kCmdOptions);
  Click(*dialog, kOptionsReset);
  EXPECT_EQ(dialog->PalettePage()->List()->GetSelection(), 0);
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);
  Click(*dialog, wxID_CANCEL);
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);
  // Reset with preview: the defaults at once; Cancel restores the settings of the showing.
  Send(Main(), kCmdOptions);
  EXPECT_EQ(dialog->PalettePage()->List()->GetSelection(), 1);
  SetPreviewBox(*dialog, true);
  app_->MiscSettings().image_format = "png";
  app_->StreamtraceSettings().nType = 2;
  app_->ReportSettings().bGrid = 0;
  app_->TexturesSettings().SaveLibraryList({{"/t/a.txl", 0}});
  app_->CustomColours()[0] = 0x010203;
  // The copy of this showing is taken when it shows (the records changed since are in it).
  Click(*dialog, wxID_CANCEL);
  Send(Main(), kCmdOptions);
  Click(*dialog, kOptionsReset);
  EXPECT_EQ(app_->MiscSettings().palette_index, 0);
  // Every record of the profile, not only the pages'.
  EXPECT_EQ(app_->MiscSettings().image_format, "jpg");
  EXPECT_EQ(app_->StreamtraceSettings().nType, 0);
  EXPECT_EQ(app_->ReportSettings().bGrid, 1);
  EXPECT_TRUE(app_->TexturesSettings().libraryPaths.empty());
  EXPECT_EQ(app_->CustomColours(), kDefaultCustomColours);
  EXPECT_FALSE(AllGrey(SectionColours(Main())));
  Click(*dialog, wxID_CANCEL);
  EXPECT_EQ(app_->MiscSettings().palette_index, 1);
  EXPECT_EQ(app_->MiscSettings().image_format, "png");
  EXPECT_EQ(app_->StreamtraceSettings().nType, 2);
  EXPECT_EQ(app_->ReportSettings().bGrid, 0);
  EXPECT_EQ(app_->TexturesSettings().libraryPaths.size(), 1u);
  EXPECT_EQ(app_->CustomColours()[0], 0x010203u);
  EXPECT_TRUE(AllGrey(SectionColours(Main())));
  // Help goes to the shown page's topic; without the book the user is told.
  EXPECT_EQ(OptionsPageHelpContext(kPagePalette), 0x20000 + 354);
  app_->SetHelpBook(File("no-such.htb"));
  const std::size_t told = prompt_->messages.size();
  Click(*dialog, wxID_HELP);
  ASSERT_EQ(prompt_->messages.size(), told + 1);
  EXPECT_EQ(prompt_->messages.back().text, kNoHelpTopicMessage);
  // The command hides a visible dialog.
  Send(Main(), kCmdOptions);
  Send(Main(), kCmdOptions);
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(ShellTest, APaletteRowShowsThePalettesColoursAndMarksTheChosenOne) {
  const CPalette& palette = CPalette::BuiltIn(0);
  for (bool selected : {true, false}) {
    wxBitmap bitmap(200, 18, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxRED_BRUSH);
      dc.Clear();
      COptionsPalettePage::DrawRow(dc, wxRect(0, 0, 200, 18), palette, selected);
    }
    const wxImage image = bitmap.ConvertToImage();
    int mark = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 2; x < 2 + COptionsPalettePage::kGlyphWidth; ++x) mark += image.GetRed(x, y) < 64;
    EXPECT_EQ(mark > 10, selected);
    // The strip inside its black frame: the first colour at its left, the last at its right.
    const int left = COptionsPalettePage::kGlyphWidth + 5, right = 200 - 6;
    EXPECT_EQ(image.GetRed(left - 1, 9), 0);
    EXPECT_EQ((PaletteColour{image.GetRed(left, 9), image.GetGreen(left, 9), image.GetBlue(left, 9)}), palette[0]);
    EXPECT_EQ((PaletteColour{image.GetRed(right, 9), image.GetGreen(right, 9), image.GetBlue(right, 9)}), palette[255]);
  }
}

TEST_F(ShellTest, ThePaletteLegendReadsInTheUsersUnit) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  const CSVarDescriptor* v = SceneVariableOf(app_->Doc());
  ASSERT_NE(v, nullptr);
  ASSERT_GE(v->unit_category(), 0);
  common::CUnitsCategory& category = app_->Units().Category(v->unit_category());
  CRangeView* legend = Main().FindFrame(FrameKind::palette)->Range();
  EXPECT_EQ(legend->strip_min(), v->palette_min);  // the SI unit first
  EXPECT_EQ(legend->unit_label()->UnitName().utf8_string(), category.CurrentUnit().name);
  // Another unit of the category: the legend's range follows it.
  std::size_t other = 0;
  while (other < category.units.size() &&
         (category.units[other].factor == 1 && category.units[other].offset == 0))
    ++other;
  ASSERT_LT(other, category.units.size());
  category.current = static_cast<std::int32_t>(other);
  const common::CUnitDef& unit = category.units[other];
  app_->Doc().UpdateViews(0x1000);
  Main().ShowDocument();
  EXPECT_DOUBLE_EQ(legend->strip_min(), (v->palette_min - unit.offset) / unit.factor);
  EXPECT_DOUBLE_EQ(legend->strip_max(), (v->palette_max - unit.offset) / unit.factor);
  EXPECT_EQ(legend->unit_label()->UnitName().utf8_string(), unit.name);
  // A units table whose current unit is out of range reads in SI rather than past the list.
  category.current = 99;
  Main().ShowDocument();
  EXPECT_EQ(legend->strip_min(), v->palette_min);
  EXPECT_EQ(legend->unit_label()->UnitName().utf8_string(), "");
  category.current = 0;
}

// The bundled example's result spans 0.013 K at 313 K: the palette frame's legend labels each of
// its ticks apart (five significant digits alone read "313.14" at every one).
TEST_F(ShellTest, ThePaletteLegendOfANarrowRangeFarFromZeroReadsEveryTickApart) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CSVarDescriptor* v = app_->Doc().FindVariable(SceneVariableOf(app_->Doc())->name());
  ASSERT_NE(v, nullptr);
  v->domain_min = v->palette_min = 313.137;
  v->domain_max = v->palette_max = 313.150;
  CRangeView* legend = Main().FindFrame(FrameKind::palette)->Range();
  ASSERT_EQ(legend->variable(), v);
  legend->RefreshRange();
  const std::vector<LegendTick> ticks = legend->LegendTicks();
  ASSERT_GE(ticks.size(), 3u);
  std::set<std::string> labels;
  for (std::size_t k = 0; k < ticks.size(); ++k) {
    labels.insert(ticks[k].label);
    if (k > 0) {
      EXPECT_LT(ticks[k].row, ticks[k - 1].row);  // upward with the values
    }
  }
  EXPECT_EQ(labels.size(), ticks.size()) << ticks.front().label << " .. " << ticks.back().label;
}

// A slider let go at `position`, as the user leaves it.
void Slide(wxSlider* slider, int position) {
  slider->SetValue(position);
  wxScrollEvent e(wxEVT_SCROLL_CHANGED, slider->GetId(), position, wxHORIZONTAL);
  e.SetEventObject(slider);
  slider->ProcessWindowEvent(e);
}

void Tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
  e.SetEventObject(box);
  e.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(e);
}

TEST_F(ShellTest, TheViewPagesEditTheViewSettingsWhichTheProfileKeeps) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  Send(Main(), kCmdViewOptions3D);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->CurrentPage(), kPage3DView);
  // Only the chosen page is in view, over the pages' frame; a tab click shows its own.
  EXPECT_TRUE(dialog->ModelViewPage()->IsShown());
  EXPECT_FALSE(dialog->SectionViewPage()->IsShown());
  auto* tabs = dynamic_cast<wxBookCtrlBase*>(dialog->FindWindow(kOptionsTabs));
  ASSERT_NE(tabs, nullptr);
  EXPECT_GT(dialog->ModelViewPage()->GetRect().y, tabs->GetRect().GetBottom());  // below the tab row
  tabs->SetSelection(kPageColors);
  EXPECT_EQ(dialog->CurrentPage(), kPageColors);
  EXPECT_TRUE(dialog->ColorsPage()->IsShown());
  EXPECT_FALSE(dialog->ModelViewPage()->IsShown());
  // Shown again without a page: the one the user left in view.
  Click(*dialog, wxID_CANCEL);
  Send(Main(), kCmdOptions);
  EXPECT_EQ(dialog->CurrentPage(), kPageColors);
  EXPECT_EQ(tabs->GetSelection(), kPageColors);
  Click(*dialog, wxID_CANCEL);
  Send(Main(), kCmdViewOptions3D);
  EXPECT_EQ(tabs->GetSelection(), kPage3DView);
  COptions3DViewPage& model = *dialog->ModelViewPage();
  EXPECT_EQ(model.SectionOpacity()->GetValue(), 128);
  auto* triad = dynamic_cast<wxCheckBox*>(model.FindWindow(kOptAxesTriad));
  ASSERT_NE(triad, nullptr);
  EXPECT_TRUE(triad->GetValue());
  // With preview each change is stored at once.
  Tick(triad, false);
  EXPECT_EQ(app_->ModelViewSettings().bShowAxesTriad, 0);
  Slide(model.SectionOpacity(), 40);
  EXPECT_EQ(app_->ModelViewSettings().nSectionOpacity, 40);
  // The section page: vector size on its exponential scale, arrowheads on a linear one.
  COptionsSectViewPage& section = *dialog->SectionViewPage();
  wxSlider* size = section.Slider(kOptVectorSize);
  EXPECT_EQ(size->GetValue(), controls::SliderExponentialPosition(1.0, 0.1, 50, 5, 100000));
  EXPECT_EQ(section.Slider(kOptArrowheadSize)->GetValue(), 20000);  // 0.5 of 0 .. 2.5
  Slide(size, 100000);
  EXPECT_DOUBLE_EQ(app_->SectionViewSettings().dVectorSize, 50.0);
  Slide(section.Slider(kOptVectorsZ), 150);
  EXPECT_EQ(app_->SectionViewSettings().nVectorsZ, 150);
  // Cancel takes every page's change back.
  Click(*dialog, wxID_CANCEL);
  EXPECT_EQ(app_->ModelViewSettings().bShowAxesTriad, 1);
  EXPECT_EQ(app_->ModelViewSettings().nSectionOpacity, 128);
  EXPECT_EQ(app_->SectionViewSettings().dVectorSize, 1.0);
  EXPECT_EQ(app_->SectionViewSettings().nVectorsZ, 20);
  // Kept through OK, and at the next start.
  Send(Main(), kCmdViewOptionsSection);
  EXPECT_EQ(dialog->CurrentPage(), kPageSectionView);
  EXPECT_EQ(size->GetValue(), controls::SliderExponentialPosition(1.0, 0.1, 50, 5, 100000));
  Slide(section.Slider(kOptVectorsX), 2);
  Tick(triad, false);
  Click(*dialog, wxID_OK);
  EXPECT_EQ(app_->SectionViewSettings().nVectorsX, 2);
  Stop();
  Start();
  EXPECT_EQ(app_->SectionViewSettings().nVectorsX, 2);
  EXPECT_EQ(app_->ModelViewSettings().bShowAxesTriad, 0);
  EXPECT_EQ(app_->ModelViewSettings().bSmoothObjects, 1);
}

TEST_F(ShellTest, TheColorsPageEditsEachViewsColoursAndRedrawsOnlyThatView) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  Send(Main(), kCmdOptions);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  COptionsColorsPage& page = *dialog->ColorsPage();
  controls::CColorSelectTool& tool = page.Tool();
  wxTreeCtrl* tree = page.Tree();
  // The first colour is chosen at the start: the 3D view's background.
  EXPECT_EQ(tree->GetSelection(), page.FindItem("3D View", "Background"));
  EXPECT_TRUE(tool.Area()->IsShown());
  EXPECT_EQ(tool.Color(), app_->ModelViewSettings().crBackground);
  // A group hides the tool; one of its colours shows it with that colour.
  tree->SelectItem(page.FindItem("XY Plot View", ""));
  EXPECT_FALSE(tool.Area()->IsShown());
  tree->SelectItem(page.FindItem("XY Plot View", "Grid"));
  EXPECT_TRUE(tool.Area()->IsShown());
  EXPECT_EQ(tool.Color(), app_->XyPlotViewSettings().crGrid);
  // With preview a pick changes that one colour at once and redraws the section views alone.
  tree->SelectItem(page.FindItem("Section View", "Selection"));
  const ColorRef model_selection = app_->ModelViewSettings().crSelection;
  app_->Doc().sent_hints = 0;
  tool.SetHueSaturation(2.0 / 3, 1.0);  // as the mouse picks: blue at lightness 0.5
  EXPECT_EQ(app_->SectionViewSettings().crSelection, 0xFF0000u);
  EXPECT_EQ(app_->ModelViewSettings().crSelection, model_selection);
  EXPECT_EQ(app_->Doc().sent_hints, 0x80u);
  Click(*dialog, wxID_CANCEL);
  EXPECT_EQ(app_->SectionViewSettings().crSelection, 0x00FF00u);
  // Without preview the picks wait in the tree for OK.
  Send(Main(), kCmdOptions);
  EXPECT_EQ(page.ItemColour(page.FindItem("Section View", "Selection")), 0x00FF00u);  // reloaded
  SetPreviewBox(*dialog, false);
  tree->SelectItem(page.FindItem("Objects Manager", "Text"));
  tool.SetLightness(1.0);
  EXPECT_EQ(page.ItemColour(page.FindItem("Objects Manager", "Text")), 0xFFFFFFu);
  EXPECT_EQ(app_->ModelViewSettings().crObjManText, 0u);
  Click(*dialog, wxID_OK);
  EXPECT_EQ(app_->ModelViewSettings().crObjManText, 0xFFFFFFu);
}

TEST_F(ShellTest, TheStreamlinesPageLaysOutByTypeAndEditsTheStreamlineSettings) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  // "Animation Options..." opens the page at its animation sub-page.
  Send(Main(), kCmdAnimationOptions);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->CurrentPage(), kPageStreamlines);
  COptionsStreamtracePage& page = *dialog->StreamlinesPage();
  EXPECT_EQ(page.CurrentSubPage(), 1);
  const auto find = [&page](int id) { return page.FindWindow(id); };
  const auto label = [&](int id) { return static_cast<wxStaticText*>(find(id))->GetLabel().ToStdString(); };
  EXPECT_TRUE(find(kStlLineDiameter)->IsShown());
  EXPECT_FALSE(find(kStlRodDiameter)->IsShown());
  EXPECT_EQ(label(kStlCountLabel), "Number of Particles:");
  // The middle of "Particles Frequency" is 1 s; its left end 10 s, its right end 0.1 s.
  auto* frequency = static_cast<wxSlider*>(find(kStlFrequency));
  EXPECT_EQ(frequency->GetValue(), 50000);
  Slide(frequency, 0);
  EXPECT_NEAR(app_->StreamtraceSettings().dParticleFrequency, 10, 1e-9);
  Slide(frequency, 100000);
  EXPECT_NEAR(app_->StreamtraceSettings().dParticleFrequency, 0.1, 1e-9);

  // A rod: its diameter and edges on Appearance, its length and count on Animation, no spacing.
  auto* rod = static_cast<wxRadioButton*>(find(kStlTypeRod));
  rod->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, kStlTypeRod);
  click.SetEventObject(rod);
  rod->ProcessWindowEvent(click);
  EXPECT_EQ(app_->StreamtraceSettings().nType, 2);  // preview: stored at once
  EXPECT_TRUE(find(kStlRodDiameter)->IsShown());
  EXPECT_TRUE(find(kStlRodEdges)->IsShown());
  EXPECT_TRUE(find(kStlRodEdgesLabel)->IsShown());
  EXPECT_FALSE(find(kStlLineDiameter)->IsShown());
  EXPECT_EQ(label(kStlLengthLabel), "Rod Length:");
  EXPECT_EQ(label(kStlCountLabel), "Number of Rods:");
  EXPECT_FALSE(find(kStlArrowheadSpacing)->IsShown());
  Choose(static_cast<wxChoice*>(find(kStlRodEdges)), 3);
  EXPECT_EQ(app_->StreamtraceSettings().nRodEdges, 8);

  // The right end of the count is unlimited and keeps the count before it.
  auto* particles = static_cast<wxSlider*>(find(kStlParticles));
  EXPECT_EQ(particles->GetValue(), kStlParticlesMax);  // unlimited at first
  Slide(particles, 30);
  EXPECT_EQ(app_->StreamtraceSettings().bUnlimitedParticles, 0);
  Slide(particles, kStlParticlesMax);
  EXPECT_EQ(app_->StreamtraceSettings().bUnlimitedParticles, 1);
  EXPECT_EQ(app_->StreamtraceSettings().nParticles, 30);

  // A variable turns the solid colour off; "None (Solid Color)" back on, with no name stored.
  auto* variable = static_cast<wxChoice*>(find(kStlVariable));
  ASSERT_GT(variable->GetCount(), 1u);
  EXPECT_EQ(variable->GetString(0), "None (Solid Color)");
  Choose(variable, 1);
  EXPECT_FALSE(find(kStlSolidColour)->IsEnabled());
  EXPECT_FALSE(app_->StreamtraceSettings().strVariable.empty());
  Choose(variable, 0);
  EXPECT_TRUE(find(kStlSolidColour)->IsEnabled());
  EXPECT_EQ(app_->StreamtraceSettings().strVariable, "");

  // Without "Show Arrowheads" its colour, size and spacing are off.
  Tick(static_cast<wxCheckBox*>(find(kStlShowArrowheads)), false);
  EXPECT_FALSE(find(kStlArrowheadSize)->IsEnabled());
  EXPECT_FALSE(find(kStlArrowheadColour)->IsEnabled());
  EXPECT_EQ(app_->StreamtraceSettings().bShowArrowheads, 0);

  // A new injector kind adds its hint to the streamlines'; another change sends theirs alone.
  app_->Doc().sent_hints = 0;
  Choose(static_cast<wxChoice*>(find(kStlInjector)), 2);
  EXPECT_EQ(app_->StreamtraceSettings().nInjectorType, 2);
  EXPECT_EQ(app_->Doc().sent_hints & 0x4080000u, 0x4080000u);
  app_->Doc().sent_hints = 0;
  Slide(static_cast<wxSlider*>(find(kStlOpacity)), 100);
  EXPECT_EQ(app_->Doc().sent_hints & 0x4080000u, 0x80000u);

  // Cancel restores the settings; the next showing lays the pages out for the restored type.
  Click(*dialog, wxID_CANCEL);
  EXPECT_EQ(app_->StreamtraceSettings().nType, 0);
  EXPECT_EQ(app_->StreamtraceSettings().nInjectorType, 0);
  EXPECT_EQ(app_->StreamtraceSettings().strVariable, "T");
  Send(Main(), kCmdStreamlineProperties);
  EXPECT_EQ(app_->StreamtraceSettings().nLastCommand, 33076);
  EXPECT_TRUE(find(kStlLineDiameter)->IsShown());
  EXPECT_FALSE(find(kStlRodDiameter)->IsShown());
  EXPECT_EQ(label(kStlCountLabel), "Number of Particles:");
  Click(*dialog, wxID_CANCEL);
}

TEST(SettingsRecords, TheXyPlotColoursFollowTheSystemsColours) {
  CXyPlotViewSettings xy;
  xy.SetDefaults(0xFFFFFF, 0x000000);
  EXPECT_EQ(xy.crGrid, 0xBFBFBFu);
  EXPECT_EQ(xy.crScales, 0x7F7F7Fu);
  xy.SetDefaults(0x000000, 0xFFFFFF);  // white on black
  EXPECT_EQ(xy.crGrid, 0x3F3F3Fu);
  EXPECT_EQ(xy.crLabels, 0xFFFFFFu);
  EXPECT_EQ(BlendColours(0x0000FF, 0.75, 0xFF0000, 0.25), 0x3F00BFu);
  xy.bCursorCoordinates = 0;
  auto back = common::LoadObjectFromBlob(common::SaveObjectToBlob(xy), CXyPlotViewSettings::kClass);
  ASSERT_TRUE(back);
  EXPECT_EQ(static_cast<CXyPlotViewSettings&>(*back).crGrid, 0x3F3F3Fu);
  EXPECT_EQ(static_cast<CXyPlotViewSettings&>(*back).bCursorCoordinates, 0);
  EXPECT_EQ(common::SaveObjectToBlob(xy).size(), 6u + 19 + 24);
}

TEST_F(ShellTest, TheAboutBoxNamesTheProgramAndItsVersion) {
  std::string line;
  bool modal = false;
  wxTheApp->CallAfter([&] {
    auto* text = dynamic_cast<wxStaticText*>(wxWindow::FindWindowById(kAboutVersionText));
    ASSERT_NE(text, nullptr);
    line = gui::FromWx(text->GetLabel());
    auto* dialog = dynamic_cast<CAboutDlg*>(wxGetTopLevelParent(text));
    ASSERT_NE(dialog, nullptr);
    modal = dialog->IsModal();
    dialog->EndModal(wxID_OK);
  });
  Send(Main(), wxID_ABOUT);
  EXPECT_TRUE(modal);
  EXPECT_EQ(line, "Vistrane " + gui::FormatVersionWord(gui::GetModuleVersion()) + " ");
  EXPECT_EQ(gui::FormatVersionWord(0x022300A7), " 2.35.0167");
}

// The colour tool picked with the mouse on the solved fan box's section view: a press on the
// hue and saturation area changes nothing yet, the release takes the colour of its place (hue to
// the right, saturation upwards) and every background pixel of the section's picture shows it
// at once; the lightness slider takes its press, above and below its gradient as 1 and 0; Cancel
// gives the view its colour back.
TEST_F(ShellTest, TheColourToolPicksWithTheMouseAndTheSectionViewShowsThePick) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
  const auto count = [&](ColorRef c) {
    gui::TDIBMem dib;
    EXPECT_TRUE(dib.Create(100, 80, 24, 0));
    EXPECT_TRUE(Main().FindFrame(FrameKind::section)->RenderImage(dib));
    int n = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) {
        const gui::RgbQuad p = dib.Pixel(x, y);
        if (static_cast<ColorRef>(p.red | p.green << 8 | p.blue << 16) == c) ++n;
      }
    return n;
  };
  const ColorRef was = app_->SectionViewSettings().crBackground;
  const int background = count(was);
  ASSERT_GT(background, 100);
  Send(Main(), kCmdOptions);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  auto* tabs = dynamic_cast<wxBookCtrlBase*>(dialog->FindWindow(kOptionsTabs));
  ASSERT_NE(tabs, nullptr);
  tabs->SetSelection(kPageColors);
  COptionsColorsPage& page = *dialog->ColorsPage();
  controls::CColorSelectTool& tool = page.Tool();
  page.Tree()->SelectItem(page.FindItem("Section View", "Background"));
  ASSERT_EQ(tool.Color(), was);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return tool.Area()->IsShownOnScreen(); }, 2000));
  const auto mouse = [](wxWindow* w, wxEventType type, int x, int y) {
    wxMouseEvent e(type);
    e.m_x = x, e.m_y = y;
    e.m_leftDown = type == wxEVT_LEFT_DOWN;
    e.SetEventObject(w);
    w->ProcessWindowEvent(e);
  };
  wxWindow* area = tool.Area();
  const wxSize size = area->GetClientSize();
  ASSERT_GT(size.x, 20);
  ASSERT_GT(size.y, 20);
  const int x = size.x / 4, y = size.y / 4;
  const ColorRef picked = controls::HslToRgb(x / double(size.x - 1), (size.y - 1 - y) / double(size.y - 1), tool.Lightness());
  ASSERT_NE(picked, was);
  mouse(area, wxEVT_LEFT_DOWN, x, y);
  EXPECT_EQ(tool.Color(), was);
  mouse(area, wxEVT_LEFT_UP, x, y);
  EXPECT_EQ(tool.Color(), picked);
  EXPECT_EQ(app_->SectionViewSettings().crBackground, picked);
  EXPECT_EQ(count(picked), background);
  EXPECT_EQ(count(was), 0);
  // The slider: its press at the very top and the very bottom, outside the gradient.
  wxWindow* slider = tool.Slider();
  mouse(slider, wxEVT_LEFT_DOWN, 2, 0);
  EXPECT_EQ(tool.Lightness(), 1.0);
  EXPECT_EQ(tool.Color(), 0xFFFFFFu);
  mouse(slider, wxEVT_LEFT_UP, 2, 0);
  mouse(slider, wxEVT_LEFT_DOWN, 2, slider->GetClientSize().y - 1);
  EXPECT_EQ(tool.Lightness(), 0.0);
  EXPECT_EQ(tool.Color(), 0u);
  mouse(slider, wxEVT_LEFT_UP, 2, slider->GetClientSize().y - 1);
  // A quarter of the way down the gradient (6 pixels in from the slider's top and bottom).
  const int top = 6, bottom = slider->GetClientSize().y - 6, at = top + (bottom - top) / 4;
  const double lightness = (bottom - at - 1) / double(bottom - top - 1);
  mouse(slider, wxEVT_LEFT_DOWN, 2, at);
  mouse(slider, wxEVT_LEFT_UP, 2, at);
  EXPECT_DOUBLE_EQ(tool.Lightness(), lightness);
  const ColorRef lighter = controls::HslToRgb(tool.Hue(), tool.Saturation(), lightness);
  EXPECT_EQ(tool.Color(), lighter);
  EXPECT_EQ(count(lighter), background);
  Click(*dialog, wxID_CANCEL);
  EXPECT_EQ(app_->SectionViewSettings().crBackground, was);
  EXPECT_EQ(count(was), background);
}

// The streamline page's tree of sub-pages, clicked item by item on the solved fan box: each item
// shows its sub-page alone, in view beside the tree, and the page remembers it; a control of the
// chosen sub-page then edits the streamlines the fan box's flow shows.
TEST_F(ShellTest, TheStreamlinePagesTreeShowsTheChosenSubPageAlone) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
  Send(Main(), kCmdStreamlineProperties);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->CurrentPage(), kPageStreamlines);
  COptionsStreamtracePage& page = *dialog->StreamlinesPage();
  wxTreeCtrl* tree = page.Tree();
  struct Sub {
    const char* title;
    int control;  // one of its own
  };
  const Sub subs[] = {{"Appearance", kStlVariable}, {"Animation", kStlParticles}, {"Arrowheads", kStlShowArrowheads},
                      {"Injector", kStlInjector}};
  std::vector<wxTreeItemId> items;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk(); i = tree->GetNextChild(tree->GetRootItem(), cookie))
    items.push_back(i);
  ASSERT_EQ(items.size(), 4u);
  for (int s = 3; s >= 0; --s) {  // from the last, so that each choice is a change
    SCOPED_TRACE(subs[s].title);
    EXPECT_EQ(gui::FromWx(tree->GetItemText(items[static_cast<std::size_t>(s)])), subs[s].title);
    tree->SelectItem(items[static_cast<std::size_t>(s)]);
    WxSession::Pump();
    EXPECT_EQ(page.CurrentSubPage(), s);
    for (int o = 0; o < 4; ++o) {
      EXPECT_EQ(page.SubPage(o)->IsShown(), o == s) << o;
      EXPECT_EQ(page.FindWindow(subs[o].control)->IsShownOnScreen(), o == s) << subs[o].title;
    }
    // Beside the tree, not under it.
    EXPECT_GE(page.SubPage(s)->GetRect().GetLeft(), tree->GetRect().GetRight());
  }
  // The Arrowheads sub-page's switch reaches the streamlines' settings.
  tree->SelectItem(items[2]);
  Tick(static_cast<wxCheckBox*>(page.FindWindow(kStlShowArrowheads)), false);
  EXPECT_EQ(app_->StreamtraceSettings().bShowArrowheads, 0);
  Click(*dialog, wxID_OK);
  EXPECT_EQ(app_->StreamtraceSettings().bShowArrowheads, 0);
  // Shown again: at the sub-page it was left at.
  Send(Main(), kCmdStreamlineProperties);
  EXPECT_EQ(page.CurrentSubPage(), 2);
  EXPECT_EQ(tree->GetSelection(), items[2]);
  Click(*dialog, wxID_CANCEL);
}

// The option pages' sliders as the screen shows them: nine tick marks under the track, at the
// values that divide it into ten intervals.
TEST_F(ShellTest, TheOptionPagesSlidersShowNineTicksAtTheTenthsOfTheirRange) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
  Send(Main(), kCmdOptions);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  std::function<wxSlider*(wxWindow*)> first_slider = [&](wxWindow* w) -> wxSlider* {
    if (auto* s = dynamic_cast<wxSlider*>(w)) return s;
    for (wxWindow* c : w->GetChildren())
      if (wxSlider* s = first_slider(c)) return s;
    return nullptr;
  };
  wxSlider* slider = first_slider(dialog->ModelViewPage());
  ASSERT_NE(slider, nullptr);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return slider->IsShownOnScreen(); }, 2000));
  // The thumb at the left end, off the marks (no event: the setting stays).
  const int kept = slider->GetValue();
  slider->SetValue(slider->GetMin());
  slider->Refresh();
  slider->Update();
  WxSession::PumpUntil([] { return false; }, 200);
  const wxRect r = slider->GetScreenRect();
  wxBitmap bitmap(r.width, r.height, 24);
  {
    wxScreenDC screen;
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  }
  slider->SetValue(kept);
  const wxImage picture = bitmap.ConvertToImage();
  // The marks: runs of dark columns along a row near the bottom.
  const int y = picture.GetHeight() - 3;  // below the thumb
  const auto shade = [&](int x) { return picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y); };
  const int background = shade(0);
  std::vector<int> marks;
  bool in_run = false;
  for (int x = 0; x < picture.GetWidth(); ++x) {
    const bool dark = shade(x) < background - 90;
    if (dark && !in_run) marks.push_back(x);
    in_run = dark;
  }
  std::string at;
  for (int m : marks) at += std::to_string(m) + " ";
  ASSERT_EQ(marks.size(), 9u) << at;
  // At the values that divide the range into ten (each rounded to a whole position): the marks
  // lie on one line of those values, whose ends are the track's, about a thumb in from the sides.
  const std::vector<int> ticks = controls::TrackbarTickPositions(slider->GetMin(), slider->GetMax(), 10);
  ASSERT_EQ(ticks.size(), 9u);
  const double per = double(marks[8] - marks[0]) / (ticks[8] - ticks[0]), left = marks[0] - per * (ticks[0] - slider->GetMin());
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(marks[k], left + per * (ticks[k] - slider->GetMin()), 1.5) << at;
  const double right = left + per * (slider->GetMax() - slider->GetMin());
  EXPECT_GT(left, 0) << at;
  EXPECT_LT(left, 30) << at;
  EXPECT_LT(right, picture.GetWidth()) << at;
  EXPECT_GT(right, picture.GetWidth() - 30) << at;
  Click(*dialog, wxID_CANCEL);
}

}  // namespace
}  // namespace viewer::shell::testing
