#include "modeller/ui/objects-manager/objects_manager_frame.hpp"

#include "common/text/rich_text.hpp"
#include "common/ui/clipboard.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/object_info.hpp"
#include "modeller/commands/tree_clicks.hpp"
#include "modeller/commands/tree_moves.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/frames.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/strings.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

// A node whose name its user may not change.
constexpr std::uint32_t kNoRenameFlag = 0x100;

struct EntryData : wxTreeItemData {
  explicit EntryData(ObjectsTreeItem* e) : entry(e) {}
  ObjectsTreeItem* entry;
};

wxRect RectOf(const WindowPlacementRecord& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The tree control, whose rebuild may wait for the next idle pass: whatever asks it for its
// items (its root, its selection, the item at a point) or comes from its user or shows it (a
// click, a key, a paint) takes the rebuild first, so no one sees or acts on a stale tree. Item
// ids in hand stay as they are: they are of the tree as it is.
class ObjectsTreeCtrl : public wxTreeCtrl {
 public:
  ObjectsTreeCtrl(wxWindow* parent, long style, std::function<void()> take_rebuild)
      : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), take_rebuild_(std::move(take_rebuild)) {}
  // The frame goes before its children: from then on nothing is rebuilt.
  void FrameGone() {
    take_rebuild_ = [] {};
  }

  unsigned int GetCount() const override { return (take_rebuild_(), wxTreeCtrl::GetCount()); }
  wxTreeItemId GetRootItem() const override { return (take_rebuild_(), wxTreeCtrl::GetRootItem()); }
  wxTreeItemId GetSelection() const override { return (take_rebuild_(), wxTreeCtrl::GetSelection()); }
  size_t GetSelections(wxArrayTreeItemIds& selections) const override {
    return (take_rebuild_(), wxTreeCtrl::GetSelections(selections));
  }
  wxTreeItemId GetFocusedItem() const override { return (take_rebuild_(), wxTreeCtrl::GetFocusedItem()); }
  wxTreeItemId GetFirstVisibleItem() const override { return (take_rebuild_(), wxTreeCtrl::GetFirstVisibleItem()); }

 protected:
  wxTreeItemId DoTreeHitTest(const wxPoint& point, int& flags) const override {
    return (take_rebuild_(), wxTreeCtrl::DoTreeHitTest(point, flags));
  }
  bool TryBefore(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_PAINT || type == wxEVT_CONTEXT_MENU || dynamic_cast<wxMouseEvent*>(&event) != nullptr ||
        dynamic_cast<wxKeyEvent*>(&event) != nullptr || dynamic_cast<wxScrollWinEvent*>(&event) != nullptr)
      take_rebuild_();
    return wxTreeCtrl::TryBefore(event);
  }

 private:
  std::function<void()> take_rebuild_;
};

}  // namespace

