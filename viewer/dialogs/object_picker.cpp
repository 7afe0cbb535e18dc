#include "dialogs/object_picker.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "common/ui/multi_tree.hpp"
#include "document/objman_nodes.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

class NodeItem : public wxTreeItemData {
 public:
  explicit NodeItem(const CObjManNode* n) : node(n) {}
  const CObjManNode* node;
};

void AddChildren(wxTreeCtrl& tree, const wxTreeItemId& item, const CObjManNode& node) {
  for (const auto& child : node.children) {
    const wxTreeItemId c = tree.AppendItem(item, gui::ToWx(child->name), -1, -1, new NodeItem(child.get()));
    AddChildren(tree, c, *child);
  }
}

}  // namespace

CSelectObjectDlg::CSelectObjectDlg(wxWindow* parent, const CObjManNode& root)
    : wxDialog(parent, wxID_ANY, "Select Object", wxDefaultPosition, wxSize(360, 420), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  tree_ = new common::CMultiTree(this, 1359, wxDefaultPosition, wxSize(340, 340), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
  const wxTreeItemId top = tree_->AddRoot("");
  AddChildren(*tree_, top, root);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tree_, 1, wxEXPAND | wxALL, 6);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  SetSizer(sizer);
}

std::vector<const CObjManNode*> CSelectObjectDlg::SelectedNodes() const {
  std::vector<wxTreeItemId> items;
  common::GetSelectedTreeItems(*tree_, items);
  std::vector<const CObjManNode*> out;
  for (const wxTreeItemId& item : items)
    if (const auto* data = dynamic_cast<NodeItem*>(tree_->GetItemData(item))) out.push_back(data->node);
  return out;
}

}  // namespace viewer::dialogs
