#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

#include "modeller/forms/materials/edit_materials_form.hpp"
#include "modeller/ui/dialogs/materials/material_tree_images.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace library_tree_ctrl {

constexpr int kSide = 16;
constexpr int kFirstMenuItem = wxID_HIGHEST + 201;

// A tree item's data: the controller's node key, stable across the controller's refills.
struct KeyData : wxTreeItemData {
  explicit KeyData(const void* k) : key(k) {}
  const void* key;
};

std::string Signature(const TreeItem& item) {
  return std::to_string(item.depth) + ':' + std::to_string(item.node->Image(false)) + ':' + item.node->Name();
}

wxColour KindColour(int image) {
  const wxImage::HSVValue hsv(std::fmod((image / 2) * 0.381966, 1.0), 0.5, 0.85);
  const wxImage::RGBValue rgb = wxImage::HSVtoRGB(hsv);
  return {static_cast<unsigned char>(rgb.red), static_cast<unsigned char>(rgb.green),
          static_cast<unsigned char>(rgb.blue)};
}

wxBitmap Picture(int image) {
  wxBitmap picture(kSide, kSide, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const bool selected = image > 0 && image % 2 == 0;
  dc.SetPen(wxPen(selected ? *wxBLACK : wxColour(96, 96, 96)));
  if (image == 1 || image == 2) {
    // A folder, yellow.
    dc.SetBrush(wxBrush(wxColour(236, 200, 80)));
    dc.DrawRectangle(1, 3, 7, 3);
    dc.DrawRectangle(1, 5, 14, 10);
  } else if (image == 0) {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(3, 1, 10, 14);
  } else {
    // A package body in its kind's colour with pins along two sides.
    dc.SetBrush(wxBrush(KindColour(image)));
    dc.DrawRectangle(3, 3, 10, 10);
    for (int x = 4; x < 13; x += 3) {
      dc.DrawLine(x, 0, x, 3);
      dc.DrawLine(x, 13, x, 16);
    }
  }
  dc.SelectObject(wxNullBitmap);
  return picture;
}

}  // namespace library_tree_ctrl

namespace ltc = library_tree_ctrl;

wxImageList* MakeLibraryTreeImages(int images) {
  auto* list = new wxImageList(ltc::kSide, ltc::kSide, false, images);
  for (int i = 0; i < images; ++i) list->Add(ltc::Picture(i));
  return list;
}

CLibraryTreeCtrl::CLibraryTreeCtrl(wxWindow* parent, int id, CLibraryTree& tree, gui::Prompt& prompt,
                                   LibraryTreeHooks hooks)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxSize(240, 320),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE),
      tree_(tree),
      prompt_(prompt),
      hooks_(std::move(hooks)),
      drag_timer_(this, kDragTimer) {
  if (hooks_.images > 0) AssignImageList(MakeLibraryTreeImages(hooks_.images));
  AddRoot("");
  Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelChanged(); });
  Bind(wxEVT_TREE_KEY_DOWN, &CLibraryTreeCtrl::OnKeyDown, this);
  Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CLibraryTreeCtrl::OnBeginLabelEdit, this);
  Bind(wxEVT_TREE_END_LABEL_EDIT, &CLibraryTreeCtrl::OnEndLabelEdit, this);
  Bind(wxEVT_TREE_BEGIN_DRAG, &CLibraryTreeCtrl::OnBeginDrag, this);
  Bind(wxEVT_TREE_END_DRAG, &CLibraryTreeCtrl::OnEndDrag, this);
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (dragged_.IsOk()) DragOver(e.GetPosition(), e.ControlDown());
    e.Skip();
  });
  // The capture went elsewhere: the drag ends without a drop.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent& e) {
    EndDragState();
    e.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnDragTimer(); }, kDragTimer);
  Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) {
    if (hooks_.activated && TreeItemOf(e.GetItem()) != nullptr) hooks_.activated();
    else e.Skip();
  });
  Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& e) {
    (void)ShowContextMenu(e.GetItem(), e.GetPoint());
  });
}

CLibraryTreeCtrl::~CLibraryTreeCtrl() { drag_timer_.Stop(); }

