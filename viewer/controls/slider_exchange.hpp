// Data exchange of a double shown on a slider, on a linear or an exponential scale (with a
// positive exponent the steps are finest next to the minimum), and of a colour shown by a
// colour button. The slider's range runs from 0 to its maximum R, read at every exchange.
#pragma once

#include "common/ui/color_button.hpp"
#include "platform/gui/data_exchange.hpp"

class wxSlider;

namespace viewer::controls {

// Position of a value: (value - min) / (max - min) * R + 0.5, truncated and kept within 0..R;
// a value the scale cannot place (an empty range, not a number) takes position 0.
int SliderLinearPosition(double value, double min, double max, int range_max);
double SliderLinearValue(int position, double min, double max, int range_max);
// The same with E = e^k: value = (e^(p k / R) - 1) (max - min) / (E - 1) + min. An exponent of
// 0 is the linear scale (the exponential one's limit).
int SliderExponentialPosition(double value, double min, double max, double k, int range_max);
double SliderExponentialValue(int position, double min, double max, double k, int range_max);
// The exponent that puts `middle` at the slider's middle position.
double SliderExponentForMiddle(double min, double middle, double max);

void DDX_SliderLinear(gui::DataExchange& dx, wxSlider* slider, double& value, double min, double max);
void DDX_SliderExponential(gui::DataExchange& dx, wxSlider* slider, double& value, double min, double max, double k);
// Loading a colour the button already shows repaints nothing.
void DDX_ColorButton(gui::DataExchange& dx, common::CColorButton* button, common::ColorRef& colour);

}  // namespace viewer::controls
