// The user's preferences the application starts with before any are stored: the profile's own
// defaults, which differ from a bare document context's (a deeper undo, no library undo, the
// enclosure and temperature of a new project, fast radiation).
#pragma once

#include "modeller/document/app/app_context.hpp"

namespace modeller {

struct CAppProfile {
  std::int32_t undoDepth = 100;
  std::int32_t libraryUndoDepth = 0;
  std::array<double, 3> enclosureSize{0.4, 0.03, 0.4};  // m
  double referenceTemperature = 318.15;                // K
  double ambientTemperature = 318.15;                  // K
  double referencePressure = 101325.0;                 // Pa
  std::int32_t flow = 2;             // 0 none, 1 laminar, 2 turbulent
  std::int32_t radiationModel = 1;   // 0 none, 1 fast, 2 advanced
  std::int32_t temporalBehaviour = 0;
  double minimumTemperature = 213.15;  // K
  bool autoSave = true;
  std::uint32_t autoSavePeriod = 600;  // s
  bool createBackupFiles = true;

  // What the document reads of them.
  void FillPreferences(CAppPreferences& prefs) const;
};

}  // namespace modeller
