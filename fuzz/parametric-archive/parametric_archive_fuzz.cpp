// Parametric objects come in projects, undo snapshots and clipboard blocks from disk and from
// other programs: any bytes load an object or are refused with an archive error, and what loads
// is stable: stored, loaded and stored again it gives the same bytes, and it rebuilds.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/tree_classes.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace {
std::vector<std::uint8_t> Stored(common::Persistent* object) {
  common::MemorySink sink;
  common::Archive ar(sink);
  ar.writeObject(object);
  return sink.take();
}

common::Persistent* Loaded(std::span<const std::uint8_t> bytes, bool& is_new) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  return ar.readObject(&common::CObjBase::kClass, &is_new);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool classes_linked = (modeller::RegisterParametricKinds(), !modeller::TreeClasses().empty()) &&
                                     modeller::CreateCompGeom(-1) == nullptr && modeller::CreateModelProps(-1) == nullptr;
  (void)classes_linked;
  common::Ref<common::CObjBase> object;
  try {
    bool is_new = false;
    common::Persistent* read = Loaded(fuzz::AsBytes(data, size), is_new);
    if (read == nullptr || !is_new) return 0;
    object.reset(static_cast<common::CObjBase*>(read));
  } catch (const common::ArchiveError&) {
    return 0;
  }
  const auto first = Stored(object.get());
  bool is_new = false;
  common::Ref<common::CObjBase> again(static_cast<common::CObjBase*>(Loaded(first, is_new)));
  if (Stored(again.get()) != first) {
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
