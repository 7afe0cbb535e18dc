#include "objects-manager/objects_manager_frame.hpp"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/menu.h>

#include <algorithm>
#include <map>
#include <vector>

#include "commands/streamline_assembly.hpp"
#include "common/ui/clipboard.hpp"
#include "platform/gui/work_area.hpp"
#include "common/ui/tree_hit_test.hpp"
#include "common/units/units_table.hpp"
#include "descriptions/object_descriptions.hpp"
#include "common/ui/multi_tree.hpp"
#include "common/text/rich_text.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "document/command_ids.hpp"
#include "objects-manager/icon_strips.hpp"
#include "objects-manager/kept_icons.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::objects_manager {

namespace {

class NodeData : public wxTreeItemData {
 public:
  explicit NodeData(const CObjManNode* node) : node(node) {}
  const CObjManNode* node;
};

// Groups whose members the tree does not list (cooling units, racks, tiles and the like).
bool ShowsChildren(const CObjManNode& node) {
  switch (node.GetImageIndex()) {
    case 54: case 55: case 56: case 57: case 59: case 67:
      return false;
    default:
      return true;
  }
}

// The check-box cells of the tree's state images: blank, a grey filled box (no check box), an
// empty box and a ticked one.
wxImageList* MakeStateImages() {
  constexpr int kCell = 18;
  auto* list = new wxImageList(kCell, kCell, true, 4);
  for (int cell = 0; cell < 4; ++cell) {
    wxBitmap bitmap(kCell, kCell, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      if (cell > 0) {
        dc.SetPen(wxPen(wxColour(96, 96, 96)));
        dc.SetBrush(cell == 1 ? wxBrush(wxColour(192, 192, 192)) : *wxWHITE_BRUSH);
        dc.DrawRectangle(3, 3, 12, 12);
      }
      if (cell == 3) {
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(5, 9, 8, 12);
        dc.DrawLine(8, 12, 13, 5);
      }
    }
    list->Add(bitmap, *wxWHITE);
  }
  return list;
}

int StateImageOf(const CObjManNode& node) {
  if ((node.flags & kNodeCheckBox) == 0) return 1;
  return (node.flags & kNodeTicked) != 0 ? 3 : 2;
}

}  // namespace

wxSize CObjectsManagerFrame::DefaultSize() {
  const wxRect screen = gui::WorkArea();
  return {(screen.GetWidth() - 350) / 2, screen.GetHeight() - 200};
}

