#include "modeller/model/props/small_kinds.hpp"

#include <cstdlib>
#include <ctime>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/param_table.hpp"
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

PropFields CProps_MPO::Fields() {
  using K = CProps_MPO;
  static constexpr PropField kFields[] = {
      {.name = "Line colour", PROP_MEMBER(K, lineColor), .type = FieldType::kI32},
      {.name = "Line style", PROP_MEMBER(K, lineStyle), .type = FieldType::kI32},
      {.name = "Watched values", PROP_MEMBER(K, watchedValues), .type = FieldType::kI32, .value = 7, .min = 0, .max = 7},
      {.name = "Probe number", PROP_MEMBER(K, probeIndex), .type = FieldType::kI32, .value = -1,
       .flags = field_flags::kNotStored | field_flags::kNotCopied},
  };
  return kFields;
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

// ---- gauge ----

void CProps_GAU::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    return;
  }
  if (common::CheckObjectSchema(ar, kSchema) >= 1) ReadBasePart(ar);
}

// ---- empty ----

PropFields CProps_NUL::Fields() {
  static constexpr PropField kFields[] = {
      {.name = "Power", PROP_MEMBER(CProps_NUL, power), .type = FieldType::kDependent, .unit = unit_categories::kPower,
       .first = 2, .flags = field_flags::kExtensive},
  };
  return kFields;
}

void CProps_NUL::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeFields(ar, kSchema);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  LoadFields(ar, s);
  if (s == 1) {
    // A node stored by the first versions: read and dropped.
    Ref<CNodeObj> dropped;
    ReadCounted(ar, dropped);
  }
}

// ---- heat pipe ----

PropFields CProps_HPP::Fields() {
  using K = CProps_HPP;
  static constexpr PropField kFields[] = {
      {.name = "Thermal resistance", PROP_MEMBER(K, thermalResistance), .type = FieldType::kF64,
       .unit = unit_categories::kThermalResistance, .value = 0.5, .min = 0, .flags = field_flags::kAboveMin},
      {.name = "Pipe material", PROP_MEMBER(K, pipeMaterial), .type = FieldType::kI32, .min = 0, .max = 2},
  };
  return kFields;
}

}  // namespace modeller
