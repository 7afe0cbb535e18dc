#include "modeller/ui/dialogs/library-sync/change_objects_properties_dlg.hpp"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/library-sync/sync_dialog_hook.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {

wxListCtrl* MakeList(wxWindow* parent, int id) {
  auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(220, 160),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  list->InsertColumn(0, "-", wxLIST_FORMAT_LEFT, 200);
  return list;
}

}  // namespace

CChangeObjectsPropertiesDlg::CChangeObjectsPropertiesDlg(wxWindow* parent,
                                                         std::unique_ptr<CChangeObjectsPropertiesDlgForm> form,
                                                         std::function<void()> then)
    : wxDialog(parent, wxID_ANY, "Synchronize", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(std::move(form)),
      then_(std::move(then)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "Library Objects:"));
  library_ = MakeList(this, kSyncLibraryList);
  left->Add(library_, 1, wxEXPAND);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, 11266, "Model Objects:"));
  model_ = MakeList(this, kSyncModelList);
  model_->EnableCheckBoxes(true);
  right->Add(model_, 1, wxEXPAND);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(new wxButton(this, kSyncSelectAll, "&Select All"), 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(new wxButton(this, kSyncUnselectAll, "&Unselect All"), 0, wxEXPAND | wxBOTTOM, 4);
  auto* size_only = new wxCheckBox(this, kSyncSizeOnly, "Size &Only");
  size_only->Hide();
  side->Add(size_only);
  lists->Add(left, 0, wxEXPAND | wxALL, 6);
  lists->Add(right, 1, wxEXPAND | wxALL, 6);
  lists->Add(side, 0, wxALL, 6);
  top->Add(lists, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetMinSize(wxSize(500, 230));
  SetSize(wxSize(std::max(GetSize().GetWidth(), 500), std::max(GetSize().GetHeight(), 230)));

  const std::vector<std::string> entries = form_->LibraryTexts();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const long item = library_->InsertItem(static_cast<long>(i), gui::ToWx(entries[i]));
    library_->SetItemData(item, static_cast<long>(i));
  }
  if (!entries.empty()) library_->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  FillModelList();

  library_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    StoreChecks();
    form_->ShowEntry(static_cast<int>(e.GetIndex()));
    FillModelList();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { form_->CheckAll(true), FillModelList(); }, kSyncSelectAll);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { form_->CheckAll(false), FillModelList(); }, kSyncUnselectAll);
  Bind(wxEVT_CHECKBOX, [this, size_only](wxCommandEvent&) { form_->SetSizeOnly(size_only->GetValue()); }, kSyncSizeOnly);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(true); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(false); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(false); });
}

void CChangeObjectsPropertiesDlg::FillModelList() {
  model_->DeleteAllItems();
  const int shown = form_->ShownEntry();
  if (shown < 0) return;
  const std::vector<std::string> texts = form_->ModelTexts();
  const std::vector<SyncMatch>& matches = form_->Entries()[static_cast<std::size_t>(shown)].matches;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const long item = model_->InsertItem(static_cast<long>(i), gui::ToWx(texts[i]));
    model_->SetItemData(item, static_cast<long>(i));
    model_->CheckItem(item, matches[i].checked);
  }
}

// The ticks shown go to the entry they belong to before the list shows another.
void CChangeObjectsPropertiesDlg::StoreChecks() {
  const int shown = form_->ShownEntry();
  if (shown < 0) return;
  const std::size_t count = form_->Entries()[static_cast<std::size_t>(shown)].matches.size();
  if (static_cast<std::size_t>(model_->GetItemCount()) != count) return;
  for (long i = 0; i < model_->GetItemCount(); ++i) form_->SetChecked(static_cast<int>(i), model_->IsItemChecked(i));
}

void CChangeObjectsPropertiesDlg::Finish(bool ok) {
  if (finished_) return;
  finished_ = true;
  if (ok) {
    StoreChecks();
    form_->Ok();
  } else {
    form_->Close();
  }
  // The project's flag goes before the library command, which may ask about the project.
  std::function<void()> then = std::move(then_);
  Hide();
  Destroy();
  if (then) then();
}

void CChangeObjectsPropertiesDlg::Abandon() {
  if (finished_) return;
  finished_ = true;
  form_->Close();
  then_ = nullptr;
  Hide();
  Destroy();
}

void RegisterSyncDialog(CAppObj& app) {
  SetSyncDialogOpener([&app](CKelviaDoc& doc, int follow_up, std::function<void()> then) {
    auto form = std::make_unique<CChangeObjectsPropertiesDlgForm>(doc, follow_up);
    if (!form->Collect()) {
      if (follow_up == sync_follow_ups::kNone) common::ShowWarningMessage(app.Context().Prompt(), "Nothing to synchronize");
      return false;
    }
    CKelviaDoc* d = &doc;
    auto* dialog = new CChangeObjectsPropertiesDlg(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr,
                                                   std::move(form), [d, then] {
                                                     d->SetSyncDialog(nullptr);
                                                     if (then) then();
                                                   });
    doc.SetSyncDialog([dialog] { dialog->Abandon(); });
    dialog->Show();
    return true;
  });
}

void UnregisterSyncDialog() { SetSyncDialogOpener(nullptr); }

}  // namespace modeller
