#include "modeller/ui/dialogs/frame/graph_editor_wnd.hpp"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdio>

#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {

constexpr int kScrollMilliseconds = 10;
const wxColour kGraphCurve(128, 0, 0), kGraphMarker(0, 128, 0), kGraphSelected(255, 0, 0);

std::string GraphNumber(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

wxFont GraphAxisFont(int pixels, bool bold) {
  wxFont font(wxFontInfo(wxSize(0, pixels)).FaceName("arial").Bold(bold));
  return font.IsOk() ? font : *wxNORMAL_FONT;
}

}  // namespace

CGraphEditorWnd::CGraphEditorWnd(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxWANTS_CHARS | wxBORDER_SUNKEN), timer_(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CGraphEditorWnd::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Refresh();
    e.Skip();
  });
  Bind(wxEVT_LEFT_DOWN, &CGraphEditorWnd::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CGraphEditorWnd::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CGraphEditorWnd::OnMotion, this);
  Bind(wxEVT_RIGHT_DOWN, &CGraphEditorWnd::OnRightDown, this);
  Bind(wxEVT_KEY_DOWN, &CGraphEditorWnd::OnKey, this);
  Bind(wxEVT_TIMER, &CGraphEditorWnd::OnTimer, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { CancelDrag(); });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    if (dragging_) CancelDrag();
    Refresh();
    e.Skip();
  });
}

CGraphEditorWnd::~CGraphEditorWnd() {
  timer_.Stop();
  if (HasCapture()) ReleaseMouse();
}

void CGraphEditorWnd::SetFunctions(IGraphPointEditor* editor) {
  reader_ = editor;
  editor_ = editor;
  Refresh();
}

void CGraphEditorWnd::SetFunction(IGraphPointReader* reader) {
  if (dragging_) CancelDrag();
  reader_ = reader;
  editor_ = nullptr;
  Refresh();
}

void CGraphEditorWnd::SetAxisNames(const std::string& x, const std::string& y) {
  xName_ = x;
  yName_ = y;
  Refresh();
}

void CGraphEditorWnd::SetAxisUnits(const std::string& x, const std::string& y) {
  xUnit_ = x;
  yUnit_ = y;
  Refresh();
}

std::string CGraphEditorWnd::Caption(const std::string& name, const std::string& unit) const {
  return unit.empty() ? name : name + " (" + unit + ")";
}

std::vector<GraphPoint> CGraphEditorWnd::Points() const {
  std::vector<GraphPoint> points;
  if (reader_ == nullptr) return points;
  const std::int32_t count = reader_->GetCount();
  points.resize(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 0; i < count; ++i) reader_->GetPoint(i, points[i].x, points[i].y);
  return points;
}

GraphRect CGraphEditorWnd::Plot() const {
  const wxSize size = GetClientSize();
  wxClientDC dc(const_cast<CGraphEditorWnd*>(this));
  dc.SetFont(GraphAxisFont(14, false));
  return PlotArea({0, 0, size.x, size.y}, dc.GetTextExtent("0").y);
}

void CGraphEditorWnd::FitToPoints() { scale_.Fit(Points(), Plot()); }

wxBitmap CGraphEditorWnd::Picture() {
  const wxSize size = GetClientSize();
  wxBitmap picture(std::max(size.x, 1), std::max(size.y, 1), 24);
  wxMemoryDC dc(picture);
  Draw(dc);
  dc.SelectObject(wxNullBitmap);
  return picture;
}

void CGraphEditorWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CGraphEditorWnd::Draw(wxDC& dc) {
  // Whole pixels: a point's marker and the curve lie where the scale puts them.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (HasFocus()) dc.DrawRectangle(2, 2, size.x - 4, size.y - 4);
  // While a drag grows an axis the ranges stay as grown; else they follow the points.
  if (!scrolling_) FitToPoints();
  const GraphRect& p = scale_.plot;
  const int bottom = p.bottom - 1;
  dc.DrawLine(p.left - 11, p.top, p.left, p.top);
  dc.DrawLine(p.right, bottom, p.left - 12, bottom);
  dc.DrawLine(p.left, p.top, p.left, p.bottom + 11);
  dc.DrawLine(p.right, bottom, p.right, bottom + 10);

  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(GraphAxisFont(12, false));
  const auto rotated = [&](const std::string& text, int x, int y, bool centred) {
    const wxString t = gui::ToWx(text);
    const wxSize extent = dc.GetTextExtent(t);
    // Drawn upwards from (x, y): the text's top lies to the left of x.
    dc.DrawRotatedText(t, x - extent.y, centred ? y + extent.x / 2 : y, 90);
  };
  rotated(GraphNumber(" %g ", scale_.minY), p.left - 5, p.bottom, false);
  const wxSize top_extent = dc.GetTextExtent(gui::ToWx(GraphNumber(" %g ", scale_.maxY)));
  rotated(GraphNumber(" %g ", scale_.maxY), p.left - 5, p.top + top_extent.x, false);
  dc.SetFont(GraphAxisFont(12, true));
  rotated(Caption(yName_, yUnit_), p.left - 18, (p.top + p.bottom) / 2, true);
  dc.SetFont(GraphAxisFont(14, false));
  dc.DrawText(gui::ToWx(GraphNumber(" %g ", scale_.minX)), p.left, p.bottom + 5);
  const wxString max_x = gui::ToWx(GraphNumber(" %g ", scale_.maxX));
  dc.DrawText(max_x, p.right - dc.GetTextExtent(max_x).x, p.bottom + 5);
  dc.SetFont(GraphAxisFont(14, true));
  const wxString x_caption = gui::ToWx(Caption(xName_, xUnit_));
  dc.DrawText(x_caption, (p.left + p.right - dc.GetTextExtent(x_caption).x) / 2, p.bottom + 10);

  const std::vector<GraphPoint> points = Points();
  std::vector<wxPoint> pixels;
  for (const GraphPoint& g : points) pixels.emplace_back(scale_.PixelX(g.x), scale_.PixelY(g.y));
  if (pixels.size() >= 2) {
    dc.SetPen(wxPen(kGraphCurve, 1));
    dc.DrawLines(static_cast<int>(pixels.size()), pixels.data());
  }
  dc.SetPen(wxPen(kGraphMarker, 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  for (const wxPoint& at : pixels) dc.DrawCircle(at, 4);
  const std::int32_t selected = reader_ != nullptr ? reader_->GetSelected() : -1;
  if (selected >= 0 && selected < static_cast<std::int32_t>(pixels.size())) {
    dc.SetPen(wxPen(kGraphSelected, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(pixels[static_cast<std::size_t>(selected)], 6);
    DrawReadOut(dc);
  }
}

void CGraphEditorWnd::DrawReadOut(wxDC& dc) {
  const std::int32_t selected = reader_->GetSelected();
  double x = 0, y = 0;
  reader_->GetPoint(selected, x, y);
  dc.SetFont(GraphAxisFont(14, false));
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)));
  const wxSize w = dc.GetTextExtent("W");
  const GraphRect& p = scale_.plot;
  const auto n = static_cast<int>(std::max(xName_.size(), yName_.size()));
  const int c = p.left + (n + 1) * w.x, y1 = p.bottom + 3 * w.y / 2;
  dc.DrawLine(c, y1, c, y1 + 2 * w.y + 1);
  dc.DrawLine(p.left, y1 + w.y, c + 12 * w.x + 1, y1 + w.y);
  const auto right_aligned = [&](const std::string& text, int row) {
    const wxString t = gui::ToWx(text);
    dc.DrawText(t, c - w.x - dc.GetTextExtent(t).x, row);
  };
  right_aligned(xName_, y1);
  right_aligned(yName_, y1 + w.y);
  dc.DrawText(gui::ToWx(GraphNumber("%g", x)), c + w.x, y1);
  dc.DrawText(gui::ToWx(GraphNumber("%g", y)), c + w.x, y1 + w.y);
}

void CGraphEditorWnd::OnLeftDown(wxMouseEvent& event) {
  if (reader_ != nullptr && !dragging_) {
    const std::vector<GraphPoint> points = Points();
    const std::int32_t hit = scale_.HitTest(points, event.GetX(), event.GetY());
    if (hit >= 0) {
      reader_->Select(hit);
      if (editor_ != nullptr) {
        origin_ = points[static_cast<std::size_t>(hit)];
        grab_ = {scale_.DataX(event.GetX()), scale_.DataY(event.GetY())};
        dragIndex_ = hit;
        dragging_ = true;
        moved_ = false;
        if (!HasCapture()) CaptureMouse();
      }
      Refresh();
    }
  }
  SetFocus();
}

void CGraphEditorWnd::OnMotion(wxMouseEvent& event) {
  if (dragging_) DragTo(event.GetPosition());
}

void CGraphEditorWnd::DragTo(wxPoint at) {
  moved_ = true;
  const GraphRect& p = scale_.plot;
  overX_ = OverSide(at.x, p.left, p.right);
  overY_ = OverSide(at.y, p.top, p.bottom);
  if (overX_ != 0 || overY_ != 0) {
    // Beyond the plot the point waits at its edge while the timer grows the axis.
    if (!scrolling_) timer_.Start(kScrollMilliseconds);
    scrolling_ = true;
    return;
  }
  const double x = scale_.DataX(at.x) + (origin_.x - grab_.x), y = scale_.DataY(at.y) + (origin_.y - grab_.y);
  dragIndex_ = editor_->MovePoint(dragIndex_, x, y);
  Refresh();
}

void CGraphEditorWnd::OnTimer(wxTimerEvent&) {
  if (!dragging_ || editor_ == nullptr) {
    timer_.Stop();
    scrolling_ = false;
    return;
  }
  if (overX_ == 0 && overY_ == 0) {
    // Back inside: this tick still moves, then the ranges follow the points again.
    timer_.Stop();
    scrolling_ = false;
  }
  double x = 0, y = 0;
  reader_->GetPoint(dragIndex_, x, y);
  if (overX_ != 0) x = scale_.ExtendX(overX_);
  if (overY_ != 0) y = scale_.ExtendY(overY_);
  dragIndex_ = editor_->MovePoint(dragIndex_, x, y);
  Refresh();
}

void CGraphEditorWnd::OnLeftUp(wxMouseEvent& event) {
  if (!dragging_) return;
  if (moved_) DragTo(event.GetPosition());
  EndDrag();
}

void CGraphEditorWnd::EndDrag() {
  dragIndex_ = -1;
  dragging_ = false;
  timer_.Stop();
  scrolling_ = false;
  if (HasCapture()) ReleaseMouse();
  FitToPoints();
  Refresh();
}

void CGraphEditorWnd::CancelDrag() {
  if (!dragging_) return;
  if (editor_ != nullptr) editor_->MovePoint(dragIndex_, origin_.x, origin_.y);
  EndDrag();
}

void CGraphEditorWnd::OnRightDown(wxMouseEvent& event) {
  const GraphRect& p = scale_.plot;
  const bool inside = event.GetX() >= p.left && event.GetX() < p.right && event.GetY() >= p.top && event.GetY() < p.bottom;
  if (editor_ != nullptr && !dragging_ && inside) {
    const std::int32_t at = editor_->InsertPoint(scale_.DataX(event.GetX()), scale_.DataY(event.GetY()));
    if (at >= 0) editor_->Select(at);
  }
  Refresh();
  SetFocus();
}

void CGraphEditorWnd::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (dragging_) {
    if (key == WXK_ESCAPE) CancelDrag();
    return;
  }
  if (reader_ == nullptr || reader_->GetSelected() < 0) {
    event.Skip();
    return;
  }
  const std::int32_t selected = reader_->GetSelected(), count = reader_->GetCount();
  switch (key) {
    case WXK_LEFT:
    case WXK_UP:
      if (selected > 0) reader_->Select(selected - 1);
      break;
    case WXK_RIGHT:
    case WXK_DOWN:
      if (selected + 1 < count) reader_->Select(selected + 1);
      break;
    case WXK_DELETE:
      if (editor_ != nullptr) editor_->DeletePoint(selected);
      break;
    default:
      event.Skip();
      return;
  }
  Refresh();
}

}  // namespace modeller
