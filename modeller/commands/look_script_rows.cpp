#include "modeller/commands/look_script_rows.hpp"

#include "common/appearance/visual_props.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/look/probe_collect_dlg_form.hpp"
#include "modeller/forms/look/visual_props_dlg_form.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace look_script_rows {

// The components of `node` a look editor may change, in tree order.
void Paintable(CNodeObj* node, std::vector<CCompObj*>& out) {
  if (node->HasFlags(rule_flags::kNoEditableColours | node_flags::kInternal)) return;
  if (CCompObj* comp = node->AsCompObj()) {
    if (comp->GetVisualProps() != nullptr) out.push_back(comp);
    return;
  }
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Paintable(group->GetChildAt(i), out);
}

// The selected components of the active container (a selected group's with it), in tree order.
void SelectedPaintable(CNodeObj* node, bool within_selected, std::vector<CCompObj*>& out) {
  const bool selected = within_selected || node->HasFlags(node_flags::kSelected);
  if (CCompObj* comp = node->AsCompObj()) {
    if (selected && comp->GetVisualProps() != nullptr && !comp->HasFlags(rule_flags::kNoEditableColours))
      out.push_back(comp);
    return;
  }
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) SelectedPaintable(group->GetChildAt(i), selected, out);
}

std::vector<CCompObj*> CurrentList(CKelviaDoc& doc) {
  std::vector<CCompObj*> list;
  if (doc.GetCurrentObject() != nullptr) Paintable(doc.GetCurrentObject(), list);
  return list;
}

std::vector<CCompObj*> SelectionList(CKelviaDoc& doc) {
  std::vector<CCompObj*> list;
  if (CNodeObj* active = doc.GetActiveContainer())
    if (CGroupObj* group = active->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) SelectedPaintable(group->GetChildAt(i), false, list);
  return list;
}

void OpenLook(CAppObj& app, std::vector<CCompObj*> (*listed)(CKelviaDoc&)) {
  CancelScriptedDialog(app);
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return;
  const std::vector<CCompObj*> list = listed(*doc);
  auto* look = list.empty() ? nullptr : dynamic_cast<common::CVisualPropsSolid*>(list.front()->GetVisualProps());
  if (look == nullptr) {
    common::ShowErrorMessage(app.Context().Prompt(), "Selected components don't have editable visual properties");
    return;
  }
  CCompObj* representative = list.front();
  std::vector<CCompObj*> others(list.begin() + 1, list.end());
  FormHost host;
  host.units = &app.Context().Units();
  auto dialog = std::make_unique<ScriptedDialog>();
  // One step from the opening to the close; Cancel puts every look back.
  dialog->commit = std::make_unique<CModalEditCommit>(doc, representative);
  dialog->form = std::make_unique<CVisualPropsDlgForm>(host, *look, app.Paintings(), PlacementOf(*doc, representative), doc,
                                                       representative, std::move(others));
  dialog->form->Open();
  app.AppendLog(dialog->form->Caption());
  app.ScriptDialog() = std::move(dialog);
}

}  // namespace look_script_rows

void AddLookScriptRows(actions::ActionTable& table, CAppObj& app) {
  const auto doc = [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; };
  if (actions::Action* row = table.Find(cmd::kPainting)) {
    row->EnabledWhen([doc] {
      CKelviaDoc* d = doc();
      CNodeObj* current = d != nullptr ? d->GetCurrentObject() : nullptr;
      return current != nullptr && !d->IsObjectDialogOpen() && !current->HasFlags(rule_flags::kNoEditableColours);
    });
    row->Does([&app] { look_script_rows::OpenLook(app, look_script_rows::CurrentList); });
  }
  if (actions::Action* row = table.Find(cmd::kSelectedPainting)) {
    row->EnabledWhen([doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen(); });
    row->Does([&app] { look_script_rows::OpenLook(app, look_script_rows::SelectionList); });
  }
}

void RegisterScriptedProbeChoice(CAppObj& app) {
  app.ScriptHooks().probeChoice = [](CAppObj& app, CKelviaDoc& doc, int line) {
    FormHost host;
    host.units = &app.Context().Units();
    CProbeCollectDlgForm choice(host, doc);
    choice.Open();
    if (line >= 0 && choice.Choose(probe_collect_controls::kList, line)) return std::string();
    choice.Press(form_buttons::kOk);
    return choice.ChosenName();
  };
}

}  // namespace modeller
