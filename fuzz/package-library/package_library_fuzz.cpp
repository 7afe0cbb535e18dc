// IC package library files (".ipk") come from disk and from other users: any bytes load a library
// or are refused whole with an archive error, and what loads is stable: stored, loaded and stored
// again it gives the same bytes, and each of its packages builds.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/register_packages.hpp"

namespace fuzz::package_library {

namespace {
std::vector<std::uint8_t> Stored(modeller::CChipsLib& library) {
  common::MemorySink sink;
  common::Archive ar(sink);
  library.serialize(ar);
  return sink.take();
}

void BuildEvery(const modeller::CChipsBrowserNode_Dir& folder) {
  for (std::int32_t i = 0; i < folder.GetFolderCount(); ++i) BuildEvery(*folder.GetFolder(i));
  for (std::int32_t i = 0; i < folder.GetItemCount(); ++i) {
    const modeller::CChipObjLayout* layout = folder.GetItem(i)->GetLayout();
    if (layout == nullptr || layout->modelMode != modeller::CChipObjLayout::kDetailed) continue;
    common::Ref<modeller::CChipObj> chip(
        new modeller::CChipObj(static_cast<modeller::CChipObjLayout*>(layout->Clone())));
    chip->Rebuild();
  }
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (modeller::RegisterPackageKinds(), true);
  (void)registered;
  modeller::CChipsLib library;
  if (!modeller::LoadLibraryBytes(library, fuzz::AsBytes(data, size), "fuzz.ipk")) return 0;
  const std::vector<std::uint8_t> first = Stored(library);
  modeller::CChipsLib again;
  if (!modeller::LoadLibraryBytes(again, first, "again.ipk") || Stored(again) != first) {
    std::fprintf(stderr, "package library: a loaded library does not store back as it was\n");
    std::abort();
  }
  BuildEvery(again);
  return 0;
}

}  // namespace fuzz::package_library
