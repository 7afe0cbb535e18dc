#include "error_stop.hpp"

#include "core/run_module.hpp"
#include <omp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "console.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/output_target.hpp"

#ifndef SOLVER_SUPPORT_EMAIL
#define SOLVER_SUPPORT_EMAIL "support@example.com"
#endif

namespace solver {
namespace {

RunModule<ErrorContext> context;

constexpr int kMaxCountedErrors = 50;
constexpr std::string_view kNotEnoughRam = "It is not enough available RAM to run the case.";

// The messages that begin and end with a line break (this advice, the memory and mass-imbalance
// texts) stand between empty lines: the closing line break is followed by the end of the line.
void write_divergence_advice() {
  console() << "\nCase diverged.\n\n"
            << "1. Review and fix as many as possible of Closely Spaced warnings in the Model Check dialog.\n\n"
            << "2. Set Floating-point Word Length to Double in the Solver Settings dialog (this may significantly "
               "increase RAM requirements)\n\n"
            << "If neither helps, email case to " << SOLVER_SUPPORT_EMAIL << " for troubleshooting.\n\n";
}

bool is_counted(int code) { return code == 34 || code == 39; }

bool is_divergence(int code) { return code == 63 || code == 64 || code == 69 || code == 70 || code == 71; }

std::string divergence_message(std::string_view what, double value, std::string_view unit, double x, double y,
                               double z, std::string_view tail) {
  using textio::E;
  std::string text = "Case diverged. Computed ";
  text += what;
  text += " = " + E(value, 10, 2) + std::string(unit) + " at (X,Y,Z) = (" + E(x, 10, 2) + "," + E(y, 10, 2) + "," +
          E(z, 10, 2) + ") m";
  text += tail;
  return text;
}

}  // namespace

ErrorContext& error_context() { return context; }

void reset_error_context() { context = ErrorContext{}; }

[[noreturn]] void End_Process(int status) {
  console().flush();
  // omp_in_parallel() is false in a region of one thread (an inactive one), yet an exception
  // may not leave that region either: any nesting level counts.
  if (omp_get_level() > 0) {
    // An exception must not leave a parallel region: the first thread that stops ends the process.
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  throw SolverExit(status);
}

int Exit_Status_For(int code) {
  if (code == 0) return context.plain_stop_status;
  return code > 255 ? 255 : code;
}

void Set_Label(std::string_view tag) { context.label.assign(tag.substr(0, 50)); }

std::string Label_Line(int code) {
  return " ERR " + textio::I(code, 4, 4) + " (" + std::string(textio::trim_right(context.label)) + "):";
}

std::string Item_Line() {
  const std::string number = context.item_number_as_3_digits ? textio::I(context.item_number, 3, 3)
                                                              : textio::I(context.item_number, 8);
  return context.item_context + number + "  " + std::string(textio::trim_right(context.item_name));
}

std::string Error_Line(int code) { return " >>>>> Internal solver error #" + textio::I(code, 4); }

void Error_Stop(std::int32_t code) {
  if (context.input_error_count < kMaxCountedErrors && is_counted(code)) {
    ++context.input_error_count;
    context.last_input_error_code = code;
    return;
  }
  if (is_divergence(code)) write_divergence_advice();
  switch (code) {
    case 42:
      console() << '\n' << kNotEnoughRam << "\n\n";
      break;
    case 63:
      console() << "\nDivergence due to mass imbalance. Possible setup error: air is forced into sealed space(s).\n\n";
      break;
    case 64:
      console_line(textio::trim_right(context.temperature_message));
      break;
    case 69:
      console_line(textio::trim_right(context.velocity_message));
      break;
    case 0:
      break;
    default:
      console_line(Error_Line(code));
  }
  End_Process(Exit_Status_For(code));
}

void Input_Error(std::string_view message) {
  console_line(Label_Line(2));
  console_line(Item_Line());
  console_line(message);
  if (context.input_error_count < kMaxCountedErrors) {
    ++context.input_error_count;
    context.last_input_error_code = 39;
    return;
  }
  console_line(Error_Line(39));
  End_Process(Exit_Status_For(39));
}

void Check_InputItem(std::string_view item, std::string_view detail) {
  if (context.io_status == 0) return;
  console_line(Label_Line(1));
  console_line(Item_Line());
  console() << "  Input error on item: " << item << '\n';
  if (!detail.empty()) console_line(detail);
  console_line(Error_Line(38));
  End_Process(Exit_Status_For(38));
}

void Report_IOError(std::int32_t check_code) {
  console_line(Label_Line(check_code));
  console_line(" Error I/O:" + textio::I(context.io_status, 3));
  if (context.stop_on_io_error) Error_Stop(100 + check_code);
}

void Check_IOStat(std::int32_t check_code) {
  if (context.io_status != 0) Report_IOError(check_code);
}

void Report_FileError(std::int32_t check_code, std::int32_t status, std::string_view file_line) {
  context.io_status = status;
  console_line(Label_Line(check_code));
  console_line(" Error I/O:" + textio::I(status, 3));
  console_line(file_line);
  if (context.stop_on_io_error) Error_Stop(100 + check_code);
}

std::string Open_Failure_Line(std::string_view role, std::string_view name, int system_error) {
  std::string line = " " + std::string(role) + " cannot be opened: " + std::string(name);
  if (system_error != 0) line += " (" + std::string(std::strerror(system_error)) + ")";
  return line;
}

void Check_Replaceable(const std::string& name, std::int32_t check_code) {
  if (numkit::May_Replace(name)) return;
  Report_FileError(check_code, EEXIST, " Not a regular file, left as it is: " + name);
}

void Check_IOStat_B(std::int32_t check_code) { Check_IOStat(check_code); }

void Check_IOStat_C(std::int32_t check_code, std::string_view detail) {
  console_line(Label_Line(check_code));
  console_line(textio::fixed_width(context.message, 50));
  if (!detail.empty()) console_line(detail);
  if (context.stop_on_io_error) Error_Stop(100 + check_code);
}

[[noreturn]] void Check_Velocity(double x, double y, double z, double v) {
  context.velocity_message = divergence_message("velocity", v, " m/s", x, y, z, "");
  write_divergence_advice();
  console_line(textio::trim_right(context.velocity_message));
  End_Process(Exit_Status_For(69));
}

[[noreturn]] void Check_MinTemp(double x, double y, double z, double t) {
  context.temperature_message = divergence_message(
      "temperature", t, " K", x, y, z, "  is less than the Minimum Allowed T specified in Global Settings|Options.");
  write_divergence_advice();
  console_line(textio::trim_right(context.temperature_message));
  End_Process(Exit_Status_For(64));
}

[[noreturn]] void Stop_NotEnoughRam() {
  console() << '\n' << kNotEnoughRam << "\n\n";
  End_Process(Exit_Status_For(42));
}

}  // namespace solver
