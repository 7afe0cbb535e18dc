#include "input/content_check.hpp"

#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {

void Refuse_Content(const std::string& text, std::int64_t number, int digits, bool force_stop) {
  ErrorContext& context = error_context();
  context.io_status = 0;
  context.message = textio::fixed_width(text + textio::I(number, digits), 50);
  if (force_stop) context.stop_on_io_error = true;
  Check_IOStat_C(2);
  End_Process(Exit_Status_For(102));  // reached only if the stop switch was off
}

}  // namespace solver