CObjectsManagerFrame::CObjectsManagerFrame(wxFrame* main_frame, const std::string& doc_title, std::int32_t* pane_size,
                                           const actions::ActionRegistry& registry, gui::Prompt& prompt,
                                           common::CUnitsTable& units, KeptIcons& kept_icons)
    : gui::FloatingFrame(nullptr, main_frame, "Objects Manager", true),
      pane_size_(pane_size),
      registry_(registry),
      prompt_(prompt),
      units_(units) {
  SetSize(DefaultSize());
  SetMinSize(wxSize(400, 400));
  Retitle(doc_title);
  splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  splitter_->SetMinimumPaneSize(20);
  tree_ = new wxTreeCtrl(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_EDIT_LABELS |
                             wxBORDER_SUNKEN);
  tree_->SetIndent(45);
  tree_->AssignStateImageList(MakeStateImages());
  // Every combination of the three layers, composed once for the program.
  auto* images = new wxImageList(kIconWidth, kIconHeight, true, 1232);
  kept_icons.Build(KeptIconSet::manager, *images, icons_, [] {
    const auto layers = ObjectIconLayers();
    return std::vector<common::IconLayer>(layers.begin(), layers.end());
  });
  tree_->AssignImageList(images);
  // Clicks on the check box and the icon's eye are told apart here (the state image's own
  // event would tick a second time).
  tree_->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [](wxTreeEvent&) {});
  tree_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    OnTreeClick(e.GetPosition(), e.ControlDown(), e.ShiftDown());
    e.Skip();
  });
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) {
    if (auto* node = const_cast<CObjManNode*>(NodeOf(e.GetItem())); node != nullptr && doc_ != nullptr) {
      if (node != doc_->current_node) doc_->SelectNode(node);
      wxCommandEvent properties(wxEVT_MENU, registry_.ToolkitId(command::kProperties));
      properties.SetEventObject(this);
      ProcessWindowEvent(properties);
    }
  });
  description_ = new wxHtmlWindow(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN);
  description_->Bind(wxEVT_HTML_LINK_CLICKED, [this](wxHtmlLinkEvent& e) {
    const std::string href = gui::FromWx(e.GetLinkInfo().GetHref());
    if (href.rfind("unit:", 0) == 0) ChooseUnit(href.substr(5), description_->ScreenToClient(wxGetMousePosition()));
  });
  const int left = pane_size_ != nullptr && *pane_size_ > 0 ? *pane_size_ : DefaultSize().GetWidth() / 2;
  splitter_->SplitVertically(tree_, description_, left);
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CObjectsManagerFrame::OnSelectionChanged, this);
  // Each check box is given as its item comes on the screen: setting one makes the tree measure
  // the item's text at once (a second for 50,000 items, nearly all of them never seen).
  // (The idle time catches what a scroll or a change brought on before the next paint.)
  tree_->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
    GiveStatesOnScreen();
    e.Skip();
  });
  tree_->Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    GiveStatesOnScreen();
    e.Skip();
  });
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& e) {
    if (const CObjManNode* n = NodeOf(e.GetItem()); n != nullptr && updating_ == 0)
      const_cast<CObjManNode*>(n)->flags &= ~kNodeCollapsed;
  });
  tree_->Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& e) {
    if (const CObjManNode* n = NodeOf(e.GetItem()); n != nullptr && updating_ == 0)
      const_cast<CObjManNode*>(n)->flags |= kNodeCollapsed;
  });
  description_->Bind(wxEVT_CONTEXT_MENU, &CObjectsManagerFrame::OnContextMenu, this);
  tree_->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& e) { ShowNodeMenu(e.GetItem(), e.GetPoint()); });
  tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    const CObjManNode* node = NodeOf(e.GetItem());
    if (node == nullptr || (node->flags & kNodeRenamable) == 0) e.Veto();
  });
  tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    auto* node = const_cast<CObjManNode*>(NodeOf(e.GetItem()));
    if (e.IsEditCancelled() || node == nullptr || doc_ == nullptr) return;
    // Any text, also an empty one.
    node->name = gui::FromWx(e.GetLabel());
    // Told once the edit is over: the tree may be made again from the hint.
    CallAfter([this] {
      if (doc_ != nullptr) doc_->UpdateViews(hints::kSectionDisplay | hints::kXyPlot | hints::kLabels | hints::kTables);
    });
  });
  tree_->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
    if (e.GetKeyCode() == WXK_DELETE) {
      AskAndDelete();
      return;
    }
    // Space ticks the current node's check box; F2 renames it.
    const int id = e.GetKeyCode() == WXK_SPACE ? command::kToggleCheck : e.GetKeyCode() == WXK_F2 ? command::kRenameObject : 0;
    if (id == 0) {
      e.Skip();
      return;
    }
    wxCommandEvent run(wxEVT_MENU, registry_.ToolkitId(id));
    run.SetEventObject(this);
    ProcessWindowEvent(run);
  });
  BuildActions();
  gui::BindActions(*this, actions_, registry_, [this] {
    if (on_document_changed) on_document_changed();
  });
  // Esc closes the frame from either pane.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
    if (key.GetKeyCode() == WXK_ESCAPE && key.GetModifiers() == wxMOD_NONE) {
      Close();
      return;
    }
    if (key.GetKeyCode() == 'C' && key.GetModifiers() == wxMOD_CONTROL && FindFocus() == description_) {
      // The whole visible text, as "&Copy" does (the view shows no hidden parts to select).
      CopyDescription();
      return;
    }
    key.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    Going();
    Destroy();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    RefreshDescription();
    e.Skip();
  });
}

