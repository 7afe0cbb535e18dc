// Page selectors: controls that list the pages of a multi-page dialog and tell its page adaptor
// which one the user picked: a combo box with one entry a page, and a tree whose pages are
// items named by backslash-separated paths (folders group them).
#pragma once

#include <wx/choice.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "common/ui/multi_page.hpp"

namespace viewer::controls {

// The interfaces are the shared library's (its adaptor and tab selector use them too).
using common::IMultiPageAdaptorItf;
using common::IPageSelectorItf;

// The item at the path below the root, each missing level inserted (as the last child of its
// parent) on the way; texts compare case-sensitively, empty components included.
wxTreeItemId FindOrInsertTreePath(wxTreeCtrl* tree, const std::string& path);

class CComboBoxPageSelector : public wxChoice, public IPageSelectorItf {
 public:
  CComboBoxPageSelector(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);
  void AddPage(const std::string& title) override;
  void SelectPage(int index) override;
  void SetAdaptor(IMultiPageAdaptorItf* adaptor) override { adaptor_ = adaptor; }

 private:
  IMultiPageAdaptorItf* adaptor_ = nullptr;
};

class CTreePageSelector : public wxTreeCtrl, public IPageSelectorItf {
 public:
  CTreePageSelector(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
  void AddPage(const std::string& path) override;
  // An index that names no page selects nothing.
  void SelectPage(int index) override;
  void SetAdaptor(IMultiPageAdaptorItf* adaptor) override { adaptor_ = adaptor; }
  const std::vector<wxTreeItemId>& PageItems() const { return pages_; }

 private:
  IMultiPageAdaptorItf* adaptor_ = nullptr;
  std::vector<wxTreeItemId> pages_;
};

}  // namespace viewer::controls
