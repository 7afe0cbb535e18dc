#include "modeller/model/props/small_kinds.hpp"

#include <cstdlib>
#include <ctime>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeSmallKind() {
  return new T;
}
PropsOfNodeFn g_props_of_node = nullptr;

// Whether a probe in the subtree uses the style and colour.
bool ProbeUses(CNodeObj* node, std::int32_t style, std::int32_t colour) {
  if (node == nullptr) return false;
  if (const auto* probe = dynamic_cast<const CProps_MPO*>(PropsOfNode(node)))
    if (probe->lineStyle == style && probe->lineColor == colour) return true;
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      if (ProbeUses(group->GetChildAt(i), style, colour)) return true;
  return false;
}
}  // namespace

void SetPropsOfNode(PropsOfNodeFn fn) { g_props_of_node = fn; }
CModelProps* PropsOfNode(CNodeObj* node) { return g_props_of_node && node ? g_props_of_node(node) : nullptr; }

const ClassInfo CProps_MPO::kClass{"CProps_MPO", &CModelProps::kClass, CProps_MPO::kSchema, true, &MakeSmallKind<CProps_MPO>};
const ClassInfo CProps_GAU::kClass{"CProps_GAU", &CModelProps::kClass, CProps_GAU::kSchema, true, &MakeSmallKind<CProps_GAU>};
const ClassInfo CProps_NUL::kClass{"CProps_NUL", &CModelProps::kClass, CProps_NUL::kSchema, true, &MakeSmallKind<CProps_NUL>};
const ClassInfo CProps_HPP::kClass{"CProps_HPP", &CModelProps::kClass, CProps_HPP::kSchema, true, &MakeSmallKind<CProps_HPP>};
namespace {
const common::ClassRegistration reg_mpo(CProps_MPO::kClass), reg_gau(CProps_GAU::kClass), reg_nul(CProps_NUL::kClass),
    reg_hpp(CProps_HPP::kClass);
}

const std::array<std::pair<std::int32_t, std::int32_t>, 14> CProps_MPO::kColourTable{{
    {0, 16711680}, {0, 65280}, {0, 16776960}, {0, 255}, {0, 16711935}, {0, 65535}, {0, 16777215},
    {2, 16711680}, {2, 65280}, {2, 16776960}, {2, 255}, {2, 16711935}, {2, 65535}, {2, 16777215},
}};

// ---- monitor probe ----

void CProps_MPO::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_MPO*>(&other)) {
    lineColor = o->lineColor;
    lineStyle = o->lineStyle;
    watchedValues = o->watchedValues;
  }
}

void CProps_MPO::SetDefaults() {
  watchedValues = 7;
  lineColor = 0;
  lineStyle = 0;
  probeIndex = -1;
}

void CProps_MPO::InitForDocument(IModelDocument& doc) {
  CNodeObj* root = doc.GetModelRoot();
  for (const auto& [style, colour] : kColourTable) {
    if (!ProbeUses(root, style, colour)) {
      lineStyle = style;
      lineColor = colour;
      return;
    }
  }
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  const auto& entry = kColourTable[static_cast<std::size_t>(std::rand() % 14)];
  lineStyle = entry.first;
  lineColor = entry.second;
}

bool CProps_MPO::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_MPO*>(&other);
  return o != nullptr && lineColor == o->lineColor && lineStyle == o->lineStyle && watchedValues == o->watchedValues;
}

void CProps_MPO::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(lineColor);
    ar.writeI32(lineStyle);
    ar.writeI32(watchedValues);
    return;
  }
  ReadBasePart(ar);
  lineColor = ar.readI32();
  lineStyle = ar.readI32();
  watchedValues = ar.readI32();
  probeIndex = -1;
}

// ---- gauge ----

void CProps_GAU::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    return;
  }
  if (common::CheckObjectSchema(ar, kSchema) >= 1) ReadBasePart(ar);
}

// ---- empty ----

void CProps_NUL::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_NUL*>(&other)) power = o->power;
}

void CProps_NUL::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    power.WriteArchive(ar);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  power = CDependentPropImpl(0.0);
  if (s == 1) {
    // A node stored by the first versions: read and dropped.
    Ref<CNodeObj> dropped;
    ReadCounted(ar, dropped);
  } else if (s == 2) {
    power.ReadArchive(ar);
  }
}

// ---- heat pipe ----

void CProps_HPP::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_HPP*>(&other)) {
    thermalResistance = o->thermalResistance;
    pipeMaterial = o->pipeMaterial;
  }
}

bool CProps_HPP::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_HPP*>(&other);
  return o != nullptr && thermalResistance == o->thermalResistance && pipeMaterial == o->pipeMaterial;
}

void CProps_HPP::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeF64(thermalResistance);
    ar.writeI32(pipeMaterial);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  thermalResistance = ar.readF64();
  pipeMaterial = ar.readI32();
}

}  // namespace modeller
