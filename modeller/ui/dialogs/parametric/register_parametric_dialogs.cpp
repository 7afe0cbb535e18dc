#include "modeller/ui/dialogs/parametric/register_parametric_dialogs.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/shipped_library.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/parametric/axial_fan_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/ui/dialogs/parametric/axial_fan_dlg.hpp"
#include "modeller/ui/dialogs/parametric/blower_dlg.hpp"
#include "modeller/ui/dialogs/parametric/crossflow_fan_dlg.hpp"
#include "modeller/ui/dialogs/parametric/heat_sink_dlg.hpp"
#include "modeller/ui/dialogs/parametric/hollow_box_dlg.hpp"
#include "modeller/ui/dialogs/parametric/kind_windows.hpp"
#include "modeller/ui/dialogs/parametric/laid_out_dialogs.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_fanx.hpp"

namespace modeller {

namespace register_parametric_dialogs {

// A function, not a static table: the kinds' class records are other files' statics.
std::vector<KindWindow> Windows() {
  return {{CLedObj::kClass.name, &MakeLaidOut<kLedWindow>},
          {CCompArrayObj::kClass.name, &MakeLaidOut<kCompArrayWindow>},
          {CObjArrayObj::kClass.name, &MakeLaidOut<kObjArrayWindow>},
          {CHeatSinkPinsObj::kClass.name, &MakeKindWindow<CHeatSinkDlg>},
          {CRadialHeatSinkObj::kClass.name, &MakeLaidOut<kRadialSinkWindow>},
          {CBlowerObj::kClass.name, &MakeKindWindow<CBlowerObjDlg>},
          {CFanHubShroudObj::kClass.name, &MakeKindWindow<CFanHubShroudDlg>},
          {CCrossflowFanObj::kClass.name, &MakeKindWindow<CCrossflowFanDlg>},
          {CHollowBoxObj::kClass.name, &MakeKindWindow<CHollowBoxDlg>},
          {CImportObj::kClass.name, &MakeLaidOut<kImportedObjectWindow>}};
}

// The drop-down button of a dialog's flow kinds, on its first page (none: no popup).
wxWindow* MenuButton(const CPropertyPanel& dialog) { return dialog.Item(axial_fan_controls::kMenuButton, 0); }

// `menu_button`: the flow-rate kinds' drop-down button of a fan's dialog, once the window stands.
std::shared_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CParametricObj& object, CKelviaDoc* doc,
                                           std::shared_ptr<wxWindow*> menu_button) {
  return MakeKindForm(app.Context().Services(), object, [&] {
    FormHost host = WindowFormHost(app, doc);
    host.solverRunning = [&app] { return app.HasSession() && app.Session().IsSolverRunning(); };
    host.shippedLibrary = ShippedLibraryLoader(app);
    host.selectPowerType = [menu_button](int current, bool transient) {
      return SelectFlowRateType(*menu_button, current, transient);
    };
    return host;
  });
}

}  // namespace register_parametric_dialogs

void RegisterParametricDialogs(CAppObj& app) {
  for (const KindWindow& row : register_parametric_dialogs::Windows()) {
    ParametricKindHooks hooks = GetParametricKindHooks(row.className);  // its report stays
    const KindWindowMaker make = row.make;
    hooks.create_property_panel = [&app, make](CParametricObj& object, IModelDocument* document,
                                               CParentWindow*) -> CPropertyPanel* {
      auto button = std::make_shared<wxWindow*>(nullptr);
      std::shared_ptr<CPropDlgBaseForm> form =
          register_parametric_dialogs::MakeForm(app, object, dynamic_cast<CKelviaDoc*>(document), button);
      if (!form) return nullptr;
      // A kind refused at its opening (an old axial fan) ends as Cancel before any window shows.
      if (const Check refused = form->OpeningRefusal()) {
        common::ShowWarningMessage(app.Context().Prompt(), refused->text);
        form->Press(form_buttons::kCancel);
        return nullptr;
      }
      form->SetModeless(true);
      CPropertyPanel* dialog = make(KindWindowOwner(), form, app.Context().Prompt());
      *button = register_parametric_dialogs::MenuButton(*dialog);
      dialog->ShowModeless();
      return dialog;
    };
    hooks.edit_properties = [&app, make](CParametricObj& object, IModelDocument* document, CParentWindow*) {
      auto* doc = dynamic_cast<CKelviaDoc*>(document);
      auto button = std::make_shared<wxWindow*>(nullptr);
      std::shared_ptr<CPropDlgBaseForm> form = register_parametric_dialogs::MakeForm(app, object, doc, button);
      if (!form) return false;
      CModalEditCommit commit(doc, &object);
      std::unique_ptr<CPropertyPanel> dialog(make(KindWindowOwner(), form, app.Context().Prompt()));
      *button = register_parametric_dialogs::MenuButton(*dialog);
      dialog->ShowModal();
      commit.End(*form);
      return form->Accepted();
    };
    RegisterParametricKindHooks(row.className, std::move(hooks));
  }
}

void UnregisterParametricDialogs() { UnregisterKindWindows(register_parametric_dialogs::Windows()); }

}  // namespace modeller
