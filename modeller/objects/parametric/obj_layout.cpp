#include "modeller/objects/parametric/obj_layout.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

const ClassInfo CObjLayout::kClass =
    common::ClassOf<CObjLayout>("CObjLayout", &common::CObjBase::kClass, CObjLayout::kSchema);

void CObjLayout::WriteReport(CReportWriter& report, const CParametricObj& owner, IModelDocument* document) const {
  if (const auto& section = GetParametricKindHooks(owner.runtimeClass().name).write_report)
    section(*this, report, owner, document);
}

bool CObjLayout::InitialTemperatureOf(CModelProps* set, ScalarView& out) {
  out.reset();
  return set != nullptr && set->GetInitialTemperature(out);
}

bool CObjLayout::InitialTemperaturesOf(std::initializer_list<CModelProps*> sets, ScalarView& out) {
  Ref<CScalarPropArrayImpl> all(new CScalarPropArrayImpl);
  for (CModelProps* set : sets) {
    ScalarView one;
    if (InitialTemperatureOf(set, one)) all->Add(one.get());
  }
  out = ScalarView(all.get());
  return true;
}

void CObjLayout::SerializeBaseTag(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, kClass);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, kClass);
  if (tag.info != &kClass) ar.fail(common::ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CObjLayout\" belongs");
}

CObjLayout* CloneLayout(const CObjLayout* layout) {
  if (layout == nullptr) return nullptr;
  CObjLayout* copy = layout->Clone();
  copy->AddRef();
  return copy;
}

}  // namespace modeller
