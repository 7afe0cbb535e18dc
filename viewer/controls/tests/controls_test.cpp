// The viewer's own controls and drawing helpers: the slider scales and exchanges, the colour
// button exchange, the drawing helpers seen in their pixels, rectangles, axis extents, strings.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/slider.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

#include "controls/chev_bar.hpp"
#include "controls/colour_select.hpp"
#include "controls/control_utils.hpp"
#include "controls/drawing.hpp"
#include "controls/page_selectors.hpp"
#include "controls/report_list.hpp"
#include "controls/slider_exchange.hpp"
#include "controls/table_row_dragger.hpp"
#include "controls/virtual_view.hpp"
#include "controls/virtual_viewport.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::controls {
namespace {

TEST(SliderScales, PositionsAndValuesAtTheEndsHalvesAndTheMiddle) {
  struct Case {
    double value, min, max;
    int position;
  };
  // R = 100; a position takes the nearest integer, halves upward; a reversed range works too.
  for (const Case& c : {Case{0.1, 0.1, 50, 0}, Case{50, 0.1, 50, 100}, Case{2.5, 0, 100, 3}, Case{2.49, 0, 100, 2},
                        Case{10, 10, 0, 0}, Case{0, 10, 0, 100}, Case{7.5, 10, 0, 25}}) {
    EXPECT_EQ(SliderLinearPosition(c.value, c.min, c.max, 100), c.position) << c.value;
  }
  EXPECT_DOUBLE_EQ(SliderLinearValue(25, 10, 0, 100), 7.5);
  // The exponential scale: the ends at 0 and R, the chosen middle at R / 2, finest steps low.
  const double k = SliderExponentForMiddle(0.1, 1.0, 50);
  EXPECT_EQ(SliderExponentialPosition(0.1, 0.1, 50, 5, 100000), 0);
  EXPECT_EQ(SliderExponentialPosition(50, 0.1, 50, 5, 100000), 100000);
  EXPECT_NEAR(SliderExponentialValue(50000, 0.1, 50, k, 100000), 1.0, 1e-9);
  EXPECT_EQ(SliderExponentialPosition(1.0, 0.1, 50, k, 100000), 50000);
  EXPECT_LT(SliderExponentialValue(1, 0.1, 50, 5, 100) - 0.1, SliderExponentialValue(100, 0.1, 50, 5, 100) -
                                                                   SliderExponentialValue(99, 0.1, 50, 5, 100));
  for (int p : {0, 17, 500, 99999})
    EXPECT_EQ(SliderExponentialPosition(SliderExponentialValue(p, 0.1, 50, 5, 100000), 0.1, 50, 5, 100000), p);
}

TEST(SliderScales, AMiddleHalfwayOrAnEmptyRangeNeverGivesAnUndefinedPosition) {
  // A middle halfway between the ends gives the exponent 0: the scale is the linear one.
  const double k = SliderExponentForMiddle(0, 5, 10);
  EXPECT_EQ(k, 0.0);
  EXPECT_EQ(SliderExponentialPosition(5, 0, 10, k, 100), 50);
  EXPECT_DOUBLE_EQ(SliderExponentialValue(30, 0, 10, k, 100), 3.0);
  // Nothing to place: position 0 rather than a NaN turned into an integer.
  EXPECT_EQ(SliderLinearPosition(1, 1, 1, 100), 0);
  EXPECT_EQ(SliderLinearPosition(std::numeric_limits<double>::quiet_NaN(), 0, 1, 100), 0);
  EXPECT_EQ(SliderExponentialPosition(-5, 0, 10, 2, 100), 0);
  EXPECT_EQ(SliderLinearPosition(1e300, 0, 1, 100), 100);
  EXPECT_DOUBLE_EQ(SliderLinearValue(3, 2, 4, 0), 2.0);
}

TEST(ChevronBand, ItemsShowOnlyWhollyInsideAndTheChevronTakesItsRoom) {
  struct Case {
    int width;
    std::vector<bool> shown;
    bool chevron;
  };
  // Items 30, 10 (a separator), 50 wide with gaps of 2: they end at 30, 42 and 94; the
  // chevron is 12 wide and takes 14 at the right end.
  for (const Case& c : {Case{94, {true, true, true}, false}, Case{200, {true, true, true}, false},
                        Case{93, {true, true, false}, true}, Case{56, {true, true, false}, true},
                        Case{55, {true, false, false}, true}, Case{20, {false, false, false}, true}}) {
    const ChevronRow row = LayOutChevronRow({30, 10, 50}, 2, c.width, 12);
    EXPECT_EQ(row.shown, c.shown) << c.width;
    EXPECT_EQ(row.chevron, c.chevron) << c.width;
    EXPECT_EQ(row.x, (std::vector<int>{0, 32, 44}));
  }
}

TEST(ChevronBand, APopupNearTheScreensEdgesMovesLeftOrUpOnly) {
  const wxSize screen(1000, 800), size(200, 100);
  EXPECT_EQ(FitPopupOnScreen({100, 100}, size, screen), wxPoint(100, 100));
  EXPECT_EQ(FitPopupOnScreen({900, 750}, size, screen), wxPoint(800, 700));
  EXPECT_EQ(FitPopupOnScreen({-20, -5}, size, screen), wxPoint(-20, -5));  // never right or down
}

TEST(ControlStrings, SplitStringKeepsEveryEmptyPiece) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitString("a;;b;", ";"), (V{"a", "", "b", ""}));
  EXPECT_EQ(SplitString("", ";"), (V{""}));
  EXPECT_EQ(SplitString("x,y;z", ",;"), (V{"x", "y", "z"}));
  EXPECT_EQ(TrackbarTickPositions(0, 100, 10), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(TrackbarTickPositions(0, 7, 2), (std::vector<int>{4}));
  EXPECT_TRUE(TrackbarTickPositions(0, 100, 1).empty());
}

