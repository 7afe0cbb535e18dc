// The tool dialogs' windows over their forms: each a layout of the dialog's ids, captions and
// unit labels, found by the form's dialog number, run modal over the main window.
#pragma once

#include <memory>

#include "modeller/forms/tools/tool_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

// The window of the form (null for a dialog without a layout); not shown yet.
CPropertyPanel* MakeToolDialog(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt);
// The window, modal until the form closes; false when there is none for the form.
bool RunToolDialog(wxWindow* parent, std::unique_ptr<CToolDlgForm> form, common::IUserPrompt& prompt);

}  // namespace modeller
