// The objects manager: a frame of its own, owned by the main frame, with the project's tree on
// the left and the information of the selected item on the right. The tree's entries come from
// the document through BuildObjectsTree; clicks and keys become the document's commands.
#pragma once

#include <utility>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/html/htmlwin.h>
#include <wx/splitter.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "modeller/app/frame_layout.hpp"
#include "modeller/commands/object_info.hpp"
#include "modeller/commands/objects_tree.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/ui/look/tree_icons.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/frames.hpp"

namespace modeller {
class CKelviaDoc;
class CPreprocModelData;
class CSolverGrid;
}

class wxButton;

namespace modeller::ui {

class CObjectsManagerFrame : public wxFrame, public IUpdateListener {
 public:
  // `send`: a command to the main frame's routing (Hide, Disable, Delete...). The frame takes
  // its placement and splitter from `layout` and stores them there when it closes.
  CObjectsManagerFrame(wxWindow* owner, std::function<CKelviaDoc*()> document, FrameLayoutSettings& layout,
                       std::function<void(int command)> send);
  ~CObjectsManagerFrame() override;

  // The whole tree again from the document, now (a new project shown).
  void Rebuild();
  // The tree is to be made again (a tree change): once, however many ask before then, at the
  // next idle pass or first when anything reads, shows or acts on the tree.
  void RebuildSoon();
  // The rebuild asked for, if any, now.
  void TakeRebuild() {
    if (rebuild_pending_) Rebuild();
  }
  void RetitleFor(const std::string& document_title);
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  // Where it stands now, into the layout (also done at closing).
  void StorePlacement();
  // The program's records (labels of the popup's commands) and the routing that answers their
  // enable rules (the main frame).
  void UseCommands(const actions::ActionRegistry& registry, wxEvtHandler& router);

  // The tree's popup menu for its caret item: the tree's own commands and the document's, in
  // the states their rules give now.
  std::unique_ptr<wxMenu> BuildPopupMenu();
  // The form's two buttons: "Selected..." (the operations on the selected objects) and
  // "Library >>" (the objects library's commands), each opening its menu.
  wxButton* SelectedButton() const { return selected_button_; }
  wxButton* LibraryButton() const { return library_button_; }
  // A command of the tree (its popup, its keys): the tree's own rows, else the main frame's.
  void RunCommand(int command);
  // The drag's feedback over a target (none: outside any item): the cursor it shows.
  void DragOver(const wxTreeItemId& target, bool ctrl);
  const wxCursor& CopyCursor() const { return copy_cursor_; }
  const wxCursor& MoveCursor() const { return move_cursor_; }
  const wxCursor& NoDropCursor() const { return no_drop_cursor_; }
  bool IsDragging() const { return dragged_ != nullptr; }
  // The page the settings dialog of the last double-clicked fixed leaf opens on.
  int SettingsPage() const { return settings_page_; }
  // That page for the dialog it opens, once (-1 when none was asked for since).
  int TakeSettingsPage() { return std::exchange(settings_page_, -1); }

  wxTreeCtrl* Tree() {
    TakeRebuild();
    return tree_;
  }
  wxSplitterWindow* Splitter() const { return splitter_; }
  wxHtmlWindow* Information() const { return info_; }
  TreeIcons& Pictures() {
    TakeRebuild();  // the fill asks for its pictures first
    return pictures_;
  }
  // The item's entry (none for the hidden root). The tree stays as it is: `item` is of it.
  const ObjectsTreeItem* EntryOf(const wxTreeItemId& item) const;

  // What the information page reads besides the document: the pre-processed model (volumes,
  // powers) and the solver grid built last (cell counts); either may give none.
  std::function<CPreprocModelData*()> model_data;
  std::function<const CSolverGrid*()> solver_grid;
  // The page's unit link: the category's units offered, the one chosen made current and every
  // view told. Also what a click on the link in the page does.
  void ChooseUnitOfLink(const std::string& link, const wxPoint& at);
  const std::string& InformationShown() const { return shown_info_; }
  // Ctrl+Shift+H in the frame (tree or page): the page's report mode, which adds the detail
  // items of the reports (an imported body's volumetric accuracy), on or off.
  bool ReportMode() const { return report_mode_; }
  void SwitchReportMode();
  // The page's "&Copy" (its context menu): its text as rich text and as plain text on the
  // clipboard; false when the clipboard would not take it.
  bool CopyInformation();

  // Called when the frame goes (closed by its user or by the main frame).
  // The Mates page of the Model Check window, filtered by an object's name (none: not shown).
  std::function<void(const std::string& name)> show_mates;
  std::function<void()> on_destroyed;
  // The frame's first activation, once it has settled (the tree-menu notice).
  std::function<void()> first_activated;
  // True while the main frame itself closes: the objects manager then stays "shown".
  std::function<bool()> owner_closing;

