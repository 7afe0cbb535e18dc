#include "marking/diagnostic_file.hpp"

#include <fstream>

namespace solver {
namespace {
std::ofstream& stream() {
  static std::ofstream file;
  return file;
}
}  // namespace

void Diag_Line(std::string_view text) {
  std::ofstream& file = stream();
  if (!file.is_open()) file.open("fort.555", std::ios::out | std::ios::trunc);
  // A diagnostic file that cannot be written must not stop the set-up.
  if (file) file << text << '\n' << std::flush;
}

void Diag_Close() {
  if (stream().is_open()) stream().close();
  stream().clear();
}

}  // namespace solver
