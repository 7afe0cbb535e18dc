#include "input/package_input.hpp"

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"
#include "input/solid_contacts.hpp"
#include "input/solid_ranges.hpp"

namespace tessar {
namespace {

// One value from the start of the next line; the rest of the line is skipped.
template <class T>
void read_value(textio::FreeFormReader& in, T& value) {
  Report_IOStatus(in.read(value));
}

// A real that is not a finite number cannot be used anywhere downstream (the grid sorts
// coordinates): it counts as an unreadable value.
void read_real(textio::FreeFormReader& in, float& value) {
  read_value(in, value);
  if (!std::isfinite(value)) Report_IOStatus(textio::kIoBadValue);
}

SolidRecord Read_Solid(textio::FreeFormReader& in, int number) {
  SolidRecord solid;
  std::string keyword;
  read_value(in, keyword);
  if (textio::fixed_width(keyword, 5) != "SOLID") Internal_Error(kErrKeyword);
  read_value(in, solid.Shape);
  if (solid.Shape < kBlock || solid.Shape > kPlateZ) Internal_Error(kErrShape);
  std::array<float, kSolidFieldRanges.size()> values{};  // in the order of kSolidFieldRanges
  for (float& v : values) read_real(in, v);
  const float* origin = &values[0];
  const float* size = &values[3];
  // A plate's conductance is k / thickness.
  if (solid.Shape != kBlock && !(size[solid.Shape - 1] > 0.0f)) Internal_Error(kErrPlateThickness);
  for (std::size_t f = 0; f < values.size(); ++f)
    if (const auto message = Solid_Range_Error(number, f, values[f])) {
      Print_Message(*message);
      Internal_Error(kErrValueRange);
    }
  for (int d = 0; d < 3; ++d) {
    solid.Origin[d] = origin[d];
    solid.Corner[d] = solid.Shape == d + 1 ? size[d] : origin[d] + size[d];
    solid.Cond[d] = values[6 + static_cast<std::size_t>(d)];
  }
  solid.Power = values[9];
  return solid;
}

}  // namespace

double Package::TotalPower() const {
  double total = 0.0;
  for (const SolidRecord& solid : Solids) total += solid.Power;
  return total;
}

Package Read_Input(const std::string& input_name) {
  // A folder opens as a stream on Linux but cannot be read; report it as a failed open.
  std::error_code ec;
  if (input_name.empty()) Report_OpenFailure(textio::kIoFileNotFound, "Input file", "no name given (-inp:<file>)", 0);
  if (std::filesystem::is_directory(input_name, ec))
    Report_OpenFailure(textio::kIoFileNotFound, "Input file", input_name, EISDIR);
  textio::FreeFormReader in(input_name);
  if (!in.is_open()) Report_OpenFailure(in.open_status(), "Input file", input_name, in.open_errno());
  std::int32_t count = 0;
  read_value(in, count);
  Print_Message("Number of solids: " + std::to_string(count));
  if (count < 1) Internal_Error(kErrSolidCount);
  Package package;
  // Records are added as they are read, so a count larger than the file cannot allocate ahead.
  for (std::int32_t n = 0; n < count; ++n) package.Solids.push_back(Read_Solid(in, n + 1));
  if (const auto detached = Detached_Solid(package)) {
    Print_Message("Solid " + std::to_string(*detached) + " touches no other solid of the package");
    Internal_Error(kErrDetachedSolid);
  }
  Print_Message("Reading done.");
  return package;
}

Package Make_TestPackage() {
  Package package;
  for (int n = 0; n < 8; ++n) {
    SolidRecord solid;
    solid.Shape = kBlock;
    const float x = (n & 4) ? 0.5f : 0.0f, y = (n & 2) ? 0.5f : 0.0f, z = (n & 1) ? 0.5f : 0.0f;
    solid.Origin = {x, y, z};
    solid.Corner = {x + 0.5f, y + 0.5f, z + 0.5f};
    solid.Cond = {10.0f, 10.0f, 10.0f};
    solid.Power = n == 0 ? 10.0f : 0.0f;
    package.Solids.push_back(solid);
  }
  return package;
}

}  // namespace tessar
