// The converter's evaluator: the shared formula evaluator with the names of its constants and
// functions compared exactly ("sin", never "SIN").
#pragma once

#include "conversion/convert_text.hpp"

namespace unitra {

std::optional<double> EvaluateUnitraFormula(std::string_view text);

}  // namespace unitra
