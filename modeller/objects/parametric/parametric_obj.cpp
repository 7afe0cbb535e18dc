#include "modeller/objects/parametric/parametric_obj.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"

namespace modeller {

using common::ArchiveCause;

const ClassInfo CParametricObj::kClass =
    common::ClassOf<CParametricObj>("CParametricObj", &CGroupObj::kClass, CParametricObj::kSchema);

CParametricObj::CParametricObj(CObjLayout* layout) : layout_(layout) {}

CParametricObj::CParametricObj(const CParametricObj& other) : Record(other) {
  if (other.layout_) {
    layout_.reset(other.layout_->Clone());
  }
}

CParametricObj::~CParametricObj() = default;

void CParametricObj::AppendChild(CNodeObj* node) {
  const std::int32_t at = GetFixedChildCount();
  InsertChild(at, node, false);
  SetFixedChildCount(at + 1);
}

void CParametricObj::ReleaseChildren() {
  for (std::int32_t i = GetFixedChildCount() - 1; i >= 0; --i)
    if (CNodeObj* child = RemoveChildAt(i)) child->Release();
  SetFixedChildCount(0);
}

void CParametricObj::MarkGeneratedChildren(bool all) {
  if (all) SetFixedChildCount(GetChildCount());
  const std::uint32_t marks = (GetFlags() & node_flags::kDisabled) | kGeneratedChildFlags;
  for (std::int32_t i = 0; i < GetFixedChildCount(); ++i) SetNodeFlagsRecursive(GetChildAt(i), marks, 0);
}

void CParametricObj::Rebuild() {
  if (!layout_) return;
  layout_->BuildChildren(*this);
  MarkGeneratedChildren(false);
}

bool CParametricObj::HasPropertyDialog() const {
  const ParametricKindHooks& hooks = GetParametricKindHooks(runtimeClass().name);
  return hooks.edit_properties || hooks.create_property_panel;
}

bool CParametricObj::EditProperties(IModelDocument* document, CParentWindow* parent) {
  const auto& dialog = GetParametricKindHooks(runtimeClass().name).edit_properties;
  return dialog && dialog(*this, document, parent);
}

CPropertyPanel* CParametricObj::CreatePropertyPanel(IModelDocument* document, CParentWindow* parent) {
  const auto& panel = GetParametricKindHooks(runtimeClass().name).create_property_panel;
  return panel ? panel(*this, document, parent) : nullptr;
}

void CParametricObj::ResetLayout(IModelDocument* document) {
  if (!layout_) return;
  layout_->SetDefaults(document);
  Rebuild();
}

void CParametricObj::ForwardToLayout(CNodeObj* child) {
  if (layout_) layout_->OnChildAppearanceChanged(child);
}

bool CParametricObj::CopySelectedPropertiesFrom(CNodeObj* source) {
  CParametricObj* other = source != nullptr ? source->AsParametric() : nullptr;
  if (other == nullptr || other == this || !other->layout_) return false;
  if (layout_ && layout_->runtimeClass().name != other->layout_->runtimeClass().name) return false;
  // A clone: sharing one layout left the other object's children out of step after an edit.
  layout_.reset(other->layout_->Clone());
  Rebuild();
  return true;
}

bool CParametricObj::IsEmissivityUpdateNeeded(double threshold) const {
  return layout_ && layout_->IsEmissivityUpdateNeeded(threshold);
}

void CParametricObj::UpdateEmissivity(double threshold) {
  if (!layout_) return;
  layout_->UpdateEmissivity(threshold);
  // Generated parts hold copies of the layout's sets: a rebuild hands them the change (their
  // appearance kept by name).
  Rebuild();
}

bool CParametricObj::IsEqual(const CNodeObj& other) const {
  if (!CGroupObj::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CParametricObj*>(&other);
  if (o == nullptr || o->GetGeneratedCount() != GetGeneratedCount()) return false;
  if (!layout_ || !o->layout_) return !layout_ && !o->layout_;
  return layout_->runtimeClass().name == o->layout_->runtimeClass().name && layout_->IsEqual(*o->layout_);
}

bool CParametricObj::IsParamSupported(std::int32_t id) const {
  if (id != param_ids::kPower) return CGroupObj::IsParamSupported(id);
  const CModelProps* set = PowerSet();
  return set != nullptr && set->IsParamSupported(id);
}

std::int32_t CParametricObj::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  if (id != param_ids::kPower) return CGroupObj::GetParamDependent(id, out);
  const CModelProps* set = PowerSet();
  return set != nullptr ? set->GetParamDependent(id, out) : 0;
}

std::int32_t CParametricObj::GetParam(std::int32_t id, double& out) const {
  if (id != param_ids::kPower) return CGroupObj::GetParam(id, out);
  const CModelProps* set = PowerSet();
  return set != nullptr ? set->GetParam(id, out) : 0;
}

std::int32_t CParametricObj::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  if (id != param_ids::kPower) return CGroupObj::SetParamDependent(id, value);
  CModelProps* set = PowerSet();
  if (set == nullptr || !set->SetParamDependent(id, value)) return 0;
  RebuildAfterParamChange();
  return 1;
}

