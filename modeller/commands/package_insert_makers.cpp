#include "modeller/commands/package_insert_makers.hpp"

#include "modeller/commands/insert_tables.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

InsertMaker PackageMaker(std::int32_t kind) {
  return [kind](CKelviaDoc& doc) -> Ref<CNodeObj> {
    Ref<CChipObj> chip(new CChipObj(kind));
    chip->ResetLayout(&doc);
    return Ref<CNodeObj>(chip.get());
  };
}

// Row and package kind: "IC Package" (also its board form) and "Resistor Model" make the
// resistor model, the others their layouts.
constexpr struct {
  std::int32_t row, kind;
} kPackageRows[] = {
    {cmd::kInsertIcPackage, package_kinds::kResistor},       {cmd::kAddResistorModel, package_kinds::kResistor},
    {cmd::kInsertResistorPackage, package_kinds::kResistor}, {cmd::kInsertBgaPackage, package_kinds::kBga},
    {cmd::kInsertDipPackage, package_kinds::kDip},           {cmd::kInsertQfpPackage, package_kinds::kQfp}};

}  // namespace

void AddPackageInsertMakers(InsertMakerTable& makers) {
  for (const auto& r : kPackageRows) makers.insert_or_assign(r.row, PackageMaker(r.kind));
}

}  // namespace modeller
