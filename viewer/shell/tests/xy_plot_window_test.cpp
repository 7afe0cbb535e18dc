// The XY frame reached through the program's own command: a plot along a line of the result,
// its graph saved as an image and its curve found at the pixels of known values.
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "document/xy_plot_nodes.hpp"
#include "document/update_hints.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/bar_pictures.hpp"
#include "shell/tests/fan_box.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/xy_plot_frame.hpp"
#include "shell/xy_settings_dialog.hpp"
#include "views/xyplot/xy_graph_painter.hpp"
#include "views/xyplot/xy_graph_view.hpp"
#include "xyplots/xy_table.hpp"
#include "shell/transient_bar.hpp"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/button.h>

namespace viewer::shell::testing {
namespace {

// Whether a pixel within `reach` of (x, y) has the colour.
bool ColourNear(const wxImage& image, int x, int y, int reach, const wxColour& c) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight()) continue;
      if (std::abs(image.GetRed(px, py) - c.Red()) < 8 && std::abs(image.GetGreen(px, py) - c.Green()) < 8 &&
          std::abs(image.GetBlue(px, py) - c.Blue()) < 8)
        return true;
    }
  return false;
}

TEST_F(ShellTest, TheXyCommandPlotsTheFieldAlongALineInItsFrame) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  wxCommandEvent create(wxEVT_MENU, Wx(command::kCreateXyPlot));
  Main().ProcessWindowEvent(create);
  WxSession::Pump();
  CXyPlotFrame* frame = Main().XyPlotFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  // Its Plot, Edit and View menus: the XY commands with their rows' texts, the switches checkable.
  wxMenuBar* menus = frame->GetMenuBar();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->GetMenuCount(), 3u);
  struct Item {
    int id;
    const char* text;
  };
  for (const Item& item :
       {Item{command::kCreateXyPlot, "Create &XY Plot"}, Item{command::kDeletePoint, "&Delete Point"},
        Item{command::kXyVerticalScale, "&Vertical Scale Options..."}, Item{command::kShowGrid, "Show &Grid"},
        Item{command::kShowCoordinates, "Show &Coordinates"}}) {
    const wxMenuItem* shown = menus->FindItem(Wx(item.id));
    ASSERT_NE(shown, nullptr) << item.id;
    EXPECT_EQ(gui::FromWx(shown->GetItemLabel()), item.text) << item.id;
  }
  EXPECT_TRUE(menus->FindItem(Wx(command::kShowGrid))->IsCheckable());
  EXPECT_FALSE(menus->FindItem(Wx(command::kAddPoint))->IsCheckable());
  ASSERT_EQ(doc.xy_plots->children.size(), 1u);
  const CXyPlotSingleGraph* node = doc.GetCurrentSingleGraph();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(gui::FromWx(frame->GetTitle()), "XY Plot - " + node->name);
  const CXyPlot& plot = *node->plot;
  EXPECT_EQ(frame->Graph()->Plot(), &plot);
  // A point in every cell the line crosses (at least the twelve of ten intermediate points).
  const CGrid& cells = *doc.main_grid;
  ASSERT_GE(plot.samples().size(), std::max<std::size_t>(12u, static_cast<std::size_t>(cells.GetCellCount(0)) + 1));
  for (int cell = 0; cell < cells.GetCellCount(0); ++cell)
    EXPECT_TRUE(std::any_of(plot.samples().begin(), plot.samples().end(), [&](const XySample& s) {
      return s.at.x >= cells.Node(0, cell) - 1e-9 && s.at.x <= cells.Node(0, cell + 1) + 1e-9;
    })) << "cell " << cell;
  // The line crosses the domain along x through its middle.
  EXPECT_NEAR(plot.samples().front().at.x, doc.extent_min.x, 1e-9);
  EXPECT_NEAR(plot.samples().back().at.x, doc.extent_max.x, 1e-9);

  // The graph's picture: the plot area inside the margins and a fiftieth of the width, its
  // axes over the rounded ranges; each sample's value where the linear scales put it.
  const fs::path png = File("xy-graph.png");
  constexpr int kW = 500, kH = 300;
  ASSERT_TRUE(frame->Graph()->RenderToImage(png.string(), kW, kH));
  wxImage image;
  ASSERT_TRUE(image.LoadFile(gui::ToWx(png.string()), wxBITMAP_TYPE_PNG));
  ASSERT_EQ(image.GetWidth(), kW);
  const int m = kW / 50;
  const double left = 64 + m, right = kW - 20 - m - 1, top = 12 + m, bottom = kH - 32 - m - 1;
  const XyRange xr = plot.Range(0), yr = plot.Range(1);
  ASSERT_LT(xr.min, xr.max);
  ASSERT_LT(yr.min, yr.max);
  const wxColour curve(0, 0, 255);
  int found = 0, valued = 0;
  for (const XySample& s : plot.samples()) {
    if (!s.has_value) continue;
    ++valued;
    const int px = static_cast<int>(std::lround(left + (s.at.x - xr.min) / (xr.max - xr.min) * (right - left)));
    const int py = static_cast<int>(std::lround(bottom - (s.value - yr.min) / (yr.max - yr.min) * (bottom - top)));
    if (ColourNear(image, px, py, 2, curve)) ++found;
  }
  EXPECT_GT(valued, 6);
  EXPECT_EQ(found, valued);
  // Inside the plot area away from the curve: the background or a grid line, never the curve.
  const XySample& middle = plot.samples()[5];
  const double v = middle.has_value ? middle.value : 0.5 * (yr.min + yr.max);
  const double far = v - yr.min > 0.5 * (yr.max - yr.min) ? yr.min : yr.max;
  const int fx = static_cast<int>(std::lround(left + (middle.at.x - xr.min) / (xr.max - xr.min) * (right - left)));
  const int fy = static_cast<int>(std::lround(bottom - (far - yr.min) / (yr.max - yr.min) * (bottom - top)));
  EXPECT_FALSE(ColourNear(image, fx, fy + (far == yr.max ? 3 : -3), 1, curve));

  // The XY frame's "Show Grid" (the main frame's command): the grid lines go from the picture.
  const std::vector<double> ticks = XyGridValues(xr.min, xr.max, static_cast<int>(right - left), kXyTickPixelsX);
  ASSERT_GE(ticks.size(), 2u);
  const int gx = static_cast<int>(std::lround(left + (ticks[1] - xr.min) / (xr.max - xr.min) * (right - left)));
  const wxColour grid = XyColour(app_->XyPlotViewSettings().crGrid);
  EXPECT_TRUE(ColourNear(image, gx, static_cast<int>(top) + 4, 1, grid));
  wxCommandEvent grid_switch(wxEVT_MENU, Wx(command::kShowGrid));
  frame->ProcessWindowEvent(grid_switch);
  EXPECT_EQ(app_->XyPlotViewSettings().bGridLines, 0);
  ASSERT_TRUE(frame->Graph()->RenderToImage(png.string(), kW, kH));
  ASSERT_TRUE(image.LoadFile(gui::ToWx(png.string()), wxBITMAP_TYPE_PNG));
  EXPECT_FALSE(ColourNear(image, gx, static_cast<int>(top) + 4, 1, grid));
  EXPECT_TRUE(ColourNear(image, gx, static_cast<int>(top) + 4, 0, *wxWHITE));

  // The pointer over the plot area: its coordinates in the status bar, while the switch is on.
  const auto move_to_middle = [&] {
    const common::PixelRect& r = frame->Graph()->Viewport().Plot();
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    motion.SetEventObject(frame->Graph());
    frame->Graph()->GetEventHandler()->ProcessEvent(motion);
    return gui::FromWx(frame->GetStatusBar()->GetStatusText());
  };
  EXPECT_EQ(move_to_middle().rfind("X: ", 0), 0u);
  wxCommandEvent coordinates_switch(wxEVT_MENU, Wx(command::kShowCoordinates));
  frame->ProcessWindowEvent(coordinates_switch);
  EXPECT_EQ(app_->XyPlotViewSettings().bCursorCoordinates, 0);
  EXPECT_EQ(move_to_middle(), "");

  // A second point moves the line's end: the frame follows on the plot's hint.
  const Point3 mid = doc.ClampInsideDomain({doc.extent_max.x, doc.extent_max.y, 0.5 * (doc.extent_min.z + doc.extent_max.z)});
  doc.InsertXyPlotPoint(nullptr, mid, -1);
  WxSession::Pump();
  EXPECT_EQ(frame->Graph()->Plot()->samples().size(), 23u);
  // The XY frame's "Reset XY plot" takes the line back to its ends, and the graph with it.
  wxCommandEvent reset(wxEVT_MENU, Wx(command::kResetXyPlot));
  frame->ProcessWindowEvent(reset);
  EXPECT_EQ(doc.GetCurrentXyPlot()->children.size(), 2u);
  EXPECT_EQ(frame->Graph()->Plot()->samples().size(), 12u);
  // Closing hides the frame; the command shows it again with the new plot.
  frame->Close();
  EXPECT_FALSE(frame->IsShown());
  Main().ProcessWindowEvent(create);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(doc.xy_plots->children.size(), 2u);
  EXPECT_EQ(frame->Graph()->Plot(), doc.GetCurrentSingleGraph()->plot.get());

  // Another file: the graph lets go of the plots before they go (the sanitizers catch a paint
  // of a freed plot), and a new plot of the new result shows.
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  EXPECT_EQ(frame->Graph()->Plot(), nullptr);
  frame->Graph()->Update();
  WxSession::Pump();
  Main().ProcessWindowEvent(create);
  ASSERT_NE(doc.GetCurrentXyPlot(), nullptr);
  EXPECT_EQ(frame->Graph()->Plot(), doc.GetCurrentSingleGraph()->plot.get());
  // The transient result's plot carries the time column of its three frames.
  EXPECT_EQ(doc.GetCurrentSingleGraph()->plot->history().size(), 3u);

  // Where the frame was left comes back after a restart.
  frame->SetSize(30, 40, 420, 300);
  const wxRect left_at = frame->GetRect();
  Stop();
  Start();
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  Main().ProcessWindowEvent(create);
  ASSERT_NE(Main().XyPlotFrame(), nullptr);
  EXPECT_EQ(Main().XyPlotFrame()->GetRect(), left_at);
}

