// PLACEHOLDER: see fields_stub.hpp.
#include "stubs/fields_stub.hpp"

#include "errors/console.hpp"
#include "input/task_params.hpp"
#include "stubs/placeholder_notice.hpp"

namespace solver {

void Build_SBD_Enclos() {
  Placeholder_Notice("Build_SBD_Enclos", "sub-domain boundary input not built; the file is not read");
}

}  // namespace solver
