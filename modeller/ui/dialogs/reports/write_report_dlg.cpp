#include "modeller/ui/dialogs/reports/write_report_dlg.hpp"

#include <memory>

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> WriteReportLayout() {
  namespace w = write_report_controls;
  return {
      {w::kFileName, kDialogItself, "File &name:"},
      {w::kFileType, kDialogItself, "Save as &type:"},
      {form_buttons::kOk, kDialogItself, "&Save"},
      {form_buttons::kCancel},
  };
}

}  // namespace

std::optional<ReportFileChosen> RunWriteReportDialog(wxWindow* parent, FormHost host, const std::string& path, int format,
                                                     common::IUserPrompt& prompt) {
  auto form = std::make_shared<CWriteReportForm>(std::move(host), path, format);
  std::unique_ptr<CPropertyPanel> dialog(new CPropertyPanel(parent, form, WriteReportLayout(), 0, prompt));
  dialog->ShowModal();
  return form->Chosen();
}

}  // namespace modeller
