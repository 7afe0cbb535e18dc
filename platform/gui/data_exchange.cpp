#include "platform/gui/data_exchange.hpp"

#include <wx/window.h>

namespace gui {

void DataExchange::Fail(wxWindow* control) {
  if (failed_ != nullptr) return;
  failed_ = control;
  if (control != nullptr) control->SetFocus();
}

}  // namespace gui
