#include "modeller/forms/tools/selected_properties_dlg_form.hpp"

#include <algorithm>
#include <iterator>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/multi_edit.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

namespace sp = selected_properties_controls;

bool InsideBoardGroup(const CNodeObj& node) {
  for (CGroupObj* up = node.GetParent(); up != nullptr; up = up->GetParent())
    if (up->AsBoardGroup() != nullptr) return true;
  return false;
}

bool HasLineForm(const CModelProps& set) {
  const std::int32_t kind = set.GetKind();
  return set.HasPropertyDialog() && IsInteriorPropsKind(kind) &&
         (static_cast<bool>(GetPropsKindSeveralForm(kind)) || static_cast<bool>(GetPropsKindForm(kind)));
}

}  // namespace

// A component whose set may be edited together with others of its kind.
CModelProps* CSelectedPropertiesDlgForm::JointSet(CNodeObj& node) const {
  CCompObj* comp = node.AsCompObj();
  if (comp == nullptr || node.HasFlags(sp::kNoJointEdit) || InsideBoardGroup(node)) return nullptr;
  CModelProps* set = comp->GetProps();
  if (set == nullptr) return nullptr;
  return (lineForms_ ? HasLineForm(*set) : CanEditSelected(*set)) ? set : nullptr;
}

CSelectedPropertiesDlgForm::CSelectedPropertiesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection,
                                                       GroupEdit groupEdit, CParentWindow* parent)
    : CSelectedPropertiesDlgForm(doc, std::move(host), std::move(selection), std::move(groupEdit), parent, std::nullopt) {}

CSelectedPropertiesDlgForm::CSelectedPropertiesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection,
                                                       LineForms lineForms)
    : CSelectedPropertiesDlgForm(doc, std::move(host), std::move(selection), nullptr, nullptr, std::move(lineForms)) {}

