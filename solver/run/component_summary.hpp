// The lines the solver prints about the model's components just before its closing line, so a
// script or a terminal sees the answer without reading the result file: the power dissipated,
// the passes run, each solid's mean and maximum temperature, each fan's, opening's and flow
// source's mass flow, mean temperature and heat flow, and each wall's mean temperature and the
// heat it lets out, from the last frame's results (the values the result file holds).
#pragma once

#include <ostream>
#include <string_view>

namespace solver {

// Every line of the summary starts with this word, which nothing else the solver prints does.
inline constexpr std::string_view kSummaryPrefix = "  Summary: ";

// Writes the summary of the component table and the last frame's results; nothing when the run
// built no table (no result file).
void Write_ComponentSummary(std::ostream& out);

}  // namespace solver
