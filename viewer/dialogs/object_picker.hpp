// "Select Object": the model's components in a tree with the objects manager's kind icons; one
// component is picked (single mode: a double click picks it too) or several (multiple mode),
// for the dialogs that gather objects by their paths and for the section aligned to an object.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <vector>

#include "common/ui/layered_icons.hpp"
#include "objects-manager/kept_icons.hpp"

namespace common {
class CMultiTree;
}
namespace viewer {
class CObjManNode;
}

namespace viewer::dialogs {

inline constexpr int kPickerTree = 1359;

class CSelectObjectDlg : public wxDialog {
 public:
  // `chosen` is selected and shown when the tree holds it.
  // `icons`: the program's kept tree icons.
  CSelectObjectDlg(wxWindow* parent, objects_manager::KeptIcons& icons, const CObjManNode& root, bool multiple,
                   const CObjManNode* chosen = nullptr);
  common::CMultiTree* Tree() const { return tree_; }
  // After OK: the selected nodes in the tree's visible order (not the order of the clicks), and
  // the node of the focused item (none without one).
  const std::vector<const CObjManNode*>& SelectedNodes() const { return selected_; }
  const CObjManNode* ChosenNode() const { return chosen_; }
  // The item of a node, when the tree holds it.
  wxTreeItemId ItemOf(const CObjManNode* node) const;
  const CObjManNode* NodeOf(const wxTreeItemId& item) const;
  // OK as its button does it.
  void Accept();

 private:
  void InsertNode(const CObjManNode& node, const wxTreeItemId& parent);
  common::CMultiTree* tree_ = nullptr;
  common::TLayeredIcons icons_;
  std::map<const CObjManNode*, wxTreeItemId> items_;
  std::vector<const CObjManNode*> selected_;
  const CObjManNode* chosen_ = nullptr;
};

// "<< &Add" of the dialogs that list objects: the picker in multiple mode; none on Cancel.
std::vector<const CObjManNode*> PickComponents(wxWindow* parent, objects_manager::KeptIcons& icons, const CObjManNode* root);

}  // namespace viewer::dialogs
