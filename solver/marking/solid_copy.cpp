#include "marking/solid_copy.hpp"

#include "errors/console.hpp"
#include "errors/error_stop.hpp"

namespace solver {

// PLACEHOLDER until the element store's SOLID records land: the copy needs the source
// SOLID's record and volume-element entry. Stops rather than leave an overlap cell fluid
// where the parent holds metal.
void Copy_SolidToBlock(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  console_line(" Solid copy into a nested block needs the element store (not built yet)");
  Error_Stop(58);
}

}  // namespace solver
