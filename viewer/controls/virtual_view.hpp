// A window that shows a world rectangle through a CVirtualViewport: it owns the scroll bars,
// passes the window's size, scroll requests and mouse drags to the viewport, and has the derived
// view draw the visible part of the world into the plot rectangle.
#pragma once

#include <wx/window.h>

#include "controls/virtual_viewport.hpp"

namespace viewer::controls {

class CVirtualView : public wxWindow {
 public:
  enum class Dragger { none, pan, zoom };
  CVirtualView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  CVirtualViewport& Viewport() { return viewport_; }
  void SetWorld(bool valid, const WorldRect& world);
  // False (nothing changed) until the world is set and placed; another dragger ends a drag.
  bool SetDragger(Dragger dragger);
  Dragger ActiveDragger() const { return dragger_; }
  bool Dragging() const { return dragging_; }
  void ResetViewport();
  // Ends a running drag (the mouse let go).
  void FinishDrag();

 protected:
  virtual void DrawView(wxDC& dc, const PixelRect& plot, const WorldRect& visible) = 0;

 private:
  void ApplyBars();
  void OnScroll(wxScrollWinEvent& e, bool horizontal);
  CVirtualViewport viewport_;
  Dragger dragger_ = Dragger::none;
  bool dragging_ = false;
};

}  // namespace viewer::controls
