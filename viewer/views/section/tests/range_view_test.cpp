#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include "common/units/unit_listeners.hpp"
#include "document/tests/doc_fixture.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "views/palette/palette_legend.hpp"
#include "views/palette/range_view.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;

struct PaletteFrame {
  CPlot3DDoc doc;
  wxFrame* frame = nullptr;
  CRangeView* view = nullptr;
  CSVarDescriptor* t = nullptr;
  PaletteFrame() {
    testing::BuildResult(doc);
    t = doc.scalars[0].get();
    t->domain_min = 0, t->domain_max = 10, t->palette_min = 0, t->palette_max = 10;
    frame = new wxFrame(nullptr, wxID_ANY, "palette");
    view = new CRangeView(frame, wxID_ANY, wxSize(160, 300));
    view->SetSize(160, 300);
    view->AttachDocument(&doc);
    view->FillVariableList();
    frame->Show();
    WxSession::PumpUntil([&] { return view->range_control()->IsShownOnScreen(); });
  }
  ~PaletteFrame() {
    frame->Destroy();
    WxSession::Pump();
  }
  void Mouse(wxEventType type, int x, int y, bool left) {
    wxMouseEvent e(type);
    e.SetPosition({x, y});
    e.m_leftDown = left;
    e.SetEventObject(view->range_control());
    view->range_control()->GetEventHandler()->ProcessEvent(e);
  }
};

TEST(PaletteFrame, TheRangeControlsScaleRunsFromTheLowerLimitUpToTheUpperBesideTheHandles) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  PaletteFrame p;
  p.view->SetVariable(p.t);
  CRangeControl& control = *p.view->range_control();
  const CRangeTrack& track = control.track();
  ASSERT_EQ(track.min(), 0);
  ASSERT_EQ(track.max(), 10);
  const wxSize size = control.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    control.Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  // Whatever the theme's colours, the scale stands out from the face it is drawn on.
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const auto is_ink = [&](int x, int y) {
    return image.GetRed(x, y) != face.Red() || image.GetGreen(x, y) != face.Green() ||
           image.GetBlue(x, y) != face.Blue();
  };
  const int x = CRangeControl::kRulerLeft, bottom = track.bottom() - 1, top = track.top();
  // The line from the lower limit's row up to the upper's, the end marks 10 pixels to the right.
  for (int y : {bottom, (bottom + top) / 2, top}) EXPECT_TRUE(is_ink(x, y)) << y;
  EXPECT_TRUE(is_ink(x + 9, bottom));
  EXPECT_TRUE(is_ink(x + 9, top));
  // No tick left of the line away from the handles' rows; the values written right of the marks.
  for (int y = track.upper_row() + 6; y < track.lower_row() - 6; ++y) EXPECT_FALSE(is_ink(x - 2, y)) << y;
  int labels = 0;
  for (int y = 0; y < size.y; ++y)
    for (int xx = x + 11; xx < size.x; ++xx) labels += is_ink(xx, y);
  EXPECT_GT(labels, 0);
}