TEST(ControlRects, FitAspectAlignAndGrowFrame) {
  EXPECT_EQ(FitAspect({0, 0, 200, 100}, 1, 1), (PixelRect{50, 0, 150, 100}));
  EXPECT_EQ(FitAspect({0, 0, 100, 200}, 2, 1), (PixelRect{0, 75, 100, 125}));
  PixelRect r{0, 0, 300, 40};
  AlignRect(r, {10, 10, 110, 110}, kShrinkWidth | kAlignHCentre | kAlignBottom);
  EXPECT_EQ(r, (PixelRect{10, 70, 110, 110}));
  r = {0, 0, 20, 20};
  AlignRect(r, {10, 10, 110, 110}, kAlignRight | kAlignVFill);
  EXPECT_EQ(r, (PixelRect{90, 10, 110, 110}));
  struct Case {
    int style, width;
    PixelRect grown;
  };
  for (const Case& c : {Case{3, 2, {8, 8, 32, 32}}, Case{5, 2, {6, 6, 34, 34}}, Case{7, 3, {10, 10, 33, 33}},
                        Case{8, 3, {7, 7, 30, 30}}, Case{10, 7, {8, 8, 32, 32}}, Case{0x3000 | 9, 1, {6, 6, 34, 34}},
                        Case{11, 4, {10, 10, 30, 30}}}) {
    PixelRect out;
    EXPECT_TRUE(GrowFrameRect({10, 10, 30, 30}, c.style, c.width, out));
    EXPECT_EQ(out, c.grown) << c.style;
  }
}

TEST(ControlRects, AxisExtentCoversLineTicksAndLabels) {
  AxisStyle s;
  s.line_width = 3, s.first_length = 5, s.second_length = 8, s.second_width = 3;
  s.flags = 0x3;
  int low = 0, high = 0;
  AxisDecorationExtent(s, false, nullptr, low, high);
  EXPECT_EQ(low, -9); EXPECT_EQ(high, 9);  // the second ticks reach 8, and 1 more with a 3-wide pen
  s.second_length = 0, s.second_width = 1;
  s.flags = 0x2 | 0x20;  // ticks and labels (10 high without a font) on the positive side
  AxisDecorationExtent(s, false, nullptr, low, high);
  EXPECT_EQ(low, -1); EXPECT_EQ(high, 14);
  AxisDecorationExtent(s, true, nullptr, low, high);  // mirrored: all on the negative side
  EXPECT_EQ(low, -15); EXPECT_EQ(high, 1);
  s.flags = 0x10;  // no line, nothing else
  AxisDecorationExtent(s, false, nullptr, low, high);
  EXPECT_EQ(low, 0); EXPECT_EQ(high, 0);
}

TEST(ColourSelect, HueSaturationAndLightnessConvertBothWays) {
  struct Case {
    double h, s, l;
    ColorRef rgb;
  };
  for (const Case& c : {Case{0, 1, 0.5, 0x0000FF}, Case{1.0 / 3, 1, 0.5, 0x00FF00}, Case{2.0 / 3, 1, 0.5, 0xFF0000},
                        Case{0, 0, 0.5, 0x7F7F7F}, Case{0.7, 0, 1, 0xFFFFFF}, Case{0.2, 1, 0, 0}}) {
    EXPECT_EQ(HslToRgb(c.h, c.s, c.l), c.rgb) << c.h << " " << c.s << " " << c.l;
  }
  double h = -1, s = -1, l = -1;
  RgbToHsl(0x0000FF, h, s, l);
  EXPECT_DOUBLE_EQ(h, 0);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_DOUBLE_EQ(l, 0.5);
  RgbToHsl(0xFF0000, h, s, l);
  EXPECT_DOUBLE_EQ(h, 2.0 / 3);
  // Equal channels: a grey of saturation 0 and hue 0.
  RgbToHsl(0x808080, h, s, l);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0);
  EXPECT_NEAR(l, 128 / 255.0, 1e-12);
  // Round trips lose at most the truncation of a channel.
  for (ColorRef c : {0x123456u, 0xC0FFEEu, 0x00A0FFu, 0x204080u}) {
    RgbToHsl(c, h, s, l);
    const ColorRef back = HslToRgb(h, s, l);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((back >> shift) & 0xFF), static_cast<int>((c >> shift) & 0xFF), 1);
  }
}

TEST(ReportCells, NumbersReadAsHexadecimalThenDecimalThenDatesThenText) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  for (const Case& c : {Case{"9", "10", -1},           // 0x9 < 0x10
                        Case{"9", "0A", -1},           // 0x9 < 0xA
                        Case{"-5", "7", 1},            // wraps to 0xFFFFFFFB
                        Case{"123456789A", "FFFFFFFFFF", 0},  // both beyond 32 bits
                        Case{" 0x1F", "20", -1},       // blanks and a prefix allowed
                        Case{"12.5%", "3%", 1},        // decimals with a percent sign
                        Case{"12.5 %", "3 %", -1},     // a blank before it: text
                        Case{"", "abc", -1},           // an empty text sorts first
                        Case{"abc", "", 1},
                        Case{"Zeta", "alpha", -1},     // case-sensitive text
                        Case{"1.5e3", "999.5", 1},
                        Case{"same", "same", 0}}) {
    EXPECT_EQ(CompareCells(c.a, c.b), c.order) << c.a << " / " << c.b;
  }
  std::uint32_t v = 0;
  EXPECT_TRUE(ReadHexCell("-5", v));
  EXPECT_EQ(v, 0xFFFFFFFBu);
  EXPECT_FALSE(ReadHexCell("", v));
  EXPECT_FALSE(ReadHexCell("12 ", v));  // the whole text, trailing blanks included
  double d = 0;
  EXPECT_FALSE(ReadDecimalCell("%", d));
  EXPECT_FALSE(ReadDecimalCell("1%%", d));
}

