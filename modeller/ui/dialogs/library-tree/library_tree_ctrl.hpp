// The window of a library tree: the items of a `CLibraryTree` with their kinds' pictures, the
// selection handed to the owner, F2 renaming (the controller says which items may be renamed),
// drag and drop through the controller's checks (copy, or move with Ctrl; the tree scrolls
// within a scroll bar's width of its edges while dragging) and a context menu of the owner's
// commands, chosen through the program's prompt so that scripts and tests can answer it.
// Any library's dialog uses it: the owner keeps the controller and tells the window to show it
// again after each of its own edits.
#pragma once

#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modeller/forms/library-tree/library_tree.hpp"

namespace gui {
class Prompt;
}

namespace modeller {

struct LibraryTreeHooks {
  // How many pictures the nodes' images index (see MakeLibraryTreeImages); 0: no pictures.
  int images = 15;
  // The user selected the item at `index` of the controller's tree order (-1: none).
  std::function<void(int index)> chosen;
  // The window changed the libraries (a rename or a drop): the owner shows its state again.
  std::function<void()> edited;
  // A name free in a folder for a drop whose name is taken; none: the drop is cancelled.
  NameResolver resolve;
  // The context menu's rows (command, caption), whether a row is enabled, and the command run.
  std::vector<std::pair<int, std::string>> menu;
  std::function<bool(int command)> enabled;
  std::function<void(int command)> command;
  // The Delete key.
  std::function<void()> remove;
  // A drop the owner carries out in place of the controller's own (its rules first).
  std::function<CLibraryTree::DropResult(TreeItem& dragged, TreeItem* under, bool ctrl)> drop;
  // A double click on an item.
  std::function<void()> activated;
};

class CLibraryTreeCtrl : public wxTreeCtrl {
 public:
  static constexpr int kDragTimer = 6405;
  static constexpr int kDragTimerMs = 50;

  CLibraryTreeCtrl(wxWindow* parent, int id, CLibraryTree& tree, gui::Prompt& prompt, LibraryTreeHooks hooks);
  ~CLibraryTreeCtrl() override;

  // The controller's items and selection onto the window; the items are made again only when
  // the tree changed (names, images, depths), so the user's expanded branches stay open.
  void ShowTree();
  // The window item of a tree item, and back (null / not ok when not shown).
  wxTreeItemId ItemOf(const TreeItem* item) const;
  TreeItem* TreeItemOf(const wxTreeItemId& id) const;

  // What the gestures end in, reachable from tests as from the gestures: a rename (false when
  // the controller refuses it), a drop of `dragged` on `under` (not ok: outside the items).
  bool RenameItem(const wxTreeItemId& id, const std::string& name, bool by_f2);
  CLibraryTree::DropResult DropItem(const wxTreeItemId& dragged, const wxTreeItemId& under, bool ctrl);
  // The context menu over `id` (selected first); the command chosen (0 when none).
  int ShowContextMenu(const wxTreeItemId& id, const wxPoint& at);
  // The toolkit's number of the context menu's row `row` (the owner's commands may lie beyond
  // the toolkit's range).
  static int MenuItemId(std::size_t row);

 private:
  void Rebuild();
  void OnSelChanged();
  void OnKeyDown(wxTreeEvent& event);
  void OnBeginLabelEdit(wxTreeEvent& event);
  void OnEndLabelEdit(wxTreeEvent& event);
  void OnBeginDrag(wxTreeEvent& event);
  void OnEndDrag(wxTreeEvent& event);
  void DragOver(const wxPoint& at, bool ctrl);
  void OnDragTimer();
  void EndDragState();

  CLibraryTree& tree_;
  gui::Prompt& prompt_;
  LibraryTreeHooks hooks_;
  std::vector<wxTreeItemId> shown_;  // in the controller's tree order
  std::vector<std::string> signature_;  // what each shown item looked like
  wxTimer drag_timer_;
  wxTreeItemId dragged_;
  wxTreeItemId drop_target_;
  bool showing_ = false;
  bool by_f2_ = false;
};

// The pictures of a library tree: 0 an item of no known kind, 1/2 a folder, then a pair (normal,
// selected) per item kind up to `images`; 16 x 16.
wxImageList* MakeLibraryTreeImages(int images);

}  // namespace modeller
