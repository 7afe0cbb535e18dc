// Dialog 209 "Import HVAC Model" without a window: the three path edits with their "..."
// buttons, the inlet merging threshold in metres (the label says m whatever the units) and
// Import (OK), which closes only when all three tables were read. The model is not touched: the
// host needs no document (with one, OK would also apply to the selection).
#pragma once

#include <functional>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/imports/hvac_import_state.hpp"

namespace modeller {

inline constexpr int kHvacImportDialog = 209;

class CHvacImportDlgForm : public CPropDlgBaseForm {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // Opens with `memory`'s values (the first-use paths in `current_folder`); a refused row's
  // line goes to `log`.
  CHvacImportDlgForm(FormHost host, HvacImportMemory& memory, const std::string& current_folder, LogLine log);

  const CHvacImportState& State() const { return state_; }
  // What Import read; empty until it closed the dialog.
  const HvacTables& Tables() const { return tables_; }

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;

 private:
  void TakeEdits();

  CHvacImportState state_;
  LogLine log_;
  HvacTables tables_;
  double threshold_ = 0.0;
};

}  // namespace modeller
