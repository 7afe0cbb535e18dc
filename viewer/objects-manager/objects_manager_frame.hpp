// The "Objects Manager" frame: the tree of the document's objects-manager nodes on the left,
// the description of the current node on the right. The tree's items carry their nodes and
// never own them; the frame lets go of them before the document changes (ForgetDocument).
// The description is only marked stale by the document's hints and rebuilt when idle.
#pragma once

#include <wx/splitter.h>
#include <wx/html/htmlwin.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/layered_icons.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/frames.hpp"

namespace gui {
class Prompt;
}
namespace common {
class CUnitsTable;
}

namespace viewer {
class CPlot3DDoc;
class CObjManNode;
}  // namespace viewer

namespace viewer::objects_manager {

class KeptIcons;

class CObjectsManagerFrame : public gui::FloatingFrame {
 public:
  // `pane_size`: the stored width of the tree's column (-1: half the default width), written
  // back when the frame goes; it must outlive the frame.
  // The frame's actions are bound with the program's registry (which the caller registers them
  // in); the popup menu is chosen through `prompt`.
  CObjectsManagerFrame(wxFrame* main_frame, const std::string& doc_title, std::int32_t* pane_size,
                       const actions::ActionRegistry& registry, gui::Prompt& prompt, common::CUnitsTable& units,
                       KeptIcons& kept_icons);
  ~CObjectsManagerFrame() override;

  static wxSize DefaultSize();
  void Retitle(const std::string& doc_title);

  // The document whose nodes the tree shows (null: none); `text_colour` is colour 0 of the
  // descriptions. The tree is filled at once.
  void AttachDocument(CPlot3DDoc* doc, std::uint32_t text_colour);
  void ForgetDocument();
  // A document hint: the tree follows a new document, new or removed nodes and the current
  // node; the description goes stale when the hint concerns its node's kind.
  void OnDocumentHints(std::uint64_t hints);
  // Rebuilds the description when the current node is another or the text is stale (at idle).
  void RefreshDescription();

  wxTreeCtrl* Tree() const { return tree_; }
  // Check boxes for the rows on the screen that have none yet (each paint gives them).
  void GiveStatesOnScreen();
  wxHtmlWindow* DescriptionView() const { return description_; }
  // What the description shows, as text (the copy's text).
  const std::string& DescriptionPlainText() const { return plain_; }
  // A unit link of the description: the menu of its category's units; a new choice becomes
  // the program's unit (hint kUnits). False when the name is no current unit.
  bool ChooseUnit(const std::string& name, const wxPoint& at);
  wxSplitterWindow* Splitter() const { return splitter_; }
  const std::string& DescriptionText() const { return rich_; }
  const CObjManNode* NodeOf(const wxTreeItemId& item) const;
  wxTreeItemId ItemOf(const CObjManNode* node) const;
  // "&Copy": the description's visible text on the clipboard (no hidden link prefixes).
  bool CopyDescription();

  // Copy, rename, hide, check and delete or clear of the current node.
  const actions::ActionTable& Actions() const { return actions_; }
  // The popup of the node under the pointer (which becomes current): its properties, rename,
  // delete, hide, display modes, assembly, new section and streamline, fit, find.
  void ShowNodeMenu(const wxTreeItemId& item, const wxPoint& at);
  // A left click at a point of the tree (client coordinates): on the check box it ticks, on the
  // icon's eye it hides; on the label Ctrl ticks and Shift ticks the range from the current node
  // to it. The tree's own handling (selection) follows.
  void OnTreeClick(const wxPoint& at, bool ctrl, bool shift);
  // The image of a node's item and of the item while selected (layer states: visibility or
  // display mode, kind, active mark).
  int ImageOf(const CObjManNode& node, bool selected) const;
  const common::TLayeredIcons& Icons() const { return icons_; }
  // The document changed through one of the frame's actions (the views show it).
  std::function<void()> on_document_changed;

  // Told when the frame is going (Esc, its close box), while it is still whole.
  std::function<void()> on_closing;

 private:
  // Keeps the column width and tells on_closing, once.
  void Going();
  // The check box (state image) of an item.
  void GiveState(const wxTreeItemId& item);
  void RebuildTree();
  // The items follow the nodes: kept where they stand, set where they differ.
  void SyncTree();
  void SyncChildren(const wxTreeItemId& parent, const std::vector<const CObjManNode*>& nodes);
  // A kept item set where it differs from its node, its children following.
  void SyncItem(const wxTreeItemId& item, const CObjManNode& node);
  // The named root groups' subtrees alone.
  void SyncRoots(const std::vector<const CObjManNode*>& roots);
  std::vector<const CObjManNode*> RootGroups() const;
  void AddChildren(const wxTreeItemId& parent, const CObjManNode& node);
  // A node's item (and its children's) after `after` (none: first).
  wxTreeItemId AddNode(const wxTreeItemId& parent, const CObjManNode& node, const wxTreeItemId& after);
  void SelectCurrent();
  void OnSelectionChanged(wxTreeEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void BuildActions();
  // The Delete key: asked first (a root group is cleared, another node removed).
  void AskAndDelete();
  // The menu's choice as a command of this frame (its own actions, else the main frame's).
  void RunMenu(wxMenu& menu, const wxPoint& at);
  CObjManNode* Current() const;
  // Sets the item's images where they differ from the node's.
  void ApplyImages(const wxTreeItemId& item, const CObjManNode& node);
  // Shift+click: every checkable node from the current one's item to this one, both included.
  void TickRange(const wxTreeItemId& to);
  void Assemble();
  bool CanDelete(const CObjManNode* node) const;

  wxSplitterWindow* splitter_ = nullptr;
  wxTreeCtrl* tree_ = nullptr;
  wxHtmlWindow* description_ = nullptr;
  std::string plain_;
  std::int32_t* pane_size_;
  CPlot3DDoc* doc_ = nullptr;
  std::uint32_t colour_ = 0;
  // The node the description shows and whether a hint made it stale.
  const CObjManNode* shown_ = nullptr;
  std::uint64_t shown_mask_ = 0;  // the hints that make its description stale
  bool stale_ = true;
  std::string rich_;
  int updating_ = 0;  // raised while the frame changes its own items
  bool closing_told_ = false;
  const actions::ActionRegistry& registry_;
  gui::Prompt& prompt_;
  common::CUnitsTable& units_;
  actions::ActionTable actions_{"objects manager"};
  common::TLayeredIcons icons_;
};

}  // namespace viewer::objects_manager
