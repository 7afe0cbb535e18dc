// Data-centre library files (".dcl") come from disk and from other users: any bytes load a
// library or are refused whole with an archive error, and what loads is stable: stored, loaded
// and stored again it gives the same bytes, and each of its units builds.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace fuzz::dc_library {

namespace {
std::vector<std::uint8_t> Stored(modeller::CDCLib& library) {
  common::MemorySink sink;
  common::Archive ar(sink);
  library.serialize(ar);
  return sink.take();
}

void BuildEvery(const modeller::CDCLibDir& folder) {
  for (std::int32_t i = 0; i < folder.GetFolderCount(); ++i) BuildEvery(*folder.GetFolder(i));
  for (std::int32_t i = 0; i < folder.GetItemCount(); ++i) {
    modeller::CCoolMdl* unit = folder.GetItem(i)->GetUnit();
    if (unit == nullptr) continue;
    // A copy is built as a unit taken into a model is. A rack is cut into slices of a foot: one
    // the bytes made kilometres tall builds, slowly, and is left out of a bounded run.
    double size[3] = {0, 0, 0};
    unit->GetSize(size);
    if (!(size[0] < 100 && size[1] < 100 && size[2] < 100)) continue;
    common::Ref<modeller::CNodeObj> copy(unit->Clone());
    (void)copy;
  }
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (modeller::RegisterDataCentreKinds(), true);
  (void)registered;
  modeller::CDCLib library;
  if (!modeller::LoadLibraryBytes(library, fuzz::AsBytes(data, size), "fuzz.dcl")) return 0;
  const std::vector<std::uint8_t> first = Stored(library);
  modeller::CDCLib again;
  if (!modeller::LoadLibraryBytes(again, first, "again.dcl") || Stored(again) != first) {
    std::fprintf(stderr, "data-centre library: a loaded library does not store back as it was\n");
    std::abort();
  }
  BuildEvery(again);
  return 0;
}

}  // namespace fuzz::dc_library
