// "Select Object" without a window: the model tree from a node as a list of entries in
// depth-first child order (a parametric object is a leaf; levels left out of paths are not
// listed), with single or multiple selection. OK hands the chosen objects, in the tree's order,
// to the caller; Cancel hands nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CNodeObj;

namespace select_object_controls {
inline constexpr int kTree = 10862;  // a choice of the entry; in multiple selection it toggles
}

struct SelectObjectEntry {
  CNodeObj* node = nullptr;
  int depth = 0;  // 0 for the root
  int image = 0;  // the node's kind picture
  bool bold = false;
  bool dimmed = false;    // the disabled mark over its picture
  bool expanded = true;
  bool hasChildren = false;
};

// The entries of the tree from `root`.
std::vector<SelectObjectEntry> SelectObjectEntries(CNodeObj& root);

class CSelectObjectForm : public CPropDlgBaseForm {
 public:
  using Chosen = std::function<void(const std::vector<CNodeObj*>&)>;
  // `initial` (may be null) is selected at the opening; `on_ok` runs with the chosen objects.
  CSelectObjectForm(FormHost host, CNodeObj& root, bool multiple, CNodeObj* initial, Chosen on_ok);

  const std::vector<SelectObjectEntry>& Entries() const { return entries_; }
  bool IsSelected(std::size_t entry) const { return selected_[entry]; }
  bool Multiple() const { return multiple_; }
  CNodeObj* Root() const { return entries_.front().node; }
  CNodeObj* Initial() const { return initial_; }
  // The window's selection: the entries of these nodes (a single-selection dialog keeps the
  // first; a node not listed is left out).
  void SelectNodes(const std::vector<CNodeObj*>& nodes);
  // The chosen objects after OK (none after Cancel).
  const std::vector<CNodeObj*>& Result() const { return result_; }

 protected:
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  std::vector<SelectObjectEntry> entries_;
  std::vector<bool> selected_;
  bool multiple_;
  CNodeObj* initial_;
  Chosen onOk_;
  std::vector<CNodeObj*> result_;
};

}  // namespace modeller
