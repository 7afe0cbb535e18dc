#include "modeller/ui/views/view_cursors.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <array>
#include <functional>

#include "modeller/views/view_cursor_ids.hpp"

namespace modeller::ui {

namespace {

using Draw = std::function<void(wxDC&)>;
const wxColour kGround(255, 0, 255);  // becomes transparent

void Line(wxDC& dc, int x0, int y0, int x1, int y1) { dc.DrawLine(x0, y0, x1, y1); }

// The pointer of the select tool, its tip at (0, 0).
void Pointer(wxDC& dc) {
  const wxPoint shape[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawPolygon(7, shape);
}

void Plus(wxDC& dc, int x, int y) {
  Line(dc, x - 3, y, x + 4, y);
  Line(dc, x, y - 3, x, y + 4);
}

void Cross(wxDC& dc, int x, int y) {
  Line(dc, x - 3, y - 3, x + 4, y + 4);
  Line(dc, x + 3, y - 3, x - 4, y + 4);
}

// A line through the centre, across (horizontal) or up, solid for a user line and dotted for a
// fixed one.
void GridLineMark(wxDC& dc, bool across, bool fixed) {
  dc.SetPen(fixed ? wxPen(*wxBLACK, 1, wxPENSTYLE_DOT) : wxPen(*wxBLACK, 2));
  if (across)
    Line(dc, 2, 16, 30, 16);
  else
    Line(dc, 16, 2, 16, 30);
  dc.SetPen(*wxBLACK_PEN);
}

// Arrows both ways across the line: the line moves.
void MoveArrows(wxDC& dc, bool across) {
  if (across) {
    Line(dc, 16, 6, 16, 27), Line(dc, 13, 9, 16, 6), Line(dc, 19, 9, 16, 6);
    Line(dc, 13, 24, 16, 27), Line(dc, 19, 24, 16, 27);
  } else {
    Line(dc, 6, 16, 27, 16), Line(dc, 9, 13, 6, 16), Line(dc, 9, 19, 6, 16);
    Line(dc, 24, 13, 27, 16), Line(dc, 24, 19, 27, 16);
  }
}

// Several lines across (or up) at offsets from the centre, with a plus: several to add.
void SeveralLines(wxDC& dc, bool across, std::array<int, 4> offsets) {
  for (int d : offsets)
    if (across)
      Line(dc, 4, 16 + d, 28, 16 + d);
    else
      Line(dc, 16 + d, 4, 16 + d, 28);
  Plus(dc, 26, 5);
}

void Hand(wxDC& dc, bool held) {
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRoundedRectangle(9, 15, 15, 12, 2);
  const int finger = held ? 3 : 9;
  for (int k = 0; k < 4; ++k) dc.DrawRectangle(9 + 4 * k, 16 - finger, 4, finger + 2);
  dc.DrawRectangle(5, 19, 5, 4);
}

struct CursorPicture {
  int id;
  bool centred;  // the hot spot in the middle, else at the pointer's tip
  Draw draw;
};

const std::vector<CursorPicture>& Pictures() {
  using namespace view_cursor;
  static const std::vector<CursorPicture> pictures = {
      {kGrid, false, [](wxDC& dc) { Pointer(dc); for (int k = 0; k < 3; ++k) Line(dc, 14 + 5 * k, 14, 14 + 5 * k, 29), Line(dc, 14, 14 + 5 * k, 29, 14 + 5 * k); }},
      {kOverObject, false, [](wxDC& dc) { Pointer(dc); dc.SetBrush(*wxTRANSPARENT_BRUSH); dc.DrawRectangle(15, 17, 12, 9); }},
      {kZoom, true, [](wxDC& dc) {
         dc.SetPen(wxPen(*wxBLACK, 2));
         dc.SetBrush(*wxWHITE_BRUSH);
         dc.DrawCircle(13, 13, 8);
         Line(dc, 19, 19, 28, 28);
         dc.SetPen(*wxBLACK_PEN);
         Plus(dc, 13, 13);
       }},
      {kAddLineAcross, true, [](wxDC& dc) { GridLineMark(dc, true, false); Plus(dc, 25, 8); }},
      {kAddLineUp, true, [](wxDC& dc) { GridLineMark(dc, false, false); Plus(dc, 25, 8); }},
      {kSeveralAcrossFromLow, true, [](wxDC& dc) { SeveralLines(dc, true, {10, 8, 6, -6}); }},
      {kSeveralAcrossMiddle, true, [](wxDC& dc) { SeveralLines(dc, true, {-8, -2, 2, 8}); }},
      {kSeveralAcrossFromHigh, true, [](wxDC& dc) { SeveralLines(dc, true, {-10, -8, -6, 6}); }},
      {kSeveralUpFromLow, true, [](wxDC& dc) { SeveralLines(dc, false, {-10, -8, -6, 6}); }},
      {kSeveralUpFromHigh, true, [](wxDC& dc) { SeveralLines(dc, false, {10, 8, 6, -6}); }},
      {kSeveralUpMiddle, true, [](wxDC& dc) { SeveralLines(dc, false, {-8, -2, 2, 8}); }},
      {kFixedLineAcross, true, [](wxDC& dc) { GridLineMark(dc, true, true); }},
      {kDeleteLineAcross, true, [](wxDC& dc) { GridLineMark(dc, true, false); Cross(dc, 25, 8); }},
      {kMoveLineAcross, true, [](wxDC& dc) { GridLineMark(dc, true, false); MoveArrows(dc, true); }},
      {kFixedLineUp, true, [](wxDC& dc) { GridLineMark(dc, false, true); }},
      {kDeleteLineUp, true, [](wxDC& dc) { GridLineMark(dc, false, false); Cross(dc, 25, 8); }},
      {kMoveLineUp, true, [](wxDC& dc) { GridLineMark(dc, false, false); MoveArrows(dc, false); }},
      {kPanOpen, true, [](wxDC& dc) { Hand(dc, false); }},
      {kPanHeld, true, [](wxDC& dc) { Hand(dc, true); }},
      {kNestedGrid, false, [](wxDC& dc) {
         Pointer(dc);
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         dc.DrawRectangle(13, 13, 17, 17);
         dc.DrawRectangle(18, 18, 7, 7);
       }},
      {kRotateTexture, true, [](wxDC& dc) {
         dc.SetPen(wxPen(*wxBLACK, 2));
         dc.DrawArc(26, 16, 6, 16, 16, 16);  // the upper half of a turn, clockwise
         Line(dc, 26, 16, 22, 12), Line(dc, 26, 16, 29, 11);
       }},
      {kPickColour, false, [](wxDC& dc) {  // a dropper, its tip the hot spot
         dc.SetPen(wxPen(*wxBLACK, 2));
         Line(dc, 1, 1, 18, 18);
         dc.SetBrush(*wxBLACK_BRUSH);
         dc.DrawCircle(21, 21, 5);
       }},
      {kPaint, false, [](wxDC& dc) {  // a brush, its bristles' tip the hot spot
         dc.SetPen(*wxBLACK_PEN);
         dc.SetBrush(*wxWHITE_BRUSH);
         dc.DrawRectangle(10, 10, 6, 18);
         dc.SetBrush(*wxBLACK_BRUSH);
         const wxPoint bristles[] = {{0, 0}, {10, 4}, {16, 10}, {10, 10}};
         dc.DrawPolygon(4, bristles);
       }},
      {kMeasure, true, [](wxDC& dc) {
         Line(dc, 16, 2, 16, 31), Line(dc, 2, 16, 31, 16);
         for (int t = 4; t <= 28; t += 4) Line(dc, t, 14, t, 19);
       }},
      {kMate, true, [](wxDC& dc) {  // two faces pushed together
         dc.SetPen(wxPen(*wxBLACK, 2));
         Line(dc, 14, 4, 14, 28), Line(dc, 18, 4, 18, 28);
         dc.SetPen(*wxBLACK_PEN);
         Line(dc, 2, 16, 12, 16), Line(dc, 9, 13, 12, 16), Line(dc, 9, 19, 12, 16);
         Line(dc, 20, 16, 30, 16), Line(dc, 23, 13, 20, 16), Line(dc, 23, 19, 20, 16);
       }},
  };
  return pictures;
}

}  // namespace

wxImage ViewCursorImage(int id) {
  for (const CursorPicture& p : Pictures()) {
    if (p.id != id) continue;
    wxBitmap bitmap(32, 32, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(kGround));
      dc.Clear();
      dc.SetPen(*wxBLACK_PEN);
      p.draw(dc);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(kGround.Red(), kGround.Green(), kGround.Blue());
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, p.centred ? 16 : 0);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, p.centred ? 16 : 0);
    return image;
  }
  return {};
}

const wxCursor& CViewCursors::Get(int id) {
  auto it = made_.find(id);
  if (it != made_.end()) return it->second;
  const wxImage image = ViewCursorImage(id);
  return made_.emplace(id, image.IsOk() ? wxCursor(image) : wxCursor(wxCURSOR_ARROW)).first->second;
}

}  // namespace modeller::ui