CObjectsManagerFrame::CObjectsManagerFrame(wxWindow* owner, std::function<CKelviaDoc*()> document,
                                           FrameLayoutSettings& layout, std::function<void(int)> send)
    // Owned by the main window, it stays above it: the main window maximised at the start would
    // hide it, and the first click on its button would then hide a manager never seen.
    : wxFrame(owner, wxID_ANY, "Objects Manager", wxDefaultPosition, wxSize(900, 640),
              wxDEFAULT_FRAME_STYLE | (owner != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0)),
      document_(std::move(document)),
      layout_(layout),
      send_(std::move(send)) {
  SetMinSize(wxSize(400, 400));
  if (layout_.objects_manager.IsSet()) SetSize(RectOf(layout_.objects_manager));
  splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
  // The tree over the two buttons of its form, the page beside them.
  auto* left = new wxPanel(splitter_);
  tree_ = new ObjectsTreeCtrl(left, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT,
                              [this] { TakeRebuild(); });
  tree_->SetIndent(28);
  tree_->SetImageList(&pictures_.Icons());
  tree_->SetStateImageList(&pictures_.States());
  info_ = new wxHtmlWindow(splitter_, wxID_ANY);
  const int width = GetClientSize().x;
  int left_width = layout_.splitter_position;
  // Unset or wider than the frame: half of it.
  if (left_width <= 0 || left_width >= width) left_width = width > 0 ? width / 2 : 360;
  selected_button_ = new wxButton(left, wxID_ANY, "&Selected...");
  library_button_ = new wxButton(left, wxID_ANY, "&Library >>");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(selected_button_, 0, wxALL, 3);
  buttons->AddStretchSpacer();
  buttons->Add(library_button_, 0, wxALL, 3);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(tree_, 1, wxEXPAND);
  column->Add(buttons, 0, wxEXPAND);
  left->SetSizer(column);
  splitter_->SplitVertically(left, info_, left_width);
  selected_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // At the pointer, as the program's popup for the selected objects.
    ShowButtonMenu(*selected_button_, SelectedObjectsCommands(), selected_button_->ScreenToClient(wxGetMousePosition()));
  });
  library_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Below the button's bottom-right corner.
    const wxSize size = library_button_->GetSize();
    ShowButtonMenu(*library_button_, ObjectsLibraryCommands(), wxPoint(size.x, size.y));
  });
  // A button offers its menu while any of its commands can run now.
  selected_button_->Bind(wxEVT_UPDATE_UI,
                         [this](wxUpdateUIEvent& e) { e.Enable(OffersAny(SelectedObjectsCommands())); });
  library_button_->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(OffersAny(ObjectsLibraryCommands())); });
  tree_->Bind(wxEVT_TREE_SEL_CHANGING, &CObjectsManagerFrame::OnSelecting, this);
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
    if (!updating_) ShowInformation(EntryOf(e.GetItem()));
  });
  tree_->Bind(wxEVT_TREE_KEY_DOWN, &CObjectsManagerFrame::OnKey, this);
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDED, &CObjectsManagerFrame::OnExpanded, this);
  tree_->Bind(wxEVT_TREE_ITEM_COLLAPSED, &CObjectsManagerFrame::OnExpanded, this);
  tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    const ObjectsTreeItem* entry = EntryOf(e.GetItem());
    if (entry == nullptr || entry->node == nullptr || entry->node->HasFlags(kNoRenameFlag) ||
        (double_clicked_ && !rename_asked_))
      e.Veto();
  });
  tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    CKelviaDoc* doc = document_();
    if (e.IsEditCancelled() || doc == nullptr || e.GetLabel().empty()) return;
    if (!doc->RenameCurrentObject(gui::FromWx(e.GetLabel()))) e.Veto();
  });
  tree_->Bind(wxEVT_LEFT_DOWN, &CObjectsManagerFrame::OnLeftDown, this);
  tree_->Bind(wxEVT_LEFT_DCLICK, &CObjectsManagerFrame::OnDoubleClick, this);
  tree_->Bind(wxEVT_TREE_BEGIN_DRAG, &CObjectsManagerFrame::OnBeginDrag, this);
  tree_->Bind(wxEVT_TREE_END_DRAG, &CObjectsManagerFrame::OnEndDrag, this);
  tree_->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (dragged_ != nullptr) {
      int flags = 0;
      DragOver(tree_->HitTest(e.GetPosition(), flags), e.ControlDown());
    }
    e.Skip();
  });
  // Esc or another window taking the mouse ends the drag without a drop.
  tree_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent& e) {
    if (dragged_ != nullptr) EndDrag({}, false);
    e.Skip();
  });
  tree_->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& e) {
    SelectItem(e.GetItem());
    if (tree_->GetSelection() != e.GetItem()) return;  // the document refused it
    std::unique_ptr<wxMenu> menu = BuildPopupMenu();
    const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(tree_, *menu, e.GetPoint());
    if (chosen > 0) RunCommand(registry_ != nullptr ? registry_->FromToolkitId(chosen) : chosen);
  });
  copy_cursor_ = TreeIcons::DropCursor(true);
  move_cursor_ = TreeIcons::DropCursor(false);
  drag_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnDragTimer(); });
  BuildTreeActions();
  // Before the tree sees it: H alone hides the current object.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if ((key == 'H' || key == 'h') && e.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
      SwitchReportMode();
      return;
    }
    e.Skip();
  });
  info_->Bind(wxEVT_HTML_LINK_CLICKED, [this](wxHtmlLinkEvent& e) {
    ChooseUnitOfLink(gui::FromWx(e.GetLinkInfo().GetHref()), info_->ScreenToClient(wxGetMousePosition()));
  });
  info_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    wxMenu menu;
    menu.Append(wxID_COPY, "&Copy");
    const wxPoint at = e.GetPosition() == wxDefaultPosition ? wxPoint(0, 0) : info_->ScreenToClient(e.GetPosition());
    if (gui::TheApp().GetPrompt().ChooseMenuItem(info_, menu, at) == wxID_COPY) CopyInformation();
  });
  // A current object chosen in a view shows here at the next idle pass, as a tree change does.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    RefreshInformation();
    e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, &CObjectsManagerFrame::OnClose, this);
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    e.Skip();
    if (!e.GetActive() || activated_) return;
    activated_ = true;
    // After the activation: a modal window inside it would come before the frame is up.
    CallAfter([this] {
      if (first_activated) first_activated();
    });
  });
  // Made as the program starts, before its project opens: the first fill waits for the first
  // read (the layout as the frame shows) as a tree change does.
  RebuildSoon();
}

