#include "controls/colour_select.hpp"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace viewer::controls {

namespace {

double Channel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (6 * t < 1) return p + (q - p) * 6 * t;
  if (2 * t < 1) return q;
  if (3 * t < 2) return p + (q - p) * (2.0 / 3.0 - t) * 6;
  return p;
}

std::uint32_t Byte(double v) { return static_cast<std::uint32_t>(static_cast<int>(v * 255)) & 0xFF; }

wxColour ToColour(ColorRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

ColorRef HslToRgb(double h, double s, double l) {
  if (s == 0) return Byte(l) * 0x010101u;
  const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return Byte(Channel(p, q, h + 1.0 / 3.0)) | Byte(Channel(p, q, h)) << 8 | Byte(Channel(p, q, h - 1.0 / 3.0)) << 16;
}

void RgbToHsl(ColorRef colour, double& h, double& s, double& l) {
  const double r = (colour & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, b = ((colour >> 16) & 0xFF) / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  l = (max + min) / 2;
  if (max == min) {
    h = s = 0;
    return;
  }
  const double d = max - min;
  s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
  if (r == max) {
    h = (g - b) / d;
  } else if (g == max) {
    h = 2 + (b - r) / d;
  } else {
    h = 4 + (r - g) / d;
  }
  h /= 6;
  if (h < 0) h += 1;
}

CColorSelectArea::CColorSelectArea(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   CColorSelectTool& tool)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE), tool_(tool) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Built once for the area's size: hue to the right, saturation upwards.
  const int w = std::max(size.x, 2), h = std::max(size.y, 2);
  image_.Create(w, h);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      const ColorRef c = HslToRgb(static_cast<double>(j) / (w - 1), static_cast<double>(i) / (h - 1), 0.5);
      image_.SetRGB(j, h - 1 - i, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(wxBitmap(image_), 0, 0);
    if (dragging_) return;
    const wxSize c = GetClientSize();
    const int x = static_cast<int>((c.x - 1) * tool_.Hue() + 0.5);
    const int y = static_cast<int>((1 - tool_.Saturation()) * (c.y - 1) + 0.5);
    dc.SetClippingRegion(wxRect(c));
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.DrawLine(x + 5, y, x + 10, y);
    dc.DrawLine(x - 5, y, x - 10, y);
    dc.DrawLine(x, y + 5, x, y + 10);
    dc.DrawLine(x, y - 5, x, y - 10);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
    // The colour changes only as the mouse moves or is let go.
    if (!HasCapture()) CaptureMouse();
    dragging_ = true;
    Refresh();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (dragging_) SetFromPoint(e.GetPosition());
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    SetFromPoint(e.GetPosition());
    if (HasCapture()) ReleaseMouse();
    dragging_ = false;
    Refresh();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    dragging_ = false;
    Refresh();
  });
}

void CColorSelectArea::SetFromPoint(const wxPoint& point) {
  const wxSize c = GetClientSize();
  if (c.x < 2 || c.y < 2) return;
  // Within the area, as the confined cursor would be.
  const int x = std::clamp(point.x, 0, c.x - 1), y = std::clamp(point.y, 0, c.y - 1);
  tool_.SetHueSaturation(static_cast<double>(x) / (c.x - 1), static_cast<double>(c.y - y - 1) / (c.y - 1));
}

CColorSelectSlider::CColorSelectSlider(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       CColorSelectTool& tool)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE), tool_(tool) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxRect g = Gradient();
    const wxSize c = GetClientSize();
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, c.x, c.y);
    // Dark at the bottom, light at the top, rebuilt for the colour of each paint.
    const int n = g.height;
    for (int i = 0; i < n; ++i) {
      const ColorRef colour = HslToRgb(tool_.Hue(), tool_.Saturation(), n > 1 ? static_cast<double>(i) / (n - 1) : 0);
      dc.SetBrush(wxBrush(ToColour(colour)));
      dc.DrawRectangle(g.x, g.GetBottom() - i, g.width, 1);
    }
    const int r = g.GetRight() + 1;
    const int y = static_cast<int>(g.y + (1 - tool_.Lightness()) * (g.height - 1) + 0.5);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    const wxPoint pointer[3] = {{r, y}, {r + 6, y + 6}, {r + 6, y - 6}};
    dc.DrawPolygon(3, pointer);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    tool_.SetLightness(LightnessAt(e.GetPosition().y));
    if (!HasCapture()) CaptureMouse();
    dragging_ = true;
    Refresh();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (dragging_) tool_.SetLightness(LightnessAt(e.GetPosition().y));
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
    if (HasCapture()) ReleaseMouse();
    dragging_ = false;
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
}

wxRect CColorSelectSlider::Gradient() const {
  const wxSize c = GetClientSize();
  return wxRect(0, 6, std::max(c.x - 7, 1), std::max(c.y - 12, 2));
}

double CColorSelectSlider::LightnessAt(int y) const {
  const wxRect g = Gradient();
  const int top = g.y, bottom = g.y + g.height;
  y = std::clamp(y, top, bottom - 1);
  return static_cast<double>(bottom - y - 1) / (bottom - top - 1);
}

CColorSelectSample::CColorSelectSample(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       CColorSelectTool& tool)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE), tool_(tool) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(ToColour(tool_.Color())));
    dc.Clear();
  });
}

void CColorSelectTool::Create(wxWindow* parent, const wxRect& area, const wxRect& slider, const wxRect& sample) {
  area_ = new CColorSelectArea(parent, 1324, area.GetPosition(), area.GetSize(), *this);
  slider_ = new CColorSelectSlider(parent, 1325, slider.GetPosition(), slider.GetSize(), *this);
  sample_ = new CColorSelectSample(parent, 1326, sample.GetPosition(), sample.GetSize(), *this);
}

void CColorSelectTool::Repaint(bool area) {
  if (area && area_ != nullptr) area_->Refresh();
  if (slider_ != nullptr) slider_->Refresh();
  if (sample_ != nullptr) sample_->Refresh();
}

void CColorSelectTool::SetHueSaturation(double hue, double saturation) {
  hue_ = hue, saturation_ = saturation;
  colour_ = HslToRgb(hue_, saturation_, lightness_);
  if (listener != nullptr) listener->OnColorChanged(colour_);
  Repaint(false);
}

void CColorSelectTool::SetLightness(double lightness) {
  lightness_ = lightness;
  colour_ = HslToRgb(hue_, saturation_, lightness_);
  if (listener != nullptr) listener->OnColorChanged(colour_);
  Repaint(false);
}

void CColorSelectTool::SetColor(ColorRef colour) {
  colour_ = colour;
  RgbToHsl(colour, hue_, saturation_, lightness_);
  Repaint(true);
}

void CColorSelectTool::Show(bool show) {
  for (wxWindow* w : {static_cast<wxWindow*>(area_), static_cast<wxWindow*>(slider_), static_cast<wxWindow*>(sample_)})
    if (w != nullptr) w->Show(show);
}

void DDX_ColorSelectTool(gui::DataExchange& dx, CColorSelectTool& tool, ColorRef& colour) {
  if (dx.Failed()) return;
  if (dx.Saving()) {
    colour = tool.Color();
  } else {
    tool.SetColor(colour);
  }
}

}  // namespace viewer::controls
