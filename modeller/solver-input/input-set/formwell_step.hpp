// The geometry pre-processor step after the elements file: "formwell" from the modeller's folder,
// started in the elements file's folder with "a", the grid file, the elements file and the
// hybrid-cell file the solver reads, and waited for. None ships with the suite, so a missing
// program is skipped silently; what it writes is left to the solver run.
#pragma once

#include <string>
#include <vector>

namespace modeller {

// The hybrid-cell file beside the grid file: its name with the last character 'h' ("grid.dah").
std::string HybridCellPath(const std::string& grid_path);

// The arguments after the program name: names relative to the elements file's folder when the
// file lies there, else the full path.
std::vector<std::string> FormwellArguments(const std::string& grid_path, const std::string& elements_path);

// Starts and waits; false only when the program exists but could not be started.
bool RunFormwell(const std::string& program_folder, const std::string& grid_path, const std::string& elements_path);

}  // namespace modeller
