// "Select Object" (308): the model tree from a node, one object or several chosen; OK (or a
// double click) gives the selected objects in the tree's visible order, Cancel none. Each item
// shows its kind's icon as the objects manager does, a hidden object's with its overlay.
#pragma once

#include <wx/dialog.h>

#include <utility>
#include <vector>

#include "common/ui/multi_tree.hpp"
#include "modeller/ui/look/tree_icons.hpp"

namespace modeller {

class CNodeObj;

class CSelectObjectDlg : public wxDialog {
 public:
  CSelectObjectDlg(CNodeObj* root, wxWindow* parent, bool multiple, CNodeObj* initial);
  // The tree outlives the icons it borrows: it lets go of them first.
  ~CSelectObjectDlg() override;
  const std::vector<CNodeObj*>& Chosen() const { return chosen_; }
  common::CMultiTree* Tree() const { return tree_; }

 private:
  void Insert(const wxTreeItemId& parent, CNodeObj* node, CNodeObj* initial, wxTreeItemId& initial_item);
  void OnOk();

  common::CMultiTree* tree_ = nullptr;
  ui::TreeIcons icons_;
  std::vector<std::pair<wxTreeItemId, CNodeObj*>> nodes_;
  std::vector<CNodeObj*> chosen_;
};

}  // namespace modeller
