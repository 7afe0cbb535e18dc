// A drop-down list whose items a form may grey: drawn in the grey-text colour and never taken
// (the form puts the previous choice back when one is chosen). The radiation model's list, where
// "Fast" is grey while the model has zones it does not cover.
#pragma once

#include <wx/odcombo.h>

#include <vector>

namespace modeller {

class CGreyedChoice : public wxOwnerDrawnComboBox {
 public:
  CGreyedChoice(wxWindow* parent, int id, const wxArrayString& items);
  // Redrawn when the set changes.
  void SetGreyed(const std::vector<int>& greyed);
  bool IsGreyed(int item) const;
  // Public so that a picture of one item can be taken into any device context.
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;

 private:
  std::vector<int> greyed_;
};

}  // namespace modeller
