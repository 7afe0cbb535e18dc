// The modeless "Model Check" window: the tree of categories with their counts and switches on
// the left, the page of the chosen category on the right, Close, Update, Help and the automatic
// update switch. The document's owner keeps it while it is open.
#pragma once

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <array>
#include <functional>
#include <string>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/forms/checks/check_tree_form.hpp"
#include "modeller/ui/dialogs/checks/model_errors_pages.hpp"

class wxCheckBox;
class wxButton;
class wxSimplebook;
class wxTreeCtrl;

namespace modeller {
class CModelChecks;
}

namespace modeller::ui {

class CModelErrorsDlg : public wxDialog, public IUpdateListener {
 public:
  CModelErrorsDlg(wxWindow* parent, CModelChecks& checks, ModelErrorsPageHost host);
  ~CModelErrorsDlg() override;

  // The labels again and the shown page refilled (after an automatic re-run).
  void RefreshFindings();
  // Shows a page by number (0 to 6) without moving the tree's selection; the Mates page (3)
  // takes the search text first.
  void OpenPage(std::int32_t number, const std::string& search = {});
  // Runs the checks when the shown page takes its entries.
  void UpdateChecks();
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  // Its document goes: the window goes at once with it.
  void DocumentClosing();
  // Told when the window closes (its owner forgets it).
  std::function<void()> closed;
  std::function<void()> showHelp;

  wxTreeCtrl* Tree() const { return tree_; }
  CModelErrorsBasePage* Page(std::size_t item) const { return pages_[item]; }
  std::size_t ShownItem() const { return shown_; }
  wxCheckBox* AutomaticUpdate() const { return auto_update_; }
  wxButton* UpdateButton() const { return update_; }
  // A click on an item's icon, as the tree's click handler makes it.
  void ClickIcon(std::size_t item);

 private:
  void UpdateLabels();
  void ShowPage(std::size_t item);
  void OnTreeClick(wxMouseEvent& e);
  void Close(bool take_entries);
  void Detach();
  void Dismiss();

  CModelChecks& checks_;
  ModelErrorsPageHost host_;
  CheckTreeForm form_;
  wxTreeCtrl* tree_ = nullptr;
  wxSimplebook* book_ = nullptr;
  wxCheckBox* auto_update_ = nullptr;
  wxButton* update_ = nullptr;
  std::array<wxTreeItemId, kCheckTreeItems.size()> items_{};
  std::array<CModelErrorsBasePage*, kCheckTreeItems.size()> pages_{};
  std::size_t shown_ = 0;
  bool attached_ = true;  // a listener of its document
};

}  // namespace modeller::ui
