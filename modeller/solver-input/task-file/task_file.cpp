#include "modeller/solver-input/task-file/task_file.hpp"

#include <cstdarg>
#include <cstdio>

#include "modeller/document/app/program_version.hpp"

namespace modeller {
namespace {

// Appends one printf-formed line to the text.
class Lines {
 public:
  explicit Lines(std::string& text) : text_(text) {}
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) text_.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
  }
  void I(std::int64_t value, const char* name) { Format("%8lld               %s\n", static_cast<long long>(value), name); }
  void C(bool value, const char* name) { Format("%8c               %s\n", value ? 'T' : 'F', name); }
  void R(double value, const char* name) { Format("%17.9E      %s\n", value, name); }

  // A count line, then per point its argument and value lines.
  void Table(const std::vector<TPlfPoint>& points, const char* count_name, const char* arg_name,
             const char* value_name) {
    I(static_cast<std::int64_t>(points.size()), count_name);
    for (std::size_t i = 0; i < points.size(); ++i) {
      Format("%17.9E      #%zu: %s\n", points[i].argument, i, arg_name);
      Format("%17.9E      #%zu: %s\n", points[i].value, i, value_name);
    }
  }
  // All points of the function of a dependent value, else one point (0, constant).
  void Table(const CDependentPropImpl& value, const char* count_name, const char* arg_name, const char* value_name) {
    if (value.IsDependent() && value.GetFunction() != nullptr && value.GetFunction()->GetCount() > 0)
      Table(value.GetFunction()->Points(), count_name, arg_name, value_name);
    else
      Table(std::vector<TPlfPoint>{{0.0, value.GetIndependentValue()}}, count_name, arg_name, value_name);
  }

 private:
  std::string& text_;
};

std::int32_t RadiationCode(const CGlobalSettings& gs) {
  if (!gs.bEnableHeatTransfer || !gs.bEnableRadiation) return 0;
  if (gs.nRadiationModel == 0) return 1;
  if (gs.nRadiationModel == 1) return 2;
  return 0;
}

std::int32_t MediumCode(std::int32_t medium) { return medium >= 0 && medium <= 2 ? medium + 1 : 4; }

std::int32_t TurbulenceCode(const CGlobalSettings& gs) {
  return gs.nFlowMode == 1 && gs.nTurbModel >= 0 && gs.nTurbModel <= 5 ? gs.nTurbModel + 1 : 0;
}

// The time steps as written: a function starting after time 0 gains the point (0, first step / 5)
// in front; the stored function keeps its points.
std::vector<TPlfPoint> TimeStepPoints(const CDependentPropImpl& step) {
  const CPieceLinearFunc* f = step.GetFunction();
  if (!step.IsDependent() || f == nullptr || f->GetCount() == 0) return {{0.0, step.GetIndependentValue()}};
  std::vector<TPlfPoint> points = f->Points();
  if (points.front().argument > 0.0) points.insert(points.begin(), TPlfPoint{0.0, points.front().value / 5});
  return points;
}

char Flag(std::int32_t v) { return v != 0 ? 'T' : 'F'; }

}  // namespace

std::string VersionText10(std::uint32_t version) {
  std::string text = FormatVersion(version);
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  return text.substr(text.size() - 10);
}