CObjectsManagerFrame::~CObjectsManagerFrame() {
  static_cast<ObjectsTreeCtrl*>(tree_)->FrameGone();
  drag_timer_.Stop();
  if (dragged_ != nullptr)
    if (CKelviaDoc* doc = document_()) CancelTreeDrag(*doc);
  if (on_destroyed) on_destroyed();
}

void CObjectsManagerFrame::RetitleFor(const std::string& document_title) {
  SetTitle(gui::ToWx(gui::DocumentFirstTitle(document_title, "Objects Manager")));
}

const ObjectsTreeItem* CObjectsManagerFrame::EntryOf(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  auto* data = static_cast<EntryData*>(tree_->GetItemData(item));
  return data != nullptr ? data->entry : nullptr;
}

void CObjectsManagerFrame::Fill(const wxTreeItemId& parent, ObjectsTreeItem& entry) {
  // The pictures go in with the item: every later change costs the control a layout of it.
  const wxTreeItemId item =
      tree_->AppendItem(parent, gui::ToWx(entry.text), pictures_.Icon(entry.image, 0, entry.overlay),
                        pictures_.Icon(entry.image, 1, entry.overlay), new EntryData(&entry));
  if (entry.node != nullptr) shown_nodes_.insert(entry.node);
  if (entry.node != nullptr && entry.kind == kModelObject) node_items_.emplace(entry.node, item);
  if (const int state = pictures_.State(entry.state); state >= 0) tree_->SetItemState(item, state);
  if (entry.bold) tree_->SetItemBold(item, true);
  for (ObjectsTreeItem& child : entry.children) Fill(item, child);
  if (entry.expanded && !entry.children.empty()) tree_->Expand(item);
}

void CObjectsManagerFrame::ShowAppearance(const wxTreeItemId& item, const ObjectsTreeItem& entry) {
  tree_->SetItemImage(item, pictures_.Icon(entry.image, 0, entry.overlay), wxTreeItemIcon_Normal);
  tree_->SetItemImage(item, pictures_.Icon(entry.image, 1, entry.overlay), wxTreeItemIcon_Selected);
  const int state = pictures_.State(entry.state);
  if (state >= 0) tree_->SetItemState(item, state);
  tree_->SetItemBold(item, entry.bold);
}

void CObjectsManagerFrame::Rebuild() {
  rebuild_pending_ = false;
  updating_ = true;
  tree_->Freeze();
  tree_->DeleteAllItems();
  entries_.clear();
  shown_nodes_.clear();
  node_items_.clear();
  ++rebuilds_;
  stale_ = false;
  if (CKelviaDoc* doc = document_()) entries_ = BuildObjectsTree(*doc);
  const wxTreeItemId root = tree_->AddRoot("");
  for (ObjectsTreeItem& entry : entries_) Fill(root, entry);
  tree_->Thaw();
  SelectCurrentObject();
  updating_ = false;
  ShowInformation(EntryOf(tree_->GetSelection()));
}

void CObjectsManagerFrame::RebuildSoon() {
  if (rebuild_pending_) return;
  rebuild_pending_ = true;
  wxWakeUpIdle();
}

void CObjectsManagerFrame::SelectCurrentObject() {
  CKelviaDoc* doc = document_();
  CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (current == nullptr) return;
  if (auto it = node_items_.find(current); !stale_ && it != node_items_.end()) {
    if (it->second != tree_->GetSelection()) tree_->SelectItem(it->second);
    return;
  }
  std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& parent) -> wxTreeItemId {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(parent, cookie); child.IsOk();
         child = tree_->GetNextChild(parent, cookie)) {
      const ObjectsTreeItem* entry = EntryOf(child);
      if (entry != nullptr && entry->node == current && entry->kind == kModelObject) return child;
      if (wxTreeItemId below = find(child); below.IsOk()) return below;
    }
    return {};
  };
  const wxTreeItemId item = find(tree_->GetRootItem());
  if (item.IsOk() && item != tree_->GetSelection()) tree_->SelectItem(item);
}

void CObjectsManagerFrame::RefreshStates() { RefreshStatesBelow(tree_->GetRootItem()); }

