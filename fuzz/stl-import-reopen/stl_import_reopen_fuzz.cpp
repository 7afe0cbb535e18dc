// STL files through the import window's road: any bytes are read or refused with words; a body
// read becomes its object (a detailed imported object, or a solid block for an even-sized input)
// in a new project, or the import refuses it with words; the project then saves and opens again.
#include "fuzz_harness.hpp"

#include <algorithm>
#include <cstdlib>

#include "../import_reopen.hpp"
#include "modeller/imports/stl-objects/stl_objects.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace fuzz::stl_import_reopen {

int Read(const std::uint8_t* data, std::size_t size) {
  import_reopen::YesPrompt* prompt = nullptr;
  modeller::CAppContext& app = import_reopen::App(prompt);
  const fuzz::TempInputFile file({data, size}, ".stl");
  modeller::CStlImportData read;
  if (!read.ReadFile(file.path().string())) return 0;
  if (read.facets.empty()) return 0;
  // The project outlives the bodies, which hold the objects made of them (as the window's do).
  modeller::CKelviaDoc doc(app);
  doc.InitNewDocument();
  modeller::CStlObject body;
  read.CopyToObject(body);
  body.name = "body";
  body.importKind = size % 2 == 0 ? 3 : 0;
  // A detailed object is approximated by blocks: four steps an axis, as a coarse choice in the
  // window (the default steps would make a grid of the body's size in ten-nanometre cells).
  for (int a = 0; a < 3; ++a) {
    body.step[a] = std::max(read.bounds.Extent(a) / 4, 1e-6);
    body.stepMode[a] = 0;
  }
  modeller::CStlObject assembly;
  assembly.name = "Assembly Object";
  common::Ref<modeller::CGroupObj> group;
  std::string refused;
  // Millimetres, the window's first unit.
  if (modeller::ImportStlParts(doc, assembly, {&body}, 0, group, &refused) == 0) {
    if (refused.empty() && group) std::abort();  // a refusal the user is not told
    return 0;
  }
  import_reopen::CheckSavedProjectOpens(app, doc, "stl import");
  return 0;
}

}  // namespace fuzz::stl_import_reopen
