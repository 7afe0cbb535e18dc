// The studies' place in the program: their archive classes, and the document's study objects
// (the model parameters, the optimisation study and the parametric study), made on first use.
#pragma once

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/studies/cmd_parameter.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/parametrization_center.hpp"

namespace modeller {

// Registers the classes and the document's study slots; called once at start-up.
void RegisterStudyKinds();

CCmdParametersLib& GetCmdParametersLib(CKelviaDoc& doc);
COptCenter& GetOptCenter(CKelviaDoc& doc);
CParametrizationCenter& GetParametrizationCenter(CKelviaDoc& doc);

}  // namespace modeller
