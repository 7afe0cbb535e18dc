#include "dialogs/params_picker.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "common/ui/multi_tree.hpp"
#include "components/quantities.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

class EntryItem : public wxTreeItemData {
 public:
  explicit EntryItem(const QuantityInfo* q) : entry(q) {}
  const QuantityInfo* entry;
};

}  // namespace

CSelectParamsDlg::CSelectParamsDlg(wxWindow* parent, const QuantityTable& quantities, std::int32_t& expanded_mask)
    : wxDialog(parent, wxID_ANY, "Select Variables", wxDefaultPosition, wxSize(300, 470), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      expanded_mask_(expanded_mask) {
  tree_ = new common::CMultiTree(this, kParamsTree, wxDefaultPosition, wxSize(280, 400),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_SUNKEN);
  tree_->SetMultiSelect(true);
  const wxTreeItemId top = tree_->AddRoot("");
  for (const forms::ParamGroup& g : forms::ParamPickerGroups(quantities, expanded_mask_)) {
    const wxTreeItemId group = tree_->AppendItem(top, gui::ToWx(g.title));
    tree_->SetItemBold(group);
    groups_.push_back(group);
    for (const QuantityInfo* q : g.entries) tree_->AppendItem(group, gui::ToWx(q->caption), -1, -1, new EntryItem(q));
    // A group without entries still shows, empty.
    if (g.expanded && tree_->ItemHasChildren(group)) tree_->Expand(group);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tree_, 1, wxEXPAND | wxALL, 6);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(sizer);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
}

bool CSelectParamsDlg::Accept() {
  std::vector<wxTreeItemId> items;
  common::GetSelectedTreeItems(*tree_, items);
  if (items.empty()) return false;
  codes_.clear();
  for (const wxTreeItemId& item : items)
    if (const auto* data = dynamic_cast<EntryItem*>(tree_->GetItemData(item))) codes_.push_back(data->entry->code);
  StoreExpandedGroups();
  if (IsModal()) EndModal(wxID_OK);
  return true;
}

void CSelectParamsDlg::Cancel() {
  StoreExpandedGroups();
  if (IsModal()) EndModal(wxID_CANCEL);
}

void CSelectParamsDlg::StoreExpandedGroups() {
  std::vector<bool> expanded;
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    // An empty group cannot open: it keeps what it was.
    const bool was = (static_cast<std::uint32_t>(expanded_mask_) >> i & 1u) != 0;
    expanded.push_back(tree_->ItemHasChildren(groups_[i]) ? (tree_->GetItemStateEx(groups_[i], common::kTreeItemExpanded) & common::kTreeItemExpanded) != 0
                                                          : was);
  }
  expanded_mask_ = forms::ExpandedGroupsMask(expanded);
}

}  // namespace viewer::dialogs
