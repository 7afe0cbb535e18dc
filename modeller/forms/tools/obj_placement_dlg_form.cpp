#include "modeller/forms/tools/obj_placement_dlg_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/tools/tool_lengths.hpp"

namespace modeller {

namespace {
namespace p = placement_controls;
namespace h = doc_hints;
constexpr std::uint64_t kPageAll =
    h::kCurrentObject | h::kCurrentData | h::kGeometry | h::kObjects | h::kTree | h::kRefPoints | h::kUnits;
constexpr std::uint64_t kObjectChanged = h::kCurrentObject | h::kGeometry | h::kObjects | h::kTree;
}  // namespace

CObjPlacementDlgForm::CObjPlacementDlgForm(CKelviaDoc* doc, FormHost host) : CToolDlgForm(doc, std::move(host)) {
  SetCaption("Distance Toolkit");
  for (int id : p::kPoint) Controls().Add(id, ControlKind::kEdit).enabled = false;
  AddButton(p::kEditPoint);
  for (const auto& row : p::kCell)
    for (int id : row) Controls().Add(id, ControlKind::kEdit);
  AddCheck(p::kMove, &move_);
  AddCheck(p::kResize, &resize_);
  for (int id : {p::kApply, p::kClose}) AddButton(id);
  // The page's controls show with the page, the first time an object is current.
  for (FormControl& c : Controls().All())
    if (c.id != p::kEditPoint && c.id != p::kClose && c.id != p::kPoint[0] && c.id != p::kPoint[1] && c.id != p::kPoint[2])
      c.shown = false;
  if (doc != nullptr) doc->DocListeners().Add(this);
}

CObjPlacementDlgForm::~CObjPlacementDlgForm() { ForgetDocument(); }

void CObjPlacementDlgForm::ForgetDocument() {
  if (Document() != nullptr) Document()->DocListeners().Remove(this);
  CToolDlgForm::ForgetDocument();
}

void CObjPlacementDlgForm::OnOpen() { OnUpdate(nullptr, h::kDocumentReset, nullptr); }

void CObjPlacementDlgForm::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || Closed()) return;
  if (hint & h::kDocumentReset) hint |= h::kCurrentObject | h::kRefPoints | h::kUnits;
  if (hint & h::kUnits) hint |= h::kRefPoints;
  if (hint & h::kRefPoints) {
    if (const CRefPoints* points = doc->GetRefPoints()) ref_ = points->stored;
    ShowPoint();
  }
  if (hint & h::kCurrentObject) {
    const bool shown = doc->GetCurrentObject() != nullptr;
    if (shown != page_shown_) {
      page_shown_ = shown;
      for (const auto& row : p::kCell)
        for (int id : row) Control(id)->shown = shown;
      for (int id : {p::kMove, p::kResize, p::kApply}) Control(id)->shown = shown;
      hint |= h::kDocumentReset;
      if (onPageShown) onPageShown(shown);
    }
  }
  if (!page_shown_) return;
  if (hint & h::kDocumentReset) hint |= kPageAll;
  CNodeObj* current = doc->GetCurrentObject();
  if (hint & (h::kCurrentObject | h::kCurrentData)) header_ = "Distance to Object \"" + current->GetName() + "\"";
  if (hint & kObjectChanged) ReadObject();
  if (hint & (h::kUnits | h::kRefPoints | kObjectChanged))
    for (int a = 0; a < 3; ++a) RefreshRow(a, -1);
}

void CObjPlacementDlgForm::ShowPoint() {
  for (int a = 0; a < 3; ++a) Control(p::kPoint[a])->text = ShowToolLength(*Host().units, ref_[a]);
}

void CObjPlacementDlgForm::ReadObject() {
  CKelviaDoc* doc = Document();
  CNodeObj* current = doc->GetCurrentObject();
  transform_ = doc->GetObjectTransform(current);
  box_ = new_box_ = doc->BoxInActiveContainer(current);
  new_origin_ = transform_.Trans;
  // Along an axis the object is at least the model's tolerance thick there; the model's frame
  // and a locked object take nothing.
  const bool fixed = current == doc->GetActiveContainer() || current->HasFlags(node_flags::kPositionLocked);
  const double tolerance = doc->GetMinObjectSize();
  for (int a = 0; a < 3; ++a) {
    const bool extent = !box_.IsEmpty() && box_.max(a) - box_.min(a) >= tolerance;
    flags_[static_cast<std::size_t>(a)] = extent && !fixed;
    flags_[static_cast<std::size_t>(a) + 3] = extent && !fixed && !current->HasFlags(node_flags::kSizeLocked);
  }
  ApplyModeRule();
}

