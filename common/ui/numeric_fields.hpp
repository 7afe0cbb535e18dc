#pragma once
// A double shown in a text field and read back, as is or in a units category's current unit
// (the value itself always in SI). The field's whole text is read: exactly one number, blanks
// and tabs around it allowed; anything else is refused and leaves the value as it was.
#include <string>

#include "common/units/units_table.hpp"
#include "platform/gui/data_exchange.hpp"

class wxTextCtrl;

namespace common {

bool GetDlgItemPlainDouble(const wxTextCtrl* field, double& value);
bool GetDlgItemDoubleUnit(const wxTextCtrl* field, double& value_si, const CUnitsTable& units, int category);
void SetDlgItemPlainDouble(wxTextCtrl* field, double value);
void SetDlgItemDoubleUnit(wxTextCtrl* field, double value_si, const CUnitsTable& units, int category);

// Loading writes the value, saving reads it; a refused text fails the exchange at the field.
void DDX_PlainDouble(gui::DataExchange& dx, wxTextCtrl* field, double& value);
void DDX_DoubleUnit(gui::DataExchange& dx, wxTextCtrl* field, double& value_si, const CUnitsTable& units,
                    int category);

}  // namespace common
