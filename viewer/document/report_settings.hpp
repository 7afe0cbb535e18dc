// The project report's choices ("Settings-Reports" in the profile): the pictures' sizes, the
// parts of the report written, and the report file written last.
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/class_registry.hpp"

namespace viewer {

class CReportSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // The same body whatever the stored schema.
  void serialize(common::Archive& ar) override;
  void SetDefaults() { *this = CReportSettings(); }
  void CopyFrom(const CReportSettings& other) { *this = other; }

  std::int32_t n3DWidth = 600, n3DHeight = 776;  // pixels
  std::int32_t n2DWidth = 600, n2DHeight = 776;
  // The report's parts: 0 leaves one out.
  std::int32_t bEnclosure = 1, bInterior = 1, bGrid = 1, bGlobalSettings = 1, bSolverSettings = 1;
  std::int32_t b3DScreenshot = 1, b2DScreenshot = 1;
  std::string strReportFile;  // the report written last

  // The report's switchable sections in their order ("Enclosure Objects" .. "Section
  // Screenshot"): 0 leaves one out.
  std::int32_t Includes(int section) const;
};

}  // namespace viewer
