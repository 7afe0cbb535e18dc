#include "modeller/ui/dialogs/props/htc_type_popup.hpp"

#include <wx/menu.h>

#include "common/ui/foo_button.hpp"
#include "modeller/forms/props/prop_dlg_ewp_form.hpp"
#include "platform/gui/app.hpp"

namespace modeller {

namespace e = ewp_controls;

int SelectHtcType(wxWindow* button, int current_mode, bool transient) {
  if (button == nullptr) return 0;
  wxMenu menu;
  const struct {
    int command;
    const char* text;
  } items[] = {{e::kConstantItem, "&Constant"}, {e::kCurveItem, "T C&urve"}, {e::kTransientItem, "&Transient"}};
  for (int mode = 0; mode < 3; ++mode) {
    wxMenuItem* item = menu.AppendCheckItem(HtcTypeItemId(mode), items[mode].text);
    item->Check(mode == current_mode);
  }
  menu.Enable(HtcTypeItemId(2), transient);
  auto* foo = dynamic_cast<common::FooButton*>(button);
  const wxPoint at = foo != nullptr ? foo->PopupPoint() : wxPoint(0, button->GetSize().GetHeight());
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(button, menu, at);
  for (int mode = 0; mode < 3; ++mode)
    if (chosen == HtcTypeItemId(mode)) return items[mode].command;
  return 0;
}

int HtcTypeItemId(int mode) { return wxID_HIGHEST + 21 + mode; }

}  // namespace modeller