// Answers the next modal dialog holding the control `id` as a user would: `answer` fills it and
// presses OK as often as it likes; a dialog still open afterwards is cancelled.
template <class Dialog>
void AnswerDialog(int id, std::function<void(Dialog&)> answer) {
  wxTheApp->CallAfter([id, answer] {
    auto* control = wxWindow::FindWindowById(id);
    ASSERT_NE(control, nullptr);
    auto* dialog = dynamic_cast<Dialog*>(wxGetTopLevelParent(control));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    answer(*dialog);
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  });
}
void PressOk(wxDialog& dialog) {
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(dialog.FindWindow(wxID_OK));
  dialog.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
}
void ChooseColumn(CXyGraphPanelSettingsDlg& dialog, int axis, int index) {
  dialog.Column(axis)->SetSelection(index);
  wxCommandEvent e(wxEVT_CHOICE, kXyAxisColumn);
  e.SetEventObject(dialog.Column(axis));
  dialog.Column(axis)->ProcessWindowEvent(e);
}

// The small result opened and a plot made by "Create XY Plot" as the user would.
CXyPlotSingleGraph* OpenWithPlot(CAppObj& app, const fs::path& result) {
  if (!app.OpenDocumentFile(result.string())) return nullptr;
  wxCommandEvent create(wxEVT_MENU, Wx(command::kCreateXyPlot));
  app.MainFrame()->ProcessWindowEvent(create);
  WxSession::Pump();
  return app.Doc().GetCurrentSingleGraph();
}

// A change of the length unit converts the graph's horizontal axis as it converts the table's
// coordinates; a point on the model's boundary at 0 reads 0 in any unit.
TEST_F(ShellTest, TheXyGraphsAxisFollowsAUnitChangeAsTheTableDoes) {
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, File("minimal.plt"));
  ASSERT_NE(node, nullptr);
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.extent_min.x, 0.0);
  CXyPlotFrame* frame = Main().XyPlotFrame();
  common::CUnitsCategory& length = app_->Units().Category(kXyLengthCategory);
  struct Shown {
    double x0, x1;
    std::string title, first;
  };
  std::vector<Shown> shown;
  for (const char* unit : {"m", "mm"}) {
    int index = -1;
    for (std::size_t u = 0; u < length.units.size(); ++u)
      if (length.units[u].name == unit) index = static_cast<int>(u);
    ASSERT_GE(index, 0) << unit;
    length.current = index;
    doc.UpdateViews(hints::kUnits);
    WxSession::Pump();
    const controls::WorldRect& w = frame->Graph()->Viewport().Visible();
    shown.push_back({std::min(w.x0, w.x1), std::max(w.x0, w.x1), gui::FromWx(frame->Table()->GetColLabelValue(1)),
                     gui::FromWx(frame->Table()->GetCellValue(0, 1))});
  }
  ASSERT_GT(shown[0].x1, shown[0].x0);
  EXPECT_NEAR(shown[1].x1, 1000 * shown[0].x1, 1e-6 * shown[1].x1);
  EXPECT_NEAR(shown[1].x0, 1000 * shown[0].x0, 1e-6 * std::max(1.0, std::fabs(shown[1].x0)));
  EXPECT_EQ(shown[0].title, "X (m)");
  EXPECT_EQ(shown[1].title, "X (mm)");
  EXPECT_EQ(shown[0].first, "0");
  EXPECT_EQ(shown[1].first, "0");
}

