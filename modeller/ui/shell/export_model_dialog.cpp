#include "modeller/ui/shell/export_model_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "modeller/commands/export_dialog_state.hpp"
#include "modeller/commands/file_requests.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

// "/p/board" as the control takes it: the folder and the name apart.
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

wxChoice* ChoiceOf(wxWindow* parent, int id, const std::vector<std::string>& items, int selected) {
  auto* choice = new wxChoice(parent, id);
  for (const std::string& item : items) choice->Append(gui::ToWx(item));
  if (selected >= 0 && selected < static_cast<int>(items.size())) choice->SetSelection(selected);
  return choice;
}

}  // namespace

CExportModelDialog::CExportModelDialog(wxWindow* parent, const common::OpenFileRequest& request,
                                       CExportStlFileDialog& options, common::IUserPrompt& prompt)
    : wxDialog(parent, wxID_ANY, gui::ToWx(request.title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      options_(options),
      prompt_(prompt),
      extension_(request.extension) {
  const auto [folder, name] = FolderAndName(request.initialName);
  const std::string start_folder = folder.empty() ? request.initialFolder : folder;
  files_ = new wxFileCtrl(this, wxID_ANY, gui::ToWx(start_folder), gui::ToWx(name),
                          gui::ToWx(gui::ToolkitFilter(request.filter)), wxFC_SAVE, wxDefaultPosition, wxSize(640, 360));
  files_->Bind(wxEVT_FILECTRL_FILEACTIVATED, [this](wxFileCtrlEvent&) { OnExport(); });

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(files_, 1, wxEXPAND | wxALL, 6);
  AddOptions(*sizer);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, gui::ToWx(CExportStlFileDialog::kOkText));
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->Realize();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(); }, wxID_OK);
}

void CExportModelDialog::AddOptions(wxSizer& sizer) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Export Options");
  wxWindow* panel = box->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
  grid->Add(new wxStaticText(panel, wxID_ANY, "Export &dimensions as :"), 0, wxALIGN_CENTER_VERTICAL);
  auto* units = ChoiceOf(panel, kExportUnitsList, options_.UnitNames(), options_.UnitIndex());
  units->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { options_.SelectUnit(e.GetSelection()); });
  grid->Add(units);
  if (!options_.FormatNames().empty()) {
    grid->Add(new wxStaticText(panel, wxID_ANY, "STL File &Format Type:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* formats = ChoiceOf(panel, kExportFormatList, options_.FormatNames(), options_.FormatIndex());
    formats->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { options_.SelectFormat(e.GetSelection()); });
    grid->Add(formats);
  }
  box->Add(grid, 0, wxALL, 4);
  if (options_.ShowsSingleFile()) {
    auto* single = new wxCheckBox(panel, kExportSingleFileBox, "Save &all components in a single file");
    single->SetValue(options_.SingleFile());
    single->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { options_.SetSingleFile(e.IsChecked()); });
    box->Add(single, 0, wxALL, 4);
  }
  sizer.Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
}

std::string CExportModelDialog::Path() const { return ExportFilePath(gui::FromWx(files_->GetPath()), extension_); }

void CExportModelDialog::OnExport() {
  const std::string path = Path();
  if (path.empty() || !MayReplaceFile(prompt_, path)) return;  // the dialog stays for another name
  chosen_ = path;
  EndModal(wxID_OK);
}

std::optional<std::string> ChooseModelExport(wxWindow* parent, const common::OpenFileRequest& request,
                                             CExportStlFileDialog& options, common::IUserPrompt& prompt) {
  CExportModelDialog dialog(parent, request, options, prompt);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace modeller::ui
