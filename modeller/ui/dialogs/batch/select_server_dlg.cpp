#include "modeller/ui/dialogs/batch/select_server_dlg.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {
namespace {
namespace s = server_controls;
}  // namespace

CSelectServerDlg::CSelectServerDlg(wxWindow* parent, CSelectServerDlgForm& form)
    : wxDialog(parent, s::kDialog, kSelectServersCaption), form_(form) {
  name_ = new wxTextCtrl(this, s::kName);
  auto* add = new wxButton(this, s::kAdd, "&Add");
  auto* rescan = new wxButton(this, s::kRescan, "&Rescan");
  list_ = new wxListCtrl(this, s::kList, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  list_->EnableCheckBoxes(true);
  list_->InsertColumn(0, "", wxLIST_FORMAT_LEFT, 280);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(name_, 1, wxRIGHT, 4);
  row->Add(add, 0, wxRIGHT, 4);
  row->Add(rescan, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  if (form_.OffersKeyFile()) {
    key_file_ = new wxTextCtrl(this, s::kKeyFile, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* choose = new wxButton(this, s::kChooseKeyFile, "&Key File...");
    auto* key_row = new wxBoxSizer(wxHORIZONTAL);
    key_row->Add(new wxStaticText(this, wxID_ANY, "Key file:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    key_row->Add(key_file_, 1, wxRIGHT, 4);
    key_row->Add(choose, 0);
    top->Add(key_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      {
        wxBusyCursor wait;
        form_.ChooseKeyFile();
      }
      ShowLines();
    }, s::kChooseKeyFile);
  }
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.Add(gui::FromWx(name_->GetValue()));
    ShowLines();
  }, s::kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxBusyCursor wait;
    form_.Rescan();
    ShowLines();
  }, s::kRescan);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.Ok();
    EndModal(wxID_OK);
  }, wxID_OK);
  // Every change of a line counts, its selection too.
  for (auto kind : {wxEVT_LIST_ITEM_CHECKED, wxEVT_LIST_ITEM_UNCHECKED, wxEVT_LIST_ITEM_SELECTED})
    list_->Bind(kind, [this](wxListEvent& e) { OnLineChanged(e.GetIndex()); });

  form_.Open();
  ShowLines();
}

void CSelectServerDlg::ShowLines() {
  if (key_file_ != nullptr) key_file_->ChangeValue(gui::ToWx(form_.KeyFile()));
  filling_ = true;
  list_->Freeze();
  list_->DeleteAllItems();
  long at = 0;
  for (const ServerLine& line : form_.Lines()) {
    const long item = list_->InsertItem(at++, gui::ToWx(line.name));
    list_->CheckItem(item, line.checked);
  }
  list_->Thaw();
  filling_ = false;
}

void CSelectServerDlg::OnLineChanged(long line) {
  if (filling_ || line < 0) return;
  form_.OnLineChanged(static_cast<int>(line), list_->IsItemChecked(line));
}

}  // namespace modeller
