// "Select Variable": the scalar and the vector variable of the current section, each from a list
// with "None" first; OK shows them on the section (one update).
#pragma once

#include <wx/dialog.h>

#include "forms/variable_pickers.hpp"

class wxListBox;

namespace viewer {
class CPlot3DDoc;
}

namespace viewer::dialogs {

inline constexpr int kScalarVariables = 1172, kVectorVariables = 1174;

class CSelectVariableDialog : public wxDialog {
 public:
  CSelectVariableDialog(wxWindow* parent, CPlot3DDoc& doc);
  wxListBox* Scalars() const { return scalars_; }
  wxListBox* Vectors() const { return vectors_; }
  void Accept();

 private:
  CPlot3DDoc& doc_;
  forms::SectionVariableChoices choices_;
  wxListBox* scalars_ = nullptr;
  wxListBox* vectors_ = nullptr;
};

}  // namespace viewer::dialogs
