#include "app/result_file.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"

namespace tessar {
namespace {
int errno_status() { return errno != 0 ? errno : 1; }
}  // namespace

void Remove_OldResult(const std::string& output_name) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(output_name, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return;
  if (status.type() == std::filesystem::file_type::directory) Report_IOStatus(EISDIR);
  if (!std::filesystem::remove(output_name, ec) || ec) Report_IOStatus(ec ? ec.value() : 1);
}

void Write_Result(const std::string& output_name, const Resistances& r) {
  Print_Message("JC:" + textio::F(r.Rjc, 6, 1) + ", JB:" + textio::F(r.Rjb, 6, 1));
  const std::string temporary = output_name + ".tmp";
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
  std::filesystem::rename(temporary, output_name, ec);
  if (ec) {
    std::remove(temporary.c_str());
    Report_IOStatus(ec.value());
  }
}

}  // namespace tessar
