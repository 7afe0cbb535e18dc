// How the solver is to run: steady or transient, limits and precisions, time stepping,
// relaxation, the linear solvers and their multigrid records, parallel processing and the output
// files, kept in the project file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

struct AmgRecord {
  std::int32_t useAmg = 0;
  std::int32_t usePreconditioner = 0;
  double tolerance = 1e-4;
  std::int32_t maxIterations = 10;
  std::int32_t maxLevels = 25;
  std::int32_t maxCoarseSize = 9;
  double strongThreshold = 0.25;
  double maxRowSum = 0.9;
  std::int32_t coarsenType = 6;
  std::int32_t cycleType = 0;
  std::int32_t numSweeps = 1;
  std::int32_t relaxType = 3;
  std::int32_t coarseRelaxType = 10;
  std::int32_t interpType = 0;
  std::int32_t aggNumLevels = 0;
  std::int32_t aggInterpType = 3;
  std::int32_t aggNumPaths = 1;
  bool operator==(const AmgRecord&) const = default;
};

// Set as the context of an archive that reads an undo step: the step gives the settings back as
// they were, expert values included (a project file's load resets those).
struct KeepExpertSolverValues {};

// The largest values a project may hold (the reader refuses more); the settings sheet refuses
// them too, so it never saves a project that no longer opens.
namespace solver_settings_limits {
inline constexpr double kCount = 1e9;  // iterations, save frequency
inline constexpr double kTime = 1e10;  // s
inline constexpr double kCourant = 1e6, kTemperature = 1e5;
inline constexpr double kMomentumIterations = 1e4, kCores = 1e5, kFilesToKeep = 1e4;
}  // namespace solver_settings_limits

class CSolverSettings : public common::RecordOf<CSolverSettings, 25> {
 public:
  static const common::ClassInfo kClass;
  enum { kAmgPressure = 0, kAmgTemperature = 1, kAmgVelocity = 2 };

  explicit CSolverSettings(const CAppPreferences* prefs = nullptr);
  void serialize(common::Archive& ar) override;

  void SetDefaults(const CAppPreferences* prefs);
  void ResetAmgDefaults(int first);
  void ApplyDefaultSaveFrequency();
  bool IsTransient() const { return temporalBehaviour == 1; }

  // General and steady run.
  std::int32_t temporalBehaviour = 0;
  std::int32_t maxIterations = 500;
  double convergencePrecision = 0.001;
  double courantNumber = -1;
  std::int32_t localTimeStepping = 1;
  double fanUnderrelaxation = 0.2;
  double heatSourceUnderrelaxation = 0.9;
  std::int32_t heatTransferMode = 1;
  std::int32_t projectionMethod = 1;
  std::int32_t advancedOutlet = 0;
  double gridZoneRatio = 8.0;
  double htcReferenceTemperature = -1;
  // Transient run.
  double timeInterval = 1.0;
  CDependentPropImpl timeStep{0.01};
  std::vector<double> outputTimes;
  std::int32_t resetTimeHistory = 0;
  std::int32_t stopCriterion = 0;
  double stopPrecision = 0.001;
  double stopTemperature = 373.15;
  // Expert values.
  std::int32_t checkMethodOff = 0;
  std::int32_t secondOrder = 0;
  std::int32_t autoHeatScaling = 1;
  double heatIterationFactor = 1.0;
  double heatPrecision = 0.001;
  double innerIterationPrecision = 0.0001;
  double multiplierB = 1.0;
  double velocityScale = 0;
  double reservedReal = 0;
  std::int32_t reservedFlag = 1;
  // Solvers and parallel processing.
  std::uint8_t doublePrecision = 0;
  std::int32_t cpuCores = 0;
  std::int32_t momentumIterations = 1;
  double momentumPrecision = 0.01;
  std::array<AmgRecord, 3> amg;
  // Output files.
  std::int32_t saveListing = 0;
  std::string listingFile = ".lst";
  std::array<std::int32_t, 7> listingCellVars{1, 1, 1, 1, 1, 1, 1};
  std::array<std::int32_t, 3> listingFaceVars{0, 0, 0};
  std::int32_t outputUnits = 0;
  std::int32_t listingType = 1;
  std::array<std::vector<std::int32_t>, 3> planes;
  std::int32_t savePlot = 1;
  std::string plotFile = ".plt";
  std::array<std::int32_t, 8> plotVars{1, 1, 0, 0, 1, 0, 0, 0};
  std::int32_t refineTriangularGrid = 1;
  std::int32_t singlePlotFile = 1;
  std::int32_t saveRestart = 1;
  std::string outputFieldsFile = ".fld";
  std::int32_t saveFrequency = 100;
  std::int32_t autoSaveFrequency = 1;
  std::int32_t filesToKeep = 1;
  std::int32_t autoFilesToKeep = 1;
  std::int32_t restartFromFile = 0;
  std::string restartFile = ".fld";

 private:
  // Fails the load, told as the solver settings', when a stored value is out of its range.
  void RequireStoredRanges(const common::Archive& ar) const;
  struct Blank {};
  explicit CSolverSettings(Blank) {}  // the member defaults alone
};

}  // namespace modeller
