#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CAppObj;
class CKelviaDoc;

// What a form opened in a window reaches of the program: the document (may be null), the
// units and their set-up, the questions and the materials library. Callers add what only their
// dialog has (the power-kind popup below its button, the probe choice, the solver's state).
FormHost WindowFormHost(CAppObj& app, CKelviaDoc* doc);

}  // namespace modeller
