// Power files come from disk: any bytes read as a workbook and as a CSV file give rows or are
// refused, without a fault.
#include "fuzz_harness.hpp"

#include "modeller/imports/power-file/power_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TempInputFile input(fuzz::AsBytes(data, size), ".xlsx");
  std::vector<modeller::PowerImportRow> rows;
  modeller::ReadPowerWorkbook(input.path().string(), rows);
  rows.clear();
  modeller::ReadPowerCsv(input.path().string(), ";", rows);
  return 0;
}
