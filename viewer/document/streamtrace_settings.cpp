#include "document/streamtrace_settings.hpp"

#include <memory>

#include "common/archive/archive.hpp"
#include "common/archive/archive_error.hpp"

namespace viewer {

const common::ClassInfo CStreamtraceSettings::kClass{
    "CStreamtraceSettings", nullptr, 4, true, [] { return static_cast<common::Persistent*>(new CStreamtraceSettings); }};
namespace {
const common::ClassRegistration reg_streamtrace(CStreamtraceSettings::kClass);
}  // namespace

void CStreamtraceSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeF64(dMaxTracingTime);
    for (std::int32_t v : {bUnlimitedParticles, nParticles, nParticleSize}) ar.writeI32(v);
    for (double v : {dAnimationSpeed, dParticleFrequency, dTraceLength}) ar.writeF64(v);
    ar.writeString(strVariable);
    ar.writeU32(crSolidColor);
    for (std::int32_t v : {nOpacity, nType, nDiameter, bShowArrowheads}) ar.writeI32(v);
    ar.writeF64(dArrowheadSize), ar.writeF64(dArrowheadSpacing);
    ar.writeU32(crArrowheads), ar.writeI32(bArrowheadsLineColor);
    ar.writeF64(dRibbonWidth);
    ar.writeI32(nRodEdges);
    ar.writeF64(dRodDiameter);
    for (std::int32_t v : {nInjectorType, nLastCommand, nStreamlineCount}) ar.writeI32(v);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (schema > 4) ar.fail(common::ArchiveCause::Generic, "CStreamtraceSettings");
  dMaxTracingTime = ar.readF64();
  for (std::int32_t* v : {&bUnlimitedParticles, &nParticles, &nParticleSize}) *v = ar.readI32();
  for (double* v : {&dAnimationSpeed, &dParticleFrequency, &dTraceLength}) *v = ar.readF64();
  strVariable = ar.readString();
  crSolidColor = ar.readU32();
  for (std::int32_t* v : {&nOpacity, &nType, &nDiameter, &bShowArrowheads}) *v = ar.readI32();
  dArrowheadSize = ar.readF64();
  dArrowheadSpacing = ar.readF64();
  crArrowheads = ar.readU32();
  bArrowheadsLineColor = ar.readI32();
  dRibbonWidth = ar.readF64();
  nRodEdges = ar.readI32();
  dRodDiameter = ar.readF64();
  nInjectorType = schema >= 2 ? ar.readI32() : 0;
  nLastCommand = schema >= 3 ? ar.readI32() : command::kAnimateRibbons;
  nStreamlineCount = schema >= 4 ? ar.readI32() : 5;
}

int GetInjectorTypeName(int type) { return type == 1 ? 414 : type == 2 ? 415 : 413; }

bool ReadStreamtraceSettingsObject(common::Archive& ar, CStreamtraceSettings& out) {
  bool is_new = false;
  CStreamtraceSettings* read = ar.readObjectOf<CStreamtraceSettings>(&is_new);
  if (read == nullptr) return false;
  out.CopyFrom(*read);
  if (is_new) delete read;
  return true;
}

}  // namespace viewer
