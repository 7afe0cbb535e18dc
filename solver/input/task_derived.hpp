// What get_TASK does once the task file is read: the derived run values, the rotated
// field-file names, the boundary-derivative coefficients and the unit labels; then, when the
// listing is wanted, its banner, unit line and the input data summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solver {

void Derive_TaskValues();
// The names of the rotated output field files: entry 1 is the output-fields name, entry k the
// name with "-" and k in six digits inserted before its last five characters.
std::vector<std::string> FieldFileNames(const std::string& output_fields_name, std::int32_t files_keep);
// Starts the listing (printFields only), held in memory, with its banner, unit line and summary.
void Open_Listing();
// Creates the listing file with what was held (called once every input of the start-up is read,
// so a run stopped on an input leaves the previous listing as it was); error 35 when it cannot.
void Commit_Listing();
void Write_InputSummary(std::ostream& out);

}  // namespace solver
