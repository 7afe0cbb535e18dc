#include "modeller/ui/dialogs/settings/sheet_window.hpp"

#include <wx/event.h>
#include <wx/window.h>

#include "modeller/app/app_obj.hpp"

namespace modeller {

SheetHost WindowSheetHost(CAppObj& app, CKelviaDoc& doc) {
  SheetHost host;
  host.doc = &doc;
  host.units = &app.Context().Units();
  host.prompt = &app.Context().Prompt();
  host.materials = &app;
  host.memory = &app.Context().Dialogs();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  return host;
}

void BindExpertKeys(wxWindow& sheet) {
  sheet.Bind(wxEVT_CHAR_HOOK, [&sheet](wxKeyEvent& e) {
    if (e.ControlDown() && e.ShiftDown() && (e.GetKeyCode() == 'H' || e.GetKeyCode() == 'h')) {
      wxCommandEvent press(wxEVT_BUTTON, sheet_controls::kExpertKeys);
      press.SetEventObject(&sheet);
      sheet.ProcessWindowEvent(press);
      return;
    }
    e.Skip();
  });
}

}  // namespace modeller
