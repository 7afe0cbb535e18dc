#include "core/export_guard.hpp"

#include <Standard_Failure.hxx>

#include <exception>
#include <iostream>
#include <new>
#include <string>

namespace meshford {

namespace {
std::string reason_of_current_exception() {
  try {
    throw;
  } catch (const Standard_Failure& failure) {
    const char* text = failure.GetMessageString();
    std::string reason = failure.DynamicType()->Name();
    if (text != nullptr && *text != '\0') reason += std::string(" ") + text;
    return reason;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

void report_current_exception(std::string_view what) noexcept {
  try {
    const std::string reason = reason_of_current_exception();
    std::cout << what << " failed: " << reason << std::endl;
  } catch (...) {
    // Nothing more can be said; the caller still returns its failure result.
  }
}

}  // namespace meshford
