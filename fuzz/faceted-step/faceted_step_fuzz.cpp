// Faceted STEP files read by the module's own reader: any bytes give the shells, the decision
// that the geometry library reads the file, or the reader's error. Each shell read goes on as
// the conversion takes it: written as the part's STL file and read back by the modeller's STL
// import into a body.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "convert/binary_stl_writer.hpp"
#include "convert/faceted_step_reader.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace fuzz::faceted_step {

int Read(const std::uint8_t* data, std::size_t size) {
  std::optional<meshford::FacetedParts> parts;
  try {
    parts = meshford::ReadFacetedStep(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const meshford::StepError&) {
    return 0;
  }
  if (!parts) return 0;
  const fuzz::TempInputFile stl({data, 0}, ".stl");
  for (const auto& shell : parts->shells) {
    for (const auto& triangle : shell)
      for (const auto& corner : triangle)
        for (const double c : corner)
          if (!std::isfinite(c)) std::abort();  // the reader lets no such coordinate through
    if (!meshford::WriteBinaryStl(shell, stl.path().string())) continue;
    modeller::CStlImportData imported;
    if (!imported.ReadFile(stl.path().string())) continue;
    modeller::CStlObject body;
    imported.CopyToObject(body);
    body.DetectCylinder();
    body.DetectBlock();
  }
  return 0;
}

}  // namespace fuzz::faceted_step
