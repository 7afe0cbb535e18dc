// The "Library" buttons' Select Object: the program's Select Object window over the form's tree,
// its choice handed to the form, which ends as the window did.
#pragma once

#include <memory>

class wxWindow;

namespace modeller {

class CPropDlgBaseForm;

// Runs `form` in Select Object over `parent` when it is a Select Object form; false for another.
bool RunSelectObject(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form);

}  // namespace modeller
