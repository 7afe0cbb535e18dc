#include "block-library/block/jex_component.hpp"

#include <cmath>
#include <limits>
#include <new>

using common::Archive;
using common::ArchiveCause;

const common::ClassInfo CJexNodeComponent::kClass{
    "CJexNodeComponent", &CJexNode::kClass, CJexNodeComponent::kSchema, true,
    [] { return static_cast<common::Persistent*>(new CJexNodeComponent); }};
namespace {
const common::ClassRegistration reg_component(CJexNodeComponent::kClass);

// Cut towards zero; a stored value beyond the 32-bit range (or not a number) cannot be cut, and
// gives the nearest end of the range (or 0) instead.
std::int32_t CutToInteger(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}
}  // namespace

HRESULT CJexNodeComponent::CreateNew(CJexNodeComponent** component) {
  if (component == nullptr) return E_POINTER;
  try {
    *component = new CJexNodeComponent;
  } catch (const std::bad_alloc&) {
    *component = nullptr;
    return E_OUTOFMEMORY;
  }
  (*component)->AddRef();
  return S_OK;
}

void CJexNodeComponent::SetLinkId(std::int32_t link_id) { link_id_ = link_id; }

void CJexNodeComponent::SetPower(std::int32_t kind, double watts) {
  power_kind_ = kind;
  power_ = watts;
}

void CJexNodeComponent::SetMaxTemperature(double kelvin) { max_temperature_ = kelvin; }

void CJexNodeComponent::SetRotation(const Spatia::Mtx3x3r& rotation) { rotation_ = rotation; }

void CJexNodeComponent::SetVisualProps(const common::CVisualProps* visual_props) {
  // Only counted: the object is shared with the caller and never changed here.
  visual_props_.reset(const_cast<common::CVisualProps*>(visual_props));
}

const common::ClassInfo& CJexNodeComponent::runtimeClass() const { return kClass; }

void CJexNodeComponent::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBasePart(ar);
    ar.writeI32(link_id_);
    ar.writeI32(power_kind_);
    if (power_kind_ != 0) ar.writeF64(power_);
    ar.writeObject(visual_props_.get());
    for (const auto& row : rotation_.m)
      for (double e : row) ar.writeF64(e);
    ar.writeF64(max_temperature_);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  SerializeBasePart(ar);
  link_id_ = ar.readI32();
  power_kind_ = ar.readI32();
  if (power_kind_ != 0) power_ = ar.readF64();
  visual_props_.reset();
  rotation_ = Spatia::Mtx3x3r::Identity();
  if (schema >= 1) {
    visual_props_.reset(common::ReadVisualPropsObject(ar));
    for (auto& row : rotation_.m)
      for (double& e : row) e = ar.readF64();
  }
  max_temperature_ = schema >= 2 ? ar.readF64() : JexReader::kNoMaxTemperature;
  if (schema > kSchema) ar.fail(ArchiveCause::Generic, "\"CJexNodeComponent\" schema " + std::to_string(schema));
}

void* CJexNodeComponent::FindInterface(REFIID iid) {
  using namespace JexReader;
  if (void* found = CJexNode::FindInterface(iid)) return found;
  if (iid == IID_IJexComponent) return blockbase::AsInterface<IJexComponent>(this);
  if (iid == IID_IJexPower) return power_kind_ != 0 ? blockbase::AsInterface<IJexPower>(this) : nullptr;
  if (iid == IID_IJexMaxTemperature) return blockbase::AsInterface<IJexMaxTemperature>(this);
  if (iid == IID_IJexRotation) return blockbase::AsInterface<IJexRotation>(this);
  // One record answers all three visual-properties ids, each only when the object is of that kind.
  const common::CVisualProps* v = visual_props_.get();
  const bool offered = v != nullptr && (iid == IID_IJexVisualProps ||
                                        (iid == IID_IJexVisualPropsSolid && v->isKindOf(common::CVisualPropsSolid::kClass)) ||
                                        (iid == IID_IJexVisualPropsFaced && v->isKindOf(common::CVisualPropsFaced::kClass)));
  return offered ? blockbase::AsInterface<IJexVisualPropsFaced>(this) : nullptr;
}

HRESULT CJexNodeComponent::GetLinkId(std::int32_t* link_id) {
  if (link_id == nullptr) return E_POINTER;
  *link_id = link_id_;
  return S_OK;
}

HRESULT CJexNodeComponent::GetPower(double* watts) {
  if (watts == nullptr) return E_POINTER;
  *watts = power_;
  return S_OK;
}

HRESULT CJexNodeComponent::GetMaxTemperature(double* kelvin) {
  if (kelvin == nullptr) return E_POINTER;
  *kelvin = max_temperature_;
  return S_OK;
}

HRESULT CJexNodeComponent::GetRotation(std::int32_t* nine) {
  if (nine == nullptr) return E_POINTER;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) nine[i * 3 + j] = CutToInteger(rotation_.m[i][j]);
  return S_OK;
}
