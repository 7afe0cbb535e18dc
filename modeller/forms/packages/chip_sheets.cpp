#include "modeller/forms/packages/chip_sheet.hpp"
#include "modeller/forms/packages/package_sheets.hpp"

namespace modeller {

std::unique_ptr<CChipPropsTabs> MakeChipSheet(std::int32_t kind) {
  switch (kind) {
    case package_kinds::kResistor: return MakeResSheet();
    case package_kinds::kDelphi: return MakeDelSheet();
    case package_kinds::kBga: return MakeBgaSheet();
    case package_kinds::kDip: return MakeDipSheet();
    case package_kinds::kQfp: return MakeQfpSheet();
    case package_kinds::kTO: return MakeToSheet();
    default: return nullptr;
  }
}

}  // namespace modeller
