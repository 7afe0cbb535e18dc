#include "modeller/forms/tools/selected_size_dlg_form.hpp"

#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/prop_views.hpp"
#include "modeller/objects/parametric/obj_layout.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

namespace ss = selected_size_controls;

CCompObj* Eligible(CNodeObj& node) {
  CCompObj* comp = node.AsCompObj();
  return comp != nullptr && comp->GetGeometry() != nullptr && !node.HasFlags(node_flags::kSizeLocked) ? comp : nullptr;
}

// A parametric object whose size the user may set, with the axes it allows.
CParametricObj* Resizable(CNodeObj& node, std::uint8_t* allowed = nullptr) {
  CParametricObj* p = node.AsParametric();
  if (p == nullptr || !p->IsResizable() || p->GetLayout() == nullptr) return nullptr;
  if (allowed != nullptr) {
    *allowed = 0;
    for (int a = 0; a < 3; ++a)
      if (p->GetLayout()->CanResizeAlong(a)) *allowed = static_cast<std::uint8_t>(*allowed | (1u << a));
  }
  return p;
}

bool Thickness(CCompObj& comp, ScalarView& view) {
  return comp.GetProps() != nullptr && comp.GetProps()->GetThickness(view) && view;
}

}  // namespace

CSelectedSizeDlgForm::CSelectedSizeDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection)
    : CToolDlgForm(doc, std::move(host)), selection_(std::move(selection)) {
  SetCaption("Multiple selected components");
  for (CNodeObj* node : selection_)
    if (node != nullptr && !Collect(*node)) {
      failure_ = Refusal{ss::kCannotEdit, "Unable to edit sizes of the selected components.", 0};
      entries_.clear();
      break;
    }
  if (!failure_ && entries_.empty()) failure_ = Refusal{ss::kNothingEditable, "Selected objects don't have editable sizes", 0};
  std::vector<std::string> lines;
  for (const Entry& e : entries_)
    lines.push_back(e.parametric ? e.title : e.planar ? "Planar Components" : "Volumetric Components");
  AddChoice(ss::kList, &line_, std::move(lines));
  AddButton(ss::kEdit);
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

int CSelectedSizeDlgForm::Find(bool planar, bool parametric, const std::string& title) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].parametric == parametric && (parametric ? entries_[i].title == title : entries_[i].planar == planar))
      return static_cast<int>(i);
  return -1;
}

// A new group goes just before the last one found (the first stays last); its sizes are those of
// its first object. False for a node that is neither a component nor a group.
bool CSelectedSizeDlgForm::Collect(CNodeObj& node) {
  const auto add = [this](Entry entry) {
    entries_.insert(entries_.empty() ? entries_.end() : entries_.end() - 1, entry);
  };
  if (node.AsCompObj() != nullptr) {
    CCompObj* comp = Eligible(node);
    if (comp == nullptr) return true;
    const bool planar = comp->GetGeometry()->IsPlanar();
    if (Find(planar, false, {}) >= 0) return true;
    Entry e;
    e.planar = planar;
    comp->GetSize(e.size.data());
    ScalarView thickness;
    if (planar && Thickness(*comp, thickness)) e.size[2] = thickness->Get();
    add(e);
    return true;
  }
  CGroupObj* group = node.AsGroupObj();
  if (group == nullptr) return false;
  std::uint8_t allowed = 0;
  if (CParametricObj* p = Resizable(node, &allowed)) {
    const std::string title = LoadModelString(p->GetKindStringId());
    if (Find(false, true, title) < 0) {
      Entry e;
      e.parametric = true;
      e.title = title;
      e.allowed = allowed;
      node.GetSize(e.size.data());
      add(e);
      return true;
    }
  }
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
    if (!Collect(*group->GetChildAt(i))) return false;
  return true;
}

std::shared_ptr<CObjectSizeDlgForm> CSelectedSizeDlgForm::EditEntry(std::size_t index) {
  if (index >= entries_.size()) return nullptr;
  Entry& e = entries_[index];
  auto dialog = std::make_shared<CObjectSizeDlgForm>(
      Host(), e.size, ObjectSizeModes{.thickness = e.planar, .restricted = e.parametric, .allowed = e.allowed}, e.bits);
  dialog->onClose = [&e](bool accepted, std::uint8_t bits) {
    if (!accepted) return;
    e.edited = true;
    e.bits = bits;
  };
  return dialog;
}

PressOutcome CSelectedSizeDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != ss::kEdit) return PressOutcome::Unknown();
  (void)Save();
  std::shared_ptr<CObjectSizeDlgForm> dialog = EditEntry(static_cast<std::size_t>(line_));
  if (!dialog) return PressOutcome::Done(false);
  return PressOutcome::Opens(dialog);
}

void CSelectedSizeDlgForm::StoreProperties() { ApplyEdited(); }

void CSelectedSizeDlgForm::ApplyEdited() {
  for (const Entry& e : entries_)
    if (e.edited)
      for (CNodeObj* node : selection_)
        if (node != nullptr) Apply(*node, e);
}

void CSelectedSizeDlgForm::Apply(CNodeObj& node, const Entry& e) {
  const auto replaced = [&e](double size[3]) {
    for (int a = 0; a < 3; ++a)
      if ((e.bits >> a) & 1) size[a] = e.size[static_cast<std::size_t>(a)];
  };
  if (node.AsCompObj() != nullptr) {
    CCompObj* comp = Eligible(node);
    if (comp == nullptr || e.parametric || comp->GetGeometry()->IsPlanar() != e.planar) return;
    double size[3];
    comp->GetSize(size);
    if (!e.planar) {
      replaced(size);
      comp->SetSize(size);
      return;
    }
    replaced(size);
    size[2] = 0;  // a planar object's thickness is its set's
    comp->SetSize(size);
    ScalarView thickness;
    if ((e.bits & 4) != 0 && Thickness(*comp, thickness)) thickness->Set(e.size[2]);
    return;
  }
  CGroupObj* group = node.AsGroupObj();
  if (group == nullptr) return;
  if (CParametricObj* p = Resizable(node); p != nullptr && e.parametric && LoadModelString(p->GetKindStringId()) == e.title) {
    double size[3];
    node.GetSize(size);
    replaced(size);
    node.SetSize(size);
    return;
  }
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Apply(*group->GetChildAt(i), e);
}

}  // namespace modeller
