#include "marking/diagnostic_file.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "state/file_table.hpp"

namespace solver {
namespace {

struct DiagFile {
  std::ofstream file;
  std::string path;
};

DiagFile& diag() {
  static DiagFile d;
  return d;
}

// In the run folder (beside the grid file), where the modeller starts the solver; a run that
// names no files yet (tests of single routines) writes in the working folder.
std::string diag_path() {
  const std::string& grid_file = files().name(kGridFile);
  if (grid_file.empty()) return "fort.555";
  return (std::filesystem::path(grid_file).parent_path() / "fort.555").string();
}

}  // namespace

void Diag_Line(std::string_view text) {
  DiagFile& d = diag();
  const std::string path = diag_path();
  if (d.file.is_open() && d.path != path) Diag_Close();
  if (!d.file.is_open()) {
    d.file.open(path, std::ios::out | std::ios::trunc);
    d.path = path;
  }
  // A diagnostic file that cannot be written must not stop the set-up.
  if (d.file) d.file << text << '\n' << std::flush;
}

void Diag_Close() {
  DiagFile& d = diag();
  if (d.file.is_open()) d.file.close();
  d.file.clear();
  d.path.clear();
}

}  // namespace solver
