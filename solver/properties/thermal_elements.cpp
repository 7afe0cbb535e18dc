// PLACEHOLDER: the element updates are not built; elements keep their start-up state.
#include "properties/thermal_elements.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {


}  // namespace solver
