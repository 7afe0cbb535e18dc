// STEP files come from disk: any bytes go through the module's conversion to STL parts, and
// every part written is read back by the STL import into a body, as the modeller's STEP import
// does, with no read outside the input.
#include "fuzz_harness.hpp"

#include <cstdlib>

#include "convert/step_to_stl.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace fuzz::step_import {

struct Parts {
  std::string stlPath;
  int read = 0, written = 0;
};

void PartWritten(void* context) {
  auto* parts = static_cast<Parts*>(context);
  ++parts->written;
  modeller::CStlImportData data;
  if (!data.ReadFile(parts->stlPath)) return;
  modeller::CStlObject body;
  data.CopyToObject(body);
  body.DetectCylinder();
  body.DetectBlock();
  ++parts->read;
}

bool NeverCancel(void*) { return false; }

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile step({data, size}, ".step");
  Parts parts;
  parts.stlPath = step.path().string() + ".stl";
  std::int32_t count = 0;
  const int result = meshford::ConvertStepToStl(step.path().string(), parts.stlPath, PartWritten, NeverCancel, &parts, &count);
  // A file that cannot be read writes no part.
  if ((result == 0 || result == 2) && parts.written != 0) std::abort();
  std::error_code ignored;
  std::filesystem::remove(parts.stlPath, ignored);
  return 0;
}

}  // namespace fuzz::step_import
