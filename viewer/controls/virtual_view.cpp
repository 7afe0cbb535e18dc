#include "controls/virtual_view.hpp"

#include <wx/dcbuffer.h>

namespace viewer::controls {

CVirtualView::CVirtualView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DrawView(dc, viewport_.Plot(), viewport_.Visible());
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    const wxSize c = GetClientSize();
    viewport_.SetClient({0, 0, c.x, c.y});
    ApplyBars();
    Refresh();
    e.Skip();
  });
  const auto scroll = [this](wxScrollWinEvent& e) { OnScroll(e, e.GetOrientation() == wxHORIZONTAL); };
  Bind(wxEVT_SCROLLWIN_TOP, scroll);
  Bind(wxEVT_SCROLLWIN_BOTTOM, scroll);
  Bind(wxEVT_SCROLLWIN_LINEUP, scroll);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, scroll);
  Bind(wxEVT_SCROLLWIN_PAGEUP, scroll);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, scroll);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, scroll);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, scroll);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    const PixelRect& plot = viewport_.Plot();
    const wxPoint p = e.GetPosition();
    if (!viewport_.WorldSet() || !viewport_.Positioned() || dragger_ == Dragger::none || dragging_ ||
        !plot.Contains(p.x, p.y))
      return;
    if (!HasCapture()) CaptureMouse();
    dragging_ = true;
    dragger_ == Dragger::pan ? viewport_.BeginPan(p.x, p.y) : viewport_.BeginZoom(p.x, p.y);
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (!dragging_) return;
    const wxPoint p = e.GetPosition();
    dragger_ == Dragger::pan ? viewport_.MovePan(p.x, p.y) : viewport_.MoveZoom(p.x, p.y);
    ApplyBars();
    Refresh();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { FinishDrag(); });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
}

void CVirtualView::ApplyBars() {
  const ScrollBarState& h = viewport_.HorizontalBar();
  const ScrollBarState& v = viewport_.VerticalBar();
  SetScrollbar(wxHORIZONTAL, h.position, h.page, h.maximum - h.minimum + 1);
  SetScrollbar(wxVERTICAL, v.position, v.page, v.maximum - v.minimum + 1);
}

void CVirtualView::SetWorld(bool valid, const WorldRect& world) {
  viewport_.SetWorld(valid, world);
  ApplyBars();
  Refresh();
}

bool CVirtualView::SetDragger(Dragger dragger) {
  if (!viewport_.WorldSet() || !viewport_.Positioned()) return false;
  if (dragger != dragger_) {
    FinishDrag();
    dragger_ = dragger;
  }
  return true;
}

void CVirtualView::FinishDrag() {
  if (!dragging_) return;
  if (HasCapture()) ReleaseMouse();
  dragging_ = false;
}

void CVirtualView::ResetViewport() {
  FinishDrag();
  viewport_.ResetViewport();
  ApplyBars();
  Refresh();
}

void CVirtualView::OnScroll(wxScrollWinEvent& e, bool horizontal) {
  const wxEventType t = e.GetEventType();
  ScrollRequest request = ScrollRequest::end_scroll;
  if (t == wxEVT_SCROLLWIN_LINEUP) request = ScrollRequest::line_back;
  if (t == wxEVT_SCROLLWIN_LINEDOWN) request = ScrollRequest::line_forward;
  if (t == wxEVT_SCROLLWIN_PAGEUP) request = ScrollRequest::page_back;
  if (t == wxEVT_SCROLLWIN_PAGEDOWN) request = ScrollRequest::page_forward;
  if (t == wxEVT_SCROLLWIN_THUMBTRACK) request = ScrollRequest::thumb_track;
  if (t == wxEVT_SCROLLWIN_THUMBRELEASE) request = ScrollRequest::thumb_position;
  if (t == wxEVT_SCROLLWIN_TOP) request = ScrollRequest::to_start;
  if (t == wxEVT_SCROLLWIN_BOTTOM) request = ScrollRequest::to_end;
  viewport_.Scroll(horizontal, request, e.GetPosition());
  ApplyBars();
  Refresh();
}

}  // namespace viewer::controls