TEST_F(ShellTest, TheXyOptionsKeepAColumnsFixedRangeAndRefuseAnEmptyOne) {
  CPlot3DDoc& doc = app_->Doc();
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, File("minimal.plt"));
  ASSERT_NE(node, nullptr);
  const CSVarDescriptor* variable = node->plot->variable();
  ASSERT_NE(variable, nullptr);
  const int category = variable->unit_category();
  const int variable_column = 4;  // a steady result lists no time
  const auto vertical_scale = [&] {
    wxCommandEvent e(wxEVT_MENU, Wx(command::kXyVerticalScale));
    Main().ProcessWindowEvent(e);
  };

  // Equal ends: message 199, the dialog stays on its Y axis tab; then 20 .. 80.
  bool refused_kept_open = false;
  AnswerDialog<CXyGraphPanelSettingsDlg>(kXyAxisColumn, [&](CXyGraphPanelSettingsDlg& d) {
    EXPECT_EQ(d.Tabs()->GetSelection(), kXyYAxisTab);
    ChooseColumn(d, 1, variable_column);
    d.Minimum(1)->SetValue("20");
    d.Maximum(1)->SetValue("20");
    PressOk(d);
    refused_kept_open = d.IsModal() && d.Tabs()->GetSelection() == kXyYAxisTab;
    d.Maximum(1)->SetValue("80");
    PressOk(d);
  });
  vertical_scale();
  EXPECT_TRUE(refused_kept_open);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, kXyRangeMessage);
  const XyRange fixed = node->plot->Range(1);
  EXPECT_DOUBLE_EQ(fixed.min, app_->Units().ToSICurrent(category, 20, false));
  EXPECT_DOUBLE_EQ(fixed.max, app_->Units().ToSICurrent(category, 80, false));

  // The X column (automatic), then back: the variable's ends come back with it.
  AnswerDialog<CXyGraphPanelSettingsDlg>(kXyAxisColumn, [&](CXyGraphPanelSettingsDlg& d) {
    ChooseColumn(d, 1, 1);
    EXPECT_EQ(gui::FromWx(d.Minimum(1)->GetValue()), kXyAutomatic);
    EXPECT_EQ(gui::FromWx(d.RangeBox(1)->GetLabel()), "Scale &Range (" + app_->Units().Category(9).CurrentUnit().name + "):");
    PressOk(d);
  });
  vertical_scale();
  EXPECT_EQ(node->plot->GetAxisSettings(1).kind, kXyCoordinate);
  std::string shown_min, shown_max;
  AnswerDialog<CXyGraphPanelSettingsDlg>(kXyAxisColumn, [&](CXyGraphPanelSettingsDlg& d) {
    ChooseColumn(d, 1, variable_column);
    shown_min = gui::FromWx(d.Minimum(1)->GetValue());
    shown_max = gui::FromWx(d.Maximum(1)->GetValue());
  });
  vertical_scale();
  EXPECT_EQ(shown_min, "20");
  EXPECT_EQ(shown_max, "80");

  // OK without a change tells the views nothing.
  doc.sent_hints = 0;
  int shown_tab = -1;
  AnswerDialog<CXyGraphPanelSettingsDlg>(kXyAxisColumn, [&](CXyGraphPanelSettingsDlg& d) {
    PressOk(d);
    shown_tab = d.ShownTab();
  });
  wxCommandEvent horizontal(wxEVT_MENU, Wx(command::kXyHorizontalScale));
  Main().ProcessWindowEvent(horizontal);
  EXPECT_EQ(doc.sent_hints & hints::kXyPlot, 0u);
  EXPECT_EQ(shown_tab, kXyXAxisTab);
}

TEST_F(ShellTest, TheIntermediatePointsDialogRefusesACountBeyondTenThousand) {
  CPlot3DDoc& doc = app_->Doc();
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, File("minimal.plt"));
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->children.size(), 2u);
  bool refused = false;
  AnswerDialog<CXyPlotIntermediateDlg>(kXyIntermediateField, [&](CXyPlotIntermediateDlg& d) {
    d.Field()->SetValue("10001");
    PressOk(d);
    refused = d.IsModal();
    d.Field()->SetValue("3");
    PressOk(d);
  });
  wxCommandEvent e(wxEVT_MENU, Wx(command::kXyIntermediatePoints));
  Main().ProcessWindowEvent(e);
  EXPECT_TRUE(refused);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, "Please enter an integer between 0 and 10000.");
  EXPECT_EQ(node->plot->intermediate_count(), 3);
  // Two user points, three between them: five samples, evenly spaced.
  ASSERT_EQ(node->plot->samples().size(), 5u);
  const double step = node->plot->samples()[1].at.x - node->plot->samples()[0].at.x;
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(node->plot->samples()[i].at.x - node->plot->samples()[i - 1].at.x, step, 1e-9);
  // One step of the history: undo brings the old count back.
  wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
  Main().ProcessWindowEvent(undo);
  ASSERT_NE(doc.GetCurrentXyPlot(), nullptr);
  EXPECT_NE(doc.GetCurrentSingleGraph()->plot->intermediate_count(), 3);
}

void TypeKey(wxWindow* window, int key) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.m_keyCode = key;
  e.m_controlDown = true;
  e.SetEventObject(window);
  window->ProcessWindowEvent(e);
}