// A viewport of a 220 x 220 window (margins 10) over a world twice as wide as high.
CVirtualViewport WideWorldViewport() {
  CVirtualViewport v;
  v.SetClient({0, 0, 220, 220});
  v.SetWorld(true, {0, 0, 2, 1});
  return v;
}

TEST(VirtualViewport, AWideWorldFitsTheWidthCentredAndPixelsMapToItsCorners) {
  CVirtualViewport v = WideWorldViewport();
  EXPECT_EQ(v.CanvasWidth(), 200);
  EXPECT_EQ(v.CanvasHeight(), 100);
  EXPECT_EQ(v.ZoomX(), 1.0);
  EXPECT_EQ(v.Plot(), (PixelRect{10, 60, 210, 160}));  // in the vertical middle
  double x = 0, y = 0;
  ASSERT_TRUE(v.PixelToWorld(10, 159, x, y));
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  ASSERT_TRUE(v.PixelToWorld(209, 60, x, y));
  EXPECT_NEAR(x, 2, 1e-9);
  EXPECT_NEAR(y, 1, 1e-9);
  int px = 0, py = 0;
  v.WorldToPixel(1, 0.5, px, py);
  EXPECT_EQ(px, 110);
  EXPECT_EQ(py, 110);
  // The whole canvas shows: the bars have nothing to scroll.
  EXPECT_EQ(v.HorizontalBar(), (ScrollBarState{0, 199, 200, 0}));
  // Too small a window still has the minimum plot of 25 x 25.
  v.SetClient({0, 0, 30, 30});
  EXPECT_GE(v.Plot().Width(), 25);
  v.SetKeepAspect(false);
  EXPECT_EQ(v.Plot(), (PixelRect{10, 10, 35, 35}));
}

TEST(VirtualViewport, ZoomStaysWithinItsBoundsAndScrollingWithinTheCanvas) {
  CVirtualViewport v = WideWorldViewport();
  v.BeginZoom(110, 110);
  v.MoveZoom(110, 100000);  // far down: not below the minimum
  EXPECT_EQ(v.ZoomX(), v.MinZoomX());
  EXPECT_EQ(v.ZoomX(), 1.0);
  v.MoveZoom(110, -100000);  // far up: at most 100000
  EXPECT_EQ(v.ZoomX(), 100000.0);
  v.MoveZoom(110, 60);  // 50 pixels up from the start: twice the zoom
  EXPECT_DOUBLE_EQ(v.ZoomX(), 2.0);
  EXPECT_EQ(v.CanvasWidth(), 400);
  // Without free pan the position stays within 0 .. canvas - plot.
  v.ScrollTo(-50, 1000000);
  EXPECT_EQ(v.ScrollX(), 0);
  EXPECT_EQ(v.ScrollY(), v.CanvasHeight() - v.Plot().Height());
  v.Scroll(true, ScrollRequest::to_end);
  EXPECT_EQ(v.ScrollX(), v.CanvasWidth() - v.Plot().Width());
  v.Scroll(true, ScrollRequest::line_back);
  EXPECT_EQ(v.ScrollX(), v.CanvasWidth() - v.Plot().Width() - v.Plot().Width() / 10);
  v.Scroll(true, ScrollRequest::to_start);
  EXPECT_EQ(v.ScrollX(), 0);
  // A pan keeps the grabbed point under the mouse.
  v.ScrollTo(100, 0);
  v.BeginPan(100, 100);
  v.MovePan(80, 100);
  EXPECT_NEAR(v.ScrollX(), 120, 1);
  // With free pan the position is not limited, and the zoom may fall to 0.001.
  v.SetFreePan(true);
  v.ScrollTo(-300, 0);
  EXPECT_EQ(v.ScrollX(), -300);
  v.BeginZoom(110, 110);
  v.MoveZoom(110, 100000);
  EXPECT_DOUBLE_EQ(v.ZoomX(), 0.25);  // but the canvas no lower than the 25-pixel minimum plot
}

// The views sharing one record (one program's) report against each other's last values; a view
// of another record (another program's) reports against its own.
TEST(VirtualViewport, AViewReportsWhatDiffersFromTheLastReportOfAnyViewSharingItsRecord) {
  int reports_a = 0, reports_b = 0, reports_c = 0;
  ViewportReport program;
  CVirtualViewport a, b, c;
  a.ShareReports(program);
  b.ShareReports(program);
  a.on_viewport_changed = [&](bool, const PixelRect&, bool, const WorldRect&) { ++reports_a; };
  b.on_viewport_changed = [&](bool, const PixelRect&, bool, const WorldRect&) { ++reports_b; };
  c.on_viewport_changed = [&](bool, const PixelRect&, bool, const WorldRect&) { ++reports_c; };
  c.SetClient({0, 0, 220, 220});
  c.SetWorld(true, {0, 0, 2, 1});
  const int after_c = reports_c;
  EXPECT_GT(after_c, 0);
  a.SetClient({0, 0, 220, 220});
  a.SetWorld(true, {0, 0, 2, 1});
  const int after_a = reports_a;
  EXPECT_GT(after_a, 0);
  a.ScrollTo(a.ScrollX(), a.ScrollY());  // nothing new
  EXPECT_EQ(reports_a, after_a);
  b.SetClient({0, 0, 300, 120});
  b.SetWorld(true, {5, 5, 6, 9});
  EXPECT_GT(reports_b, 0);
  a.ScrollTo(a.ScrollX(), a.ScrollY());  // unchanged itself, but b reported last
  EXPECT_EQ(reports_a, after_a + 1);
  c.ScrollTo(c.ScrollX(), c.ScrollY());  // b's report is not in its record
  EXPECT_EQ(reports_c, after_c);
}