void CObjectsManagerFrame::RefreshItem(const wxTreeItemId& item) {
  auto* data = static_cast<EntryData*>(tree_->GetItemData(item));
  if (data == nullptr || data->entry->node == nullptr) return;
  ++items_refreshed_;
  // The entry is read again from its node (its children stay as they are).
  const ObjectsTreeItem fresh = ModelObjectItem(*data->entry->node, false);
  ObjectsTreeItem* kept = data->entry;
  // Only what changed is told to the control (each change costs it a layout).
  if (kept->text != fresh.text) {
    kept->text = fresh.text;
    tree_->SetItemText(item, gui::ToWx(kept->text));
  }
  if (kept->overlay != fresh.overlay || kept->state != fresh.state) {
    kept->overlay = fresh.overlay;
    kept->state = fresh.state;
    ShowAppearance(item, *kept);
  }
}

void CObjectsManagerFrame::RefreshStatesBelow(const wxTreeItemId& top) {
  // Names and flags may have changed; the tree's shape stays.
  std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(parent, cookie); child.IsOk();
         child = tree_->GetNextChild(parent, cookie)) {
      RefreshItem(child);
      walk(child);
    }
  };
  const wxTreeItemId root = tree_->GetRootItem();
  // The item and the groups above it (a group shows what its children are), then those below.
  if (top != root)
    for (wxTreeItemId up = top; up.IsOk() && up != root; up = tree_->GetItemParent(up)) RefreshItem(up);
  walk(top);
}

bool CObjectsManagerFrame::RebuildMates() {
  CKelviaDoc* doc = document_();
  if (doc == nullptr) return false;
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = tree_->GetRootItem();
  for (wxTreeItemId item = tree_->GetFirstChild(root, cookie); item.IsOk(); item = tree_->GetNextChild(root, cookie)) {
    auto* data = static_cast<EntryData*>(tree_->GetItemData(item));
    if (data == nullptr || data->entry->kind != kMatesGroup) continue;
    // The entry keeps its place in the list (its item points at it); its children are new.
    tree_->Freeze();
    tree_->DeleteChildren(item);
    *data->entry = MatesGroupItem(*doc);
    tree_->SetItemText(item, gui::ToWx(data->entry->text));
    ShowAppearance(item, *data->entry);
    for (ObjectsTreeItem& child : data->entry->children) Fill(item, child);
    if (data->entry->expanded && !data->entry->children.empty()) tree_->Expand(item);
    tree_->Thaw();
    return true;
  }
  return false;
}

void CObjectsManagerFrame::OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) {
  if (sender == this) return;
  if ((hint & doc_hints::kNodeDestroyed) != 0 && object != nullptr) Forget(object);
  if ((hint & hint_sets::kManagerInfoStale) != 0) info_stale_ = true;
  if ((hint & hint_sets::kManagerTreeRebuild) != 0) RebuildSoon();
  // The rebuild to come selects the current object and shows every item's state.
  if (rebuild_pending_) return;
  updating_ = true;
  // A change of the model or the mates: the "Mates" branch again, and the objects' states
  // (a mate's overlay) where there are mates.
  if ((hint & hint_sets::kManagerMatesRebuild) != 0) {
    if (!RebuildMates()) {
      updating_ = false;
      return RebuildSoon();
    }
    CKelviaDoc* doc = document_();
    if (doc != nullptr && !doc->Mates().empty()) RefreshStates();
  }
  if ((hint & hint_sets::kManagerFollowCurrent) != 0) SelectCurrentObject();
  if ((hint & hint_sets::kManagerItemStates) != 0) {
    // A notice about one object reads its items again; one about none, every item.
    const auto it = object != nullptr && !stale_ ? node_items_.find(object) : node_items_.end();
    if (it != node_items_.end())
      RefreshStatesBelow(it->second);
    else
      RefreshStates();
  }
  updating_ = false;
}

void CObjectsManagerFrame::Forget(const CNodeObj* node) {
  // Nodes the tree does not show come and go too (the pre-processed model's own copies).
  if (stale_ || shown_nodes_.count(node) == 0) return;
  last_selected_ = nullptr;
  if (dragged_ != nullptr) {
    // A node went under the drag (an undo meanwhile): the drag ends without a drop.
    dragged_ = nullptr;
    drag_timer_.Stop();
    if (CKelviaDoc* doc = document_()) CancelTreeDrag(*doc);
  }
  // A node went: until the next rebuild no item leads to any node (one walk however many go,
  // a whole project among them).
  if (stale_) return;
  stale_ = true;
  std::function<void(std::vector<ObjectsTreeItem>&)> walk = [&](std::vector<ObjectsTreeItem>& items) {
    for (ObjectsTreeItem& item : items) {
      item.node = nullptr;
      walk(item.children);
    }
  };
  walk(entries_);
}

