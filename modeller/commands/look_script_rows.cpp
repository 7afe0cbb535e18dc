#include "modeller/commands/look_script_rows.hpp"

#include "common/appearance/visual_props.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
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

void OpenLook(CAppObj& app) {
  CancelScriptedDialog(app);
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr || doc->GetCurrentObject() == nullptr) return;
  std::vector<CCompObj*> list;
  Paintable(doc->GetCurrentObject(), list);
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
  actions::Action* row = table.Find(cmd::kPainting);
  if (row == nullptr) return;
  row->EnabledWhen([&app] {
    CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
    CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
    return current != nullptr && !doc->IsObjectDialogOpen() && !current->HasFlags(rule_flags::kNoEditableColours);
  });
  row->Does([&app] { look_script_rows::OpenLook(app); });
}

}  // namespace modeller
