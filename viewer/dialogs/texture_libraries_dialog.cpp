#include "dialogs/texture_libraries_dialog.hpp"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <filesystem>

#include "common/appearance/textures_container.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

CTexLibsDlg::CTexLibsDlg(wxWindow* parent, common::CTexturesLibsContainer& textures, gui::Prompt& prompt)
    : wxDialog(parent, wxID_ANY, "Texture Libraries"), textures_(textures), prompt_(prompt) {
  list_ = new wxListCtrl(this, kTexLibList, wxDefaultPosition, wxSize(360, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
  list_->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 175);
  list_->InsertColumn(1, "Status", wxLIST_FORMAT_LEFT, 175);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kTexLibMenuButton, "Texture Library File >>"));
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"));
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(sizer);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowLibraryMenu(); }, kTexLibMenuButton);
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OpenLibrary(); });
  FillList();
  Centre();
}

void CTexLibsDlg::FillList() {
  rows_ = forms::TextureLibraryRows(textures_);
  list_->Freeze();
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const long item = list_->InsertItem(static_cast<long>(i), gui::ToWx(rows_[i].name));
    list_->SetItem(item, 1, gui::ToWx(rows_[i].status));
    list_->SetItemData(item, static_cast<long>(i));
  }
  list_->Thaw();
}

const forms::TextureLibraryRow* CTexLibsDlg::SelectedRow() const {
  const long item = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (item < 0) return nullptr;
  const auto index = static_cast<std::size_t>(list_->GetItemData(item));
  return index < rows_.size() ? &rows_[index] : nullptr;
}

bool CTexLibsDlg::OpenLibrary() {
  gui::FileRequest request;
  request.title = "Open Library";
  request.filter = forms::kTextureLibraryFilter;
  request.must_exist = true;
  request.initial_path = forms::ProposedLibraryFile(SelectedRow());
  request.owner = this;
  const std::optional<std::string> chosen = prompt_.ChooseFile(request);
  if (!chosen) return false;
  // The container tells its own refusals.
  if (textures_.OpenLibrary(*chosen, false, false, true) == nullptr) return false;
  FillList();
  return true;
}

bool CTexLibsDlg::CloseLibrary() {
  const forms::TextureLibraryRow* row = SelectedRow();
  if (!forms::CanCloseLibrary(row) || !textures_.CloseLibrary(row->library)) return false;
  FillList();
  return true;
}

void CTexLibsDlg::ShowLibraryMenu() {
  wxMenu menu;
  menu.Append(kTexLibOpen, "Open Library...");
  menu.Append(kTexLibClose, "Close Library");
  menu.Enable(kTexLibClose, forms::CanCloseLibrary(SelectedRow()));
  const wxWindow* button = FindWindow(kTexLibMenuButton);
  const int chosen = prompt_.ChooseMenuItem(this, menu, button->GetPosition() + wxPoint(0, button->GetSize().y));
  if (chosen == kTexLibOpen)
    OpenLibrary();
  else if (chosen == kTexLibClose && forms::CanCloseLibrary(SelectedRow()))
    CloseLibrary();
}

}  // namespace viewer::dialogs