CObjectsManagerFrame::~CObjectsManagerFrame() { Going(); }

void CObjectsManagerFrame::Going() {
  if (closing_told_) return;
  closing_told_ = true;
  // The tree's column width is kept for the next frame.
  if (pane_size_ != nullptr && splitter_ != nullptr && splitter_->IsSplit()) *pane_size_ = splitter_->GetSashPosition();
  if (on_closing) on_closing();
}

void CObjectsManagerFrame::Retitle(const std::string& doc_title) {
  SetTitle(gui::ToWx((doc_title.empty() ? std::string("Untitled") : doc_title) + " - Objects Manager"));
}

void CObjectsManagerFrame::AttachDocument(CPlot3DDoc* doc, std::uint32_t text_colour) {
  // The same document again: the hints keep the tree up to date.
  if (doc == doc_ && doc_ != nullptr && !tree_->IsEmpty() && text_colour == colour_) return;
  doc_ = doc;
  colour_ = text_colour;
  shown_ = nullptr;
  stale_ = true;
  RebuildTree();
}

void CObjectsManagerFrame::ForgetDocument() {
  ++updating_;
  tree_->DeleteAllItems();
  --updating_;
  doc_ = nullptr;
  shown_ = nullptr;
  stale_ = true;
  rich_.clear();
  plain_.clear();
  description_->SetPage("");
}

const CObjManNode* CObjectsManagerFrame::NodeOf(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  const auto* data = dynamic_cast<NodeData*>(tree_->GetItemData(item));
  return data != nullptr ? data->node : nullptr;
}

wxTreeItemId CObjectsManagerFrame::ItemOf(const CObjManNode* node) const {
  if (node == nullptr || tree_->IsEmpty()) return {};
  // Down the node's own groups first: a walk of the whole tree at every selection is slow on a
  // large model.
  std::vector<const CObjManNode*> groups;
  for (const CObjManNode* n = node; n != nullptr; n = n->parent) groups.push_back(n);
  wxTreeItemId found = tree_->GetRootItem();
  for (auto g = groups.rbegin(); g != groups.rend() && found.IsOk(); ++g) {
    wxTreeItemIdValue cookie;
    wxTreeItemId c = tree_->GetFirstChild(found, cookie);
    while (c.IsOk() && NodeOf(c) != *g) c = tree_->GetNextChild(found, cookie);
    found = c;
  }
  if (found.IsOk()) return found;
  // Else depth first from the hidden root.
  std::vector<wxTreeItemId> stack{tree_->GetRootItem()};
  while (!stack.empty()) {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    if (NodeOf(item) == node) return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree_->GetFirstChild(item, cookie); c.IsOk(); c = tree_->GetNextChild(item, cookie)) stack.push_back(c);
  }
  return {};
}

wxTreeItemId CObjectsManagerFrame::AddNode(const wxTreeItemId& parent, const CObjManNode& node, const wxTreeItemId& after) {
  // The images go with the item: each later change of one measures the item's text anew.
  const int image = ImageOf(node, false), selected = ImageOf(node, true);
  const wxTreeItemId item = after.IsOk() ? tree_->InsertItem(parent, after, gui::ToWx(node.name), image, selected, new NodeData(&node))
                                         : tree_->PrependItem(parent, gui::ToWx(node.name), image, selected, new NodeData(&node));
  // The check box comes when the item comes on the screen (GiveStatesOnScreen).
  if (node.IsGroup() && ShowsChildren(node)) AddChildren(item, node);
  if (node.IsGroup() && (node.flags & kNodeCollapsed) == 0 && tree_->ItemHasChildren(item)) tree_->Expand(item);
  return item;
}

void CObjectsManagerFrame::GiveState(const wxTreeItemId& item) {
  const CObjManNode* node = NodeOf(item);
  if (node == nullptr) return;
  if (const int state = StateImageOf(*node); tree_->GetItemState(item) != state) tree_->SetItemState(item, state);
}

