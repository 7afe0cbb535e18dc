#include "modeller/app/app_profile.hpp"

namespace modeller {

void CAppProfile::FillPreferences(CAppPreferences& prefs) const {
  prefs.undoDepth = undoDepth;
  prefs.libraryUndoDepth = libraryUndoDepth;
  prefs.defaultModelSize = enclosureSize;
  prefs.defaultAmbientTemperature = ambientTemperature;
  prefs.defaultAmbientPressure = referencePressure;
  prefs.flowChoice = flow;
  prefs.radiationChoice = radiationModel;
  prefs.temporalBehaviour = temporalBehaviour;
  prefs.minimumTemperature = minimumTemperature;
  prefs.autoSave = autoSave;
  prefs.autoSavePeriod = autoSavePeriod;
  prefs.createBackupFiles = createBackupFiles;
}

}  // namespace modeller
