// Test support: the layout faults of a shown window as its user would see them: two shown
// controls of one parent that overlap, a control that reaches out of its parent, and a label
// (a static text, a check box, a radio button, a button) smaller than its text needs, or a
// combo box too narrow for the text it shows.
#pragma once

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "platform/gui/wx_text.hpp"

namespace viewer::shell::testing {

inline std::string LayoutName(const wxWindow* w) {
  std::string name = gui::FromWx(w->GetClassInfo()->GetClassName());
  const wxString label = w->GetLabel();
  if (!label.empty()) name += " \"" + gui::FromWx(label) + "\"";
  return name + " #" + std::to_string(w->GetId());
}

// True for a window whose best size is its text's (so a smaller one cuts it).
inline bool IsLabel(const wxWindow* w) {
  return (dynamic_cast<const wxStaticText*>(w) != nullptr || dynamic_cast<const wxCheckBox*>(w) != nullptr ||
          dynamic_cast<const wxRadioButton*>(w) != nullptr || dynamic_cast<const wxAnyButton*>(w) != nullptr) &&
         !w->GetLabel().empty();
}

inline void CollectLayoutFaults(const wxWindow* parent, std::vector<std::string>& faults) {
  std::vector<const wxWindow*> shown;
  for (const wxWindow* child : parent->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
  const wxSize room = parent->GetClientSize();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const wxRect a = shown[i]->GetRect();
    if (a.width <= 0 || a.height <= 0) continue;
    // A notebook's pages fill its client area, its tabs lie outside it: not ours to check.
    if (dynamic_cast<const wxBookCtrlBase*>(parent) == nullptr) {
      if (a.x < 0 || a.y < 0 || a.GetRight() >= room.x || a.GetBottom() >= room.y)
        faults.push_back(LayoutName(shown[i]) + " reaches out of " + LayoutName(parent));
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const wxRect b = shown[j]->GetRect();
        if (b.width <= 0 || b.height <= 0) continue;
        // A group box frames the controls beside it (siblings inside its rectangle).
        if (dynamic_cast<const wxStaticBox*>(shown[i]) != nullptr || dynamic_cast<const wxStaticBox*>(shown[j]) != nullptr)
          continue;
        if (a.Intersects(b)) faults.push_back(LayoutName(shown[i]) + " overlaps " + LayoutName(shown[j]));
      }
    }
    if (IsLabel(shown[i])) {
      const wxSize best = shown[i]->GetBestSize();
      if (a.width < best.x || a.height < best.y)
        faults.push_back(LayoutName(shown[i]) + " is cut: " + std::to_string(a.width) + "x" + std::to_string(a.height) +
                         " of " + std::to_string(best.x) + "x" + std::to_string(best.y));
    }
    if (const auto* combo = dynamic_cast<const wxComboBox*>(shown[i]); combo != nullptr && !combo->GetValue().empty()) {
      const int needed = combo->GetSizeFromTextSize(combo->GetTextExtent(combo->GetValue()).x).x;
      if (a.width < needed)
        faults.push_back(LayoutName(shown[i]) + " cuts \"" + gui::FromWx(combo->GetValue()) + "\": " + std::to_string(a.width) +
                         " of " + std::to_string(needed));
    }
    CollectLayoutFaults(shown[i], faults);
  }
}

// The faults of the window's shown controls, each described once.
inline std::vector<std::string> LayoutFaults(const wxWindow* top) {
  std::vector<std::string> faults;
  CollectLayoutFaults(top, faults);
  return faults;
}

}  // namespace viewer::shell::testing