using viewer::shell::testing::ShellTest;
using ControlsTest = ShellTest;

struct CountingListener : IColorSelectToolListener {
  int told = 0;
  ColorRef last = 0;
  void OnColorChanged(ColorRef c) override { ++told, last = c; }
};

void Mouse(wxWindow* w, wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(x, y));
  e.SetEventObject(w);
  w->ProcessWindowEvent(e);
}

TEST_F(ControlsTest, TheColourToolPicksFromItsAreaAndSliderAndTellsOnlyTheUsersPicks) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Colours", wxPoint(0, 0), wxSize(300, 200));
  CColorSelectTool tool;
  CountingListener listener;
  tool.listener = &listener;
  tool.Create(frame, wxRect(0, 0, 101, 81), wxRect(110, 0, 27, 81), wxRect(150, 0, 30, 30));
  frame->Show();
  gui::testing::WxSession::Pump();
  // The area: hue to the right, saturation upwards, lightness 0.5.
  const wxImage& image = tool.Area()->Image();
  EXPECT_EQ(image.GetRed(0, 80), 127);  // bottom left: grey
  EXPECT_EQ(image.GetGreen(0, 80), 127);
  EXPECT_EQ(image.GetRed(0, 0), 255);  // top left: red
  EXPECT_EQ(image.GetGreen(0, 0), 0);
  // A colour the program sets is not told.
  gui::DataExchange load(false);
  ColorRef colour = 0x0000FF;
  DDX_ColorSelectTool(load, tool, colour);
  EXPECT_EQ(listener.told, 0);
  EXPECT_DOUBLE_EQ(tool.Lightness(), 0.5);
  // A press alone changes nothing; the release picks.
  Mouse(tool.Area(), wxEVT_LEFT_DOWN, 50, 40);
  EXPECT_TRUE(tool.Area()->Dragging());
  EXPECT_EQ(listener.told, 0);
  Mouse(tool.Area(), wxEVT_MOTION, 100, 80);  // bottom right: saturation 0
  EXPECT_EQ(listener.told, 1);
  EXPECT_DOUBLE_EQ(tool.Hue(), 1.0);
  EXPECT_DOUBLE_EQ(tool.Saturation(), 0.0);
  EXPECT_EQ(listener.last, 0x7F7F7Fu);
  Mouse(tool.Area(), wxEVT_LEFT_UP, 0, 0);
  EXPECT_FALSE(tool.Area()->Dragging());
  EXPECT_EQ(tool.Color(), 0x0000FFu);  // top left: red again
  // A release over the area picks even without a press there.
  Mouse(tool.Area(), wxEVT_LEFT_UP, 100, 0);
  EXPECT_EQ(listener.told, 3);
  // The slider picks the lightness at the press, kept within its gradient.
  const wxRect g = tool.Slider()->Gradient();
  EXPECT_EQ(g, wxRect(0, 6, 20, 69));
  Mouse(tool.Slider(), wxEVT_LEFT_DOWN, 5, 0);
  EXPECT_DOUBLE_EQ(tool.Lightness(), 1.0);
  EXPECT_EQ(tool.Color(), 0xFFFFFFu);
  Mouse(tool.Slider(), wxEVT_MOTION, 5, 200);
  EXPECT_DOUBLE_EQ(tool.Lightness(), 0.0);
  Mouse(tool.Slider(), wxEVT_LEFT_UP, 5, 200);
  Mouse(tool.Slider(), wxEVT_MOTION, 5, 40);  // not dragging: nothing
  EXPECT_DOUBLE_EQ(tool.Lightness(), 0.0);
  EXPECT_EQ(listener.told, 5);
  gui::DataExchange save(true);
  DDX_ColorSelectTool(save, tool, colour);
  EXPECT_EQ(colour, 0u);
  frame->Destroy();
}

// Black pixels of a white picture after `draw`, each a (x, y).
template <typename Draw>
std::vector<std::pair<int, int>> InkOf(int w, int h, Draw draw) {
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  std::vector<std::pair<int, int>> ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (image.GetRed(x, y) < 128) ink.emplace_back(x, y);
  return ink;
}

TEST_F(ControlsTest, ArrowHeadsPointBeyondTheShaftAndRectanglesPassThroughTheirPoints) {
  // A shaft to the right with a head 6 pixels beyond its end.
  auto ink = InkOf(40, 20, [](wxDC& dc) { DrawArrowHead(dc, 5, 10, 20, 0, 6); });
  int right = 0;
  for (auto [x, y] : ink) right = std::max(right, x);
  EXPECT_GE(right, 30); EXPECT_LE(right, 31);
  EXPECT_NE(std::find(ink.begin(), ink.end(), std::pair{15, 10}), ink.end());
  // Shorter than half a pixel: no shaft, but a head; with a head below 1 pixel nothing.
  EXPECT_FALSE(InkOf(20, 20, [](wxDC& dc) { DrawArrowHead(dc, 10, 10, 0.3, 0.2, 5); }).empty());
  EXPECT_TRUE(InkOf(20, 20, [](wxDC& dc) { DrawArrowHead(dc, 10, 10, 0.3, 0.2, 0.5); }).empty());
  EXPECT_TRUE(InkOf(20, 20, [](wxDC& dc) { DrawArrowHead(dc, 10, 10, 0, 0, 5); }).empty());
  // A rectangle from two points in any order has both on its outline.
  ink = InkOf(12, 12, [](wxDC& dc) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    DrawRectangleFromPoints(dc, wxPoint(7, 2), wxPoint(3, 5));
  });
  int min_x = 99, max_x = -1, min_y = 99, max_y = -1;
  for (auto [x, y] : ink) min_x = std::min(min_x, x), max_x = std::max(max_x, x), min_y = std::min(min_y, y), max_y = std::max(max_y, y);
  EXPECT_EQ((std::array{min_x, min_y, max_x, max_y}), (std::array{3, 2, 7, 5}));
}