CSelectedPropertiesDlgForm::CSelectedPropertiesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection,
                                                       GroupEdit groupEdit, CParentWindow* parent,
                                                       std::optional<LineForms> lineForms)
    : CToolDlgForm(doc, std::move(host)),
      selection_(std::move(selection)),
      groupEdit_(std::move(groupEdit)),
      parent_(parent),
      lineForms_(std::move(lineForms)) {
  SetCaption("Multiple selected components");
  std::erase(selection_, nullptr);
  CollectGroups();
  for (CNodeObj* node : selection_)
    if (!CollectKinds(*node)) {
      failure_ = Refusal{sp::kCannotEdit, "Unable to edit properties of the selected components.", 0};
      entries_.clear();
      groups_.clear();
      break;
    }
  if (!failure_ && LineCount() == 0)
    failure_ = Refusal{sp::kNothingEditable, "Selected objects don't have editable properties", 0};
  std::vector<std::string> lines;
  for (const KindEntry& e : entries_) lines.push_back(GetPropsKindName(e.kind));
  for (const auto& [id, group] : groups_) lines.push_back(group.title);
  AddChoice(sp::kList, &line_, std::move(lines));
  AddButton(sp::kEdit);
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

void CSelectedPropertiesDlgForm::JoinGroup(CNodeObj& node) {
  if (node.HasFlags(node_flags::kInternal)) return;
  ParametricGroup& group = groups_[node.GetSelectedPropertiesTitleId()];
  if (group.title.empty()) group.title = LoadModelString(node.GetSelectedPropertiesTitleId());
  if (std::find(group.objects.begin(), group.objects.end(), &node) == group.objects.end()) group.objects.push_back(&node);
}

// A parametric object's part stands for its object (which takes it over from the selection); a
// selected group stands for the first object with an editor down its first children.
void CSelectedPropertiesDlgForm::CollectGroups() {
  std::vector<CNodeObj*> kept;
  for (CNodeObj* node : selection_) {
    if (node->HasSelectedProperties()) {
      JoinGroup(*node);
      kept.push_back(node);
      continue;
    }
    CGroupObj* parent = node->GetParent();
    if (parent != nullptr && parent->AsBoardGroup() != nullptr) parent = parent->GetParent();
    if (parent != nullptr && parent->HasSelectedProperties()) {
      JoinGroup(*parent);
      continue;
    }
    kept.push_back(node);
    for (CNodeObj* down = node; down->AsGroupObj() != nullptr && down->AsGroupObj()->GetChildCount() > 0;) {
      down = down->AsGroupObj()->GetChildAt(0);
      if (down->HasSelectedProperties()) {
        JoinGroup(*down);
        break;
      }
    }
  }
  selection_ = std::move(kept);
}

// Each new kind goes just before the last one found (the first stays last), with a copy of its
// first component's set. False for a node that is neither a component nor a group.
bool CSelectedPropertiesDlgForm::CollectKinds(CNodeObj& node) {
  if (node.AsCompObj() != nullptr) {
    CModelProps* set = JointSet(node);
    if (set == nullptr) return true;
    const std::int32_t kind = set->GetKind();
    if (std::any_of(entries_.begin(), entries_.end(), [kind](const KindEntry& e) { return e.kind == kind; })) return true;
    KindEntry entry;
    entry.kind = kind;
    entry.set = common::Ref<CModelProps>(set->Clone());
    entries_.insert(entries_.empty() ? entries_.end() : std::prev(entries_.end()), std::move(entry));
    return true;
  }
  CGroupObj* group = node.AsGroupObj();
  if (group == nullptr) return false;
  // A parametric object's parts are its own dialog's.
  if (node.HasSelectedProperties()) return true;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
    if (!CollectKinds(*group->GetChildAt(i))) return false;
  return true;
}

bool CSelectedPropertiesDlgForm::ForEachOfKind(CNodeObj& node, std::int32_t kind,
                                              const std::function<void(CCompObj&)>& visit) {
  if (node.AsCompObj() != nullptr) {
    if (CModelProps* set = JointSet(node); set != nullptr && set->GetKind() == kind) visit(*node.AsCompObj());
    return true;
  }
  CGroupObj* group = node.AsGroupObj();
  if (group == nullptr) return false;
  if (node.HasSelectedProperties()) return true;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
    if (!ForEachOfKind(*group->GetChildAt(i), kind, visit)) return false;
  return true;
}

void CSelectedPropertiesDlgForm::ApplyEntry(const KindEntry& entry) {
  std::vector<PowerShareItem> shares;
  for (CNodeObj* node : selection_) {
    const bool whole = ForEachOfKind(*node, entry.kind, [&](CCompObj& comp) {
      comp.GetProps()->CopyFrom(*entry.set);
      const CCompGeom* geometry = comp.GetGeometry();
      if (geometry != nullptr)
        shares.push_back({comp.GetProps(), geometry->GetGeomKind(), geometry->GetSurfaceArea(), geometry->GetVolume()});
    });
    // Such a selection was refused when the dialog opened.
    if (!whole) return;
  }
  if (entry.distribute == 1) (void)DistributePower(shares);
}

void CSelectedPropertiesDlgForm::ApplyEdited() {
  for (const KindEntry& e : entries_)
    if (e.edited) ApplyEntry(e);
}

bool CSelectedPropertiesDlgForm::EditGroup(ParametricGroup& group) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || group.objects.empty()) return false;
  doc->SetSelection(group.objects);
  CNodeObj& first = *group.objects.front();
  const bool confirmed = groupEdit_ ? groupEdit_(*doc, first) : first.EditProperties(doc, parent_);
  doc->DiscardSelectionState();
  // The object's dialog has changed the model already: whatever this dialog's end, the command
  // keeps its step.
  if (confirmed) groupEdited_ = true;
  return confirmed;
}

bool CSelectedPropertiesDlgForm::EditLine(std::size_t line) {
  if (line < entries_.size()) {
    KindEntry& e = entries_[line];
    std::int32_t distribute = 0;
    if (!EditSelected(*e.set, Document(), e.distribute, distribute, parent_)) return false;
    e.edited = true;
    e.distribute = distribute;
    return true;
  }
  line -= entries_.size();
  if (line >= groups_.size()) return false;
  const bool confirmed = EditGroup(std::next(groups_.begin(), static_cast<std::ptrdiff_t>(line))->second);
  if (CKelviaDoc* doc = Document())
    doc->Tell(Change::kValuesSet);
  return confirmed;
}