void CObjectsManagerFrame::ShowInformation(const ObjectsTreeItem*) {
  // Written at the next idle pass: inside a notification the project may be half made or half
  // gone (a new project tells of itself before its grid exists).
  info_stale_ = true;
}

void CObjectsManagerFrame::SwitchReportMode() {
  report_mode_ = !report_mode_;
  info_stale_ = true;
  RefreshInformation();
}

void CObjectsManagerFrame::RefreshInformation() {
  TakeRebuild();  // the page is of the tree's caret
  CKelviaDoc* doc = document_();
  const ObjectsTreeItem* entry = InformationEntry();
  const void* subject = doc == nullptr ? nullptr
                        : doc->GetCurrentObject() != nullptr ? static_cast<const void*>(doc->GetCurrentObject())
                                                             : static_cast<const void*>(entry);
  if (!info_stale_ && subject == info_subject_) return;
  info_stale_ = false;
  info_subject_ = subject;
  std::string page = "<html><body>\n</body></html>\n";
  if (doc != nullptr) {
    page = ObjectInformationHtml(*doc, entry, InformationSources(*doc));
  }
  // The same text twice writes nothing (the page keeps its scroll position).
  if (page == shown_info_) return;
  shown_info_ = page;
  info_->SetPage(gui::ToWx(page));
}

const ObjectsTreeItem* CObjectsManagerFrame::InformationEntry() { return stale_ ? nullptr : CaretEntry(); }

InfoPageSources CObjectsManagerFrame::InformationSources(CKelviaDoc& doc) const {
  return InfoPageSources{doc.App().Units(), model_data ? model_data() : nullptr, solver_grid ? solver_grid() : nullptr,
                         [](int id) { return gui::LoadString(id); }, report_mode_};
}

bool CObjectsManagerFrame::CopyInformation() {
  TakeRebuild();
  CKelviaDoc* doc = document_();
  if (doc == nullptr) return false;
  const std::string rich = ObjectInformationRtf(*doc, InformationEntry(), InformationSources(*doc));
  return common::CopyTextAndRichTextToClipboard(common::RichTextToPlain(rich), common::RichTextWithoutLinkPrefixes(rich));
}

void CObjectsManagerFrame::ChooseUnitOfLink(const std::string& link, const wxPoint& at) {
  CKelviaDoc* doc = document_();
  const std::string name = UnitOfLink(link);
  if (doc == nullptr || name.empty()) return;
  common::CUnitsTable& units = doc->App().Units();
  const common::CUnitsCategory* found = units.FindCategoryByUnitName(name);
  if (found == nullptr) return;  // not a unit's link
  auto& category = const_cast<common::CUnitsCategory&>(*found);
  wxMenu menu;
  for (std::size_t i = 0; i < category.units.size(); ++i) {
    menu.AppendCheckItem(static_cast<int>(i) + 1, gui::ToWx(category.units[i].name));
    menu.Check(static_cast<int>(i) + 1, static_cast<std::int32_t>(i) == category.current);
  }
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(info_, menu, at);
  if (chosen < 1 || chosen > static_cast<int>(category.units.size()) || chosen - 1 == category.current) return;
  category.current = chosen - 1;
  // Every view shows its values in the new unit, this page among them.
  doc->App().Broadcast(nullptr, doc_hints::kUnits, nullptr);
}

void CObjectsManagerFrame::OnSelecting(wxTreeEvent& event) {
  if (updating_) return;
  CKelviaDoc* doc = document_();
  const ObjectsTreeItem* entry = EntryOf(event.GetItem());
  if (doc == nullptr || entry == nullptr) return;
  CNodeObj* node = entry->kind == kModelObject ? entry->node : nullptr;
  // In grid mode a model object is chosen without leaving the mode.
  const bool inside_model = node != nullptr && (node == doc->GetRoot() || node->IsDescendantOf(doc->GetRoot()));
  const bool mode_switch = !(doc->GetEditMode() == 2 && inside_model);
  updating_ = true;
  const bool taken = doc->SetCurrentObject(node, true, mode_switch, true);
  updating_ = false;
  if (!taken) event.Veto();
  else last_selected_ = node;
}