std::int32_t CParametricObj::SetParam(std::int32_t id, double value) {
  if (id != param_ids::kPower) return CGroupObj::SetParam(id, value);
  CModelProps* set = PowerSet();
  if (set == nullptr || !set->SetParam(id, value)) return 0;
  RebuildAfterParamChange();
  return 1;
}

void CParametricObj::FromJson(const Json& object) {
  CGroupObj::FromJson(object);
  // The JSON form carries no layout: the children read are the object's generated ones, so that
  // a rebuild replaces them instead of putting a second geometry before them.
  SetFixedChildCount(GetChildCount());
}

void CParametricObj::serialize(Archive& ar) {
  SerializeParametricPart(ar, ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema);
}

void CParametricObj::SerializeParametricPart(Archive& ar, std::uint32_t schema) {
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, CGroupObj::kSchema);
    ar.writeI32(GetFixedChildCount());
    ar.writeObject(layout_.get());
    return;
  }
  if (schema >= 3)
    SerializeTaggedGroupPart(ar, *this, 1);
  else
    SerializeGroupPart(ar, 0);
  std::int32_t generated = GetChildCount();
  if (schema >= 2) {
    generated = ar.readI32();
    // A count past the children would release what is not there.
    if (generated < 0 || generated > GetChildCount())
      ar.fail(ArchiveCause::Generic, "a parametric object with " + std::to_string(generated) + " generated children of " +
                                         std::to_string(GetChildCount()));
  }
  if (schema >= 1) {
    bool is_new = false;
    // A layout's bad value is told as this object's.
    CObjLayout* layout = common::ReadAsObject(GetName(), [&] { return ar.readObjectOf<CObjLayout>(&is_new); });
    if (layout != nullptr && !is_new) {
      if (layout->refCount() == 0) ar.fail(ArchiveCause::Generic, "a layout still being read");
      // Layouts found shared in a file are cloned: each object owns its own.
      layout_.reset(layout->Clone());
    } else {
      layout_.reset(layout);
    }
  } else {
    // The oldest form: the layout the kind's constructor made reads its fields in place.
    if (!layout_) ar.fail(ArchiveCause::BadClass, "a parametric object of the oldest form without a layout of its kind");
    ar.setObjectSchema(0);
    layout_->serialize(ar);
  }
  SetFixedChildCount(generated);
  if (schema < 5) MarkGeneratedChildren(true);
}

void GetChildrenExtent(const CGroupObj& object, double size[3]) {
  TBox3D box;
  box.SetEmpty();
  for (std::int32_t i = 0; i < object.GetChildCount(); ++i) {
    TBox3D child;
    object.GetChildAt(i)->GetBounds(child, CTransform{});
    box.Include(child);
  }
  for (int a = 0; a < 3; ++a) size[a] = box.IsEmpty() ? 0.0 : box.max(a) - box.min(a);
}

void SerializeTaggedParametricPart(Archive& ar, CParametricObj& object, bool tagged, std::uint32_t own_schema) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CParametricObj::kClass);
    object.SerializeParametricPart(ar, CParametricObj::kSchema);
    return;
  }
  if (!tagged) {
    object.SerializeParametricPart(ar, own_schema);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, CParametricObj::kClass);
  if (tag.info != &CParametricObj::kClass)
    ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CParametricObj\" belongs");
  object.SerializeParametricPart(ar, tag.schema);
}

}  // namespace modeller