bool CSelectedPropertiesDlgForm::EditSingle() {
  if (failure_ || LineCount() != 1) return false;
  if (!entries_.empty()) {
    if (!EditLine(0)) return false;
    ApplyEntry(entries_.front());
    singleApplied_ = true;
    return true;
  }
  return EditGroup(groups_.begin()->second);
}

// A parametric line's form: its kind's, over the group's first object, with the document's
// selection list set so that its stores reach the others (and its Cancel gives theirs back).
PressOutcome CSelectedPropertiesDlgForm::OpenGroupForm(std::size_t line) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || line - entries_.size() >= groups_.size()) return PressOutcome::Unknown();
  ParametricGroup& group = std::next(groups_.begin(), static_cast<std::ptrdiff_t>(line - entries_.size()))->second;
  CParametricObj* first = group.objects.empty() ? nullptr : group.objects.front()->AsParametric();
  const ParametricFormMaker& maker = GetParametricKindForm(doc->App().Services(), first != nullptr ? first->runtimeClass().name : "");
  if (!maker) return PressOutcome::Unknown();
  doc->SetSelection(group.objects);
  std::shared_ptr<CPropDlgBaseForm> form = maker(*first, lineForms_->lineHost);
  if (!form) {
    doc->DiscardSelectionState();
    return PressOutcome::Unknown();
  }
  form->SetEditedObject(first);
  lineForm_ = form.get();
  lineIndex_ = line;
  return PressOutcome::Opens(std::move(form));
}

PressOutcome CSelectedPropertiesDlgForm::OpenLineForm(std::size_t line) {
  if (lineForm_ != nullptr) return PressOutcome::Unknown();
  if (line >= entries_.size()) return OpenGroupForm(line);
  KindEntry& e = entries_[line];
  std::shared_ptr<CPropDlgBaseForm> form;
  lineDistribute_ = nullptr;
  if (const PropsSeveralFormMaker& several = GetPropsKindSeveralForm(e.kind)) {
    SeveralObjectsForm made = several(*e.set, lineForms_->lineHost, e.distribute == 1);
    form = std::move(made.form);
    lineDistribute_ = std::move(made.distribute);
  } else if (const PropsFormMaker& single = GetPropsKindForm(e.kind)) {
    form = single(*e.set, nullptr, lineForms_->lineHost);
  }
  if (!form) return PressOutcome::Unknown();
  lineForm_ = form.get();
  lineIndex_ = line;
  return PressOutcome::Opens(std::move(form));
}

std::shared_ptr<CPropDlgBaseForm> CSelectedPropertiesDlgForm::OpenSingleLine() {
  if (!lineForms_ || failure_ || LineCount() != 1) return nullptr;
  PressOutcome out = OpenLineForm(0);
  if (!out.child) return nullptr;
  closesWithLine_ = true;
  out.child->Open();
  return out.child;
}

bool CSelectedPropertiesDlgForm::OnChildClosed(CPropDlgBaseForm& child) {
  if (&child != lineForm_) return false;
  lineForm_ = nullptr;
  const bool confirmed = child.Accepted();
  if (lineIndex_ >= entries_.size()) {
    // The parametric objects have their settings already; the step stays whatever the list's end.
    if (CKelviaDoc* doc = Document()) {
      doc->DiscardSelectionState();
      doc->Tell(Change::kValuesSet);
    }
    if (confirmed) groupEdited_ = true;
  } else if (confirmed) {
    KindEntry& e = entries_[lineIndex_];
    e.edited = true;
    // A kind without a form for several keeps the switch it had.
    if (lineDistribute_) e.distribute = lineDistribute_() ? 1 : 0;
  }
  lineDistribute_ = nullptr;
  if (!closesWithLine_) return false;
  if (confirmed)
    (void)Ok();
  else
    (void)Cancel();
  return true;
}

PressOutcome CSelectedPropertiesDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != sp::kEdit) return PressOutcome::Unknown();
  (void)Save();
  if (lineForms_) return OpenLineForm(static_cast<std::size_t>(line_));
  (void)EditLine(static_cast<std::size_t>(line_));
  return PressOutcome::Done(false);
}

void CSelectedPropertiesDlgForm::StoreProperties() { ApplyEdited(); }

}  // namespace modeller
