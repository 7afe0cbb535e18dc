// The minimum or maximum information box the scene opens on a double click on a marker.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>

#include "common/ui/unit_label.hpp"
#include "fields/variables.hpp"
#include "views/measure/distance_measure.hpp"

namespace viewer {

class CExtremumInfoDlg : public wxDialog, public common::IUnitLabelListener {
 public:
  CExtremumInfoDlg(wxWindow* parent, common::CUnitsTable& units);
  ~CExtremumInfoDlg() override;
  // 3 without showing anything for a missing variable; else the modal result. Mode 0 is the
  // minimum, any other the maximum.
  int ShowFor(const CSVarDescriptor* variable, int mode);
  // Fills the title, labels and values (ShowFor does it before showing).
  void Fill(const CSVarDescriptor* variable, int mode);
  void ShowValues();
  void OnUnitsChanging() override {}
  void OnUnitsChanged() override;

  std::function<void()> on_units_changed;
  wxTextCtrl* value() { return value_; }
  wxTextCtrl* coordinate(int axis) { return at_[static_cast<std::size_t>(axis)]; }
  common::CUnitLabel* value_label() { return value_label_; }

 private:
  common::CUnitsTable& units_;
  const CSVarDescriptor* variable_ = nullptr;
  int mode_ = 1;
  wxTextCtrl* value_ = nullptr;
  std::array<wxTextCtrl*, 3> at_{};
  common::CUnitLabel* value_label_ = nullptr;
  common::CUnitLabel* at_label_ = nullptr;
};

}  // namespace viewer
