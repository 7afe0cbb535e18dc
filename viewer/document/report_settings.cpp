#include "document/report_settings.hpp"

#include "common/archive/archive.hpp"

namespace viewer {

const common::ClassInfo CReportSettings::kClass{
    "CReportSettings", nullptr, 1, true, [] { return static_cast<common::Persistent*>(new CReportSettings); }};
namespace {
const common::ClassRegistration reg_report(CReportSettings::kClass);
}  // namespace

void CReportSettings::serialize(common::Archive& ar) {
  std::int32_t* fields[] = {&n3DWidth,        &n3DHeight,      &n2DWidth,        &n2DHeight,
                            &bEnclosure,      &bInterior,      &bGrid,           &bGlobalSettings,
                            &bSolverSettings, &b3DScreenshot,  &b2DScreenshot};
  if (ar.isStoring()) {
    for (std::int32_t* v : fields) ar.writeI32(*v);
    ar.writeString(strReportFile);
    return;
  }
  (void)ar.objectSchema();
  for (std::int32_t* v : fields) *v = ar.readI32();
  strReportFile = ar.readString();
}

std::int32_t CReportSettings::Includes(int section) const {
  const std::int32_t flags[] = {bEnclosure, bInterior, bGrid, bGlobalSettings, bSolverSettings, b3DScreenshot, b2DScreenshot};
  return section >= 0 && section < 7 ? flags[section] : 1;
}

}  // namespace viewer