TEST_F(ShellTest, TheXyTableListsTheSamplesEditsAUserPointAndPastesWhatItCopied) {
  CPlot3DDoc& doc = app_->Doc();
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, File("minimal.plt"));
  ASSERT_NE(node, nullptr);
  CXyPlotViewTable* table = Main().XyPlotFrame()->Table();
  ASSERT_EQ(table->GetNumberRows(), static_cast<int>(node->plot->samples().size()));
  ASSERT_EQ(table->GetNumberCols(), 8);
  const std::string length = app_->Units().Category(9).CurrentUnit().name;
  EXPECT_EQ(gui::FromWx(table->GetColLabelValue(1)), "X (" + length + ")");
  // Without stored widths each column holds its title and its texts whole.
  {
    wxClientDC dc(table->GetGridColLabelWindow()), cells(table->GetGridWindow());
    dc.SetFont(table->GetLabelFont());
    cells.SetFont(table->GetDefaultCellFont());
    for (int c = 0; c < 8; ++c) {
      EXPECT_GT(table->GetColSize(c), dc.GetTextExtent(table->GetColLabelValue(c)).x) << c;
      EXPECT_GT(table->GetColSize(c), cells.GetTextExtent(table->GetCellValue(1, c)).x) << c;
    }
  }
  EXPECT_EQ(gui::FromWx(table->GetCellValue(0, 7)), "User");
  EXPECT_EQ(gui::FromWx(table->GetCellValue(1, 7)), "Intermediate");
  EXPECT_FALSE(table->IsReadOnly(0, 2));
  EXPECT_TRUE(table->IsReadOnly(1, 2));
  EXPECT_TRUE(table->IsReadOnly(0, 4));

  // The first point's Y typed in the table: the point and the samples move; undo takes it back.
  const Point3 first = static_cast<CXyPlotPoint*>(node->children[0].get())->at;
  const double y = 0.5 * (first.y + doc.extent_min.y);
  table->SetCellValue(0, 2, wxString::Format("%.9g", app_->Units().FromSICurrent(9, y, false)));
  EXPECT_NEAR(static_cast<CXyPlotPoint*>(node->children[0].get())->at.y, y, 1e-9);
  EXPECT_NEAR(node->plot->samples()[0].at.y, y, 1e-9);
  table->SetCellValue(0, 2, "abc");  // no number: told, nothing moves
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_NEAR(static_cast<CXyPlotPoint*>(node->children[0].get())->at.y, y, 1e-9);
  wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
  Main().ProcessWindowEvent(undo);
  node = doc.GetCurrentSingleGraph();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(static_cast<CXyPlotPoint*>(node->children[0].get())->at, first);

  // A third point, copied; the plot reset to its ends; the paste brings the three back.
  doc.InsertXyPlotPoint(node, {0.5 * (doc.extent_min.x + doc.extent_max.x), first.y, doc.extent_min.z}, 1);
  const std::vector<Point3> three = node->UserPoints();
  ASSERT_EQ(three.size(), 3u);
  const std::size_t samples = node->plot->samples().size();
  TypeKey(table, 'C');
  ASSERT_TRUE(doc.ResetXyPlot(node));
  ASSERT_EQ(node->UserPoints().size(), 2u);
  EXPECT_LT(table->GetNumberRows(), static_cast<int>(samples));
  TypeKey(table, 'V');
  ASSERT_EQ(node->UserPoints().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(node->UserPoints()[i][a], three[i][a], 1e-9) << i << " " << a;
  EXPECT_EQ(table->GetNumberRows(), static_cast<int>(samples));
  EXPECT_EQ(node->plot->samples().size(), samples);

  // The same through the XY frame's Edit menu.
  CXyPlotFrame& frame = *Main().XyPlotFrame();
  ASSERT_NE(frame.GetMenuBar()->FindMenu("Edit"), wxNOT_FOUND);
  EXPECT_TRUE(gui::QueryCommand(frame, wxID_COPY).enabled);
  RunCommand(frame, wxID_COPY);
  ASSERT_TRUE(doc.ResetXyPlot(node));
  ASSERT_EQ(node->UserPoints().size(), 2u);
  EXPECT_TRUE(gui::QueryCommand(frame, wxID_PASTE).enabled);
  RunCommand(frame, wxID_PASTE);
  ASSERT_EQ(node->UserPoints().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(node->UserPoints()[i][a], three[i][a], 1e-9) << i << " " << a;
}

// The copied table of a known field (the flow file's temperature rises 20 K a metre along x):
// each number reads back as the file's 4-byte values give it, to their 7 significant digits,
// in the units shown; the first point, kept a picometre inside the model, reads 0.
TEST_F(ShellTest, TheCopiedXyTableReadsBackTheFilesValuesToTheirSevenDigits) {
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, File("flow.plt"));
  ASSERT_NE(node, nullptr);
  CPlot3DDoc& doc = app_->Doc();
  const CXyPlot& plot = *node->plot;
  ASSERT_EQ(plot.variable(), doc.FindVariable("T"));
  TypeKey(Main().XyPlotFrame()->Table(), 'C');
  wxTextDataObject copied;
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    ASSERT_TRUE(wxTheClipboard->GetData(copied));
  }
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(gui::FromWx(copied.GetText()));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == '\t')
        cells.emplace_back();
      else
        cells.back().push_back(c);
    }
    rows.push_back(cells);
  }
  ASSERT_EQ(rows.size(), plot.samples().size() + 1);
  const common::CUnitsTable& units = app_->Units();
  const int temperature = doc.FindVariable("T")->unit_category();
  // Equal to `si` in the unit shown, to the 7th significant digit of the SI value.
  const auto reads_as = [&](const std::string& cell, int category, double si) {
    const double shown = units.FromSICurrent(category, si, false);
    const double digit = std::pow(10.0, std::floor(std::log10(std::fabs(si))) - 6);
    const double unit_digit = std::fabs(units.FromSICurrent(category, si + digit, false) - shown);
    char* end = nullptr;
    const double read = std::strtod(cell.c_str(), &end);
    return end != cell.c_str() && *end == '\0' && std::fabs(read - shown) <= 0.5 * unit_digit + 1e-12;
  };
  EXPECT_EQ(rows[1][kXyColumnX], "0");
  for (std::size_t r = 0; r < plot.samples().size(); ++r) {
    const XySample& s = plot.samples()[r];
    const std::vector<std::string>& cells = rows[r + 1];
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kXyTableColumns)) << r;
    for (int c = kXyColumnNumber; c < kXyColumnKind; ++c) {
      EXPECT_EQ(cells[static_cast<std::size_t>(c)].find("e-"), std::string::npos) << r << " " << cells[static_cast<std::size_t>(c)];
      // No more digits than 7 significant ones (and the leading zeros of a fraction).
      std::size_t digits = 0;
      bool leading = true;
      for (char ch : cells[static_cast<std::size_t>(c)])
        if (ch >= '0' && ch <= '9' && !(leading && ch == '0')) ++digits, leading = false;
        else if (ch >= '1' && ch <= '9') leading = false;
      EXPECT_LE(digits, 7u) << r << " " << cells[static_cast<std::size_t>(c)];
    }
    ASSERT_TRUE(s.has_value);
    // The file's value at the point, as the field the viewer read holds it.
    double file_value = 0;
    ASSERT_TRUE(doc.fields->FindField(plot.variable())->ValueAt(*doc.main_grid, s.at, file_value));
    EXPECT_TRUE(reads_as(cells[kXyColumnValue], temperature, file_value)) << r << ": " << cells[kXyColumnValue] << " for " << file_value;
    if (s.at.x > 1e-9) EXPECT_TRUE(reads_as(cells[kXyColumnX], kXyLengthCategory, s.at.x)) << r << ": " << cells[kXyColumnX];
  }
}

void MouseOn(wxWindow* window, wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.m_x = x, e.m_y = y;
  e.m_leftDown = type != wxEVT_LEFT_UP;
  e.SetEventObject(window);
  window->ProcessWindowEvent(e);
}

TEST_F(ShellTest, DraggingAnXyTableRowReordersThePointsAndUndoPutsThemBack) {
  CPlot3DDoc& doc = app_->Doc();
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, File("minimal.plt"));
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(doc.SetXyPlotIntermediateCount(node, 0));  // every row a user point
  doc.InsertXyPlotPoint(node, {0.5 * (doc.extent_min.x + doc.extent_max.x), node->UserPoints()[0].y, doc.extent_min.z}, 1);
  const std::vector<Point3> before = node->UserPoints();
  ASSERT_EQ(before.size(), 3u);
  CXyPlotViewTable* table = Main().XyPlotFrame()->Table();
  ASSERT_EQ(table->GetNumberRows(), 3);
  Main().XyPlotFrame()->SetSize(700, 600);
  WxSession::Pump();
  wxWindow* headings = table->GetGridRowLabelWindow();
  const auto middle = [&](int row) {
    const wxRect cell = table->CellToRect(row, 0);
    return table->CalcScrolledPosition(wxPoint(0, cell.GetTop() + cell.GetHeight() / 2)).y;
  };
  // The first row's heading pressed, dragged onto the last row: the red bar under it, then the move.
  MouseOn(headings, wxEVT_LEFT_DOWN, 5, middle(0));
  MouseOn(headings, wxEVT_MOTION, 5, middle(0) + 1);
  ASSERT_TRUE(table->Dragger().dragging());
  MouseOn(headings, wxEVT_MOTION, 5, middle(2));
  EXPECT_TRUE(table->DropMarker()->IsShown());
  MouseOn(headings, wxEVT_LEFT_UP, 5, middle(2));
  EXPECT_FALSE(table->DropMarker()->IsShown());
  const std::vector<Point3> after = node->UserPoints();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1], before[2]);
  EXPECT_EQ(after[2], before[0]);
  EXPECT_EQ(node->plot->samples()[2].at, before[0]);
  wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
  Main().ProcessWindowEvent(undo);
  ASSERT_NE(doc.GetCurrentXyPlot(), nullptr);
  EXPECT_EQ(doc.GetCurrentSingleGraph()->UserPoints(), before);
}

TEST_F(ShellTest, TheXyTablesColumnWidthsSurviveARestart) {
  ASSERT_NE(OpenWithPlot(*app_, File("minimal.plt")), nullptr);
  CXyPlotViewTable* table = Main().XyPlotFrame()->Table();
  table->SetColSize(1, 150);
  wxGridSizeEvent sized(table->GetId(), wxEVT_GRID_COL_SIZE, table, 1);
  table->ProcessWindowEvent(sized);
  ASSERT_EQ(app_->XyTableLayout().widths.size(), 8u);
  Stop();
  Start();
  ASSERT_EQ(app_->XyTableLayout().widths.size(), 8u);
  ASSERT_NE(OpenWithPlot(*app_, File("minimal.plt")), nullptr);
  EXPECT_NEAR(Main().XyPlotFrame()->Table()->GetColSize(1), 150, 1);
}

