#include "listing/listing_write.hpp"

#include "errors/console.hpp"
#include "errors/error_stop.hpp"

namespace solver {

void Check_ListingWrite(std::ostream& out) {
  out.flush();
  if (out) return;
  console_line(Label_Line(1));
  console_line(" Writing error in the listing file");
  Error_Stop(41);
}

}  // namespace solver