TEST_F(ControlsTest, ThreeBandBarsAddUpToTheirHeightDarkOnTopInStyleThree) {
  int bands[3];
  ThreeBandHeights(5, bands);
  EXPECT_EQ((std::array{bands[0], bands[1], bands[2]}), (std::array{2, 1, 2}));
  ThreeBandHeights(4, bands);
  EXPECT_EQ((std::array{bands[0], bands[1], bands[2]}), (std::array{1, 2, 1}));
  const BandColours colours{*wxWHITE, *wxBLACK, wxColour(128, 128, 128)};
  for (int style : {3, 0}) {
    wxBitmap bitmap(10, 10, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxRED_BRUSH);
      dc.Clear();
      EXPECT_TRUE(DrawThreeBandBar(dc, 2, 2, 6, style, 5, &colours));
    }
    const wxImage image = bitmap.ConvertToImage();
    const int top = style == 3 ? 0 : 255, bottom = 255 - top;
    EXPECT_EQ(image.GetGreen(4, 2), top); EXPECT_EQ(image.GetGreen(4, 3), top);
    EXPECT_EQ(image.GetGreen(4, 4), 128);
    EXPECT_EQ(image.GetGreen(4, 5), bottom); EXPECT_EQ(image.GetGreen(4, 6), bottom);
    EXPECT_EQ(image.GetRed(4, 7), 255); EXPECT_EQ(image.GetGreen(4, 7), 0);  // nothing below
    EXPECT_EQ(image.GetGreen(1, 4), 0);                                      // nor beside
  }
  // The checker brush sets every other pixel.
  auto ink = InkOf(8, 8, [](wxDC& dc) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(CreateCheckerBrush(*wxBLACK, *wxWHITE));
    dc.DrawRectangle(0, 0, 8, 8);
  });
  EXPECT_EQ(ink.size(), 32u);
  for (auto [x, y] : ink) EXPECT_EQ((x + y) % 2, 0);
}

