// The least a model must satisfy before its solver input is written: what the solver would
// otherwise stop on, or fail to solve, after a write reported as done. The full model check of
// the model's own reports is more than this.
#pragma once

#include <string>

namespace modeller {

class CKelviaDoc;

// False with the reason when the model cannot be run: a cyclic enclosure side without a cyclic
// opposite side, a resistors network without resistances to solve, an object name holding a
// control character (it would split the solver's records).
bool PassesLeastChecks(CKelviaDoc& doc, std::string& message);

}  // namespace modeller
