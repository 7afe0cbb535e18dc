// The plot, listing and output-time sections of the task file, read into the output-section
// store (stores/output_sections.hpp) inside get_TASK.
#pragma once

#include <cstddef>
#include <string>

#include "numkit/free_form_reader.hpp"

namespace solver {

void get_PlotPar(textio::FreeFormReader& in);
void get_ListPar(textio::FreeFormReader& in);
void get_OutTime(textio::FreeFormReader& in);
// Trims PlotVars once the solved equations are final.
void Adjust_PlotVars();

// One flag line read by column: T/t TRUE, F/f or blank FALSE, a missing column FALSE.
// Returns the number of columns read before the first one that is none of these (count when all are).
std::size_t read_flag_columns(const std::string& line, std::size_t first, std::size_t count, bool* flags);

}  // namespace solver