void CObjPlacementDlgForm::ApplyModeRule() {
  for (int a = 0; a < 3; ++a) {
    const bool along = flags_[static_cast<std::size_t>(a)];
    const bool sized = flags_[static_cast<std::size_t>(a) + 3];
    if (move_ != 0) {
      for (int id : p::kCell[a]) Enable(id, along);
      continue;
    }
    bool low = along && sized, high = sized;
    if (transform_.Rot.sign[static_cast<std::size_t>(a)] < 0) std::swap(low, high);
    Enable(p::kCell[a][0], low);
    Enable(p::kCell[a][1], false);
    Enable(p::kCell[a][2], high);
    Enable(p::kCell[a][3], false);
  }
}

double CObjPlacementDlgForm::Present(int axis, int column) const {
  switch (column) {
    case 0: return box_.min(axis);
    case 1: return (box_.min(axis) + box_.max(axis)) / 2;
    case 2: return box_.max(axis);
    default: return transform_.Trans[static_cast<std::size_t>(axis)];
  }
}

void CObjPlacementDlgForm::RefreshRow(int axis, int except_column) {
  const double values[4] = {new_box_.min(axis), (new_box_.min(axis) + new_box_.max(axis)) / 2, new_box_.max(axis),
                            new_origin_[static_cast<std::size_t>(axis)]};
  updating_ = true;
  for (int c = 0; c < 4; ++c)
    if (c != except_column)
      Control(p::kCell[axis][c])->text = ShowToolLength(*Host().units, values[c] - ref_[static_cast<std::size_t>(axis)]);
  updating_ = false;
}

void CObjPlacementDlgForm::FollowTypedCell(int id) {
  if (updating_ || !page_shown_) return;
  for (int a = 0; a < 3; ++a)
    for (int c = 0; c < 4; ++c) {
      if (p::kCell[a][c] != id) continue;
      const std::optional<double> typed = ReadToolLength(*Host().units, Control(id)->text);
      if (!typed) return;  // ignored until it reads
      const double target = *typed + ref_[static_cast<std::size_t>(a)];
      const std::size_t ai = static_cast<std::size_t>(a);
      if (move_ != 0) {
        const double shift = target - Present(a, c);
        new_box_.min(a) = box_.min(a) + shift;
        new_box_.max(a) = box_.max(a) + shift;
        new_origin_[ai] = transform_.Trans[ai] + shift;
      } else {
        if (c == 0) new_box_.min(a) = target;
        if (c == 2) new_box_.max(a) = target;
        // The origin keeps to the face it lies on: the lower one unless the object's axis is turned.
        const double offset = transform_.Rot.sign[ai] < 0 ? new_box_.max(a) - box_.max(a) : new_box_.min(a) - box_.min(a);
        new_origin_[ai] = transform_.Trans[ai] + offset;
      }
      RefreshRow(a, c);
      return;
    }
}

PressOutcome CObjPlacementDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    FollowTypedCell(id);
    return std::nullopt;
  }
  if (id == p::kMove || id == p::kResize) {
    const bool move = id == p::kMove ? Control(id)->value != 0 : Control(id)->value == 0;
    move_ = move ? 1 : 0;
    resize_ = move ? 0 : 1;
    Control(p::kMove)->value = move_;
    Control(p::kResize)->value = resize_;
    if (page_shown_) ApplyModeRule();
    return std::nullopt;
  }
  if (id != p::kEditPoint) return PressOutcome::Unknown();
  if (onEditReferencePoint) onEditReferencePoint();
  return PressOutcome::Done(false);
}

void CObjPlacementDlgForm::OnUnitsChanged() {
  CToolDlgForm::OnUnitsChanged();
  OnUpdate(nullptr, h::kUnits, nullptr);
}

// Apply and Close: the document's own notifications then refresh the cells.
void CObjPlacementDlgForm::StoreProperties() {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || !page_shown_ || doc->GetCurrentObject() == nullptr) return;
  if (move_ != 0)
    doc->MoveCurrentObjectTo(new_origin_.data());
  else
    doc->SetCurrentObjectBox(new_box_);
}

}  // namespace modeller
