// A colour picker of three small windows: a hue and saturation area, a lightness slider and a
// sample. The tool joins them with the current colour (0x00BBGGRR, and as hue, saturation and
// lightness in 0..1) and tells its listener each colour the user picks with the mouse; a colour
// set by the program is not told.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <cstdint>

#include "platform/gui/data_exchange.hpp"

namespace viewer::controls {

using ColorRef = std::uint32_t;

ColorRef HslToRgb(double hue, double saturation, double lightness);
void RgbToHsl(ColorRef colour, double& hue, double& saturation, double& lightness);

class IColorSelectToolListener {
 public:
  virtual ~IColorSelectToolListener() = default;
  virtual void OnColorChanged(ColorRef colour) = 0;
};

class CColorSelectTool;

// Hue grows to the right, saturation upwards, lightness 0.5 throughout; a black cross marks the
// current colour except while the mouse drags in it.
class CColorSelectArea : public wxWindow {
 public:
  CColorSelectArea(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, CColorSelectTool& tool);
  // Hue and saturation of a client point.
  void SetFromPoint(const wxPoint& point);
  const wxImage& Image() const { return image_; }
  bool Dragging() const { return dragging_; }

 private:
  CColorSelectTool& tool_;
  wxImage image_;
  bool dragging_ = false;
};

// The lightness of the current hue and saturation from dark (bottom) to light (top), with a
// pointer at the current lightness on its right.
class CColorSelectSlider : public wxWindow {
 public:
  CColorSelectSlider(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, CColorSelectTool& tool);
  // The gradient: the client area less 6 pixels at the top and bottom and 7 at the right.
  wxRect Gradient() const;
  // The lightness of a client row, kept within the gradient.
  double LightnessAt(int y) const;

 private:
  CColorSelectTool& tool_;
  bool dragging_ = false;
};

class CColorSelectSample : public wxWindow {
 public:
  CColorSelectSample(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, CColorSelectTool& tool);

 private:
  CColorSelectTool& tool_;
};

class CColorSelectTool {
 public:
  IColorSelectToolListener* listener = nullptr;
  // Makes the three windows on `parent` at the given rectangles.
  void Create(wxWindow* parent, const wxRect& area, const wxRect& slider, const wxRect& sample);
  // From the mouse: the colour changes, the listener is told, slider and sample repaint.
  void SetHueSaturation(double hue, double saturation);
  void SetLightness(double lightness);
  // From the program: all three repaint; the listener is not told.
  void SetColor(ColorRef colour);
  void Show(bool show);
  ColorRef Color() const { return colour_; }
  double Hue() const { return hue_; }
  double Saturation() const { return saturation_; }
  double Lightness() const { return lightness_; }
  CColorSelectArea* Area() const { return area_; }
  CColorSelectSlider* Slider() const { return slider_; }
  CColorSelectSample* Sample() const { return sample_; }

 private:
  void Repaint(bool area);
  ColorRef colour_ = 0;
  double hue_ = 0, lightness_ = 0, saturation_ = 0;
  CColorSelectArea* area_ = nullptr;
  CColorSelectSlider* slider_ = nullptr;
  CColorSelectSample* sample_ = nullptr;
};

// Loading sets the tool's colour (the listener is not told); saving reads it.
void DDX_ColorSelectTool(gui::DataExchange& dx, CColorSelectTool& tool, ColorRef& colour);

}  // namespace viewer::controls