// On the transient result the XY command's plot holds the variable at its first point in each
// of the three frames, at their times, and follows the frame the transient bar shows.
TEST_F(ShellTest, TheXyPlotOfTheTransientResultHoldsItsThreeFrames) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  wxCommandEvent create(wxEVT_MENU, Wx(command::kCreateXyPlot));
  Main().ProcessWindowEvent(create);
  WxSession::Pump();
  ASSERT_NE(Main().XyPlotFrame(), nullptr);
  EXPECT_TRUE(Main().XyPlotFrame()->IsShown());
  const CXyPlotSingleGraph* node = doc.GetCurrentSingleGraph();
  ASSERT_NE(node, nullptr);
  const auto& history = node->plot->history();
  ASSERT_EQ(history.size(), 3u);
  const double times[] = {1.0, 2.0, 2.5};
  for (int f = 0; f < 3; ++f) {
    EXPECT_DOUBLE_EQ(history[static_cast<std::size_t>(f)].time, times[f]) << f;
    EXPECT_TRUE(history[static_cast<std::size_t>(f)].has_value) << f;
  }
  ASSERT_FALSE(node->plot->samples().empty());
  EXPECT_DOUBLE_EQ(node->plot->samples().front().time, 1.0);
  // The bar's time list: the plot's samples are those of the frame chosen.
  wxChoice* frames = Main().TransientBar()->times();
  Choose(frames, 2);
  WxSession::Pump();
  EXPECT_EQ(doc.current_frame, 2);
  EXPECT_DOUBLE_EQ(doc.GetCurrentSingleGraph()->plot->samples().front().time, 2.5);

  // The history stays through an undo of a change to the plot, and comes back with a settings
  // file (which keeps only the plot's settings).
  doc.InsertXyPlotPoint(nullptr, doc.ClampInsideDomain(doc.extent_max), -1);
  ASSERT_TRUE(doc.UndoViewChange());
  ASSERT_NE(doc.GetCurrentSingleGraph(), nullptr);
  EXPECT_EQ(doc.GetCurrentSingleGraph()->plot->history().size(), 3u);
  const fs::path pcf = File("transient-plot.pcf");
  std::string error;
  ASSERT_TRUE(doc.SaveSettings(pcf.string(), error)) << error;
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));  // afresh, without plots
  ASSERT_TRUE(app_->Doc().xy_plots->children.empty());
  ASSERT_TRUE(app_->OpenSettingsFile(pcf.string()));
  ASSERT_EQ(app_->Doc().xy_plots->children.size(), 1u);
  const auto* loaded = static_cast<const CXyPlotSingleGraph*>(app_->Doc().xy_plots->children[0].get());
  ASSERT_EQ(loaded->plot->history().size(), 3u);
  EXPECT_DOUBLE_EQ(loaded->plot->history()[2].time, 2.5);
}

// The XY bar in its chevron band: a narrow frame cuts its lists off and the chevron's popup holds
// them; a choice there reaches the plot and closes the popup; a wide frame shows them again.
TEST_F(ShellTest, ANarrowXyFrameMovesItsListsIntoTheChevronsPopup) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  for (int n = 0; n < 2; ++n) {
    wxCommandEvent create(wxEVT_MENU, Wx(command::kCreateXyPlot));
    Main().ProcessWindowEvent(create);
    WxSession::Pump();
  }
  ASSERT_EQ(doc.xy_plots->children.size(), 2u);
  CXyPlotFrame* frame = Main().XyPlotFrame();
  ASSERT_NE(frame, nullptr);
  CToolBarXyPlot& bar = *frame->Bar();
  wxChoice* variables = bar.VariableList();
  wxChoice* plots = bar.PlotList();
  EXPECT_EQ(plots->GetCount(), 2u);
  EXPECT_EQ(plots->GetSelection(), 1);  // the plot made last is the current one
  ASSERT_GT(variables->GetCount(), 1u);

  const auto resize = [&](int width) {
    frame->SetSize(width, 400);
    frame->Layout();
    bar.LayOut();
    WxSession::Pump();
  };
  resize(1600);
  EXPECT_TRUE(bar.ShowsInBand(variables));
  EXPECT_TRUE(bar.ShowsInBand(plots));
  EXPECT_FALSE(bar.Chevron()->IsShown());

  resize(300);
  EXPECT_FALSE(bar.ShowsInBand(plots));
  EXPECT_FALSE(bar.ShowsInBand(variables));
  ASSERT_TRUE(bar.Chevron()->IsShown());
  EXPECT_LE(bar.Chevron()->GetRect().GetRight(), bar.GetClientSize().x);
  wxCommandEvent chevron(wxEVT_BUTTON, bar.Chevron()->GetId());
  chevron.SetEventObject(bar.Chevron());
  bar.Chevron()->ProcessWindowEvent(chevron);
  ASSERT_TRUE(bar.DropShown());
  EXPECT_EQ(plots->GetParent(), bar.Drop()->Row());
  EXPECT_EQ(variables->GetParent(), bar.Drop()->Row());
  EXPECT_TRUE(plots->IsShown());

  // The first plot chosen in the popup becomes the current one; the lists go back to the band.
  Choose(plots, 0);
  WxSession::Pump();
  EXPECT_EQ(doc.GetCurrentXyPlot(), doc.xy_plots->children[0].get());
  EXPECT_FALSE(bar.DropShown());
  EXPECT_EQ(plots->GetParent(), &bar);
  EXPECT_EQ(gui::FromWx(frame->GetTitle()), "XY Plot - " + doc.GetCurrentXyPlot()->name);

  // Again, the variable: the plot takes another one and draws it.
  bar.Chevron()->ProcessWindowEvent(chevron);
  ASSERT_TRUE(bar.DropShown());
  const int other = variables->GetSelection() == 0 ? 1 : 0;
  const auto* wanted = static_cast<const CSVarDescriptor*>(variables->GetClientData(static_cast<unsigned>(other)));
  Choose(variables, other);
  WxSession::Pump();
  EXPECT_EQ(doc.GetCurrentSingleGraph()->plot->variable(), wanted);
  EXPECT_EQ(frame->Graph()->Plot(), doc.GetCurrentSingleGraph()->plot.get());
  EXPECT_FALSE(bar.DropShown());
  EXPECT_EQ(variables->GetParent(), &bar);
  EXPECT_EQ(variables->GetSelection(), other);

  // Escape closes the popup too; a button cut off the band sends its command from the popup.
  bar.Chevron()->ProcessWindowEvent(chevron);
  ASSERT_TRUE(bar.DropShown());
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  bar.Drop()->ProcessWindowEvent(escape);
  EXPECT_FALSE(bar.DropShown());
  EXPECT_EQ(plots->GetParent(), &bar);
  auto* grid = dynamic_cast<wxButton*>(bar.FindWindow(Wx(command::kShowGrid)));
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(bar.ShowsInBand(grid));
  bar.Chevron()->ProcessWindowEvent(chevron);
  ASSERT_EQ(grid->GetParent(), bar.Drop()->Row());
  const std::int32_t lines = app_->XyPlotViewSettings().bGridLines;
  wxCommandEvent press(wxEVT_BUTTON, grid->GetId());
  press.SetEventObject(grid);
  grid->ProcessWindowEvent(press);
  WxSession::Pump();
  EXPECT_NE(app_->XyPlotViewSettings().bGridLines, lines);
  EXPECT_FALSE(bar.DropShown());

  resize(1600);
  EXPECT_TRUE(bar.ShowsInBand(variables));
  EXPECT_TRUE(bar.ShowsInBand(plots));
  EXPECT_FALSE(bar.Chevron()->IsShown());
}