namespace {

// The item after `item` in the tree's visible order (into open groups, then onwards).
wxTreeItemId NextShown(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  wxTreeItemIdValue cookie;
  if (tree.IsExpanded(item))
    if (const wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk()) return child;
  for (wxTreeItemId at = item; at.IsOk() && at != tree.GetRootItem(); at = tree.GetItemParent(at))
    if (const wxTreeItemId next = tree.GetNextSibling(at); next.IsOk()) return next;
  return {};
}

}  // namespace

void CObjectsManagerFrame::GiveStatesOnScreen() {
  if (tree_->IsEmpty()) return;
  const wxSize size = tree_->GetClientSize();
  int flags = 0;
  wxTreeItemId item = tree_->HitTest(wxPoint(1, 1), flags);
  if (!item.IsOk()) {
    wxTreeItemIdValue cookie;
    item = tree_->GetFirstChild(tree_->GetRootItem(), cookie);
  }
  // No row is lower than an icon: that many rows fill the window.
  const int rows = std::max(size.y, 0) / objects_manager::kIconHeight + 2;
  for (int n = 0; n < rows && item.IsOk(); ++n, item = NextShown(*tree_, item))
    if (tree_->GetItemState(item) == wxTREE_ITEMSTATE_NONE) GiveState(item);
}

void CObjectsManagerFrame::AddChildren(const wxTreeItemId& parent, const CObjManNode& node) {
  wxTreeItemId previous;
  for (const auto& child : node.children) previous = AddNode(parent, *child, previous);
}

void CObjectsManagerFrame::SyncChildren(const wxTreeItemId& parent, const std::vector<const CObjManNode*>& nodes) {
  // The items that stand for the nodes stay (set only where they differ); a node that moved or
  // is new gets an item at its place; items of nodes that went are deleted.
  std::map<const CObjManNode*, wxTreeItemId> existing;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree_->GetFirstChild(parent, cookie); c.IsOk(); c = tree_->GetNextChild(parent, cookie))
    if (const CObjManNode* n = NodeOf(c)) existing[n] = c;
  wxTreeItemId previous;
  for (const CObjManNode* node : nodes) {
    const wxTreeItemId expected = previous.IsOk() ? tree_->GetNextSibling(previous) : tree_->GetFirstChild(parent, cookie);
    auto found = existing.find(node);
    wxTreeItemId item;
    if (found != existing.end() && found->second == expected) {
      item = found->second;
      existing.erase(found);
      SyncItem(item, *node);
    } else {
      if (found != existing.end()) {
        tree_->Delete(found->second);
        existing.erase(found);
      }
      item = AddNode(parent, *node, previous);
    }
    previous = item;
  }
  for (const auto& [node, item] : existing) tree_->Delete(item);
}

void CObjectsManagerFrame::SyncItem(const wxTreeItemId& item, const CObjManNode& node) {
  if (const wxString text = gui::ToWx(node.name); tree_->GetItemText(item) != text) tree_->SetItemText(item, text);
  // An item not yet given its check box gets it when it comes into view.
  if (tree_->GetItemState(item) != wxTREE_ITEMSTATE_NONE) GiveState(item);
  ApplyImages(item, node);
  if (node.IsGroup() && ShowsChildren(node)) {
    std::vector<const CObjManNode*> children;
    for (const auto& c : node.children) children.push_back(c.get());
    SyncChildren(item, children);
  }
  const bool expand = node.IsGroup() && (node.flags & kNodeCollapsed) == 0 && tree_->ItemHasChildren(item);
  if (expand != tree_->IsExpanded(item)) expand ? tree_->Expand(item) : tree_->Collapse(item);
}

