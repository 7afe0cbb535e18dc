#pragma once

#include <wx/app.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/small/probe_collect_dlg.hpp"

namespace modeller {

// The several-objects edit of a kind whose dialog can spread its power among the selected
// objects: the kind's dialog with the power-kind popup below its button, the spread choice
// passed in and handed back.
template <class Props, class Form, class Dialog>
void RegisterSpreadPowerEditSelected(CAppObj& app, std::int32_t kind, int heat_panel,
                                     std::function<std::shared_ptr<Form>(FormHost, Props&)> make_form) {
  PropsKindHooks hooks = GetPropsKindHooks(kind);
  hooks.edit_selected = [&app, heat_panel, make_form](CModelProps& set, IModelDocument* document,
                                                      std::int32_t distribute_in, std::int32_t& distribute_out,
                                                      CParentWindow*) {
    auto* props = dynamic_cast<Props*>(&set);
    if (props == nullptr) return false;
    wxWindow* owner = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    FormHost host = WindowFormHost(app, dynamic_cast<CKelviaDoc*>(document));
    if (host.doc != nullptr) host.chooseProbe = ProbeChoiceOver(*host.doc, app.Context().Units());
    // The power's kinds pop up below the drop-down button, found once the window stands.
    auto button = std::make_shared<wxWindow*>(nullptr);
    host.selectPowerType = [button](int current, bool transient) { return SelectPowerType(*button, current, transient); };
    std::shared_ptr<Form> form = make_form(std::move(host), *props);
    form->SetDistributePower(distribute_in != 0);
    Dialog dialog(owner, form, app.Context().Prompt());
    *button = dialog.Item(hsx_controls::kMenuButton, heat_panel);
    dialog.ShowModal();
    distribute_out = form->Accepted() && form->GetDistributePower() ? 1 : 0;
    return form->Accepted();
  };
  RegisterPropsKindHooks(kind, std::move(hooks));
}

inline void UnregisterEditSelected(std::int32_t kind) {
  PropsKindHooks hooks = GetPropsKindHooks(kind);
  hooks.edit_selected = nullptr;
  RegisterPropsKindHooks(kind, std::move(hooks));
}

}  // namespace modeller
