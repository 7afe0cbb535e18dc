// Power files come from disk: any bytes read as a workbook and as a CSV file give rows or are
// refused, without a fault, and every power read is finite.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modeller/imports/power-file/power_file.hpp"

namespace fuzz::power_file {

namespace {
void CheckFinite(const std::vector<modeller::PowerImportRow>& rows) {
  for (const auto& row : rows)
    if (!std::isfinite(row.value.GetIndependentValue())) {
      std::fprintf(stderr, "power file: a row kept a power that is not finite\n");
      std::abort();
    }
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  fuzz::TempInputFile input(fuzz::AsBytes(data, size), ".xlsx");
  std::vector<modeller::PowerImportRow> rows;
  modeller::ReadPowerWorkbook(input.path().string(), rows);
  CheckFinite(rows);
  rows.clear();
  modeller::ReadPowerCsv(input.path().string(), ";", rows);
  CheckFinite(rows);
  return 0;
}

}  // namespace fuzz::power_file