void CObjectsManagerFrame::SyncRoots(const std::vector<const CObjManNode*>& roots) {
  if (doc_ == nullptr || tree_->IsEmpty()) return RebuildTree();
  ++updating_;
  tree_->Freeze();
  bool missing = false;
  for (const CObjManNode* root : roots) {
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree_->GetFirstChild(tree_->GetRootItem(), cookie);
    while (item.IsOk() && NodeOf(item) != root) item = tree_->GetNextChild(tree_->GetRootItem(), cookie);
    if (!item.IsOk()) {
      missing = true;
      break;
    }
    SyncItem(item, *root);
  }
  GiveStatesOnScreen();
  tree_->Thaw();
  --updating_;
  // A root group without its item: the tree is made anew.
  if (missing) return RebuildTree();
  SelectCurrent();
}

void CObjectsManagerFrame::SyncTree() {
  if (doc_ == nullptr || !doc_->component_root || tree_->IsEmpty()) return RebuildTree();
  ++updating_;
  tree_->Freeze();
  SyncChildren(tree_->GetRootItem(), RootGroups());
  GiveStatesOnScreen();
  tree_->Thaw();
  --updating_;
  SelectCurrent();
}

std::vector<const CObjManNode*> CObjectsManagerFrame::RootGroups() const {
  std::vector<const CObjManNode*> roots;
  if (doc_ == nullptr || !doc_->component_root) return roots;
  // The seven root groups in their order.
  for (const CObjManNode* r : {static_cast<const CObjManNode*>(doc_->component_root.get()), static_cast<const CObjManNode*>(doc_->sections.get()),
                               static_cast<const CObjManNode*>(doc_->streamlines.get()), static_cast<const CObjManNode*>(doc_->probes.get()),
                               static_cast<const CObjManNode*>(doc_->labels.get()), static_cast<const CObjManNode*>(doc_->tables.get()),
                               static_cast<const CObjManNode*>(doc_->xy_plots.get())})
    if (r != nullptr) roots.push_back(r);
  return roots;
}

void CObjectsManagerFrame::RebuildTree() {
  ++updating_;
  tree_->Freeze();
  tree_->DeleteAllItems();
  const wxTreeItemId root = tree_->AddRoot("");
  wxTreeItemId previous;
  for (const CObjManNode* r : RootGroups()) previous = AddNode(root, *r, previous);
  GiveStatesOnScreen();
  tree_->Thaw();
  --updating_;
  SelectCurrent();
}

void CObjectsManagerFrame::SelectCurrent() {
  if (doc_ == nullptr) return;
  ++updating_;
  const wxTreeItemId item = ItemOf(doc_->current_node);
  if (item.IsOk()) {
    tree_->SelectItem(item);
    tree_->EnsureVisible(item);
  } else if (const wxTreeItemId old = tree_->GetSelection(); old.IsOk()) {
    tree_->Unselect();
  }
  --updating_;
}

void CObjectsManagerFrame::OnSelectionChanged(wxTreeEvent& event) {
  if (updating_ > 0 || doc_ == nullptr) return;
  auto* node = const_cast<CObjManNode*>(NodeOf(event.GetItem()));
  if (node == nullptr || node == doc_->current_node) return;
  doc_->SelectNode(node);
}

void CObjectsManagerFrame::OnDocumentHints(std::uint64_t h) {
  if (doc_ == nullptr) return;
  // A new document: the tree is made anew; nodes added, removed, renamed or hidden: the items
  // follow them.
  constexpr std::uint64_t kStructure = hints::kDocument | hints::kComponentDisplay | hints::kSections | hints::kCurrentSection | hints::kSectionDisplay |
                                       hints::kStreamlines | hints::kXyPlots | hints::kXyPlot | hints::kCurrentXyPlot | hints::kProbes |
                                       hints::kLabels | hints::kTables;
  if ((h & hints::kDocument) != 0) {
    RebuildTree();
  } else if ((h & hints::kComponentDisplay) != 0) {
    SyncTree();
  } else if ((h & kStructure) != 0) {
    // Only the subtrees the hint names are walked.
    std::vector<const CObjManNode*> named;
    const std::pair<std::uint64_t, const CObjManNode*> roots[] = {
        {hints::kSections | hints::kCurrentSection | hints::kSectionDisplay, doc_->sections.get()}, {hints::kStreamlines, doc_->streamlines.get()},
        {hints::kXyPlots | hints::kXyPlot | hints::kCurrentXyPlot, doc_->xy_plots.get()},  {hints::kProbes, doc_->probes.get()},
        {hints::kLabels, doc_->labels.get()},     {hints::kTables, doc_->tables.get()}};
    for (const auto& [bit, root] : roots)
      if ((h & bit) != 0 && root != nullptr) named.push_back(root);
    SyncRoots(named);
  } else if ((h & hints::kCurrentNode) != 0) {
    SelectCurrent();
  }
  // The shown node may be gone by now (an undo replaces the nodes it restores): only its mask,
  // taken when it was shown, is read.
  if ((h & shown_mask_) != 0 || (h & (hints::kDocument | hints::kSceneViewSettings)) != 0) stale_ = true;
}