TEST_F(ControlsTest, GlyphsPaintTheirBlackPixelsAndSavedPixelsComeBack) {
  // A 3 x 2 glyph: black in the left column and at the bottom right.
  wxImage glyph(3, 2);
  glyph.SetRGB(wxRect(0, 0, 3, 2), 255, 255, 255);
  glyph.SetRGB(0, 0, 0, 0, 0);
  glyph.SetRGB(0, 1, 0, 0, 0);
  glyph.SetRGB(2, 1, 0, 0, 0);
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  DrawMonoBitmap(dc, 5, 5, glyph, 1, 1, *wxRED);  // the hot spot (1, 1) lands on (5, 5)
  DrawMonoBitmapPart(dc, 0, 8, glyph, 0, 0, *wxBLUE, wxRect(2, 0, 1, 2));
  dc.SelectObject(wxNullBitmap);
  wxImage image = bitmap.ConvertToImage();
  const auto at = [&image](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
  EXPECT_EQ(at(4, 4), *wxRED);
  EXPECT_EQ(at(4, 5), *wxRED);
  EXPECT_EQ(at(6, 5), *wxRED);
  EXPECT_EQ(at(5, 4), *wxWHITE);  // the white pixels leave what was there
  EXPECT_EQ(at(6, 4), *wxWHITE);
  EXPECT_EQ(at(0, 9), *wxBLUE);   // the part: the glyph's right column only
  EXPECT_EQ(at(0, 8), *wxWHITE);
  EXPECT_EQ(at(1, 9), *wxWHITE);

  // A crosshair drawn over saved pixels and taken away leaves the picture as it was.
  dc.SelectObject(bitmap);
  const PixelRect area{0, 0, 10, 10};
  wxBitmap row, column;
  SaveCrosshair(dc, area, wxPoint(4, 5), row, column);
  DrawCrosshair(dc, area, wxPoint(4, 5), wxBLACK_BRUSH, wxCOPY);
  dc.SelectObject(wxNullBitmap);
  EXPECT_EQ(bitmap.ConvertToImage().GetRed(9, 5), 0);
  EXPECT_EQ(bitmap.ConvertToImage().GetRed(4, 0), 0);
  dc.SelectObject(bitmap);
  RestoreCrosshair(dc, area, wxPoint(4, 5), row, column);
  dc.SelectObject(wxNullBitmap);
  const wxImage after = bitmap.ConvertToImage();
  EXPECT_EQ(std::vector<unsigned char>(after.GetData(), after.GetData() + 300),
            std::vector<unsigned char>(image.GetData(), image.GetData() + 300));
}

TEST_F(ControlsTest, SlidersAndColourButtonsExchangeTheirValues) {
  auto* slider = new wxSlider(&Main(), wxID_ANY, 0, 0, 100000);
  double size = 1.0;
  gui::DataExchange load(false);
  DDX_SliderExponential(load, slider, size, 0.1, 50, 5);
  const int at = slider->GetValue();
  EXPECT_EQ(at, SliderExponentialPosition(1.0, 0.1, 50, 5, 100000));
  EXPECT_GT(at, 0); EXPECT_LT(at, 50000);
  double head = 2.5;
  auto* linear = new wxSlider(&Main(), wxID_ANY, 0, 0, 100000);
  DDX_SliderLinear(load, linear, head, 0, 2.5);
  EXPECT_EQ(linear->GetValue(), 100000);
  linear->SetValue(20000);
  gui::DataExchange save(true);
  DDX_SliderLinear(save, linear, head, 0, 2.5);
  EXPECT_DOUBLE_EQ(head, 0.5);
  DDX_SliderExponential(save, slider, size, 0.1, 50, 5);
  EXPECT_NEAR(size, 1.0, 1e-3);

  auto* button = new common::CColorButton(&Main(), wxID_ANY);
  common::ColorRef colour = 0x00336699;
  DDX_ColorButton(load, button, colour);
  EXPECT_EQ(button->GetColor(), 0x00336699u);
  button->SetColor(0x00FF0000);
  DDX_ColorButton(save, button, colour);
  EXPECT_EQ(colour, 0x00FF0000u);
  // A failed pass leaves everything alone.
  gui::DataExchange failed(true);
  failed.Fail(nullptr);
  failed.Fail(slider);
  head = 9;
  DDX_SliderLinear(failed, linear, head, 0, 2.5);
  EXPECT_EQ(head, 9);
  for (wxWindow* w : std::initializer_list<wxWindow*>{slider, linear, button}) w->Destroy();
}

std::vector<std::string> Column(const CReportCtrl& list, int column) {
  std::vector<std::string> texts;
  for (long i = 0; i < list.Count(); ++i) texts.push_back(list.GetItemText(i, column).utf8_string());
  return texts;
}

void ClickHeading(CReportCtrl& list, int column) {
  wxListEvent e(wxEVT_LIST_COL_CLICK, list.GetId());
  e.m_col = column;
  e.SetEventObject(&list);
  list.ProcessWindowEvent(e);
}

TEST_F(ControlsTest, AReportListSortsByAHeadingClickKeepingDataAndColoursWithTheirRows) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Report", wxPoint(0, 0), wxSize(300, 200));
  auto* list = new CReportCtrl(frame, 42);
  std::vector<std::pair<int, long>> sorts;
  frame->Bind(kEvtReportSorted, [&sorts](wxCommandEvent& e) { sorts.emplace_back(e.GetInt(), e.GetExtraLong()); });
  list->InsertColumn(0, "Name");
  list->InsertColumn(1, "Power");
  const char* rows[3][2] = {{"10", "1.5"}, {"9", "20%"}, {"0A", "3%"}};
  for (int i = 0; i < 3; ++i) {
    list->InsertItem(i, rows[i][0], 100 + i);
    list->SetItemText(i, 1, rows[i][1]);
  }
  list->SetItemTextColor(-1, -1, *wxBLUE);
  list->SetItemTextColor(1, 7, *wxRED);  // no such column: the whole row
  frame->Show();
  gui::testing::WxSession::Pump();
  ClickHeading(*list, 0);
  EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"9", "0A", "10"}));
  EXPECT_EQ(list->GetItemData(0), 101);
  EXPECT_EQ(list->CellTextColour(0, 1), *wxRED);  // the colours moved with their row
  EXPECT_EQ(list->CellTextColour(1, 1), *wxBLUE);
  ClickHeading(*list, 0);  // again: the other way
  EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"10", "0A", "9"}));
  ClickHeading(*list, 1);  // "1.5" is no hexadecimal number: all as decimals, percent allowed
  EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"1.5", "3%", "20%"}));
  EXPECT_EQ(sorts, (std::vector<std::pair<int, long>>{{0, 1}, {0, 0}, {1, 1}}));
  // A new row forgets the sort: the same heading sorts ascending again.
  list->InsertItem(3, "1", 7);
  EXPECT_EQ(list->SortColumn(), -1);
  ClickHeading(*list, 1);
  EXPECT_EQ(sorts.back(), (std::pair<int, long>{1, 1}));
  // A list whose headings are no buttons neither sorts nor tells.
  auto* fixed = new CReportCtrl(frame, 43, wxDefaultPosition, wxDefaultSize, wxLC_NO_SORT_HEADER);
  fixed->InsertColumn(0, "A");
  fixed->InsertItem(0, "b");
  fixed->InsertItem(1, "a");
  fixed->SortItems(0, true);
  EXPECT_EQ(Column(*fixed, 0), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(sorts.size(), 4u);
  frame->Destroy();
}

struct RecordingAdaptor : IMultiPageAdaptorItf {
  std::vector<int> shown;
  void SelectPage(int index) override { shown.push_back(index); }
};

