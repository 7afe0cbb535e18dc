#include "modeller/ui/dialogs/tools/tool_dialogs.hpp"

#include "modeller/forms/tools/clone_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

namespace u = unit_categories;

std::vector<FrameItem> CloneLayout() {
  namespace c = clone_controls;
  return {
      {c::kCount, kDialogItself, "&Number of Copies"},
      {c::kPitchX, kDialogItself, "&Pitch (%s)    X:", c::kPitchLabel, u::kLength},
      {c::kPitchY, kDialogItself, "Y:", 10066},
      {c::kPitchZ, kDialogItself, "Z:", 10068},
      {c::kAssemble, kDialogItself, "A&ssemble"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

struct ToolLayout {
  int dialog;
  std::vector<FrameItem> (*layout)();
};
constexpr ToolLayout kLayouts[] = {{clone_controls::kDialog, &CloneLayout}};

}  // namespace

CPropertyPanel* MakeToolDialog(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt) {
  for (const ToolLayout& row : kLayouts)
    if (row.dialog == form->DialogId()) return new CPropertyPanel(parent, std::move(form), row.layout(), 0, prompt);
  return nullptr;
}

bool RunToolDialog(wxWindow* parent, std::unique_ptr<CToolDlgForm> form, common::IUserPrompt& prompt) {
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(parent, std::shared_ptr<CToolDlgForm>(std::move(form)), prompt));
  if (!dialog) return false;
  dialog->ShowModal();
  return true;
}

}  // namespace modeller