void CObjectsManagerFrame::RefreshDescription() {
  const CObjManNode* node = doc_ != nullptr ? doc_->current_node : nullptr;
  if (node == shown_ && !stale_) return;
  shown_ = node;
  shown_mask_ = descriptions::StaleHintMask(node);
  stale_ = false;
  rich_ = doc_ != nullptr ? descriptions::CObjectDescriber(*doc_, colour_).Describe(node) : std::string();
  plain_ = common::RichTextToPlain(rich_);
  // The view keeps where it was scrolled to (a unit change rebuilds the same text).
  int x = 0, y = 0;
  description_->GetViewStart(&x, &y);
  description_->SetPage(gui::ToWx(common::RichTextToHtml(rich_)));
  description_->Scroll(x, y);
}

bool CObjectsManagerFrame::CopyDescription() {
  RefreshDescription();
  return common::CopyTextAndRichTextToClipboard(plain_, common::RichTextWithoutLinkPrefixes(rich_));
}

bool CObjectsManagerFrame::ChooseUnit(const std::string& name, const wxPoint& at) {
  const common::CUnitsCategory* found = units_.FindCategoryByUnitName(name);
  if (found == nullptr) return false;
  int category = -1;
  for (int c = -1; c < units_.CategoryCount(); ++c)
    if (&units_.Category(c) == found) category = c;
  if (category < 0) return false;
  common::CUnitsCategory& units = units_.Category(category);
  wxMenu menu;
  for (std::size_t u = 0; u < units.units.size(); ++u) {
    menu.AppendCheckItem(static_cast<int>(u) + 1, gui::ToWx(units.units[u].name));
    menu.Check(static_cast<int>(u) + 1, static_cast<std::int32_t>(u) == units.current);
  }
  const int chosen = prompt_.ChooseMenuItem(description_, menu, at);
  if (chosen < 1 || chosen > static_cast<int>(units.units.size()) || chosen - 1 == units.current) return true;
  units.current = chosen - 1;
  // Every view shows the new unit; this text is rebuilt at idle.
  if (doc_ != nullptr) doc_->UpdateViews(hints::kUnits);
  return true;
}

CObjManNode* CObjectsManagerFrame::Current() const { return doc_ != nullptr ? doc_->current_node : nullptr; }

bool CObjectsManagerFrame::CanDelete(const CObjManNode* node) const {
  if (node == nullptr || dynamic_cast<const CObjManComp*>(node) != nullptr || dynamic_cast<const CObjManGroupComp*>(node) != nullptr)
    return false;
  return !node->IsGroup() || node->parent != nullptr || !node->children.empty();
}