TEST(PaletteFrame, ADragUnderWayChangesOnlyTheStripAndACompletedOneThePaletteRange) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  PaletteFrame p;
  p.view->SetVariable(p.t);
  EXPECT_EQ(p.view->variable_list()->GetStringSelection().utf8_string(), p.t->caption());
  EXPECT_EQ(p.view->strip_max(), 10);
  const CRangeTrack& track = p.view->range_control()->track();
  const int upper = track.upper_row();
  // The control's picture: the band dark between the handles' rows.
  const auto band_at = [&](int row) {
    const wxSize size = p.view->range_control()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      p.view->range_control()->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    return image.GetRed(10, row) == 96 && image.GetGreen(10, row) == 96 && image.GetBlue(10, row) == 96;
  };
  EXPECT_TRUE(band_at(upper + 5));
  p.Mouse(wxEVT_LEFT_DOWN, 5, upper - 2, true);
  p.Mouse(wxEVT_MOTION, 5, upper + 40, true);
  const double dragged = p.view->range_control()->high();
  EXPECT_LT(dragged, 10);
  EXPECT_EQ(p.view->strip_max(), dragged);  // the strip follows
  EXPECT_EQ(p.t->palette_max, 10);          // the document not yet
  EXPECT_FALSE(band_at(upper + 5));         // the band's top came down
  EXPECT_TRUE(band_at(upper + 45));
  p.Mouse(wxEVT_LEFT_UP, 5, upper + 40, false);
  EXPECT_EQ(p.t->palette_max, dragged);
  EXPECT_EQ(p.t->palette_min, 0);

  // A double click in the band widens it to the whole range again.
  p.Mouse(wxEVT_LEFT_DCLICK, 5, (track.upper_row() + track.lower_row()) / 2, false);
  EXPECT_EQ(p.t->palette_max, 10);

  // Escape during a drag brings back the values of the press, and the document keeps them.
  p.Mouse(wxEVT_LEFT_DOWN, 5, track.lower_row() + 2, true);
  p.Mouse(wxEVT_MOTION, 5, track.lower_row() - 30, true);
  EXPECT_GT(p.view->strip_min(), 0);
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  p.view->range_control()->GetEventHandler()->ProcessEvent(escape);
  EXPECT_EQ(p.view->strip_min(), 0);
  EXPECT_EQ(p.t->palette_min, 0);

  // Page Up moves the lower handle 3 rows up (Shift 1), a completed change each time.
  const auto key = [&](int code, bool shift) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.m_shiftDown = shift;
    p.view->range_control()->GetEventHandler()->ProcessEvent(e);
  };
  const int lower = track.lower_row();
  key(WXK_PAGEUP, false);
  EXPECT_EQ(track.lower_row(), lower - 3);
  EXPECT_GT(p.t->palette_min, 0);
  EXPECT_DOUBLE_EQ(p.t->palette_min, p.view->range_control()->low());
  key(WXK_PAGEDOWN, true);
  EXPECT_EQ(track.lower_row(), lower - 2);
  EXPECT_DOUBLE_EQ(p.t->palette_min, p.view->range_control()->low());

  // Double clicks by zone: beside the upper handle it goes to the top; above the band the
  // band moves up keeping its width; below the band it moves down.
  p.t->palette_min = 2, p.t->palette_max = 4;
  p.view->RefreshRange();
  p.Mouse(wxEVT_LEFT_DCLICK, 5, track.upper_row() - 3, false);
  EXPECT_EQ(p.t->palette_max, 10);
  EXPECT_NEAR(p.t->palette_min, 2, 0.11);
  p.t->palette_min = 2, p.t->palette_max = 4;
  p.view->RefreshRange();
  p.Mouse(wxEVT_LEFT_DCLICK, 5, track.upper_row() - 40, false);
  EXPECT_EQ(p.t->palette_max, 10);
  EXPECT_NEAR(p.t->palette_min, 8, 0.11);
  p.Mouse(wxEVT_LEFT_DCLICK, 5, track.lower_row() + 40, false);
  EXPECT_EQ(p.t->palette_min, 0);
  EXPECT_NEAR(p.t->palette_max, 2, 0.11);
}

TEST(PaletteFrame, AUniformFieldShowsItsZeroWidthRangeAndAnotherVariableFromTheList) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  PaletteFrame p;
  p.t->domain_min = p.t->domain_max = p.t->palette_min = p.t->palette_max = 300;
  p.view->SetVariable(nullptr);  // the default: T
  ASSERT_EQ(p.view->variable(), p.t);
  EXPECT_EQ(p.view->strip_min(), 300);
  EXPECT_EQ(p.view->strip_max(), 300);
  const CRangeTrack& track = p.view->range_control()->track();
  EXPECT_EQ(track.upper_row(), track.top());
  EXPECT_EQ(track.lower_row(), track.bottom() - 1);
  p.view->Update();  // paints without dividing by the zero width
  // Choosing another variable in the list shows it.
  CSVarDescriptor* vx = p.doc.scalars[1].get();
  vx->domain_min = -1, vx->domain_max = 1, vx->palette_min = -0.5, vx->palette_max = 0.5;
  p.view->variable_list()->SetStringSelection(wxString::FromUTF8(vx->caption()));
  wxCommandEvent choice(wxEVT_CHOICE, p.view->variable_list()->GetId());
  choice.SetEventObject(p.view->variable_list());
  p.view->variable_list()->GetEventHandler()->ProcessEvent(choice);
  EXPECT_EQ(p.view->variable(), vx);
  EXPECT_NEAR(p.view->strip_min(), -0.5, 0.02);
  EXPECT_NEAR(p.view->strip_max(), 0.5, 0.02);
}

