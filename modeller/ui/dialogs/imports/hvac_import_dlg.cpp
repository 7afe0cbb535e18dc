#include "modeller/ui/dialogs/imports/hvac_import_dlg.hpp"

#include <filesystem>

#include "modeller/document/app/app_context.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller::ui {

namespace hc = hvac_import_controls;

namespace {

std::vector<FrameItem> HvacImportLayout() {
  return {
      {hc::kBlocks, kDialogItself, "Blocks File"},
      {hc::kBrowseBlocks, kDialogItself, "...", wxID_ANY, -1, false, false, true},
      {hc::kInlets, kDialogItself, "Inlets File"},
      {hc::kBrowseInlets, kDialogItself, "...", wxID_ANY, -1, false, false, true},
      {hc::kExhausts, kDialogItself, "Exhausts File"},
      {hc::kBrowseExhausts, kDialogItself, "...", wxID_ANY, -1, false, false, true},
      {hc::kThreshold, kDialogItself, "Inlet Merging Threshold (m)"},
      {form_buttons::kOk, kDialogItself, "Import"},
      {form_buttons::kCancel},
  };
}

}  // namespace

CHvacImportDlg::CHvacImportDlg(wxWindow* parent, std::shared_ptr<CHvacImportDlgForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), HvacImportLayout(), 0, prompt) {
  SetHelpContext(0x20000 + kHvacImportDialog);  // F1: the dialog's own help page
}

bool RunHvacImportDialog(wxWindow* parent, CKelviaDoc& doc, FormHost host, HvacTables& tables) {
  if (host.prompt == nullptr) return false;
  common::IUserPrompt& prompt = *host.prompt;
  std::error_code ec;
  const std::string folder = std::filesystem::current_path(ec).string();
  auto form = std::make_shared<CHvacImportDlgForm>(std::move(host), doc.App().Dialogs().Kept<HvacImportMemory>(), folder,
                                                   [&doc](const std::string& line) { doc.App().AppendLog(line); });
  CHvacImportDlg dialog(parent, form, prompt);
  if (dialog.ShowModal() != wxID_OK || !form->Accepted()) return false;
  tables = form->Tables();
  return true;
}

}  // namespace modeller::ui