TEST_F(ControlsTest, PageSelectorsGroupTreePagesInFoldersAndTellTheAdaptorThePick) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(0, 0), wxSize(300, 300));
  auto* tree = new CTreePageSelector(frame, wxID_ANY, wxPoint(0, 0), wxSize(150, 250));
  RecordingAdaptor adaptor;
  tree->SetAdaptor(&adaptor);
  for (const char* path : {"Streamlines\\Appearance", "Streamlines\\Animation", "Injector", "Streamlines\\Appearance",
                           "A\\\\B"})
    tree->AddPage(path);
  ASSERT_EQ(tree->PageItems().size(), 5u);
  // The same path is one item; the folder was made once and is reused.
  EXPECT_EQ(tree->PageItems()[0], tree->PageItems()[3]);
  const wxTreeItemId folder = tree->GetItemParent(tree->PageItems()[0]);
  EXPECT_EQ(tree->GetItemText(folder), "Streamlines");
  EXPECT_EQ(tree->GetItemParent(tree->PageItems()[1]), folder);
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 3u);  // Streamlines, Injector, A
  // An empty component is an item with an empty text.
  EXPECT_EQ(tree->GetItemText(tree->GetItemParent(tree->PageItems()[4])), "");
  EXPECT_EQ(FindOrInsertTreePath(tree, "Streamlines\\Animation"), tree->PageItems()[1]);
  frame->Show();
  gui::testing::WxSession::Pump();
  tree->SelectPage(1);
  tree->SelectItem(tree->PageItems()[3]);  // the shared item: the first page it names
  tree->SelectItem(folder);                // a folder: no page
  tree->SelectPage(9);                     // no such page: nothing
  EXPECT_EQ(adaptor.shown, (std::vector<int>{1, 0, -1}));

  auto* combo = new CComboBoxPageSelector(frame, wxID_ANY, wxPoint(160, 0));
  combo->SetAdaptor(&adaptor);
  combo->AddPage("First");
  combo->AddPage("Second");
  combo->SelectPage(1);
  EXPECT_EQ(combo->GetSelection(), 1);
  combo->SetSelection(0);
  wxCommandEvent pick(wxEVT_CHOICE, combo->GetId());
  pick.SetEventObject(combo);
  combo->ProcessWindowEvent(pick);
  EXPECT_EQ(adaptor.shown.back(), 0);
  frame->Destroy();
}

// Fills the plot rectangle in black: what it draws shows where the view placed the world.
class BlackPlotView : public CVirtualView {
 public:
  using CVirtualView::CVirtualView;
  int draws = 0;

 protected:
  void DrawView(wxDC& dc, const PixelRect& plot, const WorldRect&) override {
    ++draws;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(plot.left, plot.top, plot.Width(), plot.Height());
  }
};

TEST_F(ControlsTest, AVirtualViewDragsAndScrollsItsWorldAndDrawsIntoThePlot) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "View", wxPoint(0, 0), wxSize(320, 320));
  auto* view = new BlackPlotView(frame, wxID_ANY);
  frame->Show();
  gui::testing::WxSession::Pump();
  EXPECT_FALSE(view->SetDragger(CVirtualView::Dragger::zoom));  // no world yet
  view->SetWorld(true, {0, 0, 2, 1});
  ASSERT_TRUE(view->SetDragger(CVirtualView::Dragger::zoom));
  const PixelRect plot = view->Viewport().Plot();
  EXPECT_EQ(plot.Width(), view->GetClientSize().x - 20);
  // A zoom drag upwards by 50 pixels doubles the zoom; the bar then has something to scroll.
  const int cx = (plot.left + plot.right) / 2, cy = (plot.top + plot.bottom) / 2;
  Mouse(view, wxEVT_LEFT_DOWN, cx, cy);
  EXPECT_TRUE(view->Dragging());
  Mouse(view, wxEVT_MOTION, cx, cy - 50);
  Mouse(view, wxEVT_LEFT_UP, cx, cy - 50);
  EXPECT_FALSE(view->Dragging());
  EXPECT_DOUBLE_EQ(view->Viewport().ZoomX(), 2.0);
  EXPECT_GT(view->GetScrollRange(wxHORIZONTAL), view->GetScrollThumb(wxHORIZONTAL));
  const int x = view->Viewport().ScrollX();
  wxScrollWinEvent page(wxEVT_SCROLLWIN_PAGEUP, 0, wxHORIZONTAL);
  view->ProcessWindowEvent(page);
  EXPECT_EQ(view->Viewport().ScrollX(), std::max(0, x - view->Viewport().Plot().Width()));
  EXPECT_EQ(view->GetScrollPos(wxHORIZONTAL), view->Viewport().ScrollX());
  // A press outside the plot starts nothing.
  Mouse(view, wxEVT_LEFT_DOWN, 1, 1);
  EXPECT_FALSE(view->Dragging());
  view->ResetViewport();
  EXPECT_EQ(view->Viewport().ZoomX(), 1.0);
  // The server paints when it gets to it: with other programs on the display that can take a while.
  view->Refresh();
  EXPECT_TRUE(gui::testing::WxSession::PumpUntil([view] { return view->draws > 0; }, 10000));
  frame->Destroy();
}

TEST_F(ControlsTest, ChangeNotificationsByTheKindOfControl) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(0, 0), wxSize(200, 200));
  auto* panel = new wxPanel(frame);
  frame->Show();
  gui::testing::WxSession::Pump();
  new wxButton(panel, 11, "Push");
  new wxCheckBox(panel, 12, "Check");
  new wxTextCtrl(panel, 13, "");
  EXPECT_FALSE(IsChangeNotification(panel, 11, wxEVT_BUTTON));
  EXPECT_TRUE(IsChangeNotification(panel, 12, wxEVT_CHECKBOX));
  EXPECT_TRUE(IsChangeNotification(panel, 13, wxEVT_TEXT));
  EXPECT_FALSE(IsChangeNotification(panel, 13, wxEVT_SET_FOCUS));
  EXPECT_FALSE(IsChangeNotification(panel, 99, wxEVT_TEXT));
  // A press passed on arrives at the parent in its own coordinates.
  auto* child = new wxPanel(panel, wxID_ANY, wxPoint(30, 20), wxSize(40, 40));
  wxPoint seen(-1, -1);
  panel->Bind(wxEVT_LEFT_DOWN, [&seen](wxMouseEvent& e) { seen = e.GetPosition(); });
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint(5, 6));
  EXPECT_TRUE(ForwardMouseToParent(child, press));
  EXPECT_EQ(seen, wxPoint(35, 26));
  EXPECT_FALSE(ForwardMouseToParent(nullptr, press));
  frame->Destroy();
}

