#include "modeller/commands/tool_actions.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/objects/packages/chip_layout.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/node_rule_flags.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/tools/clone_dlg_form.hpp"
#include "modeller/forms/tools/find_object_dlg_form.hpp"
#include "modeller/forms/tools/group_to_resistor_form.hpp"
#include "modeller/forms/tools/local_axes_dlg_form.hpp"
#include "modeller/forms/tools/object_rotate_dlg_form.hpp"
#include "modeller/forms/tools/selected_properties_dlg_form.hpp"
#include "modeller/commands/measure_tool_actions.hpp"
#include "modeller/commands/selection_actions.hpp"

namespace modeller {

namespace {

using actions::Action;

FormHost HostOf(CKelviaDoc& doc) {
  FormHost host;
  host.units = &doc.App().Units();
  return host;
}

FormLineResult OpenSelectedProperties(CAppObj& app, CKelviaDoc& doc) {
  const std::vector<CNodeObj*> list = SelectionList(doc);
  if (list.empty()) return {false, "Please select at least one component."};
  auto form = std::make_unique<CSelectedPropertiesDlgForm>(
      &doc, ScriptFormHost(app, &doc), list, CSelectedPropertiesDlgForm::LineForms{ScriptFormHost(app, &doc)});
  if (const Check& failure = form->Failure()) return {false, failure->text};
  auto dialog = std::make_unique<ScriptedDialog>();
  // The edited sets reach their components at the list's OK: one step from here to there.
  dialog->commit = std::make_unique<CModalEditCommit>(&doc, nullptr);
  form->Open();
  std::string caption = form->Caption();
  if (std::shared_ptr<CPropDlgBaseForm> line = form->OpenSingleLine()) {
    caption = line->Caption();
    dialog->above.push_back(std::move(line));
  }
  dialog->form = std::move(form);
  app.ScriptDialog() = std::move(dialog);
  return {true, caption};
}

}  // namespace

void RegisterScriptedSelectedProperties(CAppObj& app) { app.ScriptHooks().selectedEdit = OpenSelectedProperties; }
void UnregisterScriptedSelectedProperties(CAppObj& app) { app.ScriptHooks().selectedEdit = nullptr; }

void AddToolActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto with_doc = [&state, done](std::function<void(CKelviaDoc&)> body) {
    return OnOpenDocument(state, done, std::move(body));
  };
  const auto runs = [&state, doc] { return state.run_tool_form && doc() != nullptr && !doc()->IsObjectDialogOpen(); };

  t.Add(Action(cmd::kFindObject, "&Find Object...").Tip("Find Object")
            .EnabledWhen(runs)
            .Does(with_doc([&state](CKelviaDoc& d) { state.run_tool_form(std::make_unique<CFindObjectDlgForm>(&d, HostOf(d))); })));
  // An object of the tree that may be removed again: a package, interior or enclosure may not.
  t.Add(Action(cmd::kClone, "C&lone...").Tip("Clone")
            .EnabledWhen([runs, doc] {
              if (!runs()) return false;
              const CNodeObj* c = doc()->GetCurrentObject();
              return c != nullptr && c->GetParent() != nullptr && !c->HasFlags(rule_flags::kNoDelete);
            })
            .Does(with_doc([&state](CKelviaDoc& d) { state.run_tool_form(std::make_unique<CCloneDlgForm>(&d, HostOf(d))); })));
  t.Add(Action(cmd::kRotateObject, "R&otate...")
            .EnabledWhen([runs, doc] { return runs() && CanRotateObject(doc()->GetCurrentObject()); })
            .Does(with_doc([&state](CKelviaDoc& d) { state.run_tool_form(std::make_unique<CObjectRotateDlgForm>(&d, HostOf(d))); })));
  t.Add(Action(cmd::kTransformLocalTriad, "Transform &Local Triad")
            .EnabledWhen([runs, doc] { return runs() && HasTurnableTriad(doc()->GetCurrentObject()); })
            .Does(with_doc([&state](CKelviaDoc& d) {
              state.run_tool_form(std::make_unique<CLocalAxesDlgForm>(&d, HostOf(d), std::vector<CNodeObj*>{}));
            })));
  // A group that cannot be converted is told why and no dialog opens.
  t.Add(Action(cmd::kConvertToResistorModel, "Convert to &Resistor Model").Tip("Convert to Resistor Model")
            .EnabledWhen([runs, doc] {
              if (!runs()) return false;
              CNodeObj* c = doc()->GetCurrentObject();
              CGroupObj* g = c != nullptr ? c->AsGroupObj() : nullptr;
              return g != nullptr && g->GetParent() != nullptr && g->GetChildCount() > 0;
            })
            .Does(with_doc([&state](CKelviaDoc& d) {
              auto form = std::make_unique<CGroupToResistorForm>(&d, HostOf(d), TessarContextFor(*d.GetCurrentObject()));
              if (form->Failure()) {
                common::ShowErrorMessage(d.App().Prompt(), form->Failure()->text);
                return;
              }
              state.run_tool_form(std::move(form));
            })));
  AddMeasureToolActions(t, state, done);
}

ToolFormRunner ScriptedToolFormRunner(CAppObj& app) {
  return [&app](std::unique_ptr<CToolDlgForm> form) {
    CancelScriptedDialog(app);
    auto dialog = std::make_unique<ScriptedDialog>();
    // The tool's form keeps its own commit: the script's has nothing to hold.
    dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
    form->Open();
    app.AppendLog(form->Caption());
    dialog->form = std::move(form);
    app.ScriptDialog() = std::move(dialog);
  };
}

}  // namespace modeller
