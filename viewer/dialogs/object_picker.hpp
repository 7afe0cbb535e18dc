// "Select Object": the model's components in a tree of several selections, for the dialogs that
// gather objects by their paths.
#pragma once

#include <wx/dialog.h>

#include <vector>

namespace common {
class CMultiTree;
}
namespace viewer {
class CObjManNode;
}

namespace viewer::dialogs {

class CSelectObjectDlg : public wxDialog {
 public:
  CSelectObjectDlg(wxWindow* parent, const CObjManNode& root);
  common::CMultiTree* Tree() const { return tree_; }
  // The selected nodes in the tree's visible order.
  std::vector<const CObjManNode*> SelectedNodes() const;

 private:
  common::CMultiTree* tree_ = nullptr;
};

}  // namespace viewer::dialogs
