#include "modeller/ui/dialogs/datacentre/register_datacentre_dialogs.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/dc_unit_dlgs.hpp"

namespace modeller {

namespace register_datacentre_dialogs {

using WindowMaker = CPropertyPanel* (*)(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                        common::IUserPrompt& prompt);

template <class Window>
CPropertyPanel* Make(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt) {
  return new Window(parent, std::move(form), prompt);
}

struct KindWindow {
  std::string className;
  WindowMaker make;
};
// A function, not a static table: the kinds' class records are other files' statics.
std::vector<KindWindow> Windows() {
  return {{CRack::kClass.name, &Make<CRackDlg>},
          {CCRAC::kClass.name, &Make<CCRACDlg>},
          {CCoolDevice::kClass.name, &Make<CCoolDeviceDlg>},
          {CTile::kClass.name, &Make<CTileDlg>}};
}

wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

std::shared_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CParametricObj& object, CKelviaDoc* doc) {
  const ParametricFormMaker& maker = GetParametricKindForm(app.Context().Services(), object.runtimeClass().name);
  if (!maker) return nullptr;
  FormHost host = WindowFormHost(app, doc);
  std::shared_ptr<CPropDlgBaseForm> form = maker(object, std::move(host));
  if (form) form->SetEditedObject(&object);
  return form;
}

}  // namespace register_datacentre_dialogs

namespace rdd = register_datacentre_dialogs;

void RegisterDataCentreDialogs(CAppObj& app) {
  // The unit dialogs' "Library": the data-centre library over that kind's units.
  app.Context().Services().dcLibraryPicker = [&app](std::int32_t kind) { return PickDCLibraryUnit(rdd::Owner(), app, kind); };
  for (const rdd::KindWindow& row : rdd::Windows()) {
    ParametricKindHooks hooks = GetParametricKindHooks(row.className);  // its report stays
    const rdd::WindowMaker make = row.make;
    hooks.create_property_panel = [&app, make](CParametricObj& object, IModelDocument* document,
                                               CParentWindow*) -> CPropertyPanel* {
      std::shared_ptr<CPropDlgBaseForm> form = rdd::MakeForm(app, object, dynamic_cast<CKelviaDoc*>(document));
      if (!form) return nullptr;
      form->SetModeless(true);
      CPropertyPanel* dialog = make(rdd::Owner(), form, app.Context().Prompt());
      dialog->ShowModeless();
      return dialog;
    };
    hooks.edit_properties = [&app, make](CParametricObj& object, IModelDocument* document, CParentWindow*) {
      auto* doc = dynamic_cast<CKelviaDoc*>(document);
      std::shared_ptr<CPropDlgBaseForm> form = rdd::MakeForm(app, object, doc);
      if (!form) return false;
      CModalEditCommit commit(doc, &object);
      {
        std::unique_ptr<CPropertyPanel> dialog(make(rdd::Owner(), form, app.Context().Prompt()));
        dialog->ShowModal();
      }
      commit.End(*form);
      return form->Accepted();
    };
    RegisterParametricKindHooks(row.className, std::move(hooks));
  }
}

void UnregisterDataCentreDialogs(CAppObj& app) {
  app.Context().Services().dcLibraryPicker = nullptr;
  for (const rdd::KindWindow& row : rdd::Windows()) {
    ParametricKindHooks hooks = GetParametricKindHooks(row.className);
    hooks.create_property_panel = nullptr;
    hooks.edit_properties = nullptr;
    RegisterParametricKindHooks(row.className, std::move(hooks));
  }
}

}  // namespace modeller
