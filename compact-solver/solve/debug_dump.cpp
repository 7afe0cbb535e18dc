#include "solve/debug_dump.hpp"

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"

namespace tessar {

void DebugDump::Dump_CellArray(solver::linear::Field3<const float> array, std::string_view name) {
  if (!out_.is_open()) {
    out_.open(path_, std::ios::out | std::ios::trunc);
    if (!out_) Report_IOStatus(textio::kIoFileNotFound);
  }
  constexpr int kValuesPerLine = 100;
  out_ << '\n' << textio::trim_right(name) << '\n';
  for (int k = 1; k <= array.nk(); ++k) {
    out_ << " k:" << textio::I(k, 5) << '\n';
    for (int j = 1; j <= array.nj(); ++j) {
      out_ << ' ';
      for (int i = 1; i <= array.ni(); ++i) {
        if (i > 1 && (i - 1) % kValuesPerLine == 0) out_ << "\n ";
        out_ << E_Lead0(array(i, j, k), 13, 5);
      }
      out_ << '\n';
    }
  }
  out_.flush();
  if (!out_) Report_IOStatus(textio::kIoBadValue);
}

}  // namespace tessar
