#include "modeller/ui/objects-manager/objects_manager_frame.hpp"

#include "modeller/commands/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

// The hints that rebuild the tree, that rebuild the mates, that make the tree follow the
// current object, and that refresh the items' states.
constexpr std::uint64_t kRebuildHints = 0x200440;
constexpr std::uint64_t kMatesHints = 0x20020;
constexpr std::uint64_t kFollowHints = 0x2084C0;
constexpr std::uint64_t kStateHints = 0x1000 | 0x4000;
// A node whose name its user may not change.
constexpr std::uint32_t kNoRenameFlag = 0x100;

struct EntryData : wxTreeItemData {
  explicit EntryData(ObjectsTreeItem* e) : entry(e) {}
  ObjectsTreeItem* entry;
};

wxRect RectOf(const WindowPlacementRecord& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

CObjectsManagerFrame::CObjectsManagerFrame(wxWindow* owner, std::function<CKelviaDoc*()> document,
                                           FrameLayoutSettings& layout, std::function<void(int)> send)
    : wxFrame(owner, wxID_ANY, "Objects Manager", wxDefaultPosition, wxSize(900, 640)),
      document_(std::move(document)),
      layout_(layout),
      send_(std::move(send)) {
  SetMinSize(wxSize(400, 400));
  if (layout_.objects_manager.IsSet()) SetSize(RectOf(layout_.objects_manager));
  splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
  tree_ = new wxTreeCtrl(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT);
  tree_->SetIndent(28);
  tree_->SetImageList(&pictures_.Icons());
  tree_->SetStateImageList(&pictures_.States());
  info_ = new wxHtmlWindow(splitter_, wxID_ANY);
  const int width = GetClientSize().x;
  int left = layout_.splitter_position;
  // Unset or wider than the frame: half of it.
  if (left <= 0 || left >= width) left = width > 0 ? width / 2 : 360;
  splitter_->SplitVertically(tree_, info_, left);
  tree_->Bind(wxEVT_TREE_SEL_CHANGING, &CObjectsManagerFrame::OnSelecting, this);
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
    if (!updating_) ShowInformation(EntryOf(e.GetItem()));
  });
  tree_->Bind(wxEVT_TREE_KEY_DOWN, &CObjectsManagerFrame::OnKey, this);
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDED, &CObjectsManagerFrame::OnExpanded, this);
  tree_->Bind(wxEVT_TREE_ITEM_COLLAPSED, &CObjectsManagerFrame::OnExpanded, this);
  tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    const ObjectsTreeItem* entry = EntryOf(e.GetItem());
    if (entry == nullptr || entry->node == nullptr || entry->node->HasFlags(kNoRenameFlag)) e.Veto();
  });
  tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    CKelviaDoc* doc = document_();
    if (e.IsEditCancelled() || doc == nullptr || e.GetLabel().empty()) return;
    if (!doc->RenameCurrentObject(gui::FromWx(e.GetLabel()))) e.Veto();
  });
  Bind(wxEVT_CLOSE_WINDOW, &CObjectsManagerFrame::OnClose, this);
  Rebuild();
}

CObjectsManagerFrame::~CObjectsManagerFrame() {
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
  const wxTreeItemId item = tree_->AppendItem(parent, gui::ToWx(entry.text), -1, -1, new EntryData(&entry));
  ShowAppearance(item, entry);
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
  updating_ = true;
  tree_->Freeze();
  tree_->DeleteAllItems();
  entries_.clear();
  stale_ = false;
  if (CKelviaDoc* doc = document_()) entries_ = BuildObjectsTree(*doc);
  const wxTreeItemId root = tree_->AddRoot("");
  for (ObjectsTreeItem& entry : entries_) Fill(root, entry);
  tree_->Thaw();
  SelectCurrentObject();
  updating_ = false;
  ShowInformation(EntryOf(tree_->GetSelection()));
}

void CObjectsManagerFrame::SelectCurrentObject() {
  CKelviaDoc* doc = document_();
  CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (current == nullptr) return;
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

void CObjectsManagerFrame::RefreshStates() {
  // Names and flags may have changed; the tree's shape stays.
  std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(parent, cookie); child.IsOk();
         child = tree_->GetNextChild(parent, cookie)) {
      auto* data = static_cast<EntryData*>(tree_->GetItemData(child));
      if (data != nullptr && data->entry->node != nullptr) {
        // The entry is read again from its node (its children stay as they are).
        const ObjectsTreeItem fresh = ModelObjectItem(*data->entry->node, false);
        ObjectsTreeItem* kept = data->entry;
        kept->text = fresh.text;
        kept->overlay = fresh.overlay;
        kept->state = fresh.state;
        tree_->SetItemText(child, gui::ToWx(kept->text));
        ShowAppearance(child, *kept);
      }
      walk(child);
    }
  };
  walk(tree_->GetRootItem());
}

void CObjectsManagerFrame::OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) {
  if (sender == this) return;
  if ((hint & 0x800000000ull) != 0 && object != nullptr) Forget(object);
  if ((hint & (kRebuildHints | kMatesHints)) != 0) {
    Rebuild();
    return;
  }
  updating_ = true;
  if ((hint & kFollowHints) != 0) SelectCurrentObject();
  if ((hint & kStateHints) != 0) RefreshStates();
  updating_ = false;
}

void CObjectsManagerFrame::Forget(const CNodeObj*) {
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

void CObjectsManagerFrame::ShowInformation(const ObjectsTreeItem* entry) {
  // The same item twice writes nothing.
  const std::string page = entry == nullptr ? std::string("<html><body></body></html>")
                                            : "<html><body><p><b>" + entry->text + "</b></p></body></html>";
  if (page == shown_info_) return;
  shown_info_ = page;
  info_->SetPage(gui::ToWx(page));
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
      send(cmd::kDelete);
      tree_->SetFocus();
      break;
    case WXK_F2:
      if (tree_->GetSelection().IsOk()) tree_->EditLabel(tree_->GetSelection());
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

}  // namespace modeller::ui