void CObjectsManagerFrame::BuildActions() {
  using actions::Action;
  actions_.Add(Action(command::kCopyDescription, "&Copy").Does([this] { CopyDescription(); }));
  actions_.Add(Action(command::kRenameObject, "&Rename").Key("F2")
                   .EnabledWhen([this] { return Current() != nullptr && (Current()->flags & kNodeRenamable) != 0; })
                   .Does([this] {
                     if (const wxTreeItemId item = ItemOf(Current()); item.IsOk()) tree_->EditLabel(item);
                   }));
  actions_.Add(Action(command::kHideObject, "&Hide")
                   .EnabledWhen([this] { return Current() != nullptr; })
                   .CheckedWhen([this] { return Current() != nullptr && (Current()->flags & kNodeHidden) != 0; })
                   .Does([this] { doc_->SetNodeHidden(Current()); }));
  actions_.Add(Action(command::kToggleCheck).EnabledWhen([this] { return Current() != nullptr; }).Does([this] {
    // A node without a check box keeps its flags.
    Current()->ToggleFlags(kNodeTicked);
    if (const wxTreeItemId item = ItemOf(Current()); item.IsOk()) tree_->SetItemState(item, StateImageOf(*Current()));
  }));
  actions_.Add(Action(command::kAssemble, "&Assemble")
                   .EnabledWhen([this] { return Current() != nullptr && (Current()->flags & kNodeTicked) != 0; })
                   .Does([this] { Assemble(); }));
  actions_.Add(Action(command::kDisassemble, "D&isassemble")
                   .EnabledWhen([this] { return CanDisassemble(Current()); })
                   .Does([this] { DisassembleStreamlineGroup(*doc_, Current()); }));
  // Delete (a node with a parent) or clear (a root group): the document's own delete.
  actions_.Add(Action(command::kDeleteObject, "&Delete").Key("Del")
                   .EnabledWhen([this] { return CanDelete(Current()); })
                   .Does([this] {
                     wxCommandEvent remove(wxEVT_MENU, registry_.ToolkitId(command::kDelete));
                     remove.SetEventObject(this);
                     if (wxWindow* main = MainFrame()) main->GetEventHandler()->ProcessEvent(remove);
                   }));
}

void CObjectsManagerFrame::AskAndDelete() {
  const CObjManNode* node = Current();
  if (!CanDelete(node)) return;
  gui::MessageRequest ask;
  ask.title = "Vistrane";
  ask.text = node->parent == nullptr ? "Do you really want to clear this group item?" : "Do you really want to remove this item?";
  ask.buttons = gui::Buttons::yes_no;
  ask.icon = gui::Icon::question;
  ask.owner = this;
  if (prompt_.Message(ask) != gui::Answer::yes) return;
  wxCommandEvent remove(wxEVT_MENU, registry_.ToolkitId(command::kDeleteObject));
  remove.SetEventObject(this);
  ProcessWindowEvent(remove);
}

