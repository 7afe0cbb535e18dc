#include "input/input.hpp"

namespace solver {

void reset_input() {
  reset_task();
  reset_file_table();
  reset_hybrid_cells();
  reset_output_sections();
}

}  // namespace solver
