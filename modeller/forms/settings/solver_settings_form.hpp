// The modal "Solver Settings" sheet without a window: how the solver runs (steady or transient)
// which linear solvers, cores and precision it uses and how it saves its results and restart fields, over the document's solver settings.
// The first Ctrl+Shift+H adds the two multigrid pages to the tab row.
// OK stores the made pages in one step; the closing tells the views either way.
#pragma once

#include "modeller/forms/settings/ss_amg_page_form.hpp"
#include "modeller/forms/settings/ss_plot_page_form.hpp"
#include "modeller/forms/settings/ss_restart_page_form.hpp"
#include "modeller/forms/settings/ss_sol_method_page_form.hpp"
#include "modeller/forms/settings/ss_steady_page_form.hpp"

namespace modeller {

class CSolverSettings;

class CSolverSettingsDlgForm : public CSettingsSheetForm {
 public:
  // Opens on the page last left in the session. `suggestedCourant`: the automatic time
  // stepping's value shown, from the grid.
  CSolverSettingsDlgForm(CKelviaDoc& doc, SheetHost host, double suggestedCourant = 5.0);

  // The program remembers the page active when a sheet last closed by this name (the next one
  // opens on it).
  static constexpr const char* kMemoryName = "Solver Settings";

  CSolverSettings& Settings();
  CSSSteadyPageForm& SteadyPage() { return *steady_; }

 protected:
  void StoreProperties() override;
  void NotifyModified(bool accepted) override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  CKelviaDoc& doc_;
  CSSSteadyPageForm* steady_;
  CSSPlotPageForm* plot_ = nullptr;
  CSSRestartPageForm* restart_ = nullptr;
  std::array<CSSAMGPageForm*, 2> amg_{};
  bool amgShown_ = false;
};

}  // namespace modeller
