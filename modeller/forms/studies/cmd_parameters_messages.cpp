#include "modeller/forms/studies/cmd_parameters_form.hpp"

namespace modeller {

namespace {

struct MessageText {
  int id;
  const char* text;
};

constexpr MessageText kTexts[] = {
    {cmd_parameters_messages::kInvalidName,
     "Please specify a valid name.The name must start with a\nletter,and may contain only numbers and letters (no "
     "spaces\nallowed). "},
    {cmd_parameters_messages::kInfluences,
     "Unable to delete this parameter because it\ninfluences one or more parameters in the library."},
    {cmd_parameters_messages::kUsedInCases,
     "Unable to delete this parameter because it is used\nin one or more optimization center cases."},
    {cmd_parameters_messages::kChooseLink, "Please choose independent parameter to link with."},
    {cmd_parameters_messages::kFunctionNames,
     "You cannot use linked or functional parameter names in function declaration."},
    {cmd_parameters_messages::kCannotEvaluate, "Cannot evaluate specified function."},
    {cmd_parameters_messages::kTypeInUse,
     "You cannot change type of this parameter since it is\nused in Optimization Center."},
    {cmd_parameters_messages::kSelectParameter, "Please select a parameter"},
    {cmd_parameters_messages::kDependencyInUse,
     "You cannot change dependency type of an independent\nparameter if it influences other library\nparameters"},
    {cmd_parameters_messages::kLinkSelf, "You cannot link a parameter with itself."},
    {cmd_parameters_messages::kLinkCounts,
     "The number of entered values doesn't match the number of\n values of independent parameter to which it is "
     "linked. Some\n cases will be skipped when you build case map. Proceed anyway?"},
    {cmd_parameters_messages::kWrongType, "Please select a parameter with '%s' type."},
    {cmd_parameters_messages::kMinMax, "Please specify Min < Max"},
    {cmd_parameters_messages::kStepSize, "Please specify Step Size greater than 0."},
    {cmd_parameters_messages::kSteps, "Please specify Number of Steps greater than 0. "},
    {cmd_parameters_messages::kUpdateIt, "Selected parameter was modified. Update it?"},
    {cmd_parameters_messages::kRemoveAllAsk, "Are you sure you want to delete all parameters?"},
    {cmd_parameters_messages::kSomeKept,
     "Some parameters have not been deleted because they are used in optimization process. \nPlease delete all "
     "references to those parameters before deleting them from the library."},
};

}  // namespace

std::string CmdParametersMessage(int id) {
  for (const MessageText& m : kTexts)
    if (m.id == id) return m.text;
  return {};
}

}  // namespace modeller
