#include "core/tessar_error.hpp"

#include "core/tessar_console.hpp"

namespace tessar {

void Internal_Error(int code) {
  Print_Message("Internal error # " + std::to_string(code));
  throw TessarExit{code};
}

void Report_IOStatus(int status) {
  if (status == 0) return;
  Print_Message("IO status: " + std::to_string(status));
  Internal_Error(kErrFile);
}

}  // namespace tessar
