// Task items of "task.dat", the values derived from them and the command-line switches:
// module data read by every solver area, written once at start-up by get_TASK (and
// Parse_CmdLine for the switches); a few fields have later writers, marked below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/model_codes.hpp"

namespace solver {

// Command-line switches (Parse_CmdLine).
struct CommandLineSwitches {
  std::string inp_file;      // "-inp:" run-file list; empty: standard input
  bool cputime = false;      // "-cputime"
  bool outgauge = false;     // "-outgauge"
  bool outprobe = false;     // "-outprobe"
  bool verbose = false;      // "-v"
  bool hist = false;         // "-hist" / "-hist:"
  std::string hist_file;     // file of "-hist:"
  bool prof = false;         // "-prof"
  bool watch_launcher = false;  // "-p"
  std::int64_t launcher_pid = 0;
  bool noressb = false;      // "-noressb"
  // "-facespeeds": first-order upwinding carries momentum at the control volume faces' own speeds
  // (conserving a jet's momentum) instead of the node's.
  bool face_speeds = false;
};

struct TaskParams {
  // Header, title, version and run switches.
  std::string ProjectFileName, SaveFileName, SaveDateText, RunTitle;
  std::int32_t TaskVersion = 0;
  std::int32_t typeGUI = 0;
  bool Siunit = false, ReadFields = false, writeFields = false, printFields = false, preGraphics = false,
       ReadSbdFile = false, FullHistory = false;
  std::int32_t AdvDiag = 0;
  bool Only_Dyn = false, Only_Heat = false;

  // Radiation, medium, iteration and convergence.
  std::int32_t Rad_Model = 0;
  double Patch_Size_Ext = 0, Patch_Size_Int = 0, Demp_Rad = 0;
  std::int32_t mediumType = 0;
  std::int32_t MIter = 0;
  std::int32_t ConvMode = 0;             // later: element input
  bool autoHeat = false;                 // later: element input, heat balance
  double MIterHeatBlk = 0, Time_Mult = 0;
  std::int32_t SaveFrqn = 0, FilesKeep = 0, CheckMethod = 0;
  double ConvergPrec = 0, IntIterPrec = 0, Prec_heat = 0;
  std::int32_t NIterADI = 0;
  double PrecADI = 0;

  // Run kind, time steps and scheme.
  bool steady = false, ResetTimeHistory = false;
  std::int32_t StopCriterion = 0;
  double StopCriterionValue = 0, StopTime = 0;
  std::int32_t NtSteps = 0;
  std::vector<double> tSteps;  // pairs (time, step), 2 * NtSteps values
  double CurNum_0 = 0, CurNum_1 = 0;
  std::int32_t CurItr_0 = 0, CurItr_1 = 0;
  bool tauLocal = false, second = false, bDerv3 = false, bExtr3 = false, AdvOpenBC = false, Project = false,
       implPredict = false;
  double Demp_Fan = 0;  // later: element input may set 1
  double B_mult = 0, V_scale = 0;

  // Medium properties and turbulence.
  double MM_GAS = 0;
  bool Euken = false;
  double d_stolk = 0, param_pf = 0, RelHumidity = 0;
  std::int32_t Nmu_FLUID = 0, Nlam_FLUID = 0, Nrho_FLUID = 0;
  std::vector<double> mu_FLUID, lam_FLUID, Rho_FLUID;  // pairs (temperature, value)
  double Cp_GAS = 0, P_level = 0, T_level = 0, th_inf = 0, MinAllowT = 0;
  double g_x = 0, g_y = 0, g_z = 0;
  std::int32_t TurbModel = 0;
  double Pr_t = 0, Turb_AM_C = 0, Turb_kM_C = 0, Demp_Sec = 0, Turb_level = 0, Demp_HSRC = 0;
  bool CoarseGridTurb = false, TimeSingleFile = false;

  // Derived values.
  bool Radiation = false, NewViewFactors = false;
  double Extr_C1 = 0, Extr_C2 = 0;
  bool AutoVScale = false, Vacuum = false;
  double P_gas = 0, P_gas0 = 0, P_gas_rate = 0;
  double T_ref = 0, T_ref0 = 0, Rho_ref = 0, Rho_mean = 0, MinAllowT_cur = 0;
  double DivLimit_P = 0, DivLimit_V = 0;
  bool turbul = false;
  std::int32_t NResid = 0, NResidBase = 0;
  bool ThreeDim = false;
  double BlockDiag = 0, BlockDiagXZ = 0;
  bool SolveHeat = false, SolveFlow = false, HeatOnlyNow = false;
  // Which blocks the steps treat as passive: 1 the blocks whose record is passive (the run),
  // 2 every other block (after the passive-block transfer, which solves the passive ones).
  std::int32_t SolvePass = 1;
  std::int32_t HeatSwitch = 0;
  double HeatTauFactor = 0, Tau = 0, TauTable = 0;
  bool InitTurbField = false, WallFunctions = false, ConstDensity = false, Calc_HTC = false;
  std::int32_t NIterPoisson = 0, SolState = 0, TcState = 0, NClosedRegions = 0;
  bool FieldsReadFailed = false;
  double TcAlgSum = 0;

  CommandLineSwitches cmd;

  // The codes above as their enumerations (the integers stay what the files store).
  TurbulenceModel turb_model() const { return as_turbulence_model(TurbModel); }
  SolutionState sol_state() const { return as_solution_state(SolState); }
  void set_sol_state(SolutionState s) { SolState = code_of(s); }
  MediumType medium() const { return as_medium_type(mediumType); }
  RadiationModel rad_model() const { return as_radiation_model(Rad_Model); }
  // The heat step runs in this pass's solution state.
  bool heat_state() const { return solves_heat(sol_state()); }
};

TaskParams& task();
// Back to all-zero (tests start many runs in one process).
void reset_task();

// Reads the task file (named by the run-file list) into task(), derives the run values and,
// with printFields, opens the listing and writes its banner and the input data summary.
void get_TASK();

}  // namespace solver
