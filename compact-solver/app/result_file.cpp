#include "app/result_file.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/output_target.hpp"

namespace tessar {
namespace {
int errno_status() { return errno != 0 ? errno : 1; }

[[noreturn]] void refuse(const std::string& why, const std::string& name) {
  Print_Message(why + name);
  Internal_Error(kErrFile);
}

void check_replaceable(const std::string& name) {
  if (!numkit::May_Replace(name)) refuse("Output file is not a regular file: ", name);
}
}  // namespace

void Check_ResultName(const std::string& output_name, const std::string& input_name) {
  if (numkit::Same_File(output_name, input_name)) refuse("Output file is the input file: ", output_name);
  check_replaceable(output_name);
}

void Remove_OldResult(const std::string& output_name) {
  const numkit::OutputTarget target = numkit::Output_Target(output_name);
  if (target == numkit::OutputTarget::kAbsent) return;
  check_replaceable(output_name);
  std::error_code ec;
  if (!std::filesystem::remove(output_name, ec) || ec) Report_IOStatus(ec ? ec.value() : 1);
}

void Write_Result(const std::string& output_name, const Resistances& r) {
  Print_Message("JC:" + Fitted_F(r.Rjc, 6, 1) + ", JB:" + Fitted_F(r.Rjb, 6, 1));
  const std::string temporary = output_name + ".tmp";
  check_replaceable(temporary);
  {
    errno = 0;
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    if (!out) Report_IOStatus(errno_status());
    out << ' ' << E_Lead0(r.Rjb, 13, 5) << '\n' << ' ' << E_Lead0(r.Rjc, 13, 5) << '\n' << '\n';
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      Report_IOStatus(errno_status());
    }
  }
  std::error_code ec;
  // Checked again: the name may have been taken while the cases ran.
  if (!numkit::May_Replace(output_name)) {
    std::remove(temporary.c_str());
    check_replaceable(output_name);
  }
  std::filesystem::rename(temporary, output_name, ec);
  if (ec) {
    std::remove(temporary.c_str());
    Report_IOStatus(ec.value());
  }
}

}  // namespace tessar
