#include "common/ui/numeric_fields.hpp"

#include <wx/textctrl.h>

#include "common/units/number_text.hpp"
#include "platform/gui/wx_text.hpp"

namespace common {

bool GetDlgItemPlainDouble(const wxTextCtrl* field, double& value) {
  if (field == nullptr) return false;
  // The whole text: a number cut short could read as another number.
  std::string text = gui::FromWx(field->GetValue());
  double v = 0;
  if (text.find('\0') != std::string::npos || !ParseDouble(text.c_str(), v)) return false;
  value = v;
  return true;
}

bool GetDlgItemDoubleUnit(const wxTextCtrl* field, double& value_si, const CUnitsTable& units, int category) {
  double shown = 0;
  if (!GetDlgItemPlainDouble(field, shown)) return false;
  value_si = units.ToSICurrent(category, shown, false);
  return true;
}

void SetDlgItemPlainDouble(wxTextCtrl* field, double value) {
  if (field != nullptr) field->ChangeValue(gui::ToWx(FormatDouble(value)));
}

void SetDlgItemDoubleUnit(wxTextCtrl* field, double value_si, const CUnitsTable& units, int category) {
  SetDlgItemPlainDouble(field, units.FromSICurrent(category, value_si, false));
}

void DDX_PlainDouble(gui::DataExchange& dx, wxTextCtrl* field, double& value) {
  if (dx.Failed()) return;
  if (!dx.Saving()) {
    SetDlgItemPlainDouble(field, value);
  } else if (!GetDlgItemPlainDouble(field, value)) {
    dx.Fail(field);
  }
}

void DDX_DoubleUnit(gui::DataExchange& dx, wxTextCtrl* field, double& value_si, const CUnitsTable& units,
                    int category) {
  if (dx.Failed()) return;
  if (!dx.Saving()) {
    SetDlgItemDoubleUnit(field, value_si, units, category);
  } else if (!GetDlgItemDoubleUnit(field, value_si, units, category)) {
    dx.Fail(field);
  }
}

}  // namespace common
