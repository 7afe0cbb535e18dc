#include "modeller/ui/dialogs/settings/solver_settings_dlg.hpp"

#include <wx/event.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/app/settings_script_rows.hpp"
#include "modeller/forms/settings/solver_settings_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/settings/sheet_window.hpp"

namespace modeller {

namespace solver_settings_dlg {

namespace st = steady_controls;
namespace sm = solver_method_controls;
namespace rs = restart_controls;
namespace pl = plot_controls;
namespace u = unit_categories;
constexpr int kSteady = 0, kMethod = 1, kPlot = 2, kRestart = 3, kPressureAmg = 4, kTemperatureAmg = 5;

std::vector<FrameItem> SolverSettingsLayout() {
  std::vector<FrameItem> layout = {
      {sheet_controls::kTabs, kDialogItself, "Page"},
      {kPanelSlot},
      {st::kRunType, kSteady, "Run"},
      {st::kIterations, kSteady, "&Max Number of Iterations"},
      {st::kPrecision, kSteady, "&Convergence Precision"},
      {st::kAutoTimeStepping, kSteady, "&Courant Number"},
      {st::kTimeStepping, kSteady, "Time Stepping"},
      {st::kLocalTimeStepping, kSteady, "&Local Time Stepping"},
      {st::kFanRelax, kSteady, "Underrelaxation For &Fans"},
      {st::kHeatSourceRelax, kSteady, "Underrelaxation For &Heat Sources"},
      {st::kHeatAlwaysOn, kSteady, "&Heat Transfer Always On"},
      {st::kCriterion, kSteady, "Stopping Criteria"},
      {st::kCriterionValue, kSteady, "Max Temperature (%s)", st::kCriterionLabel, u::kTemperature},
      {st::kInterval, kSteady, "Time &Interval (%s)", st::kIntervalLabel, u::kTime},
      {st::kStep, kSteady, "Time St&ep (%s)", st::kStepLabel, u::kTime},
      {.id = st::kStepCurve, .panel = kSteady, .caption = "&Curve", .toggle = true},
      {.id = st::kStep + kTableButtonOffset, .panel = kSteady, .caption = "Edit Table...", .beside = true},
      {st::kSteps, kSteady, "&Max Number Steps"},
      {st::kResetHistory, kSteady, "&Reset Time History"},
      {st::kOutputTimeRows, kSteady, " Output Times  (%s)", st::kOutputTimesLabel, u::kTime},
      {st::kOutputTimeEditor, kSteady, "Output Time"},
      {st::kOutputTimeEnter, kSteady, "Enter"},
      {st::kOutputTimeDelete, kSteady, "Delete"},
      {st::kRemoveAll, kSteady, "Remove A&ll Output Times"},
      {st::kDistMin, kSteady, "Min"},
      {st::kDistStep, kSteady, "Step Size"},
      {st::kDistMode, kSteady, "Uniform Distribution By"},
      {st::kDistMax, kSteady, "Max"},
      {st::kDistCount, kSteady, "# of Steps"},
      {st::kAddDistribution, kSteady, "Add &Distribution"},
      {sm::kPressureSolver, kMethod, "For &Pressure"},
      {sm::kTemperatureSolver, kMethod, "For &Temperature"},
      {sm::kFloatFormat, kMethod, "Floating Point Format"},
      {sm::kCores, kMethod, "&CPU Cores to Use"},
      {sm::kAllCores, kMethod, "All"},
      {sm::kMomentumIterations, kMethod, "Max Number of Iterations"},
      {sm::kMomentumPrecision, kMethod, "Precision"},
      {sm::kAdvancedOutlet, kMethod, "Advanced Outlet Open Boundary Condition"},
      {pl::kSave, kPlot, "&Save Plot File "},
      {pl::kPath, kPlot, "File"},
      {.id = pl::kBrowse, .panel = kPlot, .caption = "&Browse...", .beside = true},
      {pl::kVariables[0], kPlot, "P - Pressure"},
      {pl::kVariables[4], kPlot, "T - Temperature"},
      {pl::kVariables[1], kPlot, "V - Fluid Velocity"},
      {pl::kVariables[5], kPlot, "q - Heat Flux"},
      {pl::kVariables[6], kPlot, "h - Heat Transfer Coefficient"},
      {pl::kVariables[7], kPlot, "y+"},
      {pl::kVariables[3], kPlot, "Vt - Turbulent Viscosity Ratio"},
      {pl::kVariables[2], kPlot, "k - Turbulence Kinetic Energy"},
      {pl::kHtcReference, kPlot, "T reference  for h (%s)", 10600, u::kTemperature},
      {pl::kRefine, kPlot, "Refine Triangular Grid of Imported Objects"},
      {pl::kSingleFile, kPlot, "Save all time steps in a single file"},
      {rs::kSave, kRestart, "&Save Restart File"},
      {rs::kPath, kRestart, "File"},
      {.id = rs::kBrowse, .panel = kRestart, .caption = "&Browse...", .beside = true},
      {rs::kFrequency, kRestart, "File Save &Frequency"},
      {rs::kAutoFrequency, kRestart, "Automatic"},
      {rs::kKeep, kRestart, "Last Files to Keep"},
      {rs::kAutoKeep, kRestart, "Automatic"},
  };
  // The two multigrid pages, in the tab row once the expert keys ask for them.
  namespace ac = amg_controls;
  for (int page : {kPressureAmg, kTemperatureAmg}) {
    for (const FrameItem& item : std::initializer_list<FrameItem>{
             {ac::kUseAmg, page, "Use AMG"},
             {ac::kPreconditioner, page, "Use As Preconditioner"},
             {ac::kTolerance, page, "Tolerance"},
             {ac::kMaxIterations, page, "Max Iterations"},
             {ac::kMaxLevels, page, "Max Levels"},
             {ac::kMaxCoarseSize, page, "Max Coarse Size"},
             {ac::kThreshold, page, "Strong Threshold"},
             {ac::kRowSum, page, "Max Row Sum"},
             {ac::kSweeps, page, "Num Sweeps"},
             {ac::kCoarsenType, page, "Coarsen Type"},
             {ac::kCycleType, page, "Cycle Type"},
             {ac::kRelaxType, page, "Relax Type"},
             {ac::kCoarseRelaxType, page, "Coarse Relax Type"},
             {ac::kInterpType, page, "Interp Type"},
             {ac::kAggLevels, page, "Agg Num Levels"},
             {ac::kAggInterpType, page, "Agg Interp Type"},
             {ac::kAggPaths, page, "Agg Num Paths"},
             {ac::kReset, page, "Reset"},
         })
      layout.push_back(item);
  }
  layout.push_back({sheet_controls::kExpertKeys, kDialogItself, "Expert"});
  layout.push_back({form_buttons::kOk});
  layout.push_back({form_buttons::kCancel});
  return layout;
}

}  // namespace solver_settings_dlg

bool EditSolverSettings(wxWindow* parent, CAppObj& app, int page) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr || doc->GetSolverSettings() == nullptr) return false;
  SheetHost host = WindowSheetHost(app, *doc);
  if (page >= 0) app.Context().Dialogs().KeepPage(CSolverSettingsDlgForm::kMemoryName, page);
  auto form = std::make_shared<CSolverSettingsDlgForm>(*doc, std::move(host), SuggestedCourantOf(app));
  CPropertyPanel dialog(parent, form, solver_settings_dlg::SolverSettingsLayout(), form->PageCount(), app.Context().Prompt());
  BindExpertKeys(dialog);
  dialog.ShowModal();
  return form->Accepted();
}

}  // namespace modeller
