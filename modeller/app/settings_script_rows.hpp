// The settings sheets and the enclosure dialog as the scripted run reaches them ("command ID"): the sheet opens as the
// run's dialog without a window, and the form lines ("field", "check", "choose", "press") drive
// it; the tab row is the choice 12320.
#pragma once

#include <memory>

#include "modeller/forms/settings/grid_sheet_model.hpp"
#include "modeller/forms/settings/pref_colors_page_form.hpp"
#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;
class CKelviaDoc;
class CPreferencesDlgForm;
struct FormHost;
struct HeatPageModel;

void AddSettingsSheetScriptRows(actions::ActionTable& table, CAppObj& app);
// A script's "edit" on the project's package opens the enclosure dialog as "command 32867" does.
void RegisterScriptedEnclosureEdit(CAppObj& app);
void UnregisterScriptedEnclosureEdit(CAppObj& app);
// What the modal settings dialogs reach of the program (the window and the script alike): the
// units; no document (they store only, the caller commits).
FormHost EnclosureFormHost(CAppObj& app);
// The automatic time stepping's suggestion from the open project's grid, as the task file
// writes it.
double SuggestedCourantOf(CAppObj& app);
// The Options sheet over the program's profile and `doc` (may be null); its OK hands the stored
// profile to the program and the profile file. `chooseColour`: the Colors page's chooser (a
// scripted run has none).
std::unique_ptr<CPreferencesDlgForm> NewOptionsSheet(CAppObj& app, CKelviaDoc* doc, CPrefColorsPageForm::Chooser chooseColour = {});
// The open project's model for the Grid Settings sheet; its settings are null when the project
// has no grid zone.
GridSheetModel GridSheetModelOf(CAppObj& app);
// What the Heat Transfer page reads of the open project's model.
HeatPageModel HeatModelOf(CAppObj& app);

}  // namespace modeller
