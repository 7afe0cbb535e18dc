#include "modeller/app/settings_script_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/settings/enclosure_props_form.hpp"
#include "modeller/forms/settings/global_settings_form.hpp"
#include "modeller/forms/settings/grid_settings_form.hpp"
#include "modeller/forms/settings/grid_sheet_model.hpp"
#include "modeller/forms/settings/preferences_form.hpp"
#include "modeller/forms/settings/solver_settings_form.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {

namespace {

SheetHost ScriptSheetHost(CAppObj& app, CKelviaDoc& doc) {
  SheetHost host;
  host.memory = &app.Context().Dialogs();
  host.doc = &doc;
  host.units = &app.Context().Units();
  host.prompt = &app.Context().Prompt();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  host.materials = &app;
  return host;
}

// `commit`: the modal dialog's step (none: the sheet commits itself).
void OpenScriptSheet(CAppObj& app, std::unique_ptr<CPropDlgBaseForm> form, std::unique_ptr<CModalEditCommit> commit = {}) {
  auto dialog = std::make_unique<ScriptedDialog>();
  dialog->commit = commit ? std::move(commit) : std::make_unique<CModalEditCommit>(nullptr, nullptr);
  dialog->form = std::move(form);
  dialog->form->Open();
  app.ScriptDialog() = std::move(dialog);
}

// One undo step from the opening to the close, over the model's root.
void OpenScriptEnclosure(CAppObj& app, CKelviaDoc& doc) {
  auto commit = std::make_unique<CModalEditCommit>(&doc, doc.GetRoot());
  OpenScriptSheet(app, std::make_unique<CEnclosurePropertiesDlgPCBForm>(doc, EnclosureFormHost(app)), std::move(commit));
}

}  // namespace

GridSheetModel GridSheetModelOf(CAppObj& app) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return {};
  return GridSheetModelOf(*doc, app.Session().Grid().Pipeline());
}

std::unique_ptr<CPreferencesDlgForm> NewOptionsSheet(CAppObj& app, CKelviaDoc* doc, CPrefColorsPageForm::Chooser chooseColour) {
  SheetHost host;
  host.memory = &app.Context().Dialogs();
  host.doc = doc;
  host.units = &app.Context().Units();
  host.prompt = &app.Context().Prompt();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  return std::make_unique<CPreferencesDlgForm>(app.Profile(), doc, std::move(host), [&app] {
    app.Profile().FillPreferences(app.Context().Preferences());
    app.SaveProfile();
  }, std::move(chooseColour));
}

HeatPageModel HeatModelOf(CAppObj& app) {
  HeatPageModel model = HeatModelOfData(app.Session().Grid().GetModelData());
  model.updateEmissivities = [&app] { app.Session().Grid().UpdateEmissivities(); };
  return model;
}

double SuggestedCourantOf(CAppObj& app) { return app.Session().Grid().GetSuggestedCellCount(); }

FormHost EnclosureFormHost(CAppObj& app) {
  FormHost host;
  host.units = &app.Context().Units();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  return host;
}

void AddSettingsSheetScriptRows(actions::ActionTable& table, CAppObj& app) {
  const auto has_settings = [&app] {
    CKelviaDoc* doc = app.Session().OpenDocument();
    return doc != nullptr && doc->GetGlobalSettings() != nullptr;
  };
  table.Add(actions::Action(cmd::kGlobalConditions, "&Global Settings...").EnabledWhen(has_settings).Does([&app] {
    CKelviaDoc* doc = app.Session().OpenDocument();
    if (doc == nullptr || doc->GetGlobalSettings() == nullptr) return;
    const int requested = std::exchange(app.Context().globalConditionsPage, -1);
    OpenScriptSheet(app, std::make_unique<CGlobalSettingsDlgForm>(*doc, ScriptSheetHost(app, *doc), requested, HeatModelOf(app)));
  }));
  const auto has_solver_settings = [&app] {
    CKelviaDoc* doc = app.Session().OpenDocument();
    return doc != nullptr && doc->GetSolverSettings() != nullptr;
  };
  table.Add(actions::Action(cmd::kSolverSettings, "S&ettings...").EnabledWhen(has_solver_settings).Does([&app, has_solver_settings] {
    if (!has_solver_settings()) return;
    CKelviaDoc& doc = *app.Session().OpenDocument();
    OpenScriptSheet(app, std::make_unique<CSolverSettingsDlgForm>(doc, ScriptSheetHost(app, doc), SuggestedCourantOf(app)));
  }));
  const auto has_grid_zone = [has_solver_settings, &app] {
    return has_solver_settings() && app.Session().OpenDocument()->GetProjectSettings() != nullptr &&
           !CollectGridZones(app.Session().OpenDocument()->GetRoot()).empty();
  };
  table.Add(actions::Action(cmd::kGridSettings, "&Grid Settings...").EnabledWhen(has_grid_zone).Does([&app, has_grid_zone] {
    if (!has_grid_zone()) return;
    GridSheetModel model = GridSheetModelOf(app);
    if (model.settings == nullptr) return;
    CKelviaDoc& doc = *app.Session().OpenDocument();
    OpenScriptSheet(app, std::make_unique<CGridSettingsDlgForm>(doc, ScriptSheetHost(app, doc), std::move(model)));
  }));
  table.Add(actions::Action(cmd::kOptions, "&Options...").Does([&app] {
    CKelviaDoc* doc = app.Session().OpenDocument();
    OpenScriptSheet(app, NewOptionsSheet(app, doc));
  }));
  const auto has_enclosure = [has_settings, &app] {
    return has_settings() && app.Session().OpenDocument()->GetRoot() != nullptr &&
           app.Session().OpenDocument()->GetRoot()->GetEnclosure() != nullptr;
  };
  table.Add(actions::Action(cmd::kEnclosureProperties, "&Enclosure...").EnabledWhen(has_enclosure).Does([&app, has_enclosure] {
    if (has_enclosure()) OpenScriptEnclosure(app, *app.Session().OpenDocument());
  }));
}

void RegisterScriptedEnclosureEdit(CAppObj& app) {
  app.ScriptHooks().packageEdit = [](CAppObj& app, CKelviaDoc& doc) -> FormLineResult {
    if (doc.GetRoot() == nullptr || doc.GetRoot()->GetEnclosure() == nullptr || doc.GetGlobalSettings() == nullptr)
      return {false, "the project has no enclosure"};
    OpenScriptEnclosure(app, doc);
    return {true, app.ScriptDialog()->form->Caption()};
  };
}

void UnregisterScriptedEnclosureEdit(CAppObj& app) { app.ScriptHooks().packageEdit = nullptr; }

}  // namespace modeller
