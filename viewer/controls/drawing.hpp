// Drawing helpers of the viewer's views, bars and dialogs: vector arrows, crosshairs, a checker
// brush, a three-band grip bar, frame rectangles, rectangle alignment and aspect fitting, and
// the extent of an axis with its ticks and labels.
#pragma once

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <cstdint>

#include "common/controls/selection_frame.hpp"

namespace viewer::controls {

using common::PixelRect;

// The shaft from (x, y) to (x + round(dx), y + round(dy)) with the pen (none when both round
// to 0); with a head size of at least 1 and a vector of non-zero length, a filled triangle
// from the shaft's end reaching `head` pixels beyond it, 0.33 head wide on each side.
void DrawArrowHead(wxDC& dc, int x, int y, double dx, double dy, double head);
// The rectangle with both points on its outline.
void DrawRectangleFromPoints(wxDC& dc, const wxPoint& a, const wxPoint& b);
// One-pixel lines through `point` across the rectangle, painted with the raster operation
// (through the brush when one is given).
void DrawCrosshair(wxDC& dc, const PixelRect& rect, const wxPoint& point, const wxBrush* brush,
                   wxRasterOperationMode operation);
// Glyphs: a black-and-white picture whose black (0) pixels are painted in `colour` and whose
// white (1) pixels leave the picture under them. `part` (or the whole glyph) goes to
// (x - hot_x, y - hot_y).
void DrawMonoBitmapPart(wxDC& dc, int x, int y, const wxImage& glyph, int hot_x, int hot_y, const wxColour& colour,
                        const wxRect& part);
void DrawMonoBitmap(wxDC& dc, int x, int y, const wxImage& glyph, int hot_x, int hot_y, const wxColour& colour);

// The pixels under a rectangle, or under the two lines of a crosshair, kept in bitmaps and put
// back (a drag's marks drawn and taken away without repainting the picture).
void SaveRect(wxDC& dc, const PixelRect& rect, wxBitmap& store);
void RestoreRect(wxDC& dc, const PixelRect& rect, const wxBitmap& store);
void SaveCrosshair(wxDC& dc, const PixelRect& rect, const wxPoint& point, wxBitmap& row, wxBitmap& column);
void RestoreCrosshair(wxDC& dc, const PixelRect& rect, const wxPoint& point, const wxBitmap& row, const wxBitmap& column);

// Every other pixel set: an 8 x 8 stipple of the rows 0xAA, 0x55, in `set` over `clear`.
wxBrush CreateCheckerBrush(const wxColour& set, const wxColour& clear);

struct BandColours {
  wxColour light, dark, face;
};
// Three bands adding up to `height`: the outer ones height / 3 (one more when height mod 3 is
// 2), the middle one height / 3 (one more when height mod 3 is 1). The middle has the face
// colour; style 3 puts the dark band on top and the light at the bottom, other styles the
// reverse. Without colours, the system's button colours.
bool DrawThreeBandBar(wxDC& dc, int x, int y, int width, int style, int height, const BandColours* colours);
// The band heights DrawThreeBandBar paints, top to bottom.
void ThreeBandHeights(int height, int bands[3]);

// The outer rectangle of a frame of `style` and `width` drawn inside `rect` (the inverse of
// shrinking a rectangle by its frame): low five bits 1-3 every side by the width, 4-5 by twice
// it, 6-7 right and bottom only, 8 left and top only, 9-10 every side by 2; 0x1000 and 0x2000
// one pixel more each.
bool GrowFrameRect(const PixelRect& rect, int style, int width, PixelRect& out);

// Alignment flags of AlignRect.
enum : unsigned {
  kAlignLeft = 0x1, kAlignTop = 0x2, kAlignRight = 0x4, kAlignBottom = 0x8, kAlignHCentre = 0x10,
  kAlignVCentre = 0x20, kAlignHFill = 0x40, kAlignVFill = 0x80, kShrinkHeight = 0x100, kGrowHeight = 0x200,
  kShrinkWidth = 0x400, kGrowWidth = 0x800
};
// Shrinks or widens the rectangle to the outer one's width (moving its right edge), then places
// it: centred, right, left or across; then the same vertically.
void AlignRect(PixelRect& rect, const PixelRect& outer, unsigned flags);
// The largest rectangle of aspect a:b centred in `rect` (integer arithmetic).
PixelRect FitAspect(const PixelRect& rect, int a, int b);

// What the extent of an axis reads of its style. Flag bits: 0x1 / 0x2 ticks on the negative /
// positive side, 0x4 / 0x8 second ticks reaching to that side, 0x10 no axis line, 0x20 labels,
// 0x40 labels on the negative side, 0x80 labels from the second ticks, 0x600 the second text
// line from the second ticks.
struct AxisStyle {
  int line_width = 1;
  int first_length = 0, first_width = 1;
  int second_length = 0, second_width = 1;
  std::uint16_t flags = 0;
  wxFont font;  // the labels' font
};
// The lowest and highest offsets across the axis line (negative side below 0) that its line,
// ticks and labels cover. The labels' height comes from the font on `dc` (10 without either).
void AxisDecorationExtent(const AxisStyle& style, bool mirrored, wxDC* dc, int& low, int& high);

}  // namespace viewer::controls
