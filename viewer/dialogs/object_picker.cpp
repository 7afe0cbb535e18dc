#include "dialogs/object_picker.hpp"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "common/ui/multi_tree.hpp"
#include "document/objman_nodes.hpp"
#include "objects-manager/icon_strips.hpp"
#include "objects-manager/kept_icons.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

class NodeItem : public wxTreeItemData {
 public:
  explicit NodeItem(const CObjManNode* n) : node(n) {}
  const CObjManNode* node;
};

// The picker's icons: the node's kind (17 px) and the mark (13 px) to its right.
constexpr int kPickerIconWidth = 30, kKindWidth = 17, kMarkWidth = 13;

}  // namespace

CSelectObjectDlg::CSelectObjectDlg(wxWindow* parent, objects_manager::KeptIcons& icons, const CObjManNode& root,
                                   bool multiple, const CObjManNode* chosen)
    : wxDialog(parent, wxID_ANY, "Select Object", wxDefaultPosition, wxSize(420, 460), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  tree_ = new common::CMultiTree(this, kPickerTree, wxDefaultPosition, wxSize(300, 380),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_SUNKEN);
  auto* images = new wxImageList(kPickerIconWidth, objects_manager::kIconHeight, true, 100);
  icons.Build(objects_manager::KeptIconSet::picker, *images, icons_, [] {
    return std::vector<common::IconLayer>{
        {0, wxRect(0, 0, kKindWidth, objects_manager::kIconHeight), objects_manager::DrawKindStrip(), 0xFFFFFF},
        {1, wxRect(kKindWidth, 0, kMarkWidth, objects_manager::kIconHeight), objects_manager::DrawMarkStrip(),
         0xFFFFFF}};
  });
  tree_->AssignImageList(images);
  const wxTreeItemId top = tree_->AddRoot("");
  InsertNode(root, top);
  // The chosen node is selected in single mode; then the caller's mode.
  tree_->SetMultiSelect(false);
  if (const wxTreeItemId item = ItemOf(chosen); item.IsOk()) {
    tree_->SelectCaret(item);
    tree_->EnsureVisible(item);
  }
  tree_->SetMultiSelect(multiple);
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { Accept(); });
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(tree_, 1, wxEXPAND | wxALL, 6);
  sizer->Add(buttons, 0, wxTOP | wxRIGHT, 6);
  SetSizer(sizer);
  SetMinSize(wxSize(330, 430));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
}

void CSelectObjectDlg::InsertNode(const CObjManNode& node, const wxTreeItemId& parent) {
  const int kind = node.GetImageIndex();
  const int normal[] = {kind, 0}, selected[] = {kind, 1};
  const wxTreeItemId item = tree_->AppendItem(parent, gui::ToWx(node.name), icons_.GetImageIndex(normal),
                                              icons_.GetImageIndex(selected), new NodeItem(&node));
  items_[&node] = item;
  if (kind >= 16 && kind <= 20) tree_->SetItemBold(item);
  // Only component groups show what they hold.
  if (dynamic_cast<const CObjManGroupComp*>(&node) != nullptr)
    for (const auto& child : node.children) InsertNode(*child, item);
  if ((node.flags & kNodeCollapsed) == 0 && tree_->ItemHasChildren(item)) tree_->Expand(item);
}

wxTreeItemId CSelectObjectDlg::ItemOf(const CObjManNode* node) const {
  const auto it = items_.find(node);
  return it == items_.end() ? wxTreeItemId() : it->second;
}

const CObjManNode* CSelectObjectDlg::NodeOf(const wxTreeItemId& item) const {
  const auto* data = item.IsOk() ? dynamic_cast<NodeItem*>(tree_->GetItemData(item)) : nullptr;
  return data != nullptr ? data->node : nullptr;
}

void CSelectObjectDlg::Accept() {
  std::vector<wxTreeItemId> items;
  common::GetSelectedTreeItems(*tree_, items);
  selected_.clear();
  for (const wxTreeItemId& item : items)
    if (const CObjManNode* n = NodeOf(item)) selected_.push_back(n);
  chosen_ = NodeOf(tree_->GetFocusedItem());
  if (IsModal()) EndModal(wxID_OK);
}

std::vector<const CObjManNode*> PickComponents(wxWindow* parent, objects_manager::KeptIcons& icons, const CObjManNode* root) {
  if (root == nullptr) return {};
  CSelectObjectDlg picker(parent, icons, *root, true);
  return picker.ShowModal() == wxID_OK ? picker.SelectedNodes() : std::vector<const CObjManNode*>{};
}

}  // namespace viewer::dialogs
