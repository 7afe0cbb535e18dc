#include "modeller/document/settings/solver_settings.hpp"

#include <algorithm>

#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"

namespace modeller {

namespace {

AmgRecord DefaultAmg(int index) {
  AmgRecord r;
  r.tolerance = index == 0 ? 1e-4 : 1e-3;
  r.maxRowSum = index == 1 ? 0.45 : 0.9;
  r.coarsenType = index == 1 ? 8 : 6;
  r.interpType = index == 1 ? 10 : 0;
  r.aggNumLevels = index == 1 ? 1 : 0;
  return r;
}

void WriteAmg(common::Archive& ar, const AmgRecord& r) {
  ar.writeI32(r.useAmg);
  ar.writeI32(r.usePreconditioner);
  ar.writeF64(r.tolerance);
  ar.writeI32(r.maxIterations);
  ar.writeI32(r.maxLevels);
  ar.writeI32(r.maxCoarseSize);
  ar.writeF64(r.strongThreshold);
  ar.writeF64(r.maxRowSum);
  for (std::int32_t v : {r.coarsenType, r.cycleType, r.numSweeps, r.relaxType, r.interpType, r.aggNumLevels,
                         r.aggInterpType, r.aggNumPaths})
    ar.writeI32(v);
}

void ReadAmg(common::Archive& ar, AmgRecord& r) {
  r.useAmg = ar.readI32();
  r.usePreconditioner = ar.readI32();
  r.tolerance = ar.readF64();
  r.maxIterations = ar.readI32();
  r.maxLevels = ar.readI32();
  r.maxCoarseSize = ar.readI32();
  r.strongThreshold = ar.readF64();
  r.maxRowSum = ar.readF64();
  for (std::int32_t* v : {&r.coarsenType, &r.cycleType, &r.numSweeps, &r.relaxType, &r.interpType, &r.aggNumLevels,
                          &r.aggInterpType, &r.aggNumPaths})
    *v = ar.readI32();
}

template <class T>
void WriteList(common::Archive& ar, const std::vector<T>& list) {
  ar.writeI32(static_cast<std::int32_t>(list.size()));
  for (T v : list) {
    if constexpr (sizeof(T) == 8)
      ar.writeF64(v);
    else
      ar.writeI32(v);
  }
}

template <class T>
void ReadList(common::Archive& ar, std::vector<T>& list) {
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, sizeof(T));
  list.reserve(list.size() + n);
  for (std::uint32_t i = 0; i < n; ++i) {
    if constexpr (sizeof(T) == 8)
      list.push_back(ar.readF64());
    else
      list.push_back(ar.readI32());
  }
}
}  // namespace

const common::ClassInfo CSolverSettings::kClass =
    common::ClassOf<CSolverSettings>("CSolverSettings", nullptr, CSolverSettings::kSchema);

namespace {
// After the class record: registration reads its name.
const common::ClassRegistration kRegSolver(CSolverSettings::kClass);
}  // namespace

CSolverSettings::CSolverSettings(const CAppPreferences* prefs) { SetDefaults(prefs); }

void CSolverSettings::SetDefaults(const CAppPreferences* prefs) {
  const std::int32_t temporal = temporalBehaviour;
  *this = CSolverSettings(Blank{});
  temporalBehaviour = temporal;
  if (prefs && (prefs->temporalBehaviour == 0 || prefs->temporalBehaviour == 1))
    temporalBehaviour = prefs->temporalBehaviour;
  heatPrecision = convergencePrecision;
  innerIterationPrecision = 0.1 * convergencePrecision;
  momentumPrecision = 10 * convergencePrecision;
  ResetAmgDefaults(0);
  autoSaveFrequency = 1;
  autoFilesToKeep = 1;
  ApplyDefaultSaveFrequency();
}

void CSolverSettings::ResetAmgDefaults(int first) {
  for (int i = std::max(first, 0); i < 3; ++i) amg[i] = DefaultAmg(i);
}