void CLibraryTreeCtrl::Rebuild() {
  DeleteChildren(GetRootItem());
  shown_.clear();
  signature_.clear();
  std::vector<std::pair<const TreeItem*, wxTreeItemId>> parents;
  for (TreeItem* item : tree_.InOrder()) {
    while (!parents.empty() && parents.back().first != item->parent) parents.pop_back();
    const wxTreeItemId parent = parents.empty() ? GetRootItem() : parents.back().second;
    const wxTreeItemId id = AppendItem(parent, gui::ToWx(item->node->Name()), item->node->Image(false),
                                       item->node->Image(true), new ltc::KeyData(item->node->Key()));
    shown_.push_back(id);
    signature_.push_back(ltc::Signature(*item));
    if (item->node->NodeKind() != ILibraryNode::Kind::kItem) parents.emplace_back(item, id);
  }
  // The libraries open, their folders closed.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId library = GetFirstChild(GetRootItem(), cookie); library.IsOk();
       library = GetNextChild(GetRootItem(), cookie))
    if (ItemHasChildren(library)) Expand(library);
}

void CLibraryTreeCtrl::ShowTree() {
  showing_ = true;
  const std::vector<TreeItem*> order = tree_.InOrder();
  bool same = order.size() == shown_.size();
  for (std::size_t i = 0; same && i < order.size(); ++i) same = ltc::Signature(*order[i]) == signature_[i];
  if (!same) Rebuild();
  const wxTreeItemId selected = ItemOf(tree_.Selected());
  if (selected.IsOk()) {
    EnsureVisible(selected);
    SelectItem(selected);
  } else {
    UnselectAll();
  }
  showing_ = false;
}

wxTreeItemId CLibraryTreeCtrl::ItemOf(const TreeItem* item) const {
  if (item == nullptr) return {};
  const std::vector<TreeItem*> order = tree_.InOrder();
  const auto at = std::find(order.begin(), order.end(), item);
  const auto index = static_cast<std::size_t>(at - order.begin());
  return at != order.end() && index < shown_.size() ? shown_[index] : wxTreeItemId();
}

TreeItem* CLibraryTreeCtrl::TreeItemOf(const wxTreeItemId& id) const {
  if (!id.IsOk() || id == GetRootItem()) return nullptr;
  const auto* data = dynamic_cast<const ltc::KeyData*>(GetItemData(id));
  return data != nullptr ? tree_.FindKey(data->key) : nullptr;
}

void CLibraryTreeCtrl::OnSelChanged() {
  if (showing_ || tree_.Filling() || !hooks_.chosen) return;
  TreeItem* item = TreeItemOf(GetSelection());
  const std::vector<TreeItem*> order = tree_.InOrder();
  const auto at = std::find(order.begin(), order.end(), item);
  hooks_.chosen(item != nullptr && at != order.end() ? static_cast<int>(at - order.begin()) : -1);
}

void CLibraryTreeCtrl::OnKeyDown(wxTreeEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_F2) {
    const wxTreeItemId id = GetSelection();
    const TreeItem* item = TreeItemOf(id);
    if (item != nullptr && CLibraryTree::CanRename(*item, true)) {
      by_f2_ = true;
      EditLabel(id);
    }
    return;  // handled: the toolkit's own F2 would not ask the controller
  }
  if (key == WXK_DELETE && hooks_.remove) {
    hooks_.remove();
    return;
  }
  event.Skip();
}

void CLibraryTreeCtrl::OnBeginLabelEdit(wxTreeEvent& event) {
  const TreeItem* item = TreeItemOf(event.GetItem());
  if (item == nullptr || !CLibraryTree::CanRename(*item, by_f2_)) {
    by_f2_ = false;
    event.Veto();
  }
}

void CLibraryTreeCtrl::OnEndLabelEdit(wxTreeEvent& event) {
  const bool by_f2 = by_f2_;
  by_f2_ = false;
  // The window's label follows the controller, shown again after the event: never the text typed.
  event.Veto();
  if (event.IsEditCancelled()) return;
  const wxTreeItemId id = event.GetItem();
  const std::string name = gui::FromWx(event.GetLabel());
  CallAfter([this, id, name, by_f2] { (void)RenameItem(id, name, by_f2); });
}

bool CLibraryTreeCtrl::RenameItem(const wxTreeItemId& id, const std::string& name, bool by_f2) {
  TreeItem* item = TreeItemOf(id);
  if (item == nullptr || !tree_.Rename(*item, name, by_f2)) return false;
  if (hooks_.edited) hooks_.edited();
  ShowTree();
  return true;
}