std::string TaskFileText(const CSolverSettings& ss, const CGlobalSettings& gs, const TaskFileContext& context) {
  std::string text;
  Lines out(text);
  out.Format("# Task File\n");
  text += context.header;
  out.Format("  %-10.10s           Kelvia Version\n", context.versions[0].c_str());
  out.Format("  %-10.10s           Vistrane Version\n", context.versions[1].c_str());
  out.Format("  %-10.10s           Solver Version\n", context.versions[2].c_str());

  const bool autoHeat = ss.autoHeatScaling != 0;
  const double heatFactor = autoHeat ? 1.0 : ss.heatIterationFactor;
  const double conv = ss.convergencePrecision;
  const double inner = conv / ss.innerIterationPrecision < 10 ? 0.1 * conv : ss.innerIterationPrecision;
  const double courant = ss.courantNumber == -1 ? context.suggestedCourant : ss.courantNumber;

  out.I(27, "VersionNumber");
  out.I(1, "GUI type");
  out.C(ss.outputUnits == 0, "SIunits");
  out.C(ss.restartFromFile, "ReadFields");
  out.C(ss.saveRestart, "WriteFields");
  out.C(ss.saveListing, "PrintFields");
  out.C(ss.savePlot, "PreGraphics");
  out.C(context.hasBoundaryData, "ReadSbdFile");
  out.C(context.fullHistory, "Full_History");
  out.I(0, "AdvDiag");
  out.C(!gs.bEnableHeatTransfer, "Only_Dyn");
  out.C(!gs.bEnableFlow, "Only_Heat");
  out.I(RadiationCode(gs), "Radiation");
  out.R(context.modelSize * gs.fERelMaxPatchSize, "Patch_Size_Ext");
  out.R(context.modelSize * gs.fIRelMaxPatchSize, "Patch_Size_Int");
  out.R(gs.fRadUrelax, "Demp_Rad_T");
  out.I(MediumCode(gs.nMediumType), "Med");
  out.I(ss.maxIterations, "MIter");
  out.I(ss.heatTransferMode, "ConvectionMode");
  out.C(autoHeat, "Auto_HT_Scale");
  out.R(heatFactor, "MIterHeatBlk");
  out.R(heatFactor, "Time_mult");
  out.I(ss.saveFrequency, "SaveFrqn");
  out.I(ss.filesToKeep, "FilesKeep");
  out.I(ss.checkMethodOff == 0 ? 1 : 0, "CheckMethod");
  out.R(conv, "ConvergPrec");
  out.R(inner, "IntIterPrec");
  out.R(autoHeat ? conv : ss.heatPrecision, "Prec_heat");
  out.I(ss.momentumIterations, "NIterADI");
  out.R(ss.momentumPrecision, "PrecADI");
  out.C(!ss.IsTransient(), "Steady");
  out.C(ss.resetTimeHistory, "ResetTimeHist");
  out.I(ss.stopCriterion, "StopCriterion");
  if (ss.stopCriterion == 1)
    out.R(ss.stopTemperature, "StopAtMaxTemperature");
  else
    out.R(ss.stopPrecision, "StopAtPrecision");
  out.R(ss.timeInterval, "TimeInterval");
  out.Table(TimeStepPoints(ss.timeStep), "TStep.numPoints", "TStep.Time", "TStep.TimeStep");
  out.R(courant, "CurNum_0");
  out.R(courant, "CurNum_1");
  out.I(10, "CurItr_0");
  out.I(20, "CurItr_1");
  out.C(ss.localTimeStepping, "TauLocal");
  out.C(ss.secondOrder, "Second");
  out.C(false, "bDerv3");
  out.C(false, "bExtr3");
  out.C(ss.advancedOutlet, "AdvOpenBC");
  out.C(ss.projectionMethod, "Project");
  out.C(true, "ImplPredict");
  out.R(context.hasFanCurve ? ss.fanUnderrelaxation : 1.0, "A_dpdt");
  out.R(ss.multiplierB, "B_mult");
  out.R(ss.velocityScale, "V_scale");
  out.R(gs.Gas_fMolecularMass, "Mm_GAS");
  out.C(!gs.Gas_bMonoatomic, "Euken_GAS");
  out.R(gs.Gas_fCollisionDiam, "Sigma_GAS");
  out.R(gs.Gas_fCharEnergyK, "EpsilonK_GAS");
  out.R(gs.Gas_fRelHumidity, "RelHum_GAS");
  out.Table(gs.depLiq_fDynViscosity, "Vis_FLUID.numPoints", "Vis_FLUID.Temperature", "Vis_FLUID.Value");
  out.Table(gs.depLiq_fConductiity, "Lam_FLUID.numPoints", "Lam_FLUID.Temperature", "Lam_FLUID.Value");
  out.R(gs.nMediumType == 0 ? gs.Gas_fHeatCapacity : gs.Liq_fHeatCapacity, "HeatCapacity");
  out.Table(gs.depLiq_fDensity, "Rho_FLUID.numPoints", "Rho_FLUID.Temperature", "Rho_FLUID.Value");
  out.R(gs.fPressure, "P_level");
  out.R(gs.fTemperature, "T_level");
  out.R(ss.htcReferenceTemperature == -1 ? context.temperatureFloor : ss.htcReferenceTemperature, "T_ref_for_HTC");
  out.R(context.minimumTemperature, "T_minimum");
  out.R(gs.fGVector[0], "g_x");
  out.R(gs.fGVector[1], "g_y");
  out.R(gs.fGVector[2], "g_z");
  out.I(TurbulenceCode(gs), "TurbModel");
  out.R(gs.fPrandtlNum, "Pr_t");
  out.R(gs.fConstantC, "Turb_AM_C");
  out.R(1.0, "Turb_kM_C");
  out.R(gs.fUrelaxFactor, "Damper");
  out.R(gs.nTurbModel == 1 ? gs.fTurbulenceDM : gs.fTurbulence, "Turb_level");
  out.R(ss.heatSourceUnderrelaxation, "Damper HSRC");
  out.C(gs.bTurbCoarseGrid, "TurbCoarseGrid");
  out.R(gs.fIntIterTol, "SA IntIter");
  out.R(gs.fTimeScaleSA, "SA Time Scale");

  // The plot choices are kept as the dialog's boxes: P, V, k, Vt, T, q, h, y+.
  const auto& p = ss.plotVars;
  out.Format("%c%c%c%c%c%c%c%c%c%c%c%c           PlotVars\n", Flag(p[0]), Flag(p[1]), Flag(p[1]), Flag(p[1]),
             Flag(p[4]), Flag(p[2]), Flag(p[3]), Flag(p[5]), Flag(p[5]), Flag(p[5]), Flag(p[6]), Flag(p[7]));
  const auto& c = ss.listingCellVars;
  const auto& f = ss.listingFaceVars;
  out.Format("%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c       ListVars\n", Flag(c[0]), Flag(c[1]), Flag(c[2]), Flag(c[3]),
             Flag(c[4]), Flag(c[5]), Flag(c[6]), Flag(f[0]), Flag(f[0]), Flag(f[0]), Flag(f[1]), Flag(f[1]),
             Flag(f[1]), Flag(f[2]), Flag(f[2]), Flag(f[2]));

  if (ss.saveListing && ss.listingType == 1) {
    std::size_t total = 0;
    for (const auto& list : ss.planes) total += list.size();
    out.I(static_cast<std::int64_t>(total), "NumListSpecs");
    for (int axis = 0; axis < 3; ++axis)
      for (std::int32_t plane : ss.planes[axis]) out.Format("%8d%8d\n", axis + 1, plane);
  } else {
    out.I(1, "NumListSpecs");
    out.Format("%8d%8d\n", 3, 0);
  }
  out.C(ss.singlePlotFile, "TimeSingleFile");
  if (ss.IsTransient()) {
    out.I(static_cast<std::int64_t>(ss.outputTimes.size()), "NumOutTimes");
    for (double t : ss.outputTimes) out.R(t, "(seconds)");
  } else {
    out.I(0, "NumOutTimes");
  }
  return text;
}

}  // namespace modeller
