#include "modeller/ui/dialogs/studies/select_object_dlg.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace select_object_dlg {
inline constexpr int kTree = 10862;
}

CSelectObjectDlg::CSelectObjectDlg(CNodeObj* root, wxWindow* parent, bool multiple, CNodeObj* initial)
    : wxDialog(parent, wxID_ANY, "Select Object", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  tree_ = new common::CMultiTree(this, select_object_dlg::kTree, wxDefaultPosition, wxSize(300, 400));
  tree_->SetImageList(&icons_.Icons());
  tree_->SetMultiSelect(false);
  wxTreeItemId initial_item;
  if (root != nullptr) Insert(wxTreeItemId(), root, initial, initial_item);
  if (initial_item.IsOk()) {
    tree_->SelectCaret(initial_item);
    tree_->EnsureVisible(initial_item);
  }
  tree_->SetMultiSelect(multiple);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(tree_, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxTOP, 6);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetMinSize(wxSize(330, 430));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { OnOk(); });
}

CSelectObjectDlg::~CSelectObjectDlg() { tree_->SetImageList(nullptr); }

void CSelectObjectDlg::Insert(const wxTreeItemId& parent, CNodeObj* node, CNodeObj* initial,
                              wxTreeItemId& initial_item) {
  const int image = node->GetImageIndex(), hidden = node->HasFlags(1) ? 1 : 0;
  const int icon = icons_.Icon(image, 0, hidden), selected = icons_.Icon(image, 1, hidden);
  const wxTreeItemId item = parent.IsOk() ? tree_->AppendItem(parent, gui::ToWx(node->GetName()), icon, selected)
                                          : tree_->AddRoot(gui::ToWx(node->GetName()), icon, selected);
  const std::string& kind = node->runtimeClass().name;
  for (const char* heading : {"CPackageObj", "CEnclosureObj", "CInteriorObj", "CContainerObj", "CESideObj"})
    if (kind == heading) tree_->SetItemBold(item, true);
  nodes_.emplace_back(item, node);
  if (node == initial) initial_item = item;
  // A parametric object is one leaf: its parts are no objects of their own.
  CGroupObj* group = node->AsParametric() == nullptr ? node->AsGroupObj() : nullptr;
  if (group == nullptr) return;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Insert(item, group->GetChildAt(i), initial, initial_item);
  if (!node->HasFlags(0x10)) tree_->Expand(item);
}

void CSelectObjectDlg::OnOk() {
  std::vector<wxTreeItemId> items;
  common::GetSelectedTreeItems(*tree_, items);
  chosen_.clear();
  for (const wxTreeItemId& item : items)
    for (const auto& [known, node] : nodes_)
      if (known == item) chosen_.push_back(node);
  EndModal(wxID_OK);
}

}  // namespace modeller
