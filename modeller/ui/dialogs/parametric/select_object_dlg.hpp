// "Select Object" (308) over its form: the tree of the form's entries on a multiple-selection
// tree (switched to single selection when the form asks), OK, Cancel and Help at the top right.
// A double click acts as OK.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <vector>

#include "modeller/forms/parametric/select_object_form.hpp"

namespace common {
class CMultiTree;
}

namespace modeller {

class CSelectObjectDlg : public wxDialog {
 public:
  CSelectObjectDlg(wxWindow* parent, std::shared_ptr<CSelectObjectForm> form);

  common::CMultiTree& Tree() { return *tree_; }
  // The tree's item of each entry, in entry order.
  const std::vector<wxTreeItemId>& Items() const { return items_; }
  void Confirm();

 private:
  std::shared_ptr<CSelectObjectForm> form_;
  common::CMultiTree* tree_ = nullptr;
  std::vector<wxTreeItemId> items_;
};

// Runs `form` as Select Object over `parent` when it is one; false for any other form.
bool RunSelectObject(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form);

}  // namespace modeller
