#include "modeller/ui/dialogs/studies/cmd_parameters_dlg.hpp"

#include <wx/app.h>
#include <wx/choice.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/dialogs/frame/name_conflict_dlg.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace cmd_parameters_dlg {

namespace ids = cmd_parameters_controls;

std::vector<FrameItem> Layout() {
  return {
      {ids::kList, kDialogItself, "Parameters"},
      {ids::kName, kDialogItself, "Name"},
      {ids::kType, kDialogItself, "Type"},
      {ids::kDependency, kDialogItself, "Dependency"},
      {ids::kLinked, kDialogItself, "&Linked with"},
      {ids::kFormula, kDialogItself, "Function"},
      {ids::kValues, kDialogItself, "Values (separated by ;)"},
      {ids::kRemoveAllValues, kDialogItself, "Remove All &Values"},
      {ids::kDistributionKind, kDialogItself, "Uniform Distribution Settings"},
      {ids::kMin, kDialogItself, "Min"},
      {ids::kMax, kDialogItself, "Max"},
      {ids::kStepSize, kDialogItself, "Step Size"},
      {ids::kSteps, kDialogItself, "# of Steps"},
      {ids::kAddDistribution, kDialogItself, "Add &Distribution"},
      {ids::kAdd, kDialogItself, "&Add"},
      {ids::kUpdate, kDialogItself, "&Update"},
      {ids::kRemove, kDialogItself, "&Remove"},
      {ids::kRemoveAll, kDialogItself, "Remove A&ll"},
      {form_buttons::kOk, kDialogItself, "OK"},
      {form_buttons::kCancel, kDialogItself, "Close"},
  };
}

}  // namespace cmd_parameters_dlg

CCmdParametersDlg::CCmdParametersDlg(wxWindow* parent, std::shared_ptr<CCmdParametersDlgForm> form,
                                     common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, cmd_parameters_dlg::Layout(), 0, prompt) {}

CCmdParameter* RunModelParametersDialog(wxWindow* parent, CAppObj& app, ParametersMode mode, std::int32_t type_filter) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return nullptr;
  FormHost host;
  host.units = &app.Context().Units();
  host.prompt = &app.Context().Prompt();
  ParametersDlgContext context;
  context.doc = doc;
  context.lib = &GetCmdParametersLib(*doc);
  context.mode = mode;
  context.typeFilter = type_filter;
  context.resolveConflict = [](const std::function<bool(const std::string&)>& is_free, const std::string& name,
                               std::string& new_name) {
    CNameConflictForm conflict(is_free, name, "-%d");
    CNameConflictDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, conflict);
    if (dialog.ShowModal() != wxID_OK) return false;
    new_name = conflict.NewName();
    return true;
  };
  auto form = std::make_shared<CCmdParametersDlgForm>(std::move(host), std::move(context));
  CCmdParametersDlg dialog(parent, form, app.Context().Prompt());
  dialog.ShowModal();
  return form->Result();
}

}  // namespace modeller
