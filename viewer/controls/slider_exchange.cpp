#include "controls/slider_exchange.hpp"

#include <wx/slider.h>

#include <algorithm>
#include <cmath>

namespace viewer::controls {

namespace {

// A position from its unrounded value: halves upward, within 0..R; what cannot be placed at 0
// (converting a NaN or an infinity to int is undefined).
int ToPosition(double p, int range_max) {
  if (!std::isfinite(p)) return 0;
  const double truncated = std::trunc(p + 0.5);
  return static_cast<int>(std::clamp(truncated, 0.0, static_cast<double>(std::max(range_max, 0))));
}

}  // namespace

int SliderLinearPosition(double value, double min, double max, int range_max) {
  return ToPosition((value - min) / (max - min) * range_max, range_max);
}

double SliderLinearValue(int position, double min, double max, int range_max) {
  if (range_max <= 0) return min;
  return position * (max - min) / range_max + min;
}

int SliderExponentialPosition(double value, double min, double max, double k, int range_max) {
  if (k == 0) return SliderLinearPosition(value, min, max, range_max);
  const double e = std::exp(k);
  return ToPosition(std::log((value - min) * (e - 1) / (max - min) + 1) / k * range_max, range_max);
}

double SliderExponentialValue(int position, double min, double max, double k, int range_max) {
  if (k == 0) return SliderLinearValue(position, min, max, range_max);
  if (range_max <= 0) return min;
  return (std::exp(position * k / range_max) - 1) * (max - min) / (std::exp(k) - 1) + min;
}

double SliderExponentForMiddle(double min, double middle, double max) {
  return 2 * std::log((max - min) / (middle - min) - 1);
}

void DDX_SliderLinear(gui::DataExchange& dx, wxSlider* slider, double& value, double min, double max) {
  if (dx.Failed() || slider == nullptr) return;
  const int range = slider->GetMax();
  if (dx.Saving()) {
    value = SliderLinearValue(slider->GetValue(), min, max, range);
  } else {
    slider->SetValue(SliderLinearPosition(value, min, max, range));
  }
}

void DDX_SliderExponential(gui::DataExchange& dx, wxSlider* slider, double& value, double min, double max, double k) {
  if (dx.Failed() || slider == nullptr) return;
  const int range = slider->GetMax();
  if (dx.Saving()) {
    value = SliderExponentialValue(slider->GetValue(), min, max, k, range);
  } else {
    slider->SetValue(SliderExponentialPosition(value, min, max, k, range));
  }
}

void DDX_ColorButton(gui::DataExchange& dx, common::CColorButton* button, common::ColorRef& colour) {
  if (dx.Failed() || button == nullptr) return;
  if (dx.Saving()) {
    colour = button->GetColor();
  } else {
    button->SetColor(colour);  // repaints only a changed colour
  }
}

}  // namespace viewer::controls
