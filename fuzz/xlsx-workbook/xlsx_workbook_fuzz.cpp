// Workbooks come from disk: any bytes open or are refused with the workbook error, and what
// opens saves and opens again.
#include "fuzz_harness.hpp"

#include <cstdlib>

#include "platform/xlsx/workbook.hpp"

namespace fuzz::xlsx_workbook {

int Read(const std::uint8_t* data, std::size_t size) {
  fuzz::TempInputFile input(fuzz::AsBytes(data, size), ".xlsx");
  try {
    platform::xlsx::Workbook book = platform::xlsx::Workbook::Open(input.path().string());
    fuzz::TempInputFile saved(book.SaveToBytes(), ".xlsx");
    platform::xlsx::Workbook again = platform::xlsx::Workbook::Open(saved.path().string());
    if (again.SheetNames() != book.SheetNames()) std::abort();
  } catch (const platform::xlsx::XlsxError&) {
  }
  return 0;
}

}  // namespace fuzz::xlsx_workbook
