// The classic board's report as rich text: its powers, outline and cut-outs, material, layers
// and placed components, each value in the current unit of its quantity. The PCB layout sheet's
// "Report" page shows it and copies it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"

namespace modeller {

class CPcbBoard;
class CPcbCompInstance;

// Names from the model are escaped as rich text (braces, backslashes, characters beyond ASCII).
std::string BuildBoardReportRtf(const std::string& object_name, const CPcbBoard& board,
                                const std::vector<std::unique_ptr<CPcbCompInstance>>& instances,
                                const common::CUnitsTable& units);

}  // namespace modeller
