#include "app/tessar_main.hpp"

#include <xmmintrin.h>

#include <new>

#include "app/command_line.hpp"
#include "app/package_cases.hpp"
#include "app/result_file.hpp"
#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"

namespace tessar {
namespace {

// Subnormal operands read as zero and subnormal results flushed to zero; OpenMP worker threads
// started afterwards inherit the mode.
void set_flush_to_zero() {
  constexpr unsigned kFlushToZero = 0x8000, kDenormalsAreZero = 0x0040;
  _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
}

void run(const std::vector<std::string>& args) {
  set_flush_to_zero();
  const ParsedCommandLine parsed = Parse_Args(args);
  const Options& options = parsed.options;
  Check_ResultName(options.OutputName, options.InputName);
  Remove_OldResult(options.OutputName);
  if (parsed.error_code != 0) {
    if (parsed.io_status != 0) Report_IOStatus(parsed.io_status);
    Internal_Error(parsed.error_code);
  }

  RunData data;
  data.solve.Verbosity = options.Verbosity;
  data.package = Read_Input(options.InputName);
  data.total_power = data.package.TotalPower();
  // The resistances are per watt of the input's power.
  if (!(data.total_power > 0.0)) Internal_Error(kErrTotalPower);
  data.grid = Build_Grid(data.package, options.RefineFactor);

  Resistances result;
  if (options.FixedCases) {
    result.Rjb = Run_FixedCase(data, 1);
    result.Rjc = Run_FixedCase(data, 2);
  } else {
    result = Run_SplitPair(data, options);
  }
  Write_Result(options.OutputName, result);
}

}  // namespace

int Tessar_Main(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "-h" || arg == "--help") {
      Print_Message("Usage: tessar -inp:<package file> [-out:<result file>] [-rx:<r>] [-ry:<r>] [-rz:<r>] "
                    "[-qtop:<p> | -qbot:<p>] [-sr] [-v | -va]");
      console().flush();
      return 0;
    }
  try {
    run(args);
  } catch (const TessarExit& stop) {
    console().flush();
    return stop.code;
  } catch (const std::bad_alloc&) {
    try {
      Internal_Error(kErrAllocate);
    } catch (const TessarExit& stop) {
      return stop.code;
    }
  }
  console().flush();
  return 0;
}

}  // namespace tessar
