#include "modeller/model/props/resistor.hpp"

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

namespace {
common::Persistent* MakeResistor() { return new CProps_RES; }
}  // namespace

const ClassInfo CProps_RES::kClass{"CProps_RES", &CModelProps::kClass, CProps_RES::kSchema, true, &MakeResistor};
namespace {
const common::ClassRegistration reg_res(CProps_RES::kClass);
}

CProps_RES::CProps_RES() : heatSource(new CProps_HS3) { SetDefaults(); }

CProps_RES::CProps_RES(const CProps_RES& other) : CModelProps(other), heatSource(new CProps_HS3) { CopyFrom(other); }

void CProps_RES::SetDefaults() {
  const DefaultDocSettings& d = GetDefaultDocSettings();
  resistorModel = 3;
  componentType = 5;
  packageValue = 1.0;
  rJunctionCase = rJunctionBoard = 5.0;
  rJunctionSide = 0.0;
  emissivity = d.emissivity;
  initialTemperature = 293.15;
  density = 1300.0;
  heatCapacity = 1400.0;
  solarAbsorptivity = d.solarAbsorptivity;
  maxTemperature = 573.15;
  heatSource->SetDefaults();
  monitorEnabled = 0;
  monitorColor = 27135;
}

void CProps_RES::InitForDocument(IModelDocument& doc) { initialTemperature = doc.GetAmbientTemperature();
}

void CProps_RES::CopyFrom(const CModelProps& other) {
  const auto* o = dynamic_cast<const CProps_RES*>(&other);
  if (o == nullptr || o == this) return;
  resistorModel = o->resistorModel;
  componentType = o->componentType;
  packageValue = o->packageValue;
  rJunctionCase = o->rJunctionCase;
  rJunctionBoard = o->rJunctionBoard;
  rJunctionSide = o->rJunctionSide;
  emissivity = o->emissivity;
  initialTemperature = o->initialTemperature;
  density = o->density;
  heatCapacity = o->heatCapacity;
  solarAbsorptivity = o->solarAbsorptivity;
  maxTemperature = o->maxTemperature;
  heatSource->CopyFrom(*o->heatSource);
  monitorEnabled = o->monitorEnabled;
  monitorColor = o->monitorColor;
}

bool CProps_RES::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_RES*>(&other);
  return o != nullptr && rJunctionBoard == o->rJunctionBoard && rJunctionCase == o->rJunctionCase &&
         packageValue == o->packageValue && resistorModel == o->resistorModel && rJunctionSide == o->rJunctionSide &&
         solarAbsorptivity == o->solarAbsorptivity && density == o->density && emissivity == o->emissivity &&
         heatCapacity == o->heatCapacity && initialTemperature == o->initialTemperature &&
         maxTemperature == o->maxTemperature && heatSource->IsEqual(*o->heatSource) &&
         monitorEnabled == o->monitorEnabled && monitorColor == o->monitorColor;
}

std::int32_t CProps_RES::GetParam(std::int32_t id, double& out) const {
  switch (id) {
    case 7: return heatSource->GetParam(id, out);
    case 69: out = rJunctionBoard; return 1;
    case 70: out = rJunctionCase; return 1;
    default: return 0;
  }
}

std::int32_t CProps_RES::SetParam(std::int32_t id, double value) {
  switch (id) {
    case 7: return heatSource->SetParam(id, value);
    case 69: rJunctionBoard = value; return 1;
    case 70: rJunctionCase = value; return 1;
    default: return 0;
  }
}

void CProps_RES::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    ar.writeI32(resistorModel);
    for (double v : {packageValue, rJunctionCase, rJunctionBoard, emissivity, initialTemperature, density, heatCapacity,
                     solarAbsorptivity, rJunctionSide})
      ar.writeF64(v);
    ar.writeI32(componentType);
    ar.writeF64(maxTemperature);
    ar.writeObject(heatSource.get());
    ar.writeI32(monitorEnabled);
    ar.writeI32(monitorColor);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  SetDefaults();
  ReadBasePart(ar);
  CProps_HSx& hs = *heatSource;
  resistorModel = ar.readI32();
  packageValue = ar.readF64();
  if (s < 9) hs.timePower.ReadArchive(ar);
  rJunctionCase = ar.readF64();
  rJunctionBoard = ar.readF64();
  emissivity = s >= 1 ? ar.readF64() : 0.9;
  initialTemperature = s >= 2 ? ar.readF64() : 293.15;
  if (s >= 3) {
    density = ar.readF64();
    heatCapacity = ar.readF64();
  }
  solarAbsorptivity = s >= 4 ? ar.readF64() : 0.9;
  rJunctionSide = s >= 5 ? ar.readF64() : 0.0;
  componentType = s >= 6 ? ar.readI32() : resistorModel;
  if (s == 7 || s == 8) {
    hs.tempPower.ReadArchive(ar);
    const bool time_mode = ar.readU8() != 0;
    hs.powerMode = time_mode ? CProps_HSx::kTime
                             : hs.tempPower.IsDependent() ? CProps_HSx::kTemperature : CProps_HSx::kConstant;
  } else if (s < 9) {
    hs.tempPower.SetFunction(nullptr);
    hs.tempPower.SetValue(hs.timePower.GetIndependentValue());
    hs.powerMode = hs.timePower.IsDependent() ? CProps_HSx::kTime : CProps_HSx::kConstant;
  }
  maxTemperature = s >= 8 ? ar.readF64() : 573.15;
  if (resistorModel == 1) {
    resistorModel = 3;
    rJunctionCase = 0.0;
    rJunctionSide = 1e10;
    componentType = 5;
  } else if (resistorModel == 2) {
    resistorModel = 3;
    if (componentType != 4) {
      rJunctionSide = 1e10;
      if (componentType != 3) componentType = 5;
    }
  }
  if (s >= 9) {
    Ref<CProps_HSx> inner;
    ReadCounted(ar, inner);
    if (!inner) ar.fail(common::ArchiveCause::Generic, "a resistor without its heat source");
    heatSource = inner;
  }
  if (s >= 10) {
    ar.readI32();  // the monitor switch does not survive a load
    monitorColor = ar.readI32();
  }
  monitorEnabled = 0;
}

}  // namespace modeller