void CSolverSettings::ApplyDefaultSaveFrequency() {
  if (autoSaveFrequency) saveFrequency = IsTransient() ? 10 : 100;
  if (autoFilesToKeep) filesToKeep = IsTransient() ? 3 : 1;
}

void CSolverSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(temporalBehaviour);
    ar.writeI32(maxIterations);
    ar.writeF64(convergencePrecision);
    ar.writeF64(timeInterval);
    timeStep.WriteArchive(ar);
    ar.writeI32(checkMethodOff);
    ar.writeI32(secondOrder);
    ar.writeI32(projectionMethod);
    for (double v : {reservedReal, multiplierB, velocityScale, fanUnderrelaxation, innerIterationPrecision}) ar.writeF64(v);
    ar.writeI32(localTimeStepping);
    ar.writeF64(courantNumber);
    ar.writeI32(autoHeatScaling);
    ar.writeI32(reservedFlag);
    for (double v : {heatIterationFactor, heatPrecision, htcReferenceTemperature}) ar.writeF64(v);
    ar.writeI32(cpuCores);
    WriteList(ar, outputTimes);
    ar.writeI32(saveListing);
    ar.writeString(listingFile);
    for (std::int32_t v : listingCellVars) ar.writeI32(v);
    for (std::int32_t v : listingFaceVars) ar.writeI32(v);
    ar.writeI32(outputUnits);
    ar.writeI32(listingType);
    for (const auto& list : planes) WriteList(ar, list);
    ar.writeI32(savePlot);
    ar.writeString(plotFile);
    for (std::int32_t v : plotVars) ar.writeI32(v);
    ar.writeI32(saveRestart);
    ar.writeString(outputFieldsFile);
    ar.writeI32(saveFrequency);
    ar.writeI32(restartFromFile);
    ar.writeString(restartFile);
    ar.writeU8(doublePrecision);
    ar.writeF64(heatSourceUnderrelaxation);
    ar.writeI32(heatTransferMode);
    ar.writeF64(gridZoneRatio);
    for (const AmgRecord& r : amg) WriteAmg(ar, r);
    ar.writeI32(refineTriangularGrid);
    ar.writeI32(momentumIterations);
    ar.writeF64(momentumPrecision);
    ar.writeI32(singlePlotFile);
    for (const AmgRecord& r : amg) ar.writeI32(r.coarseRelaxType);
    ar.writeI32(autoSaveFrequency);
    ar.writeI32(filesToKeep);
    ar.writeI32(autoFilesToKeep);
    ar.writeI32(resetTimeHistory);
    ar.writeI32(stopCriterion);
    ar.writeF64(stopPrecision);
    ar.writeF64(stopTemperature);
    ar.writeI32(advancedOutlet);
    return;
  }
  const std::uint32_t s = ar.objectSchema();
  if (s > kSchema) ar.fail(common::ArchiveCause::BadSchema, "CSolverSettings");
  temporalBehaviour = ar.readI32();
  maxIterations = ar.readI32();
  convergencePrecision = ar.readF64();
  if (s <= 1) {
    const std::int32_t steps = ar.readI32();
    const double step = ar.readF64();
    timeStep.SetFunction(nullptr);
    timeStep.SetValue(step);
    timeInterval = steps * step;
  } else if (s <= 11) {
    timeInterval = ar.readF64();
    timeStep.SetFunction(nullptr);
    timeStep.SetValue(ar.readF64());
    ar.readI32();
  } else {
    timeInterval = ar.readF64();
    timeStep.ReadArchive(ar);
  }
  checkMethodOff = ar.readI32();
  secondOrder = ar.readI32();
  projectionMethod = ar.readI32();
  reservedReal = ar.readF64();
  multiplierB = ar.readF64();
  velocityScale = ar.readF64();
  fanUnderrelaxation = ar.readF64();
  innerIterationPrecision = ar.readF64();
  localTimeStepping = ar.readI32();
  courantNumber = s == 0 ? static_cast<double>(ar.readI32()) : ar.readF64();
  autoHeatScaling = ar.readI32();
  reservedFlag = ar.readI32();
  heatIterationFactor = ar.readF64();
  heatPrecision = ar.readF64();
  htcReferenceTemperature = s >= 4 ? ar.readF64() : -1;
  cpuCores = s >= 5 ? ar.readI32() : 0;
  if (s >= 4)
    ReadList(ar, outputTimes);
  else
    outputTimes.clear();
  saveListing = ar.readI32();
  listingFile = ar.readString();
  for (std::int32_t& v : listingCellVars) v = ar.readI32();
  for (std::int32_t& v : listingFaceVars) v = ar.readI32();
  outputUnits = ar.readI32();
  listingType = ar.readI32();
  for (auto& list : planes) {
    list.clear();
    ReadList(ar, list);
  }
  savePlot = ar.readI32();
  plotFile = ar.readString();
  for (int i = 0; i < 6; ++i) plotVars[i] = ar.readI32();
  if (s >= 2) {
    plotVars[6] = ar.readI32();
    plotVars[7] = ar.readI32();
  } else {
    plotVars[6] = plotVars[7] = 0;
  }
  if (s <= 2) ar.readI32();
  saveRestart = ar.readI32();
  outputFieldsFile = ar.readString();
  saveFrequency = ar.readI32();
  restartFromFile = ar.readI32();
  restartFile = ar.readString();
  doublePrecision = s >= 6 ? ar.readU8() : 0;
  heatSourceUnderrelaxation = s >= 7 ? ar.readF64() : 0.1;
  heatTransferMode = s >= 8 ? ar.readI32() : 0;
  gridZoneRatio = s >= 9 ? ar.readF64() : 8.0;
  if (s <= 10) projectionMethod = 1;
  if (s == 11 || s == 12) ar.readU8();
  if (s < 14) {
    ResetAmgDefaults(0);
  } else {
    ReadAmg(ar, amg[0]);
    ReadAmg(ar, amg[1]);
    if (s >= 17)
      ReadAmg(ar, amg[2]);
    else
      ResetAmgDefaults(2);
  }
  if (s >= 15 && s <= 21) ar.readF64();
  if (s < 16) {
    refineTriangularGrid = 1;
    momentumIterations = 1;
    momentumPrecision = 0.1 * convergencePrecision;
    singlePlotFile = 1;
  } else {
    refineTriangularGrid = ar.readI32();
    if (s < 18) {
      momentumIterations = 1;
      momentumPrecision = 0.1 * convergencePrecision;
      singlePlotFile = 1;
    } else {
      momentumIterations = ar.readI32();
      momentumPrecision = ar.readF64();
      singlePlotFile = s >= 19 ? ar.readI32() : 1;
    }
  }
  for (AmgRecord& r : amg) r.coarseRelaxType = s >= 20 ? ar.readI32() : 10;
  if (s >= 21) {
    autoSaveFrequency = ar.readI32();
    filesToKeep = ar.readI32();
    autoFilesToKeep = ar.readI32();
  } else {
    autoFilesToKeep = 1;
    autoSaveFrequency = saveFrequency == (temporalBehaviour == 1 ? 10 : 100) ? 1 : 0;
  }
  ApplyDefaultSaveFrequency();
  resetTimeHistory = s >= 23 ? ar.readI32() : 0;
  if (s >= 24) {
    stopCriterion = ar.readI32();
    stopPrecision = ar.readF64();
    stopTemperature = ar.readF64();
  } else {
    stopCriterion = 0;
    stopPrecision = 0.001;
    stopTemperature = 373.15;
  }
  advancedOutlet = s >= 25 ? ar.readI32() : 0;
  RequireStoredRanges(ar);
  // The expert values are not the project's to keep; an undo step keeps them as they were.
  if (ar.context<KeepExpertSolverValues>() != nullptr) return;
  heatPrecision = convergencePrecision;
  checkMethodOff = 0;
  secondOrder = 0;
  autoHeatScaling = 1;
  heatIterationFactor = 1.0;
  innerIterationPrecision = 10 * convergencePrecision;
}

