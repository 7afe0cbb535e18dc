// The options pages' exchanges of a check box and of a slider holding a count with a field.
#pragma once

#include <wx/checkbox.h>
#include <wx/slider.h>

#include <cstdint>

namespace viewer::shell {

inline void ExchangeCheck(bool saving, wxCheckBox* box, std::int32_t& value) {
  if (saving)
    value = box->GetValue() ? 1 : 0;
  else
    box->SetValue(value != 0);
}

inline void ExchangeCount(bool saving, wxSlider* slider, std::int32_t& value) {
  if (saving)
    value = slider->GetValue();
  else
    slider->SetValue(value);
}

}  // namespace viewer::shell
