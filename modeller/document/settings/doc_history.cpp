#include "modeller/document/settings/doc_history.hpp"

#include <cmath>

#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

const common::ClassInfo CDocHistory::kClass =
    common::ClassOf<CDocHistory>("CDocHistory", nullptr, CDocHistory::kSchema);

namespace {
// After the class record: registration reads its name.
const common::ClassRegistration kRegHistory(CDocHistory::kClass);
}  // namespace

void CDocHistory::Reset(const std::array<double, 3>& default_model_size) {
  double s[3];
  for (int i = 0; i < 3; ++i) s[i] = 0.1 * default_model_size[i];
  sideIndex = 0;
  sidePlacement = common::CTransform{};
  componentsPlacement = common::CTransform{};
  for (int i = 0; i < 3; ++i) sideSize[i] = modelSize[i] = componentsSize[i] = s[i];
  // Three quarter turns about the container's x, then about its y: local z along the model's y
  // (its height), every axis positive, so new objects start inside the model at its origin.
  modelPlacement = common::CTransform{};
  modelPlacement.CycleAxesZXY();
  std::swap(modelSize[1], modelSize[2]);
  lastWasDataCentre = false;
  for (auto& p : props) p.reset();
  name = "Comp-1";
}

void CDocHistory::RememberProps(const CNodeObj& node) {
  const CCompObj* comp = const_cast<CNodeObj&>(node).AsCompObj();
  if (comp == nullptr || comp->GetProps() == nullptr) return;
  CModelProps* copy = comp->GetProps()->Clone();
  const std::int32_t kind = copy->GetKind();
  if (kind < 0 || kind >= kKinds) {
    delete copy;
    return;
  }
  props[kind].reset(copy);
}

void CDocHistory::AdvancePlacement(common::CTransform& placement, const double size[3], const double low[3],
                                   const double high[3]) {
  double lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    const double margin = 0.01 * (high[i] - low[i]);
    lo[i] = low[i] + margin;
    hi[i] = high[i] - margin;
  }
  double s[3];
  for (int i = 0; i < 3; ++i) s[i] = std::fabs(size[i]);
  for (int i = 0; i < 3; ++i)
    if (hi[i] > placement.Trans[i] + 2 * s[i]) {
      placement.Trans[i] += s[i];
      return;
    }
  for (int i = 0; i < 3; ++i)
    if (lo[i] < placement.Trans[i] - 2 * s[i]) {
      placement.Trans[i] -= s[i];
      return;
    }
}

void CDocHistory::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(sideIndex);
    common::WriteTransform(ar, sidePlacement);
    common::WritePoint3(ar, sideSize);
    common::WriteTransform(ar, modelPlacement);
    common::WritePoint3(ar, modelSize);
    common::WriteTransform(ar, componentsPlacement);
    common::WritePoint3(ar, componentsSize);
    ar.writeString(name);
    ar.writeI32(kKinds);
    for (const auto& p : props) ar.writeObject(p.get());
    ar.writeU8(lastWasDataCentre ? 1 : 0);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  sideIndex = ar.readI32();
  common::ReadTransform(ar, sidePlacement);
  common::ReadPoint3(ar, sideSize);
  common::ReadTransform(ar, modelPlacement);
  common::ReadPoint3(ar, modelSize);
  common::ReadTransform(ar, componentsPlacement);
  common::ReadPoint3(ar, componentsSize);
  name = ar.readString();
  std::uint32_t count = 14;
  if (schema >= 1) {
    count = ar.readU32();
    ar.checkCount(count, 2);
  }
  for (auto& p : props) p.reset();
  for (std::uint32_t i = 0; i < count; ++i) {
    Ref<CModelProps> set;
    ReadCounted(ar, set);
    // Extra entries of a later program are read and dropped.
    if (i < static_cast<std::uint32_t>(kKinds)) props[i] = set;
  }
  lastWasDataCentre = schema >= 2 ? ar.readU8() != 0 : false;
}

}  // namespace modeller
