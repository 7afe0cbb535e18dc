// Parametric objects come in projects, undo snapshots and clipboard blocks from disk and from
// other programs: any bytes load an object or are refused with an archive error, and what loads
// is stable: stored, loaded and stored again it gives the same bytes, and it rebuilds.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/tree_classes.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace fuzz::parametric_archive {

using modeller::testing::LoadAny;
using modeller::testing::Store;

int Read(const std::uint8_t* data, std::size_t size) {
  static const bool classes_linked = (modeller::RegisterParametricKinds(), !modeller::TreeClasses().empty()) &&
                                     modeller::CreateCompGeom(-1) == nullptr && modeller::CreateModelProps(-1) == nullptr;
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
    std::fprintf(stderr, "parametric archive: a loaded object does not store back as it was\n");
    std::abort();
  }
  // A rebuild from what was read ends, whatever the parameters.
  if (auto* node = dynamic_cast<modeller::CNodeObj*>(again.get()))
    if (modeller::CParametricObj* parametric = node->AsParametric()) {
      parametric->ReleaseChildren();
      parametric->Rebuild();
    }
  return 0;
}

}  // namespace fuzz::parametric_archive