// The values a run is set up from, each within what the solver takes (SI): a precision or a
// relaxation factor past 1, a step of 1e300 or a count past the solver's integers would reach the
// task file as they were read. The expert values are derived again on load and not checked.
void CSolverSettings::RequireStoredRanges(const common::Archive& ar) const {
  using namespace solver_settings_limits;
  std::vector<common::RangedValue> values{
      {{"Maximum iterations", 0, kCount}, static_cast<double>(maxIterations)},
      {{"Convergence precision", 0, 1}, convergencePrecision},
      {{"Courant number", -1, kCourant}, courantNumber},  // -1: the one the grid suggests
      {{"Fan under-relaxation", 0, 1}, fanUnderrelaxation},
      {{"Heat source under-relaxation", 0, 1}, heatSourceUnderrelaxation},
      {{"Grid zone ratio", 0, 1e4}, gridZoneRatio},
      {{"Reference temperature for HTC", -1, kTemperature}, htcReferenceTemperature},  // -1: the floor's
      {{"Time interval", 0, kTime}, timeInterval},
      {{"Time step", 0, kTime}, timeStep.GetIndependentValue()},
      {{"Time step (table)", 0, kTime}, GetDependentPropMin(timeStep, false)},
      {{"Time step (table)", 0, kTime}, GetDependentPropMax(timeStep, false)},
      {{"Stop precision", 0, 1}, stopPrecision},
      {{"Stop temperature", 0, kTemperature}, stopTemperature},
      {{"Multiplier B", 0, 1e6}, multiplierB},
      {{"Velocity scale", 0, 1e4}, velocityScale},
      {{"Momentum iterations", 0, kMomentumIterations}, static_cast<double>(momentumIterations)},
      {{"Momentum precision", 0, 1}, momentumPrecision},
      {{"Processor cores", 0, kCores}, static_cast<double>(cpuCores)},  // 0: all
      {{"Save frequency", 0, kCount}, static_cast<double>(saveFrequency)},
      {{"Files to keep", 0, kFilesToKeep}, static_cast<double>(filesToKeep)},
  };
  for (const double t : outputTimes) values.push_back({{"Output time", 0, kTime}, t});
  // The solver interpolates the step at the model time in the table's order: its times go up.
  double earliest = 0;
  if (timeStep.IsDependent() && timeStep.GetFunction() != nullptr)
    for (const TPlfPoint& p : timeStep.GetFunction()->Points()) {
      values.push_back({{"Time step table time", earliest, kTime}, p.argument});
      earliest = std::max(earliest, p.argument);
    }
  common::RequireEachInRange(ar, "Solver settings", values);
  static const char* const kAmg[3] = {"Pressure", "Temperature", "Velocity"};
  for (int i = 0; i < 3; ++i) {
    const AmgRecord& r = amg[static_cast<std::size_t>(i)];
    const auto item = [&](const char* what) { return std::string(kAmg[i]) + " multigrid " + what; };
    const std::string tolerance = item("tolerance"), iterations = item("iterations"), levels = item("levels"),
                      coarse = item("coarse size"), threshold = item("strong threshold"),
                      row_sum = item("row sum"), sweeps = item("sweeps");
    common::RequireEachInRange(ar, "Solver settings",
                               {{{tolerance.c_str(), 0, 1}, r.tolerance},
                                {{iterations.c_str(), 0, kCount}, static_cast<double>(r.maxIterations)},
                                {{levels.c_str(), 0, 1e3}, static_cast<double>(r.maxLevels)},
                                {{coarse.c_str(), 0, kCount}, static_cast<double>(r.maxCoarseSize)},
                                {{threshold.c_str(), 0, 1}, r.strongThreshold},
                                {{row_sum.c_str(), 0, 1}, r.maxRowSum},
                                {{sweeps.c_str(), 0, 1e4}, static_cast<double>(r.numSweeps)}});
  }
}

}  // namespace modeller
