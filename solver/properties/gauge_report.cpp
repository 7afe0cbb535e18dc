// PLACEHOLDER: the gauge report is not built.
#include "properties/gauge_report.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Write_HoleReport() { Placeholder_Notice("Write_HoleReport", "hole report not built; out_hole.dat not written"); }

}  // namespace solver