void CObjectsManagerFrame::OnKey(wxTreeEvent& event) {
  const int key = event.GetKeyCode();
  const wxKeyEvent& k = event.GetKeyEvent();
  const auto send = [this](int command) {
    if (send_) send_(command);
  };
  if (k.ControlDown()) {
    if (key == 'C') send(cmd::kCopy);
    else if (key == 'V') send(cmd::kPaste);
    else if (key == 'X') send(cmd::kCut);
    else event.Skip();
    return;
  }
  switch (key) {
    case WXK_SPACE: send(cmd::kToggleSelectionMark); break;
    case 'D': case 'd': send(cmd::kDisable); break;
    case 'H': case 'h': send(cmd::kHide); break;
    case WXK_DELETE:
      RunCommand(cmd::kDelete);
      tree_->SetFocus();
      break;
    case WXK_LEFT: {
      const wxTreeItemId caret = tree_->GetSelection();
      const wxTreeItemId parent = caret.IsOk() ? tree_->GetItemParent(caret) : wxTreeItemId();
      if (parent.IsOk() && parent != tree_->GetRootItem()) SelectItem(parent);
      break;
    }
    case WXK_DIVIDE: case WXK_NUMPAD_DIVIDE: RunCommand(cmd::kCollapseBranch); break;
    case WXK_F2:
      RenameSelected();
      break;
    default: event.Skip();
  }
}

void CObjectsManagerFrame::OnExpanded(wxTreeEvent& event) {
  if (updating_) return;
  CKelviaDoc* doc = document_();
  const ObjectsTreeItem* entry = EntryOf(event.GetItem());
  if (doc != nullptr && entry != nullptr && entry->node != nullptr)
    doc->SetObjectCollapsed(entry->node, !tree_->IsExpanded(event.GetItem()));
}

void CObjectsManagerFrame::StorePlacement() {
  const wxRect r = GetRect();
  layout_.objects_manager = {44, 0, IsMaximized() ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
  layout_.splitter_position = splitter_->GetSashPosition();
}

void CObjectsManagerFrame::OnClose(wxCloseEvent&) {
  StorePlacement();
  if (!owner_closing || !owner_closing()) layout_.objects_manager_shown = 0;
  Destroy();
}

void CObjectsManagerFrame::UseCommands(const actions::ActionRegistry& registry, wxEvtHandler& router) {
  registry_ = &registry;
  router_ = &router;
}

void CObjectsManagerFrame::BuildTreeActions() {
  using actions::Action;
  actions::ActionTable& t = tree_actions_;
  const auto doc = [this] { return document_(); };
  t.Add(Action(cmd::kRename, "&Rename").Key("F2")
            .EnabledWhen([this] {
              const ObjectsTreeItem* entry = CaretEntry();
              return entry != nullptr && entry->node != nullptr && !entry->node->HasFlags(kNoRenameFlag);
            })
            .Does([this] { RenameSelected(); }));
  t.Add(Action(cmd::kShowMates, "&Mates")
            .EnabledWhen([this, doc] { return doc() != nullptr && CaretEntry() != nullptr && !MatesPathOf(*doc(), *CaretEntry()).empty(); })
            .Does([this, doc] {
              CKelviaDoc* d = doc();
              const ObjectsTreeItem* entry = CaretEntry();
              if (d == nullptr || entry == nullptr) return;
              // The mating's node becomes current (its mates then show in the views).
              CNodeObj* node = FindNodeByPath(d->GetRoot(), MatesPathOf(*d, *entry));
              if (node == nullptr) return;
              // The check window first: a new one runs the checks, which leaves no object current.
              if (show_mates) show_mates(node->GetName());
              d->SetCurrentNode(node, true, true);
            }));
  // Delete on a mating or a mated object removes it from the mates; elsewhere it is the
  // document's Delete.
  t.Add(Action(cmd::kDelete, "&Delete")
            .EnabledWhen([this] {
              const ObjectsTreeItem* entry = CaretEntry();
              if (entry != nullptr && (entry->kind == kMatingEntry || entry->kind == kMatedAnchor)) return true;
              return router_ != nullptr && registry_ != nullptr &&
                     gui::QueryCommand(*router_, registry_->ToolkitId(cmd::kDelete)).enabled;
            })
            .Does([this, doc] {
              const ObjectsTreeItem* entry = CaretEntry();
              CKelviaDoc* d = doc();
              if (d == nullptr || entry == nullptr || !DeleteMatesEntry(*d, *entry)) send_(cmd::kDelete);
            }));
  t.Add(Action(cmd::kCollapseBranch, "Co&llapse All").EnabledWhen([this] { return tree_->GetSelection().IsOk(); })
            .Does([this] { tree_->CollapseAllChildren(tree_->GetSelection()); }));
}

void CObjectsManagerFrame::RunCommand(int command) {
  if (const actions::Action* own = tree_actions_.Find(command)) {
    if (own->IsEnabled() && own->run) own->run();
    return;
  }
  if (send_) send_(command);
}

void CObjectsManagerFrame::ShowButtonMenu(wxWindow& button, const std::vector<int>& ids, const wxPoint& at) {
  wxMenu menu;
  AddRows(menu, ids);
  if (menu.GetMenuItemCount() == 0) return;
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(&button, menu, at);
  if (chosen > 0) RunCommand(registry_ != nullptr ? registry_->FromToolkitId(chosen) : chosen);
}

const actions::Action* CObjectsManagerFrame::Row(int id, gui::CommandState& state) const {
  const actions::Action* own = tree_actions_.Find(id);
  const actions::Action* row = own != nullptr ? own : registry_ != nullptr ? registry_->Find(id) : nullptr;
  if (row == nullptr || (row->label.empty() && row->tooltip.empty())) return nullptr;  // no table has it yet
  // The rules as the main frame's routing answers them (the tree's own first).
  state = {};
  if (own != nullptr) {
    state = {true, own->IsEnabled(), own->IsChecked()};
  } else if (router_ != nullptr) {
    state = gui::QueryCommand(*router_, ToolkitId(id));
  }
  return row;
}

void CObjectsManagerFrame::AddRows(wxMenu& into, const std::vector<int>& ids) {
  for (int id : ids) {
    if (id == 0) {
      if (into.GetMenuItemCount() > 0) into.AppendSeparator();
      continue;
    }
    gui::CommandState state;
    const actions::Action* row = Row(id, state);
    if (row == nullptr) continue;
    const bool check = row->kind == actions::ActionKind::check;
    const wxString text = row->label.empty() ? gui::ToWx(row->tooltip) : gui::MenuText(*row);
    wxMenuItem* item = into.Append(ToolkitId(id), text, wxEmptyString, check ? wxITEM_CHECK : wxITEM_NORMAL);
    item->Enable(state.handled && state.enabled);
    if (check) item->Check(state.checked);
  }
}

bool CObjectsManagerFrame::OffersAny(const std::vector<int>& ids) const {
  // The rows AddRows would make, without the toolkit's menu: asked at every idle pass.
  for (int id : ids) {
    gui::CommandState state;
    if (id != 0 && Row(id, state) != nullptr && state.handled && state.enabled) return true;
  }
  return false;
}

std::unique_ptr<wxMenu> CObjectsManagerFrame::BuildPopupMenu() {
  auto menu = std::make_unique<wxMenu>();
  AddRows(*menu, ObjectsTreePopupCommands());
  auto selected = std::make_unique<wxMenu>();
  AddRows(*selected, SelectedObjectsCommands());
  if (selected->GetMenuItemCount() > 0) {
    menu->AppendSeparator();
    menu->AppendSubMenu(selected.release(), "&Selected");
  }
  return menu;
}

void CObjectsManagerFrame::SelectItem(const wxTreeItemId& item) {
  if (item.IsOk() && item != tree_->GetSelection()) tree_->SelectItem(item);
}

std::vector<CNodeObj*> CObjectsManagerFrame::ShownNodes() const {
  std::vector<CNodeObj*> nodes;
  std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(parent, cookie); child.IsOk();
         child = tree_->GetNextChild(parent, cookie)) {
      const ObjectsTreeItem* entry = EntryOf(child);
      nodes.push_back(entry != nullptr && entry->kind == kModelObject ? entry->node : nullptr);
      if (tree_->IsExpanded(child)) walk(child);
    }
  };
  walk(tree_->GetRootItem());
  return nodes;
}