void CObjectsManagerFrame::RunMenu(wxMenu& menu, const wxPoint& at) {
  // The items take their rules before the menu shows, as a popup's would.
  menu.UpdateUI(this);
  const int chosen = prompt_.ChooseMenuItem(tree_, menu, at);
  if (chosen == -1 || chosen == wxID_NONE) return;
  wxCommandEvent command(wxEVT_MENU, chosen);
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

void CObjectsManagerFrame::ShowNodeMenu(const wxTreeItemId& item, const wxPoint& at) {
  if (!item.IsOk() || doc_ == nullptr) return;
  if (auto* node = const_cast<CObjManNode*>(NodeOf(item)); node != nullptr && node != doc_->current_node) doc_->SelectNode(node);
  using gui::kSeparator;
  std::unique_ptr<wxMenu> menu(gui::BuildMenu(
      registry_, {command::kProperties, command::kRenameObject, command::kDeleteObject, kSeparator, command::kHideObject,
                  command::kWireframe, command::kComponentTypeColour, command::kCustomColour, command::kVariableColour,
                  command::kVariableMaxColour, kSeparator, command::kAssemble, command::kDisassemble, kSeparator,
                  command::kCreateSection, command::kCreateStreamline, command::kStreamlinePattern, kSeparator, command::kFitObject,
                  command::kFindObjects}));
  // A root group is cleared, not deleted.
  const CObjManNode* current = Current();
  if (wxMenuItem* remove = menu->FindItem(registry_.ToolkitId(command::kDeleteObject));
      remove != nullptr && current != nullptr && current->parent == nullptr)
    remove->SetItemLabel("Cl&ear\tDel");
  RunMenu(*menu, at);
}

int CObjectsManagerFrame::ImageOf(const CObjManNode& node, bool selected) const {
  const bool active = (node.flags & kNodeActive) != 0;
  const int visibility = (node.flags & kNodeHidden) != 0       ? 0
                         : (node.flags & kNodeComponent) != 0 ? 2 + std::clamp(node.display_mode, 0, 4)
                                                              : 1;
  const int states[3] = {visibility, node.GetImageIndex(), selected ? (active ? 3 : 1) : (active ? 2 : 0)};
  return icons_.GetImageIndex(states);
}

void CObjectsManagerFrame::ApplyImages(const wxTreeItemId& item, const CObjManNode& node) {
  for (const auto& [which, selected] : {std::pair{wxTreeItemIcon_Normal, false}, std::pair{wxTreeItemIcon_Selected, true}})
    if (const int image = ImageOf(node, selected); tree_->GetItemImage(item, which) != image)
      tree_->SetItemImage(item, image, which);
}

void CObjectsManagerFrame::OnTreeClick(const wxPoint& at, bool ctrl, bool shift) {
  if (doc_ == nullptr) return;
  int flags = 0;
  wxPoint offset;
  const wxTreeItemId item = common::TreeHitTestIcon(*tree_, at, flags, offset);
  auto* node = const_cast<CObjManNode*>(NodeOf(item));
  if (node == nullptr) return;
  const auto run = [this](int id) {
    wxCommandEvent e(wxEVT_MENU, registry_.ToolkitId(id));
    e.SetEventObject(this);
    ProcessWindowEvent(e);
  };
  if ((flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0) {
    if (node != doc_->current_node) doc_->SelectNode(node);
    run(command::kToggleCheck);
  } else if ((flags & wxTREE_HITTEST_ONITEMICON) != 0) {
    // The row may be taller than the icon: only the column tells the layers apart.
    if (icons_.HitTestLayer(offset.x, std::clamp(offset.y, 0, kIconHeight - 1)) == 0) {
      if (node != doc_->current_node) doc_->SelectNode(node);
      run(command::kHideObject);
    }
  } else if ((flags & wxTREE_HITTEST_ONITEMLABEL) != 0) {
    if (ctrl) {
      if (node != doc_->current_node) doc_->SelectNode(node);
      run(command::kToggleCheck);
    } else if (shift) {
      TickRange(item);
    }
  }
}

void CObjectsManagerFrame::TickRange(const wxTreeItemId& to) {
  const wxTreeItemId from = ItemOf(doc_->current_node);
  if (to == from) return;
  if (!from.IsOk()) {
    // No current item to start from: the click ticks its own node.
    if (auto* node = const_cast<CObjManNode*>(NodeOf(to))) node->ToggleFlags(kNodeTicked);
    RebuildTree();
    return;
  }
  bool inside = false;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId i = tree_->GetFirstChild(tree_->GetRootItem(), cookie); i.IsOk(); i = tree_->GetNextVisible(i)) {
    const bool end = i == from || i == to;
    if (end || inside)
      if (auto* node = const_cast<CObjManNode*>(NodeOf(i)); node != nullptr && (node->flags & kNodeCheckBox) != 0)
        node->flags |= kNodeTicked;
    if (end && inside) break;
    if (end) inside = true;
  }
  RebuildTree();
}

void CObjectsManagerFrame::Assemble() {
  if (AssembleCheckedStreamlines(*doc_) != AssembleResult::levels_differ) return;
  gui::MessageRequest refuse;
  refuse.title = "Vistrane";
  refuse.text = kAssembleLevelsMessage;
  refuse.buttons = gui::Buttons::ok;
  refuse.icon = gui::Icon::warning;
  refuse.owner = this;
  prompt_.Message(refuse);
}

void CObjectsManagerFrame::OnContextMenu(wxContextMenuEvent& e) {
  wxMenu menu;
  gui::AppendItems(menu, registry_, {command::kCopyDescription});
  RunMenu(menu, description_->ScreenToClient(e.GetPosition()));
}

}  // namespace viewer::objects_manager
