// The objects manager: a frame of its own, owned by the main frame, with the project's tree on
// the left and the information of the selected item on the right. The tree's entries come from
// the document through BuildObjectsTree; clicks and keys become the document's commands.
#pragma once

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <functional>

#include "modeller/app/frame_layout.hpp"
#include "modeller/commands/objects_tree.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/ui/objects-manager/tree_icons.hpp"

namespace modeller {
class CKelviaDoc;
}

namespace modeller::ui {

class CObjectsManagerFrame : public wxFrame, public IUpdateListener {
 public:
  // `send`: a command to the main frame's routing (Hide, Disable, Delete...). The frame takes
  // its placement and splitter from `layout` and stores them there when it closes.
  CObjectsManagerFrame(wxWindow* owner, std::function<CKelviaDoc*()> document, FrameLayoutSettings& layout,
                       std::function<void(int command)> send);
  ~CObjectsManagerFrame() override;

  // The whole tree again from the document (a new project, a tree change).
  void Rebuild();
  void RetitleFor(const std::string& document_title);
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  // Where it stands now, into the layout (also done at closing).
  void StorePlacement();

  wxTreeCtrl* Tree() const { return tree_; }
  wxHtmlWindow* Information() const { return info_; }
  TreeIcons& Pictures() { return pictures_; }
  // The item's entry (none for the hidden root).
  const ObjectsTreeItem* EntryOf(const wxTreeItemId& item) const;

  // Called when the frame goes (closed by its user or by the main frame).
  std::function<void()> on_destroyed;
  // True while the main frame itself closes: the objects manager then stays "shown".
  std::function<bool()> owner_closing;

 private:
  void Fill(const wxTreeItemId& parent, ObjectsTreeItem& item);
  void ShowAppearance(const wxTreeItemId& item, const ObjectsTreeItem& entry);
  void SelectCurrentObject();
  void Forget(const CNodeObj* node);
  void RefreshStates();
  void ShowInformation(const ObjectsTreeItem* entry);
  void OnSelecting(wxTreeEvent& event);
  void OnKey(wxTreeEvent& event);
  void OnExpanded(wxTreeEvent& event);
  void OnClose(wxCloseEvent& event);

  std::function<CKelviaDoc*()> document_;
  FrameLayoutSettings& layout_;
  std::function<void(int)> send_;
  wxSplitterWindow* splitter_ = nullptr;
  wxTreeCtrl* tree_ = nullptr;
  wxHtmlWindow* info_ = nullptr;
  TreeIcons pictures_;
  std::vector<ObjectsTreeItem> entries_;  // what the tree shows, its items point into it
  bool updating_ = false;
  bool stale_ = false;  // a node went since the last rebuild
  std::string shown_info_;
};

}  // namespace modeller::ui
