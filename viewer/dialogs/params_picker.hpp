// "Select Variables": the result quantities a results table can show, in nine bold groups; the
// user picks several. Which groups are expanded is kept in the tables group's mask, on OK and on
// Cancel alike.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

#include "forms/variable_pickers.hpp"

namespace common {
class CMultiTree;
}
namespace viewer {
class QuantityTable;
}

namespace viewer::dialogs {

inline constexpr int kParamsTree = 1486;

class CSelectParamsDlg : public wxDialog {
 public:
  CSelectParamsDlg(wxWindow* parent, const QuantityTable& quantities, std::int32_t& expanded_mask);
  common::CMultiTree* Tree() const { return tree_; }
  const std::vector<wxTreeItemId>& GroupItems() const { return groups_; }
  // The chosen codes in the tree's visible order (after OK).
  const std::vector<std::int32_t>& GetSelectedCodes() const { return codes_; }
  // OK: nothing selected keeps the dialog open (false).
  bool Accept();
  void Cancel();

 private:
  void StoreExpandedGroups();
  common::CMultiTree* tree_ = nullptr;
  std::int32_t& expanded_mask_;
  std::vector<wxTreeItemId> groups_;
  std::vector<std::int32_t> codes_;
};

}  // namespace viewer::dialogs
