// The optimisation centre's case list without a window: the columns the first case gives (its
// parameters, objectives and constraints, each "OBJECT\nNAME(UNIT)"), one row of texts a case,
// the state's copy text, what a click on a row's icon makes of the state, and the list copied
// as plain text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/studies/opt_center.hpp"

namespace modeller {

// "Status/File", "Runs", then one caption a part of the first case (none: the two only).
std::vector<std::string> CaseMapCaptions(COptCenter& center, const common::CUnitsTable& units);
// The case's name, its server or "Locally", the parameters ("%8.4g" in the current unit;
// "Enabled"/"Disabled" for the switch), the objectives and constraints ("%15.7e", "(undefined)"
// for a value never set).
std::vector<std::string> CaseMapCells(const COptCenterCase& c, const common::CUnitsTable& units);
// "Invalid Case", "Waiting", "Successfully Solved", "Not Started", "Solving in Progress",
// "Diverged" by state (an unknown state as an invalid case).
const char* CaseStateCopyText(std::int32_t state);
// A click on the icon: waiting becomes restartable when the case's fields file can be
// restarted from (else invalid), restartable becomes invalid, a running case stays, any
// other waits.
std::int32_t StateAfterIconClick(std::int32_t state, bool fields_file_restartable);
// The header line (each caption's line break as "-") and one line a row: its state's text with
// "( File : NAME)", then the other cells; tabs between, CR LF after each line. An empty list
// copies nothing.
std::string CaseMapCopyText(const std::vector<std::string>& captions, const std::vector<std::int32_t>& states,
                            const std::vector<std::vector<std::string>>& rows);

}  // namespace modeller
