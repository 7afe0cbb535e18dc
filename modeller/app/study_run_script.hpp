// The scripted run's lines over the optimisation centre of the open project:
//   study row PATH PROPERTY VALUE...        an entry: the object, the property (number or name)
//                                           and a new model parameter of these values, in the
//                                           property's current unit
//   study objective PATH FUNCTION [min|max] [WEIGHT]
//   study constraint PATH KIND <=|==|>= BOUND  (the bound in the kind's current unit)
//   study map                               the case map, its details in the log
//   study start                             the first case's run
//   study wait SECONDS                      each run's end handed on until the study ends
//   study stop                              the study ends with the running case
//   study expect case N STATE               the state of case N (1-based), by name or number
//   study type parametric|optimisation
//   study set cases N | precision P | unconverged P   the optimisation's settings
//   study set network 0|1                   the cases run on the solver servers (1) or here
#pragma once

#include <string>
#include <vector>

#include "modeller/app/study_script.hpp"

namespace modeller {

class CAppObj;

// Whether the line's first word is one of these commands.
bool IsStudyRunCommand(const std::vector<std::string>& args);
StudyCommandResult RunStudyRunCommand(CAppObj& app, const std::vector<std::string>& args);

}  // namespace modeller
