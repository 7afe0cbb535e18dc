#include "common/ui/sketch_picture.hpp"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>

#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr int kMargin = 10;

struct Scale {
  double sx, sy;
  wxPoint At(double x, double y) const {
    return {kMargin + static_cast<int>(std::lround(x * sx)), kMargin + static_cast<int>(std::lround(y * sy))};
  }
};

void ArrowHead(wxDC& dc, wxPoint from, wxPoint to) {
  const double angle = std::atan2(to.y - from.y, to.x - from.x), reach = 7, spread = 0.45;
  const wxPoint head[3] = {to,
                           {to.x - static_cast<int>(reach * std::cos(angle - spread)),
                            to.y - static_cast<int>(reach * std::sin(angle - spread))},
                           {to.x - static_cast<int>(reach * std::cos(angle + spread)),
                            to.y - static_cast<int>(reach * std::sin(angle + spread))}};
  dc.DrawPolygon(3, head);
}

}  // namespace

void PaintSketch(wxDC& dc, const Sketch& sketch, const wxSize& size) {
  dc.SetBackground(wxBrush(kSketchBackground));
  dc.Clear();
  const Scale s{(size.x - 2.0 * kMargin) / 100.0, (size.y - 2.0 * kMargin) / 100.0};
  wxFont font = dc.GetFont();
  if (!font.IsOk()) font = *wxNORMAL_FONT;
  font.SetPointSize(8);
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Openings first: the outlines and the dimensions stay on top of them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const SketchMark& m : sketch) {
      const bool opening = m.kind == SketchMark::Kind::kOpening;
      if (opening != (pass == 0)) continue;
      const wxPoint a = s.At(m.x0, m.y0), b = s.At(m.x1, m.y1);
      const wxRect box(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
      switch (m.kind) {
        case SketchMark::Kind::kOpening:
          dc.SetPen(*wxTRANSPARENT_PEN);
          dc.SetBrush(wxBrush(kSketchOpening));
          dc.DrawRectangle(box);
          break;
        case SketchMark::Kind::kOutline:
          dc.SetPen(wxPen(kSketchOutline, 2));
          dc.SetBrush(*wxTRANSPARENT_BRUSH);
          dc.DrawRectangle(box);
          break;
        case SketchMark::Kind::kCircle:
          dc.SetPen(wxPen(kSketchOutline, 2));
          dc.SetBrush(*wxTRANSPARENT_BRUSH);
          dc.DrawEllipse(box);
          break;
        case SketchMark::Kind::kDimension:
        case SketchMark::Kind::kArrow: {
          const wxColour colour = m.kind == SketchMark::Kind::kDimension ? kSketchDimension : kSketchOutline;
          dc.SetPen(wxPen(colour, 1));
          dc.SetBrush(wxBrush(colour));
          dc.DrawLine(a, b);
          ArrowHead(dc, a, b);
          if (m.kind == SketchMark::Kind::kDimension) ArrowHead(dc, b, a);
          if (*m.text != '\0') {
            dc.SetTextForeground(colour);
            const wxSize extent = dc.GetTextExtent(m.text);
            const bool along_x = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
            const wxPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
            dc.DrawText(m.text, along_x ? wxPoint(middle.x - extent.x / 2, middle.y - extent.y - 1)
                                        : wxPoint(middle.x + 3, middle.y - extent.y / 2));
          }
          break;
        }
        case SketchMark::Kind::kLabel:
          dc.SetTextForeground(kSketchOutline);
          dc.DrawText(m.text, a);
          break;
      }
    }
  }
}

CSketchPicture::CSketchPicture(wxWindow* parent, int id, Sketch sketch, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE), sketch_(std::move(sketch)) {
  SetMinSize(size);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
}

void CSketchPicture::OnPaint() {
  wxPaintDC painted(this);
  wxGCDC dc(painted);
  PaintSketch(dc, sketch_, GetClientSize());
}

}  // namespace common
