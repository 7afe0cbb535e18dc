// "Optimization Parameters" (304): the window over its form; the list, type and link choices
// follow the form's items after every step (the library changes while the dialog is open).
#pragma once

#include <memory>

#include "modeller/forms/studies/cmd_parameters_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CAppObj;
class CCmdParameter;

class CCmdParametersDlg : public CPropertyPanel {
 public:
  CCmdParametersDlg(wxWindow* parent, std::shared_ptr<CCmdParametersDlgForm> form, common::IUserPrompt& prompt);
};

// The open project's parameters dialog, modal; the parameter chosen in selection mode (null in
// manage mode, when cancelled or without a project).
CCmdParameter* RunModelParametersDialog(wxWindow* parent, CAppObj& app, ParametersMode mode, std::int32_t type_filter);

}  // namespace modeller
