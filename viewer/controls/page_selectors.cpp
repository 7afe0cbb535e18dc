#include "controls/page_selectors.hpp"

#include "controls/control_utils.hpp"

namespace viewer::controls {

wxTreeItemId FindOrInsertTreePath(wxTreeCtrl* tree, const std::string& path) {
  if (tree == nullptr) return {};
  wxTreeItemId parent = tree->GetRootItem();
  if (!parent.IsOk()) parent = tree->AddRoot(wxString());
  for (const std::string& part : SplitString(path, "\\")) {
    const wxString text = wxString::FromUTF8(part.c_str());
    wxTreeItemId found;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
      if (tree->GetItemText(child) == text) {
        found = child;
        break;
      }
    parent = found.IsOk() ? found : tree->AppendItem(parent, text);
  }
  return parent;
}

CComboBoxPageSelector::CComboBoxPageSelector(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxChoice(parent, id, pos, size) {
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (adaptor_ != nullptr) adaptor_->SelectPage(GetSelection());
  });
}

void CComboBoxPageSelector::AddPage(const std::string& title) { Append(wxString::FromUTF8(title.c_str())); }

void CComboBoxPageSelector::SelectPage(int index) { SetSelection(index); }

CTreePageSelector::CTreePageSelector(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTreeCtrl(parent, id, pos, size, wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT) {
  AddRoot(wxString());
  Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
    if (adaptor_ == nullptr) return;
    // The first page of the item; a folder is no page.
    int index = -1;
    for (std::size_t i = 0; i < pages_.size(); ++i)
      if (pages_[i] == e.GetItem()) {
        index = static_cast<int>(i);
        break;
      }
    adaptor_->SelectPage(index);
  });
}

void CTreePageSelector::AddPage(const std::string& path) {
  const wxTreeItemId item = FindOrInsertTreePath(this, path);
  if (item.IsOk()) pages_.push_back(item);
}

void CTreePageSelector::SelectPage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return;
  SelectItem(pages_[static_cast<std::size_t>(index)]);
}

}  // namespace viewer::controls