void CLibraryTreeCtrl::OnBeginDrag(wxTreeEvent& event) {
  const TreeItem* item = TreeItemOf(event.GetItem());
  if (item == nullptr || item->parent == nullptr) return;  // a library stays where it is
  dragged_ = event.GetItem();
  event.Allow();
  drag_timer_.Start(kDragTimerMs);
}

void CLibraryTreeCtrl::DragOver(const wxPoint& at, bool ctrl) {
  int flags = 0;
  const wxTreeItemId target = HitTest(at, flags);
  const TreeItem* dragged = TreeItemOf(dragged_);
  const TreeItem* under = TreeItemOf(target);
  const bool allowed = dragged != nullptr && under != nullptr && tree_.CanDrop(*dragged, *under);
  if (drop_target_.IsOk() && drop_target_ != target) SetItemDropHighlight(drop_target_, false);
  drop_target_ = allowed ? target : wxTreeItemId();
  if (drop_target_.IsOk()) SetItemDropHighlight(drop_target_, true);
  SetCursor(allowed ? MakeMaterialDragCursor(ctrl) : wxCursor(wxCURSOR_NO_ENTRY));
}

void CLibraryTreeCtrl::OnDragTimer() {
  if (!dragged_.IsOk()) {
    drag_timer_.Stop();
    return;
  }
  const wxPoint at = ScreenToClient(wxGetMousePosition());
  const int margin = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  if (const int step = DragScrollStep(at.y, GetClientSize().y, margin > 0 ? margin : 16); step != 0) ScrollLines(step);
  DragOver(at, wxGetKeyState(WXK_CONTROL));
}

void CLibraryTreeCtrl::EndDragState() {
  dragged_ = wxTreeItemId();
  drag_timer_.Stop();
  if (drop_target_.IsOk()) SetItemDropHighlight(drop_target_, false);
  drop_target_ = wxTreeItemId();
  SetCursor(wxNullCursor);
}

void CLibraryTreeCtrl::OnEndDrag(wxTreeEvent& event) {
  const wxTreeItemId dragged = dragged_;
  EndDragState();
  const wxTreeItemId under = event.GetItem();
  const bool ctrl = wxGetKeyState(WXK_CONTROL);
  // After the toolkit's drag has ended: the drop may ask for a name in a dialog.
  CallAfter([this, dragged, under, ctrl] { (void)DropItem(dragged, under, ctrl); });
}

CLibraryTree::DropResult CLibraryTreeCtrl::DropItem(const wxTreeItemId& dragged, const wxTreeItemId& under, bool ctrl) {
  TreeItem* from = TreeItemOf(dragged);
  if (from == nullptr) return CLibraryTree::DropResult::kNothing;
  const CLibraryTree::DropResult result =
      hooks_.drop ? hooks_.drop(*from, TreeItemOf(under), ctrl) : tree_.Drop(*from, TreeItemOf(under), ctrl, hooks_.resolve);
  // Refused or cancelled, the dragged item is the selection again: the owner shows it.
  if (result != CLibraryTree::DropResult::kNothing && hooks_.edited) hooks_.edited();
  ShowTree();
  return result;
}

int CLibraryTreeCtrl::MenuItemId(std::size_t row) { return ltc::kFirstMenuItem + static_cast<int>(row); }

int CLibraryTreeCtrl::ShowContextMenu(const wxTreeItemId& id, const wxPoint& at) {
  if (hooks_.menu.empty()) return 0;
  if (id.IsOk() && id != GetSelection()) SelectItem(id);  // the owner hears of it as of a click
  // The menu's items carry numbers of the toolkit's range; the rows' commands may lie beyond it.
  wxMenu menu;
  for (std::size_t i = 0; i < hooks_.menu.size(); ++i) {
    const int item = MenuItemId(i);
    menu.Append(item, gui::ToWx(hooks_.menu[i].second));
    if (hooks_.enabled) menu.Enable(item, hooks_.enabled(hooks_.menu[i].first));
  }
  const int item = prompt_.ChooseMenuItem(this, menu, at);
  const int row = item - ltc::kFirstMenuItem;
  if (row < 0 || row >= static_cast<int>(hooks_.menu.size()) || !menu.IsEnabled(item)) return 0;
  const int chosen = hooks_.menu[static_cast<std::size_t>(row)].first;
  if (hooks_.command) hooks_.command(chosen);
  return chosen;
}

}  // namespace modeller
