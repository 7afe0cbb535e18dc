#include "modeller/ui/shell/register_look_dialogs.hpp"

#include <wx/app.h>

#include "common/appearance/visual_props.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/ui_hooks.hpp"
#include "modeller/ui/dialogs/small/obj_notes_dlg.hpp"
#include "modeller/ui/painting/visual_props_dlg.hpp"
#include "modeller/ui/shell/painting_combo.hpp"

namespace modeller {

namespace register_look_dialogs {

// True on OK; the document puts every look back otherwise.
bool EditLook(CAppObj& app, CKelviaDoc& doc, CCompObj& representative) {
  auto* look = dynamic_cast<common::CVisualPropsSolid*>(representative.GetVisualProps());
  if (look == nullptr) return false;
  std::vector<CCompObj*> others;
  for (CCompObj* comp : doc.GetPaintList())
    if (comp != &representative) others.push_back(comp);
  FormHost host;
  host.units = &app.Context().Units();
  auto form = std::make_shared<CVisualPropsDlgForm>(host, *look, app.Paintings(), PlacementOf(doc, &representative), &doc,
                                                    &representative, std::move(others));
  LookDialogServices services;
  services.makePaintList = [&app](wxWindow* parent, std::function<void()> paint) -> wxWindow* {
    return new ui::CComboBoxPainting(parent, wxID_ANY, app.Paintings(), app.Context().Listeners(), std::move(paint));
  };
  services.runCommand = [&app](int command) {
    if (app.runCommand) app.runCommand(command);
  };
  wxWindow* owner = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  CVisualPropsDlg dialog(owner, form, app.Context().Prompt(), std::move(services));
  dialog.ShowModal();
  return form->Accepted();
}

// True on OK: the notes hold the typed text.
bool EditNotes(CAppObj& app, CNodeNotes& notes, const LookDialogsHelp& help) {
  FormHost host;
  host.units = &app.Context().Units();
  auto form = std::make_shared<CObjNotesDlgForm>(host, notes);
  std::function<void()> show_help;
  if (help.show && help.available && help.available()) show_help = [show = help.show] { show(notes_controls::kHelpContext); };
  CObjNotesDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, form, std::move(show_help));
  dialog.ShowModal();
  return form->Accepted();
}

}  // namespace register_look_dialogs

void RegisterLookDialogs(CAppObj& app, LookDialogsHelp help) {
  app.DocumentDialogs().editLook = [&app](CKelviaDoc& doc, CCompObj& representative) {
    return register_look_dialogs::EditLook(app, doc, representative);
  };
  app.Context().Services().editNotes = [&app, help = std::move(help)](CNodeNotes& notes, CParentWindow*) {
    return register_look_dialogs::EditNotes(app, notes, help);
  };
}

void UnregisterLookDialogs(CAppObj& app) {
  app.Context().Services().editNotes = nullptr;
  app.DocumentDialogs().editLook = nullptr;
}

}  // namespace modeller
