// The streamline settings ("Settings-Streamtrace" in the profile): how streamlines, ribbons and
// rods are drawn, seeded and animated. The program keeps one record, which the Options dialog
// edits and the streamline commands write; saved plotting states carry copies.
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/class_registry.hpp"
#include "document/command_ids.hpp"

namespace viewer {

class CStreamtraceSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // A stored schema above 4 is refused; older ones read what they had, the rest its defaults.
  void serialize(common::Archive& ar) override;
  void SetDefaults() { *this = CStreamtraceSettings(); }
  void CopyFrom(const CStreamtraceSettings& other) { *this = other; }

  double dMaxTracingTime = 1.0;
  std::int32_t bUnlimitedParticles = 1;  // the particle count stands at its maximum
  std::int32_t nParticles = 10;
  std::int32_t nParticleSize = 4;        // of line streamlines, 1 .. 10
  double dAnimationSpeed = 1.0;          // s
  double dParticleFrequency = 1.0;       // s between particles
  double dTraceLength = 0.2;             // of ribbons and rods in animations
  std::int32_t nStreamlineCount = 5;     // of the automatic seeding
  std::string strVariable = "T";         // the colouring variable's name; empty: the solid colour
  std::uint32_t crSolidColor = 0xC0C0C0;
  std::int32_t nOpacity = 255;           // 0 .. 255
  std::int32_t nLastCommand = command::kAnimateRibbons;  // the streamline command used last
  std::int32_t nType = 0;                // 0 line, 1 ribbon, 2 rod
  std::int32_t nDiameter = 1;            // of lines, 1 .. 10
  std::int32_t bShowArrowheads = 1;
  double dArrowheadSize = 0.2;
  double dArrowheadSpacing = 1.0;
  std::uint32_t crArrowheads = 0xFFFF00;
  std::int32_t bArrowheadsLineColor = 1;
  double dRibbonWidth = 0.2;
  std::int32_t nRodEdges = 4;            // 3, 4, 6 or 8
  double dRodDiameter = 0.2;
  std::int32_t nInjectorType = 0;        // 0 source, 1 sink, 2 both
};

// The injector kinds' captions' string ids: "Sink", "Source + Sink", anything else "Source".
int GetInjectorTypeName(int type);

// One archived object of the class (saved plotting states); false when the archive holds a
// null object. Throws the archive's error for any other class.
bool ReadStreamtraceSettingsObject(common::Archive& ar, CStreamtraceSettings& out);

}  // namespace viewer