void CObjectsManagerFrame::RenameSelected() {
  if (!tree_->GetSelection().IsOk()) return;
  rename_asked_ = true;
  tree_->EditLabel(tree_->GetSelection());
  rename_asked_ = false;
}

void CObjectsManagerFrame::OnLeftDown(wxMouseEvent& event) {
  double_clicked_ = false;
  int flags = 0;
  const wxTreeItemId item = tree_->HitTest(event.GetPosition(), flags);
  const ObjectsTreeItem* entry = EntryOf(item);
  CKelviaDoc* doc = document_();
  if (entry == nullptr || doc == nullptr) {
    event.Skip();
    return;
  }
  TreeItemPart part = TreeItemPart::kNone;
  if ((flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0) part = TreeItemPart::kStateIcon;
  else if ((flags & wxTREE_HITTEST_ONITEMICON) != 0) part = TreeItemPart::kIcon;
  else if ((flags & wxTREE_HITTEST_ONITEMLABEL) != 0) part = TreeItemPart::kLabel;
  // The layer under the point counts from the state icon's left edge.
  int left = event.GetPosition().x;
  for (int f = 0; part == TreeItemPart::kStateIcon && left > 0; --left) {
    tree_->HitTest(wxPoint(left - 1, event.GetPosition().y), f);
    if ((f & wxTREE_HITTEST_ONITEMSTATEICON) == 0) break;
  }
  const int x = event.GetPosition().x - left;
  if (part == TreeItemPart::kLabel && event.ShiftDown()) {
    CNodeObj* clicked = entry->kind == kModelObject ? entry->node : nullptr;
    if (!MarkRange(*doc, ShownNodes(), last_selected_, clicked)) {
      SelectItem(item);
      if (tree_->GetSelection() == item) RunCommand(cmd::kToggleSelectionMark);
    }
    return;
  }
  const int command = ClickCommand(*entry, part, x, event.ControlDown());
  if (command == 0) {
    event.Skip();  // the tree's own selection and dragging
    return;
  }
  // The commands act on the current object: the clicked item becomes it first.
  SelectItem(item);
  if (tree_->GetSelection() == item) RunCommand(command);
}

void CObjectsManagerFrame::OnDoubleClick(wxMouseEvent& event) {
  int flags = 0;
  const wxTreeItemId item = tree_->HitTest(event.GetPosition(), flags);
  const ObjectsTreeItem* entry = EntryOf(item);
  if (entry == nullptr || (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON)) == 0) {
    event.Skip();
    return;
  }
  const TreeDoubleClick click = DoubleClickCommand(*entry);
  if (click.command == 0) {
    event.Skip();  // a fixed group opens or closes
    return;
  }
  double_clicked_ = true;
  SelectItem(item);
  if (click.page >= 0) settings_page_ = click.page;
  RunCommand(click.command);
}