// The XY frame's Plot menu gathers graphs: Add Graph draws a graph of the next variable along
// the same line in the plot with the first, in its own colour; Separate Graphs gives them back as
// plots of their own.
TEST_F(ShellTest, TheXyFramesPlotMenuAddsAGraphToThePlotAndSeparatesThem) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  RunCommand(Main(), Wx(command::kCreateXyPlot));
  WxSession::Pump();
  CXyPlotFrame* frame = Main().XyPlotFrame();
  ASSERT_NE(frame, nullptr);
  const auto choose = [&](const char* label) {
    wxMenu* plot = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("Plot"));
    ASSERT_NE(plot, nullptr);
    int id = wxID_NONE;
    for (wxMenuItem* item : plot->GetMenuItems())
      if (gui::FromWx(item->GetItemLabelText()) == label) id = item->GetId();
    ASSERT_NE(id, wxID_NONE) << label;
    ASSERT_TRUE(gui::QueryCommand(*frame, id).enabled) << label;
    RunCommand(*frame, id);
    WxSession::Pump();
  };
  EXPECT_FALSE(gui::QueryCommand(*frame, Wx(command::kXySeparateGraphs)).enabled);
  ASSERT_NO_FATAL_FAILURE(choose("Add Graph"));
  ASSERT_EQ(doc.xy_plots->children.size(), 1u);
  auto* gathered = dynamic_cast<CXyPlotMultipleGraphs*>(doc.xy_plots->children[0].get());
  ASSERT_NE(gathered, nullptr);
  const std::vector<CXyPlotSingleGraph*> graphs = gathered->Graphs();
  ASSERT_EQ(graphs.size(), 2u);
  EXPECT_NE(graphs[0]->plot->variable(), graphs[1]->plot->variable());
  EXPECT_EQ(gui::FromWx(frame->GetTitle()), "XY Plot - " + gathered->name);
  EXPECT_NE(graphs[0]->plot->line().colour, graphs[1]->plot->line().colour);
  // The frame draws and lists both (the drawing of several graphs is checked at its pixels below).
  EXPECT_EQ(frame->Graph()->Graphs(), (std::vector<const CXyPlot*>{graphs[0]->plot.get(), graphs[1]->plot.get()}));
  EXPECT_EQ(static_cast<std::size_t>(frame->Table()->GetNumberRows()),
            graphs[0]->plot->samples().size() + graphs[1]->plot->samples().size());

  ASSERT_NO_FATAL_FAILURE(choose("Separate Graphs"));
  ASSERT_EQ(doc.xy_plots->children.size(), 2u);
  EXPECT_EQ(doc.GetCurrentXyPlot(), doc.xy_plots->children[0].get());
  EXPECT_EQ(frame->Graph()->Graphs().size(), 1u);
  EXPECT_FALSE(gui::QueryCommand(*frame, Wx(command::kXySeparateGraphs)).enabled);
}

// Several graphs of one plot from a stored settings file: two lines of the result gathered into
// one plot, written, read back through the Open button's menu and chosen in the XY bar's list.
TEST_F(ShellTest, AMultipleGraphsPlotFromASettingsFileDrawsItsGraphsTogether) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  for (int n = 0; n < 2; ++n) {
    wxCommandEvent create(wxEVT_MENU, Wx(command::kCreateXyPlot));
    Main().ProcessWindowEvent(create);
    WxSession::Pump();
  }
  ASSERT_EQ(doc.xy_plots->children.size(), 2u);
  auto* first = static_cast<CXyPlotSingleGraph*>(doc.xy_plots->children[0].get());
  auto* second = static_cast<CXyPlotSingleGraph*>(doc.xy_plots->children[1].get());
  // The second along the domain's diagonal, in green.
  doc.SetXyPlotUserPoints(second, {doc.extent_min, doc.extent_max});
  doc.SetXyPlotSettings(second, XyScaleSettings{0x00FF00, 1, 0}, second->plot->GetAxisSettings(0),
                        second->plot->GetAxisSettings(1));
  auto both = std::make_unique<CXyPlotMultipleGraphs>();
  both->name = "Both";
  doc.SelectNode(nullptr);
  doc.SetCurrentXyPlot(nullptr);
  both->Append(doc.xy_plots->RemoveChild(first));
  both->Append(doc.xy_plots->RemoveChild(second));
  doc.xy_plots->Append(std::move(both));
  const fs::path pcf = File("two-graphs.pcf");
  std::string error;
  ASSERT_TRUE(doc.SaveSettings(pcf.string(), error)) << error;
  doc.DeleteXyPlotNode(static_cast<CXyPlotNode*>(doc.xy_plots->children[0].get()));
  ASSERT_TRUE(doc.xy_plots->children.empty());

  prompt_->menu_choices.push_back(kCmdOpenSettingsFile);
  prompt_->files.push_back(pcf.string());
  ASSERT_TRUE(Main().DropDownMenu(wxID_OPEN));
  WxSession::Pump();
  EXPECT_TRUE(prompt_->messages.empty());
  ASSERT_EQ(doc.xy_plots->children.size(), 1u);
  auto* loaded = dynamic_cast<CXyPlotMultipleGraphs*>(doc.xy_plots->children[0].get());
  ASSERT_NE(loaded, nullptr);
  // Written again, the file is the same to the byte.
  const fs::path again = File("two-graphs-again.pcf");
  ASSERT_TRUE(doc.SaveSettings(again.string(), error)) << error;
  EXPECT_EQ(ReadBytes(again), ReadBytes(pcf));

  CXyPlotFrame* frame = Main().XyPlotFrame();
  ASSERT_NE(frame, nullptr);
  wxChoice* plots = frame->Bar()->PlotList();
  ASSERT_EQ(plots->GetCount(), 1u);
  Choose(plots, 0);
  WxSession::Pump();
  ASSERT_EQ(doc.GetCurrentXyPlot(), loaded);
  EXPECT_EQ(gui::FromWx(frame->GetTitle()), "XY Plot - Both");
  // No single variable or line style to edit; the commands that change one graph are off.
  EXPECT_FALSE(frame->Bar()->VariableList()->IsEnabled());
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kXyLineStyle)).enabled);
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kResetXyPlot)).enabled);

  // Both curves on one pair of axes, each in its own colour where its values lie.
  const std::vector<CXyPlotSingleGraph*> graphs = loaded->Graphs();
  ASSERT_EQ(graphs.size(), 2u);
  ASSERT_EQ(frame->Graph()->Graphs().size(), 2u);
  const fs::path png = File("two-graphs.png");
  constexpr int kW = 500, kH = 300;
  ASSERT_TRUE(frame->Graph()->RenderToImage(png.string(), kW, kH));
  wxImage image;
  ASSERT_TRUE(image.LoadFile(gui::ToWx(png.string()), wxBITMAP_TYPE_PNG));
  const int m = kW / 50;
  const double left = 64 + m, right = kW - 20 - m - 1, top = 12 + m, bottom = kH - 32 - m - 1;
  const controls::WorldRect world = XyGraphWorld(frame->Graph()->Graphs());
  const wxColour later = XyColour(graphs[1]->plot->line().colour);
  ASSERT_NE(XyColour(graphs[0]->plot->line().colour), later);
  for (const CXyPlotSingleGraph* g : graphs) {
    const wxColour colour = XyColour(g->plot->line().colour);
    int points = 0, found = 0, covered = 0;
    for (const auto& run : g->plot->Curve())
      for (const XyCurvePoint& p : run) {
        ++points;
        const int px = static_cast<int>(std::lround(left + (p.x - world.x0) / (world.x1 - world.x0) * (right - left)));
        const int py =
            static_cast<int>(std::lround(bottom - (p.y - world.y0) / (world.y1 - world.y0) * (bottom - top)));
        if (ColourNear(image, px, py, 2, colour))
          ++found;
        else if (g != graphs[1] && ColourNear(image, px, py, 2, later))
          ++covered;  // where the curves meet, the later one lies on top
      }
    EXPECT_GT(points, 6) << g->name;
    EXPECT_LT(covered, points / 2) << g->name;
    EXPECT_EQ(found + covered, points) << g->name;
  }

  // The table lists the first graph's rows, then the second's, and lets none be edited.
  CXyPlotViewTable& table = *frame->Table();
  const std::size_t rows = graphs[0]->plot->samples().size() + graphs[1]->plot->samples().size();
  ASSERT_EQ(static_cast<std::size_t>(table.GetNumberRows()), rows);
  const int second_first = static_cast<int>(graphs[0]->plot->samples().size());
  EXPECT_EQ(gui::FromWx(table.GetCellValue(second_first, kXyColumnNumber)), "1");
  EXPECT_TRUE(table.IsReadOnly(0, kXyColumnX));
  EXPECT_TRUE(table.IsReadOnly(second_first, kXyColumnX));

  // Chosen in the tree and deleted by the program's Delete, it leaves the frame empty; undo
  // brings both graphs back to it.
  doc.SelectNode(loaded);
  wxCommandEvent remove(wxEVT_MENU, Wx(command::kDelete));
  Main().ProcessWindowEvent(remove);
  WxSession::Pump();
  EXPECT_TRUE(doc.xy_plots->children.empty());
  EXPECT_TRUE(frame->Graph()->Graphs().empty());
  EXPECT_EQ(table.GetNumberRows(), 0);
  wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
  Main().ProcessWindowEvent(undo);
  WxSession::Pump();
  ASSERT_EQ(doc.xy_plots->children.size(), 1u);
  EXPECT_EQ(frame->Graph()->Graphs().size(), 2u);
}

