// The layer import dialog's preview: the layer at the list's caret in its colour inside the
// drawing area (tracks by their four corners, copper areas filled odd-even so holes stay open),
// and the board's axes in the indicator box at the bottom left, turned by the dialog's state.
// A double click in the indicator turns the drawing a quarter.
#pragma once

#include <functional>

#include <wx/panel.h>

#include "modeller/forms/imports/drawing_layer_import_state.hpp"

class wxDC;

namespace modeller::ui {

class CDrawingLayerPreview : public wxPanel {
 public:
  CDrawingLayerPreview(wxWindow* parent, wxWindowID id, const CLayerImportState& state, std::function<void()> turned);
  // The whole picture on `dc` for a client of `size` (the paint and the tests draw through it).
  void Draw(wxDC& dc, const wxSize& size) const;
  // The drawing area inside a client of `size`.
  static wxRect DrawingArea(const wxSize& size);
  static wxRect IndicatorClickArea(const wxSize& size);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void DrawIndicator(wxDC& dc, const wxSize& size) const;

  const CLayerImportState& state_;
  std::function<void()> turned_;
};

}  // namespace modeller::ui