void CObjectsManagerFrame::OnBeginDrag(wxTreeEvent& event) {
  CKelviaDoc* doc = document_();
  const ObjectsTreeItem* entry = EntryOf(event.GetItem());
  if (doc == nullptr || entry == nullptr || entry->kind != kModelObject || entry->node == nullptr ||
      !CanDragObject(*entry->node))
    return;
  if (dragged_ != nullptr) EndDrag({}, false);
  dragged_ = entry->node;
  BeginTreeDrag(*doc);
  drag_timer_.Start(50);
  event.Allow();
}

void CObjectsManagerFrame::DragOver(const wxTreeItemId& target, bool ctrl) {
  CKelviaDoc* doc = document_();
  const ObjectsTreeItem* entry = EntryOf(target);
  int answer = kDropRefused;
  if (doc != nullptr && dragged_ != nullptr && entry != nullptr && entry->kind == kModelObject)
    answer = MoveObjectInTree(*doc, dragged_, entry->node, true, ctrl);
  tree_->SetCursor(answer == kDropCopies ? copy_cursor_ : answer == kDropMoves ? move_cursor_ : no_drop_cursor_);
}

void CObjectsManagerFrame::OnEndDrag(wxTreeEvent& event) {
  if (dragged_ == nullptr) return;
  const wxTreeItemId target = event.GetItem();
  const bool ctrl = wxGetKeyState(WXK_CONTROL);
  drag_timer_.Stop();
  tree_->SetCursor(wxNullCursor);
  // The drop changes the tree the control is still handling its button in: after it.
  CallAfter([this, target, ctrl] { EndDrag(target, ctrl); });
}

void CObjectsManagerFrame::EndDrag(const wxTreeItemId& target, bool ctrl) {
  CNodeObj* source = dragged_;
  dragged_ = nullptr;
  drag_timer_.Stop();
  tree_->SetCursor(wxNullCursor);
  CKelviaDoc* doc = document_();
  if (doc == nullptr || source == nullptr) return;
  const ObjectsTreeItem* entry = EntryOf(target);
  CNodeObj* onto = entry != nullptr && entry->kind == kModelObject ? entry->node : nullptr;
  // A drop that succeeds ends the step it was given; anything else leaves no step behind.
  if (onto == nullptr || MoveObjectInTree(*doc, source, onto, false, ctrl) == kDropRefused) CancelTreeDrag(*doc);
}

void CObjectsManagerFrame::OnDragTimer() {
  if (dragged_ == nullptr) return;
  const wxPoint at = tree_->ScreenToClient(wxGetMousePosition());
  const wxSize size = tree_->GetClientSize();
  if (at.x < 0 || at.x >= size.x || at.y < 0 || at.y >= size.y) return;
  // Near the top or bottom edge (closer than a scroll bar is wide) the tree scrolls a line.
  const int edge = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree_);
  const int lines = at.y < edge ? -1 : at.y >= size.y - edge ? 1 : 0;
  if (lines == 0) return;
  tree_->ScrollLines(lines);
  int flags = 0;
  DragOver(tree_->HitTest(at, flags), wxGetKeyState(WXK_CONTROL));
}

}  // namespace modeller::ui