// Every button of the XY bar shows its own picture (its SVG's rendering, no letters, no blank,
// no two alike) and no label; the tips name the commands.
TEST_F(ShellTest, TheXyBarsButtonsCarryTheirPictures) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  wxCommandEvent create(wxEVT_MENU, Wx(command::kCreateXyPlot));
  Main().ProcessWindowEvent(create);
  WxSession::Pump();
  CXyPlotFrame* frame = Main().XyPlotFrame();
  ASSERT_NE(frame, nullptr);
  const std::pair<int, const char*> buttons[] = {
      {command::kAddPoint, "Add point"},         {command::kDeletePoint, "Delete point"},
      {command::kResetXyPlot, "Reset plot"},     {command::kXyIntermediatePoints, "Intermediate points"},
      {command::kXyVerticalScale, "Vertical axis"}, {command::kXyHorizontalScale, "Horizontal axis"},
      {command::kXyLineStyle, "Graph style"},    {command::kShowGrid, "Show grid on view"},
      {command::kShowCoordinates, "Show coordinates labels"}, {command::kXyPan, "Pan"},
      {command::kXyZoom, "Zoom"},                {command::kXyResetViewport, "Reset viewport"}};
  std::set<std::string_view> drawings;
  for (const auto& [command, tip] : buttons) {
    SCOPED_TRACE(tip);
    auto* button = dynamic_cast<wxButton*>(frame->Bar()->FindWindow(Wx(command)));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetLabel().empty());
    EXPECT_EQ(gui::FromWx(button->GetToolTipText()), tip);
    ASSERT_FALSE(BarButtonPictureSvg(Wx(command)).empty());
    EXPECT_TRUE(drawings.insert(BarButtonPictureSvg(Wx(command))).second);
    ExpectShowsItsPicture(button->GetBitmap(), Wx(command), "XY");
  }
}

// The graph of the solved fan box's line, zoomed and panned with the mouse as its bar's modes
// say: a drag up and right by 50 pixels doubles both zooms about the pressed point (it stays
// under the pointer, the scroll bars show half of the canvas and move over it by lines and to
// its ends), a pan drag carries the grabbed point with the pointer, and "Reset viewport" shows
// the whole graph again. The picture drawn through the zoomed view has the curve where the view
// puts the samples.
TEST_F(ShellTest, TheXyGraphZoomsAboutThePressedPointPansAndResetsOnTheFanBox) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, FanBoxResult());
  ASSERT_NE(node, nullptr);
  CXyPlotFrame* frame = Main().XyPlotFrame();
  frame->SetSize(700, 600);
  WxSession::Pump();
  CXyPlotViewPlot* graph = frame->Graph();
  const controls::CVirtualViewport& view = graph->Viewport();
  ASSERT_TRUE(view.Positioned());
  ASSERT_EQ(view.ZoomX(), 1.0);
  const controls::WorldRect whole = view.Visible();
  const common::PixelRect plot = view.Plot();
  ASSERT_GT(plot.right - plot.left, 200);
  EXPECT_EQ(view.HorizontalBar().page, view.HorizontalBar().maximum - view.HorizontalBar().minimum + 1);
  const auto world_at = [&](int px, int py) {
    double x = 0, y = 0;
    EXPECT_TRUE(view.PixelToWorld(px, py, x, y));
    return std::pair{x, y};
  };
  const double pixel_x = (whole.x1 - whole.x0) / (plot.right - plot.left), pixel_y = (whole.y1 - whole.y0) / (plot.bottom - plot.top);

  // The samples in the world's units: the axes' ranges map onto the world's.
  const controls::WorldRect world = XyGraphWorld(graph->Graphs(), &app_->Units());
  const XyRange xr = node->plot->Range(0), yr = node->plot->Range(1);
  const auto pixel_of = [&](const XySample& s) {
    const double wx = world.x0 + (s.at.x - xr.min) / (xr.max - xr.min) * (world.x1 - world.x0);
    const double wy = world.y0 + (s.value - yr.min) / (yr.max - yr.min) * (world.y1 - world.y0);
    wxPoint p;
    view.WorldToPixel(wx, wy, p.x, p.y);
    return p;
  };
  const std::vector<XySample>& samples = node->plot->samples();
  ASSERT_GT(samples.size(), 20u);
  ASSERT_TRUE(samples[samples.size() / 2].has_value);

  // Zoom: pressed on the middle sample of the line, dragged 50 up and 50 right.
  EXPECT_EQ(graph->MouseMode(), CXyPlotViewPlot::Dragger::pan);
  RunCommand(*frame, Wx(command::kXyZoom));
  EXPECT_EQ(graph->MouseMode(), CXyPlotViewPlot::Dragger::zoom);
  const int px = pixel_of(samples[samples.size() / 2]).x, py = pixel_of(samples[samples.size() / 2]).y;
  const auto pressed = world_at(px, py);
  MouseOn(graph, wxEVT_LEFT_DOWN, px, py);
  MouseOn(graph, wxEVT_MOTION, px + 50, py - 50);
  MouseOn(graph, wxEVT_LEFT_UP, px + 50, py - 50);
  EXPECT_DOUBLE_EQ(view.ZoomX(), 2.0);
  EXPECT_DOUBLE_EQ(view.ZoomY(), 2.0);
  const auto after = world_at(px, py);
  EXPECT_NEAR(after.first, pressed.first, 2 * pixel_x);
  EXPECT_NEAR(after.second, pressed.second, 2 * pixel_y);
  EXPECT_NEAR(view.Visible().x1 - view.Visible().x0, 0.5 * (whole.x1 - whole.x0), 4 * pixel_x);
  const controls::ScrollBarState bar = view.HorizontalBar();
  EXPECT_NEAR(2.0 * bar.page, bar.maximum - bar.minimum + 1, 2);

  // The scroll bars over the zoomed canvas: a line right moves a tenth of the plot's width, the
  // top of the vertical bar shows the top of the graph.
  const auto scroll = [&](wxEventType type, int orientation) {
    wxScrollWinEvent e(type, 0, orientation);
    e.SetEventObject(graph);
    graph->ProcessWindowEvent(e);
  };
  const int scrolled_x = view.ScrollX();
  scroll(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
  EXPECT_EQ(view.ScrollX(), scrolled_x + (plot.right - plot.left) / 10);  // the middle sample: room either way
  scroll(wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL);
  EXPECT_EQ(view.ScrollX(), scrolled_x);
  const int scrolled_y = view.ScrollY();
  scroll(wxEVT_SCROLLWIN_TOP, wxVERTICAL);
  EXPECT_NEAR(view.Visible().y1, whole.y1, 2 * pixel_y);
  EXPECT_EQ(view.ScrollY(), view.CanvasHeight() - (plot.bottom - plot.top));
  scroll(wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL);
  EXPECT_EQ(view.ScrollY(), 0);
  EXPECT_NEAR(view.Visible().y0, whole.y0, 2 * pixel_y);
  // Back where the zoom left it (the samples' pixels below are the zoomed view's).
  graph->Viewport().ScrollTo(scrolled_x, scrolled_y);
  ASSERT_EQ(view.ScrollY(), scrolled_y);

  // The graph as the zoomed view draws it: each sample inside the view on the curve's colour.
  const wxSize size = graph->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawXyGraph(dc, view, graph->Graphs(), XyGraphLook{}, &app_->Units());
  }
  const wxImage picture = bitmap.ConvertToImage();
  // The curve's blue, smoothed at its edges.
  const auto CurveNear = [](const wxImage& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (image.GetBlue(x + dx, y + dy) > 200 && image.GetRed(x + dx, y + dy) < 60 && image.GetGreen(x + dx, y + dy) < 60) return true;
    return false;
  };
  int inside = 0, found = 0;
  for (const XySample& s : samples) {
    if (!s.has_value) continue;
    const auto [sx, sy] = pixel_of(s);
    if (sx < plot.left + 2 || sx > plot.right - 3 || sy < plot.top + 2 || sy > plot.bottom - 3) continue;
    ++inside;
    if (CurveNear(picture, sx, sy)) ++found;
  }
  EXPECT_GE(inside, 3);
  EXPECT_EQ(found, inside);

  // Pan: the grabbed point follows the pointer 30 pixels each way, towards the side of the
  // canvas that has room (without free pan the canvas's edges stop it).
  RunCommand(*frame, Wx(command::kXyPan));
  const int gx = (plot.left + plot.right) / 2, gy = (plot.top + plot.bottom) / 2;
  const controls::WorldRect zoomed = view.Visible();
  const int mx = whole.x1 - zoomed.x1 > zoomed.x0 - whole.x0 ? -30 : 30;  // left shows more of the right
  const int my = whole.y1 - zoomed.y1 > zoomed.y0 - whole.y0 ? 30 : -30;  // down shows more of the top
  const auto grabbed = world_at(gx, gy);
  MouseOn(graph, wxEVT_LEFT_DOWN, gx, gy);
  MouseOn(graph, wxEVT_MOTION, gx + mx, gy + my);
  MouseOn(graph, wxEVT_LEFT_UP, gx + mx, gy + my);
  const auto carried = world_at(gx + mx, gy + my);
  EXPECT_NEAR(carried.first, grabbed.first, pixel_x);
  EXPECT_NEAR(carried.second, grabbed.second, pixel_y);
  EXPECT_DOUBLE_EQ(view.ZoomX(), 2.0);

  // Reset viewport: the whole graph, zoom 1; the mode stays.
  RunCommand(*frame, Wx(command::kXyResetViewport));
  EXPECT_EQ(view.ZoomX(), 1.0);
  EXPECT_EQ(view.Visible(), whole);
  EXPECT_EQ(graph->MouseMode(), CXyPlotViewPlot::Dragger::pan);
}

