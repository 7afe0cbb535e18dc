#include "modeller/ui/dialogs/parametric/select_object_dlg.hpp"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "common/ui/multi_tree.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace select_object_dlg {
constexpr int kGap = 8;
}  // namespace select_object_dlg

CSelectObjectDlg::CSelectObjectDlg(wxWindow* parent, std::shared_ptr<CSelectObjectForm> form)
    : wxDialog(parent, wxID_ANY, gui::ToWx(form->Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(std::move(form)) {
  using namespace select_object_dlg;
  tree_ = new common::CMultiTree(this, select_object_controls::kTree, wxDefaultPosition, wxSize(240, 380),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE);
  tree_->SetMultiSelect(false);
  // Depth first: each entry's parent is the last entry one level up.
  std::vector<wxTreeItemId> parents;
  for (std::size_t i = 0; i < form_->Entries().size(); ++i) {
    const SelectObjectEntry& entry = form_->Entries()[i];
    parents.resize(static_cast<std::size_t>(entry.depth));
    const wxString text = gui::ToWx(entry.node->GetName());
    const wxTreeItemId item = parents.empty() ? tree_->AddRoot(text) : tree_->AppendItem(parents.back(), text);
    if (entry.bold) tree_->SetItemBold(item, true);
    if (entry.dimmed) tree_->SetItemTextColour(item, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    items_.push_back(item);
    parents.push_back(item);
  }
  // Expanded as the nodes say, once their children stand.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (form_->Entries()[i].expanded && tree_->ItemHasChildren(items_[i])) tree_->Expand(items_[i]);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (form_->IsSelected(i)) {
      tree_->SelectCaret(items_[i]);
      tree_->EnsureVisible(items_[i]);
      break;
    }
  if (form_->Multiple()) tree_->SetMultiSelect(true);
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { Confirm(); });

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxEXPAND | wxBOTTOM, kGap / 2);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Confirm(); }, wxID_OK);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxEXPAND | wxBOTTOM, kGap / 2);
  buttons->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxEXPAND);  // 57670 is past a window id
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(tree_, 1, wxEXPAND | wxALL, kGap);
  row->Add(buttons, 0, wxTOP | wxRIGHT, kGap);
  SetSizerAndFit(row);
  SetMinSize(wxSize(330, 430));
  wxSize size = GetBestSize();
  size.IncTo(wxSize(330, 430));
  SetSize(size);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_->Press(form_buttons::kCancel);
    EndModal(wxID_CANCEL);
  }, wxID_CANCEL);
}

void CSelectObjectDlg::Confirm() {
  std::vector<wxTreeItemId> selected;
  common::GetSelectedTreeItems(*tree_, selected);
  std::vector<std::size_t> entries;
  for (const wxTreeItemId& item : selected) {
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (at != items_.end()) entries.push_back(static_cast<std::size_t>(at - items_.begin()));
  }
  // The tree's visible order is the entries' order.
  std::sort(entries.begin(), entries.end());
  form_->Select(entries);
  form_->Press(form_buttons::kOk);
  EndModal(wxID_OK);
}

bool RunSelectObject(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form) {
  auto select = std::dynamic_pointer_cast<CSelectObjectForm>(form);
  if (!select) return false;
  CSelectObjectDlg dialog(parent, std::move(select));
  dialog.ShowModal();
  return true;
}

}  // namespace modeller
