#include "fields/diagnostic_file.hpp"

#include <fstream>

namespace solver {
namespace {
DiagnosticFile diag;
}

DiagnosticFile& diagnostic_file() { return diag; }

void reset_diagnostic_file() { diag = DiagnosticFile{}; }

void diagnostic_line(std::string_view text) {
  // Opened per line: diagnostics are rare and the file must be complete if the run stops.
  std::ofstream out(diag.path, diag.started ? std::ios::app : std::ios::trunc);
  diag.started = true;
  out << text << '\n';
}

}  // namespace solver