// A grid of rows 20 pixels high in an area 100 high (five rows show), scrolled by whole rows.
struct FakeRowGrid : TableRowGrid {
  int rows = 10, top = 0;
  int RowCount() const override { return rows; }
  int TopRow() const override { return top; }
  int BottomRow() const override { return std::min(rows, top + 5) - 1; }
  int RowTop(int r) const override { return (r - top) * 20; }
  int RowBottom(int r) const override { return (r - top + 1) * 20; }
  int AreaWidth() const override { return 300; }
  int AreaHeight() const override { return 100; }
  void ScrollOneRow(int d) override { top += d; }
  void SelectRow(int r) override { selected = r; }
  void ShowMarker(int y) override { marker = y; }
  void HideMarker() override { marker = -100; }
  void SetDropCursor(bool allowed) override { drop_cursor = allowed; }
  void EndDrag() override { ++ended; }
  void StartScrollTimer(int ms) override { timer = ms; }
  void StopScrollTimer() override { timer = 0; }
  bool ScrollTimerRunning() const override { return timer != 0; }
  int selected = -1, marker = -100, ended = 0, timer = 0;
  bool drop_cursor = false;
};
struct RowOwner : ITableRowDragDropper {
  bool CanDragRow(int row) override { return row != 0; }
  bool AdjustDropRow(int, int& target) override { return target != 2; }
  void MoveRow(int source, int target) override { moves.push_back({source, target}); }
  std::vector<std::pair<int, int>> moves;
};

TEST(TableRowDragger, AClickSelectsTheRowAndADragMovesItWhereTheOwnerAllows) {
  FakeRowGrid grid;
  RowOwner owner;
  CTableRowDragDropper dragger(grid, owner);
  // Pressed and released without a move: the row is selected, nothing moves.
  dragger.ArmDrag(3);
  dragger.OnLButtonUp(10, 70);
  EXPECT_EQ(grid.selected, 3);
  // Row 1 dragged down onto row 3: the bar under row 3, the move on release.
  dragger.ArmDrag(1);
  dragger.OnMouseMove(10, 30);
  ASSERT_TRUE(dragger.dragging());
  dragger.OnMouseMove(10, 70);
  EXPECT_TRUE(dragger.drop_allowed());
  EXPECT_EQ(grid.marker, 80 - 2);
  EXPECT_TRUE(grid.drop_cursor);
  // A target the owner refuses hides the bar; released there, nothing moves.
  dragger.OnMouseMove(10, 50);
  EXPECT_FALSE(dragger.drop_allowed());
  EXPECT_EQ(grid.marker, -100);
  EXPECT_FALSE(grid.drop_cursor);
  dragger.OnMouseMove(10, 70);
  dragger.OnLButtonUp(10, 70);
  ASSERT_EQ(owner.moves.size(), 1u);
  EXPECT_EQ(owner.moves[0], (std::pair{1, 3}));
  EXPECT_FALSE(dragger.dragging());
  dragger.ArmDrag(4);
  dragger.OnMouseMove(10, 90);
  dragger.OnMouseMove(10, 50);
  dragger.OnLButtonUp(10, 50);
  EXPECT_EQ(owner.moves.size(), 1u);
  // A row the owner keeps does not start a drag.
  dragger.ArmDrag(0);
  dragger.OnMouseMove(10, 5);
  EXPECT_FALSE(dragger.dragging());
}

TEST(TableRowDragger, APointerOutsideTheRowsFirstDisarmsAndHeldOutsideItScrolls) {
  FakeRowGrid grid;
  RowOwner owner;
  CTableRowDragDropper dragger(grid, owner);
  dragger.ArmDrag(2);
  dragger.OnMouseMove(10, -4);  // above the rows first: no drag, and none later
  dragger.OnMouseMove(10, 50);
  EXPECT_FALSE(dragger.dragging());
  dragger.OnLButtonUp(10, 50);

  dragger.ArmDrag(1);
  dragger.OnMouseMove(10, 30);
  ASSERT_TRUE(dragger.dragging());
  struct Case {
    int y, period;
  } cases[] = {{100 + 24, 100}, {100 + 4, 500}, {100 + 14, 200}};
  for (const Case& c : cases) {
    grid.timer = 0;
    dragger.OnMouseMove(10, c.y);
    EXPECT_EQ(grid.timer, c.period) << c.y;
    EXPECT_EQ(dragger.scroll_direction(), 1);
  }
  dragger.OnTimer(10, 124);
  EXPECT_EQ(grid.top, 1);  // one row down
  for (int n = 0; n < 10; ++n) dragger.OnTimer(10, 124);
  EXPECT_EQ(grid.top, 5);  // the last row shows: no further
  // Below the last row: the row count is the target.
  dragger.OnMouseMove(10, 99);
  dragger.OnMouseMove(10, 110);
  EXPECT_EQ(dragger.target(), 10);
  dragger.OnMouseMove(10, 60);  // back inside: the scrolling stops
  EXPECT_EQ(grid.timer, 0);
  dragger.Cancel();
  EXPECT_FALSE(dragger.dragging());
  EXPECT_TRUE(owner.moves.empty());
}

}  // namespace
}  // namespace viewer::controls