 private:
  void Fill(const wxTreeItemId& parent, ObjectsTreeItem& item);
  void ShowAppearance(const wxTreeItemId& item, const ObjectsTreeItem& entry);
  void SelectCurrentObject();
  void Forget(const CNodeObj* node);
  // Names and states read again from the nodes: of every item, or of the items of `node` and
  // those below them.
  void RefreshStates();
  void RefreshStatesBelow(const wxTreeItemId& item);
  void RefreshItem(const wxTreeItemId& item);
  // The "Mates" branch alone made again (the rest of the tree stays); false when it is not
  // found (the whole tree is made again then).
  bool RebuildMates();
  void ShowInformation(const ObjectsTreeItem* entry);
  // At idle and on the hints that change what it shows: the page again when its subject or
  // the document changed.
  void RefreshInformation();
  InfoPageSources InformationSources(CKelviaDoc& doc) const;
  const ObjectsTreeItem* InformationEntry();
  void OnSelecting(wxTreeEvent& event);
  void OnKey(wxTreeEvent& event);
  void OnExpanded(wxTreeEvent& event);
  void OnClose(wxCloseEvent& event);
  // F2 and the Rename row: the label edited on the user's request.
  void RenameSelected();
  void OnLeftDown(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnBeginDrag(wxTreeEvent& event);
  void OnEndDrag(wxTreeEvent& event);
  void EndDrag(const wxTreeItemId& target, bool ctrl);
  void OnDragTimer();
  void BuildTreeActions();
  // The rows of `ids` (0 a separator) with the states their rules give now; rows no table has
  // yet are left out.
  void AddRows(wxMenu& into, const std::vector<int>& ids);
  // Whether any row AddRows would make for `ids` is enabled now.
  bool OffersAny(const std::vector<int>& ids) const;
  // The action of the row `id` (null when no table has it yet) and its state now.
  const actions::Action* Row(int id, gui::CommandState& state) const;
  int ToolkitId(int id) const { return registry_ != nullptr ? registry_->ToolkitId(id) : id; }
  void ShowButtonMenu(wxWindow& button, const std::vector<int>& ids, const wxPoint& at);
  void SelectItem(const wxTreeItemId& item);
  // The shown items from the top (children of open items only), their nodes.
  std::vector<CNodeObj*> ShownNodes() const;
  const ObjectsTreeItem* CaretEntry() {
    TakeRebuild();
    return EntryOf(tree_->GetSelection());
  }

  std::function<CKelviaDoc*()> document_;
  FrameLayoutSettings& layout_;
  std::function<void(int)> send_;
  wxSplitterWindow* splitter_ = nullptr;
  wxTreeCtrl* tree_ = nullptr;
  wxButton* selected_button_ = nullptr;
  wxButton* library_button_ = nullptr;
  wxHtmlWindow* info_ = nullptr;
  TreeIcons pictures_;
  std::vector<ObjectsTreeItem> entries_;  // what the tree shows, its items point into it
  bool updating_ = false;
  bool stale_ = false;  // a node went since the last rebuild
  bool rebuild_pending_ = false;  // asked for by RebuildSoon, not made yet
  std::unordered_set<const CNodeObj*> shown_nodes_;  // the nodes the items lead to
  std::unordered_map<const CNodeObj*, wxTreeItemId> node_items_;  // each model object's item
 public:
  // The items whose names and states were read again, since the frame was made (a notice about
  // one object reads its items, not the whole tree's).
  std::int64_t ItemsRefreshed() const { return items_refreshed_; }
  // The times the whole tree was made.
  std::int64_t Rebuilds() const { return rebuilds_; }

 private:
  std::int64_t items_refreshed_ = 0;
  std::int64_t rebuilds_ = 0;
  std::string shown_info_;
  const void* info_subject_ = nullptr;
  bool info_stale_ = true;
  bool report_mode_ = false;
  CNodeObj* last_selected_ = nullptr;  // forgotten whenever a node goes
  int settings_page_ = -1;
  bool activated_ = false;
  // A double click ran the row's command: the tree's slow-click rename, which its clicks started,
  // is refused until the next press (F2 and Rename still rename).
  bool double_clicked_ = false;
  bool rename_asked_ = false;
  const actions::ActionRegistry* registry_ = nullptr;
  wxEvtHandler* router_ = nullptr;
  actions::ActionTable tree_actions_{"objects manager"};
  // Dragging: the node, the step opened for it, the scrolling near the edges.
  CNodeObj* dragged_ = nullptr;
  wxTimer drag_timer_;
  wxCursor copy_cursor_, move_cursor_, no_drop_cursor_{wxCURSOR_NO_ENTRY};
};

}  // namespace modeller::ui