TEST(PaletteFrame, WithUnitsTheControlShowsTheCurrentUnitAndACompletedDragStoresSI) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  PaletteFrame p;
  common::CUnitsTable units;
  units.SetDefaults();
  const int kelvin = p.t->unit_category();
  ASSERT_GE(kelvin, 0);
  units.Category(kelvin).current = 1;  // degrees Celsius
  p.t->domain_min = 273.15, p.t->domain_max = 373.15, p.t->palette_min = 283.15, p.t->palette_max = 373.15;
  p.view->SetVariable(p.t);
  p.view->AttachUnits(units);
  ASSERT_NE(p.view->unit_label(), nullptr);
  EXPECT_EQ(p.view->unit_label()->UnitName(), "C");
  const CRangeTrack& track = p.view->range_control()->track();
  EXPECT_NEAR(track.min(), 0, 1e-9);
  EXPECT_NEAR(track.max(), 100, 1e-9);
  EXPECT_NEAR(p.view->strip_min(), 10, 1e-9);
  EXPECT_NEAR(p.view->strip_max(), 100, 1e-9);
  // The label sits between the strip and the list.
  const wxRect label = p.view->unit_label()->GetRect();
  EXPECT_GT(label.y, p.view->StripArea().GetBottom());
  EXPECT_LT(label.GetBottom(), p.view->variable_list()->GetRect().y);

  // A finished drag of the upper handle: the palette range in kelvin, the shown one in Celsius.
  p.Mouse(wxEVT_LEFT_DOWN, 5, track.upper_row() - 2, true);
  p.Mouse(wxEVT_MOTION, 5, track.upper_row() + 40, true);
  p.Mouse(wxEVT_LEFT_UP, 5, track.upper_row() + 40, false);
  const double high = p.view->range_control()->high();
  EXPECT_LT(high, 100);
  EXPECT_NEAR(p.t->palette_max, high + 273.15, 1e-9);
  EXPECT_NEAR(p.t->palette_min, 283.15, 1e-9);

  // A unit change through the labels shows the same SI range in kelvin.
  common::NotifyUnitsChanging();
  units.Category(kelvin).current = 0;
  common::NotifyUnitsChanged();
  EXPECT_EQ(p.view->unit_label()->UnitName(), "K");
  EXPECT_NEAR(track.max(), 373.15, 1e-9);
  EXPECT_NEAR(p.view->strip_max(), p.t->palette_max, 1e-9);
  EXPECT_NEAR(p.t->palette_max, high + 273.15, 1e-9);
}

TEST(PaletteFrame, TheStripShowsTheApplicationsPaletteAndNoVariablesLeaveNothingToChoose) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  PaletteFrame p;
  p.view->SetVariable(p.t);
  const auto strip = [&](int from_bottom) {
    const wxSize size = p.view->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      p.view->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxRect a = p.view->StripArea();
    const int x = a.GetRight() - kLegendStripWidth / 2, y = a.GetBottom() - from_bottom;
    return PaletteColour{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
  };
  // Looked for a few rows in from the strip's frame.
  const auto has = [&](const CPalette& palette, int entry, bool bottom) {
    for (int r = 0; r < 6; ++r) {
      const int row = bottom ? r : p.view->StripArea().height - 1 - r;
      if (strip(row) == palette[entry]) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(CPalette::BuiltIn(0), 0, true));
  p.view->SetPalette(CPalette::BuiltIn(1));
  EXPECT_TRUE(has(CPalette::BuiltIn(1), 0, true));
  EXPECT_TRUE(has(CPalette::BuiltIn(1), 255, false));
  EXPECT_FALSE(has(CPalette::BuiltIn(0), 0, true));

  // A document without scalar variables: the list empty and disabled, the values the limits.
  CPlot3DDoc empty;
  p.view->range_control()->SetLimits(0, 10);
  p.view->range_control()->SetValues(2, 3);
  p.view->AttachDocument(&empty);
  p.view->FillVariableList();
  EXPECT_FALSE(p.view->variable_list()->IsEnabled());
  EXPECT_EQ(p.view->range_control()->low(), 0);
  EXPECT_EQ(p.view->range_control()->high(), 10);
  p.view->AttachDocument(nullptr);
}

}  // namespace
}  // namespace viewer
