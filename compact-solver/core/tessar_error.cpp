#include "core/tessar_error.hpp"

#include "core/tessar_console.hpp"

#include <cstring>
#include <string>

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

void Report_OpenFailure(int status, std::string_view role, std::string_view name, int system_error) {
  Print_Message("IO status: " + std::to_string(status));
  std::string line = std::string(role) + " cannot be opened: " + std::string(name);
  if (system_error != 0) line += " (" + std::string(std::strerror(system_error)) + ")";
  Print_Message(line);
  Internal_Error(kErrFile);
}

}  // namespace tessar
