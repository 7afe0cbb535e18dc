#include "modeller/ui/shell/register_tool_dialogs.hpp"

#include <wx/app.h>

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/commands/report_actions.hpp"
#include "modeller/forms/tools/imported_data_form.hpp"
#include "modeller/forms/tools/local_axes_dlg_form.hpp"
#include "modeller/forms/tools/object_size_dlg_form.hpp"
#include "modeller/forms/tools/selected_properties_dlg_form.hpp"
#include "modeller/forms/tools/selected_size_dlg_form.hpp"
#include "modeller/ui/dialogs/reports/write_report_dlg.hpp"
#include "modeller/ui/dialogs/tools/tool_dialogs.hpp"

namespace modeller {

namespace register_tool_dialogs {

wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

FormHost HostOf(CAppObj& app) {
  FormHost host;
  host.units = &app.Context().Units();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  return host;
}

// "Move Object": the shift typed, in the active container's axes; none when cancelled.
std::optional<std::array<double, 3>> MoveBy(CAppObj& app) {
  std::array<double, 3> shift{0, 0, 0};
  auto form = std::make_shared<CObjectSizeDlgForm>(HostOf(app), shift, ObjectSizeModes{.move = true}, 0);
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(Owner(), form, app.Context().Prompt()));
  dialog->ShowModal();
  if (!form->Accepted()) return std::nullopt;
  return shift;
}

// "Transform Local Triad" over the selection; true on OK (the objects changed then).
bool LocalAxes(CAppObj& app, CKelviaDoc& doc, const std::vector<CNodeObj*>& list) {
  auto form = std::make_shared<CLocalAxesDlgForm>(&doc, HostOf(app), list);
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(Owner(), form, app.Context().Prompt()));
  dialog->ShowModal();
  return form->Accepted();
}

// "Multiple selected components" (sizes): one group edits its sizes at once; true on OK (the
// objects changed then).
bool SelectedSize(CAppObj& app, CKelviaDoc& doc, const std::vector<CNodeObj*>& list) {
  auto form = std::make_shared<CSelectedSizeDlgForm>(&doc, HostOf(app), list);
  if (form->Failure()) {
    common::ShowErrorMessage(app.Context().Prompt(), form->Failure()->text);
    return false;
  }
  if (form->Entries().size() == 1) {
    std::shared_ptr<CObjectSizeDlgForm> sizes = form->EditEntry(0);
    std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(Owner(), sizes, app.Context().Prompt()));
    dialog->ShowModal();
    if (!sizes->Accepted()) return false;
    form->ApplyEdited();
    return true;
  }
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(Owner(), form, app.Context().Prompt()));
  dialog->ShowModal();
  return form->Accepted();
}

// "Multiple selected components" (properties): one line edits at once. True when the model
// changed: on OK, and after a parametric kind's edit whatever the end (it took effect at once).
bool SelectedProperties(CAppObj& app, CKelviaDoc& doc, const std::vector<CNodeObj*>& list) {
  auto form = std::make_shared<CSelectedPropertiesDlgForm>(&doc, HostOf(app), list);
  if (form->Failure()) {
    common::ShowErrorMessage(app.Context().Prompt(), form->Failure()->text);
    return false;
  }
  if (form->LineCount() == 1) return form->EditSingle();
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(Owner(), form, app.Context().Prompt()));
  dialog->ShowModal();
  return form->Changed();
}

// "Imported Data" over the power rows read; true on OK.
bool ConfirmPowers(CAppObj& app, std::vector<PowerImportRow>& rows) {
  auto form = std::make_shared<CImportedDataForm>(HostOf(app), rows);
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(Owner(), form, app.Context().Prompt()));
  dialog->ShowModal();
  return form->Accepted();
}

}  // namespace register_tool_dialogs

void RegisterToolDialogs(CAppObj& app) {
  // The other dialogs' hooks stay as their own code registered them.
  DocumentDialogHooks& hooks = app.DocumentDialogs();
  hooks.moveBy = [&app](CKelviaDoc&) { return register_tool_dialogs::MoveBy(app); };
  hooks.selectedSize = [&app](CKelviaDoc& doc, const std::vector<CNodeObj*>& list) {
    return register_tool_dialogs::SelectedSize(app, doc, list);
  };
  hooks.selectedProperties = [&app](CKelviaDoc& doc, const std::vector<CNodeObj*>& list) {
    return register_tool_dialogs::SelectedProperties(app, doc, list);
  };
  hooks.selectedLocalAxes = [&app](CKelviaDoc& doc, const std::vector<CNodeObj*>& list) {
    return register_tool_dialogs::LocalAxes(app, doc, list);
  };
  hooks.reportFile = [&app](const std::string& path, int format) -> std::optional<ReportFileChoice> {
    FormHost host = register_tool_dialogs::HostOf(app);
    host.prompt = &app.Context().Prompt();
    const auto chosen = RunWriteReportDialog(register_tool_dialogs::Owner(), host, path, format, app.Context().Prompt());
    if (!chosen) return std::nullopt;
    return ReportFileChoice{chosen->path, chosen->format};
  };
  // No exporter of the model is there at the start; the power import's dialog is.
  ModelExporters exporters;
  exporters.confirmPowers = [&app](CKelviaDoc&, std::vector<PowerImportRow>& rows) {
    return register_tool_dialogs::ConfirmPowers(app, rows);
  };
  hooks.exporters = std::move(exporters);
}

void UnregisterToolDialogs(CAppObj& app) {
  DocumentDialogHooks& hooks = app.DocumentDialogs();
  hooks.exporters = {};
  hooks.reportFile = nullptr;
  hooks.moveBy = nullptr;
  hooks.selectedLocalAxes = nullptr;
  hooks.selectedSize = nullptr;
  hooks.selectedProperties = nullptr;
}

}  // namespace modeller
