// The solver's one fatal path and its shared error state: routine labels, item context,
// I/O status checks, counted input errors and the error stop with its codes and texts.
// Entry points: Set_Label on entry of every reporting routine, Check_IOStat after every
// file operation, Input_Error / Check_InputItem in the element readers, Error_Stop.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace solver {

struct ErrorContext {
  std::string label;          // routine tag, e.g. "Sbr get_TASK" (printed without padding)
  std::string item_context;   // layout of the item line, e.g. " FAN #" or " Input error on item "
  std::int32_t item_number = -1;
  std::string item_name;      // element name (printed without trailing blanks)
  bool item_number_as_3_digits = false;  // grid-block elements show 007
  std::string message;        // prepared for Check_IOStat_C (50 characters wide)
  std::int32_t io_status = 0;  // last file-operation status: 0 ok, -1 end of file, > 0 error
  bool stop_on_io_error = true;
  std::int32_t input_error_count = 0;
  std::int32_t last_input_error_code = 0;
  std::string velocity_message;
  std::string temperature_message;
  // Exit status of the plain stop (code 0): 0 once a closing line told how the run ended,
  // non-zero when the plain stop ends a failed run.
  int plain_stop_status = 1;
};

ErrorContext& error_context();
// Back to the state at process start (tests run many solver starts in one process).
void reset_error_context();

// Thrown by the stops when not inside a parallel region; the program entry turns it into the
// process exit status after flushing its files.
class SolverExit : public std::exception {
 public:
  explicit SolverExit(int status) : status_(status) {}
  int status() const { return status_; }
  const char* what() const noexcept override { return "solver stop"; }

 private:
  int status_;
};

// Ends the run with this exit status (throws SolverExit, or exits directly from inside an
// OpenMP parallel region of any nesting level, active or not, where an exception must not cross).
[[noreturn]] void End_Process(int status);

// Exit status of an error stop with this code: non-zero for every error, 0 only for the plain
// stop after a closing line.
int Exit_Status_For(int code);

void Set_Label(std::string_view tag);
// The label line " ERR nnnn (tag):".
std::string Label_Line(int code);
// The item line of the item context with the item number and name.
std::string Item_Line();
// " >>>>> Internal solver error #" with the code in four places.
std::string Error_Line(int code);

void Error_Stop(std::int32_t code);
void Input_Error(std::string_view message);
// `detail`, when given, is one more line after the item's: what was expected and the line read.
void Check_InputItem(std::string_view item, std::string_view detail = {});
void Check_IOStat(std::int32_t check_code);
void Check_IOStat_B(std::int32_t check_code);
void Report_IOError(std::int32_t check_code);
// `detail`, when given, is one more line after the message (the file and the system's reason).
void Check_IOStat_C(std::int32_t check_code, std::string_view detail = {});
// The report of Check_IOStat for the given status, with one more line before the stop that
// names the file (`file_line`, e.g. " Result file: case.plt").
void Report_FileError(std::int32_t check_code, std::int32_t status, std::string_view file_line);
// The line that names a file that did not open: " <role> cannot be opened: <name> (<reason>)",
// the reason being the system's text for `system_error` (none when it is 0).
std::string Open_Failure_Line(std::string_view role, std::string_view name, int system_error);
// Stops as Report_FileError (status EEXIST) unless the name is absent or a regular file: a writer
// that renames a new file over its output, or removes a file, leaves anything else alone.
void Check_Replaceable(const std::string& name, std::int32_t check_code);
[[noreturn]] void Check_Velocity(double x, double y, double z, double v);
[[noreturn]] void Check_MinTemp(double x, double y, double z, double t);

// "It is not enough available RAM to run the case." between line breaks, then the stop
// without an error code (the allocators' plain stop).
[[noreturn]] void Stop_NotEnoughRam();

// Stores a status and checks it in one step (the usual pattern after a file operation).
inline void Check_Status(int status, std::int32_t check_code) {
  error_context().io_status = status;
  Check_IOStat(check_code);
}

}  // namespace solver
