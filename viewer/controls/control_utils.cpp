#include "controls/control_utils.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <cmath>

namespace viewer::controls {

void SetTrackbarThumbLength(wxSlider* slider, double fraction) {
  if (slider == nullptr) return;
  slider->SetThumbLength(static_cast<int>(std::floor(slider->GetSize().y * fraction + 0.5)));
}

std::vector<int> TrackbarTickPositions(int min, int max, int n) {
  std::vector<int> ticks;
  for (int k = 1; k < n; ++k)
    ticks.push_back(min + static_cast<int>(std::lround(static_cast<double>(k) * (max - min) / n)));
  return ticks;
}

void SetTrackbarTicks(wxSlider* slider, int n) {
  if (slider == nullptr) return;
  slider->ClearTicks();
  for (int p : TrackbarTickPositions(slider->GetMin(), slider->GetMax(), n)) slider->SetTick(p);
}

bool ComboGetSelection(const wxItemContainer* list, std::intptr_t& data) {
  if (list == nullptr || list->GetSelection() == wxNOT_FOUND) return false;
  data = reinterpret_cast<std::intptr_t>(list->GetClientData(static_cast<unsigned>(list->GetSelection())));
  return true;
}

bool IsChangeNotification(wxWindow* parent, int id, wxEventType type) {
  wxWindow* control = parent != nullptr ? parent->FindWindow(id) : nullptr;
  if (control == nullptr) return false;
  if (dynamic_cast<wxComboBox*>(control) != nullptr)
    return type == wxEVT_TEXT || type == wxEVT_COMBOBOX;
  if (dynamic_cast<wxChoice*>(control) != nullptr) return type == wxEVT_CHOICE;
  if (dynamic_cast<wxTextCtrl*>(control) != nullptr) return type == wxEVT_TEXT;
  if (dynamic_cast<wxCheckBox*>(control) != nullptr) return type == wxEVT_CHECKBOX;
  if (dynamic_cast<wxRadioButton*>(control) != nullptr) return type == wxEVT_RADIOBUTTON;
  return false;
}

bool ForwardMouseToParent(wxWindow* window, const wxMouseEvent& event) {
  wxWindow* parent = window != nullptr ? window->GetParent() : nullptr;
  if (parent == nullptr) return false;
  wxMouseEvent copy(event);
  copy.SetPosition(parent->ScreenToClient(window->ClientToScreen(event.GetPosition())));
  copy.SetEventObject(parent);
  copy.SetId(parent->GetId());
  parent->GetEventHandler()->ProcessEvent(copy);
  return true;
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (delimiters.find(c) != std::string::npos) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

}  // namespace viewer::controls
