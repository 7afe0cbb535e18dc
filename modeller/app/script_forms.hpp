// The scripted run's property dialogs: "edit" opens the current object's dialog as a form without
// a window (modal: one commit from its opening to its close), "field ID TEXT", "check ID 0|1",
// "choose ID INDEX" set its controls, "menu ID" answers the next popup, "press ID [refused MSG]"
// presses a button (1 OK, 2 Cancel, 10017 Apply, 10528 Units; one that opens a dialog puts it
// above, taking the lines until it closes), "table ID X1 Y1 X2 Y2 ... [refused MSG]" confirms
// value editor ID's table dialog with those points (in the units shown; none: constant); a refusal fails the line with its message unless
// the line expects it. A dialog still open when another command comes closes as Cancel first.
// "edit" on the project's package opens its enclosure dialog.
// "edit selected" opens the dialog the registered opener makes for the selected components (the
// one of "Multiple selected components"), in one commit.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/model-base/obj_base.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CAppObj;
class CKelviaDoc;
class CCompObj;
class CModalEditCommit;
class CModelProps;
class CPropDlgBaseForm;

struct ScriptedDialog {
  ScriptedDialog();
  ~ScriptedDialog();
  std::unique_ptr<CModalEditCommit> commit;
  std::unique_ptr<CPropDlgBaseForm> form;
  std::vector<std::shared_ptr<CPropDlgBaseForm>> above;  // dialogs opened from it, the last on top
  std::deque<int> menuChoices;  // the next popups' answers
  CCompObj* comp = nullptr;
};

struct FormLineResult {
  bool ok = true;
  std::string detail;
  // A value refused where it was typed ("field"): the run goes on and ends with its own status.
  bool refused = false;
};

// What "edit selected" opens over the open project (none: the line fails); set by the scripted
// run's command table, which knows the dialog.
using SelectedEditOpener = std::function<FormLineResult(CAppObj& app, CKelviaDoc& doc)>;
// What "edit" opens when the current object is the project's package (its enclosure dialog, a
// layer above); none: the package has no dialog in scripts.
using PackageEditOpener = std::function<FormLineResult(CAppObj& app, CKelviaDoc& doc)>;
// The host of a scripted dialog's forms: the project, the units, the prompt, and popups answered
// by the "menu" lines queued.
FormHost ScriptFormHost(CAppObj& app, CKelviaDoc* doc);
// The table dialog's "Select..." in a script: the probe choice over the project with line `line`
// selected (-1: none) and OK pressed; the chosen path, empty for none. Set by the scripted run's
// command table, which knows the dialog (none: the buttons are disabled).
using ScriptProbeChooser = std::function<std::string(CAppObj& app, CKelviaDoc& doc, int line)>;

// The application object's set of them (CAppObj::ScriptHooks).
struct ScriptFormHooks {
  SelectedEditOpener selectedEdit;
  PackageEditOpener packageEdit;
  ScriptProbeChooser probeChoice;
};

bool IsFormLine(const std::string& name);
// The line's arguments are well formed (numbers where numbers go); else why not.
const char* MalformedFormLine(const std::string& name, const std::vector<std::string>& args);
FormLineResult RunFormLine(CAppObj& app, const std::string& name, const std::vector<std::string>& args);
// An open dialog closes as Cancel (nothing when none is open).
void CancelScriptedDialog(CAppObj& app);

}  // namespace modeller
