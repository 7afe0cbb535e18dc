// Model archives (project files, undo snapshots, clipboard blocks) come from disk and from other
// programs: any bytes load a tree or are refused with an archive error, and what loads is stable:
// stored, loaded and stored again it gives the same bytes.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/tree_classes.hpp"

namespace fuzz::model_archive {

using modeller::testing::LoadAny;
using modeller::testing::Store;

int Read(const std::uint8_t* data, std::size_t size) {
  static const bool classes_linked = !modeller::TreeClasses().empty() && modeller::CreateCompGeom(-1) == nullptr &&
                                     modeller::CreateModelProps(-1) == nullptr &&
                                     modeller::CPackageObj::kClass.factory != nullptr;
  (void)classes_linked;
  common::Ref<common::CObjBase> object;
  try {
    object = LoadAny(fuzz::AsBytes(data, size));
    if (!object) return 0;
  } catch (const common::ArchiveError&) {
    return 0;
  }
  const auto first = Store(object.get());
  common::Ref<common::CObjBase> again = LoadAny(first);
  if (!again || Store(again.get()) != first) {
    std::fprintf(stderr, "model archive: a loaded object does not store back as it was\n");
    std::abort();
  }
  return 0;
}

}  // namespace fuzz::model_archive
