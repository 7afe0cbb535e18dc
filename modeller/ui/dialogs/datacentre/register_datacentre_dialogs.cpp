#include "modeller/ui/dialogs/datacentre/register_datacentre_dialogs.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/dc_unit_dlgs.hpp"
#include "modeller/ui/dialogs/parametric/kind_windows.hpp"

namespace modeller {

namespace register_datacentre_dialogs {

// A function, not a static table: the kinds' class records are other files' statics.
std::vector<KindWindow> Windows() {
  return {{CRack::kClass.name, &MakeKindWindow<CRackDlg>},
          {CCRAC::kClass.name, &MakeKindWindow<CCRACDlg>},
          {CCoolDevice::kClass.name, &MakeKindWindow<CCoolDeviceDlg>},
          {CTile::kClass.name, &MakeKindWindow<CTileDlg>}};
}

std::shared_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CParametricObj& object, CKelviaDoc* doc) {
  return MakeKindForm(app.Context().Services(), object, [&] { return WindowFormHost(app, doc); });
}

}  // namespace register_datacentre_dialogs

namespace rdd = register_datacentre_dialogs;

void RegisterDataCentreDialogs(CAppObj& app) {
  // The unit dialogs' "Library": the data-centre library over that kind's units.
  app.Context().Services().dcLibraryPicker = [&app](std::int32_t kind) { return PickDCLibraryUnit(KindWindowOwner(), app, kind); };
  for (const KindWindow& row : rdd::Windows()) {
    ParametricKindHooks hooks = GetParametricKindHooks(row.className);  // its report stays
    const KindWindowMaker make = row.make;
    hooks.create_property_panel = [&app, make](CParametricObj& object, IModelDocument* document,
                                               CParentWindow*) -> CPropertyPanel* {
      std::shared_ptr<CPropDlgBaseForm> form = rdd::MakeForm(app, object, dynamic_cast<CKelviaDoc*>(document));
      if (!form) return nullptr;
      form->SetModeless(true);
      CPropertyPanel* dialog = make(KindWindowOwner(), form, app.Context().Prompt());
      dialog->ShowModeless();
      return dialog;
    };
    hooks.edit_properties = [&app, make](CParametricObj& object, IModelDocument* document, CParentWindow*) {
      auto* doc = dynamic_cast<CKelviaDoc*>(document);
      std::shared_ptr<CPropDlgBaseForm> form = rdd::MakeForm(app, object, doc);
      if (!form) return false;
      CModalEditCommit commit(doc, &object);
      {
        std::unique_ptr<CPropertyPanel> dialog(make(KindWindowOwner(), form, app.Context().Prompt()));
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
  UnregisterKindWindows(rdd::Windows());
}

}  // namespace modeller