// A row of the fan box's XY table dragged past the rows' end: the table scrolls by itself while
// the pointer stays below it (a row every 100 ms at 25 pixels, every 500 ms at 5), the red bar
// stands on the edge where the row will land, and the release moves the point there.
TEST_F(ShellTest, AnXyRowDraggedBelowTheTableScrollsItAndLandsWhereTheBarStands) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  CPlot3DDoc& doc = app_->Doc();
  CXyPlotSingleGraph* node = OpenWithPlot(*app_, FanBoxResult());
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(doc.SetXyPlotIntermediateCount(node, 0));  // every row a user point
  const Point3 a = node->UserPoints().front(), b = node->UserPoints().back();
  for (int i = 1; i <= 14; ++i) {
    const double f = i / 15.0;
    doc.InsertXyPlotPoint(node, {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)}, i);
  }
  const std::vector<Point3> before = node->UserPoints();
  ASSERT_EQ(before.size(), 16u);
  CXyPlotFrame* frame = Main().XyPlotFrame();
  frame->SetSize(0, 0, 700, 420);
  WxSession::PumpUntil([] { return false; }, 300);  // laid out
  CXyPlotViewTable* table = frame->Table();
  ASSERT_EQ(table->GetNumberRows(), 16);
  wxWindow* headings = table->GetGridRowLabelWindow();
  const int height = table->GetGridWindow()->GetClientSize().y;  // the rows' area
  const auto top_of = [&](int row) { return table->CalcScrolledPosition(wxPoint(0, table->CellToRect(row, 0).GetTop())).y; };
  const auto top_row = [&] {
    int row = 0;
    while (row < 16 && top_of(row) < 0) ++row;
    return row;
  };
  ASSERT_GT(top_of(15), height) << "the table shows all its rows: nothing to scroll";
  ASSERT_EQ(top_row(), 0);
  MouseOn(headings, wxEVT_LEFT_DOWN, 5, top_of(0) + 5);
  MouseOn(headings, wxEVT_MOTION, 5, top_of(0) + 6);
  ASSERT_TRUE(table->Dragger().dragging());

  // Held 25 pixels below the rows (the pointer itself there, which the timer reads).
  wxUIActionSimulator pointer;
  const auto hold = [&](int y) {
    pointer.MouseMove(headings->ClientToScreen(wxPoint(5, y)));
    WxSession::PumpUntil([&] { return headings->ScreenToClient(wxGetMousePosition()).y == y; }, 1000);
    MouseOn(headings, wxEVT_MOTION, 5, y);
  };
  hold(height + 25);
  EXPECT_EQ(table->Dragger().scroll_direction(), 1);
  EXPECT_EQ(table->Dragger().scroll_period(), 100);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return top_row() >= 3; }, 3000));
  hold(height + 5);
  EXPECT_EQ(table->Dragger().scroll_period(), 500);
  // Back over the rows: the scrolling stops; the bar on the lower edge of the row under the
  // pointer (the dragged row lands after it).
  const int shown = top_row() + 1;
  hold(top_of(shown) + 5);
  const int scrolled = top_row();
  WxSession::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(top_row(), scrolled);
  ASSERT_EQ(table->Dragger().target(), shown);
  EXPECT_TRUE(table->DropMarker()->IsShown());
  const wxRect bar = table->DropMarker()->GetRect();
  EXPECT_EQ(bar.GetTop(), top_of(shown + 1) - 2);
  EXPECT_EQ(bar.GetHeight(), 3);
  EXPECT_EQ(bar.GetWidth(), table->GetGridWindow()->GetClientSize().x);
  MouseOn(headings, wxEVT_LEFT_UP, 5, top_of(shown) + 5);
  EXPECT_FALSE(table->DropMarker()->IsShown());
  const std::vector<Point3> after = node->UserPoints();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[static_cast<std::size_t>(shown)], before[0]);
  EXPECT_EQ(after[0], before[1]);
}

}  // namespace
}  // namespace viewer::shell::testing
