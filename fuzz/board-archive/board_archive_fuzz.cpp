// Circuit boards come in projects, board libraries, undo snapshots and clipboard blocks: any
// bytes load a board object or are refused with an archive error; what loads stores back as it
// was, builds, recomputes its material and answers coverage queries.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/tree_classes.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace fuzz::board_archive {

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
  return ar.readObject(nullptr, &is_new);
}

// Counted objects are released, the others deleted.
struct Holder {
  common::Ref<common::CObjBase> counted;
  std::unique_ptr<common::Persistent> owned;
  explicit Holder(common::Persistent* p) {
    if (auto* c = dynamic_cast<common::CObjBase*>(p))
      counted.reset(c);
    else
      owned.reset(p);
  }
  common::Persistent* get() const { return counted ? static_cast<common::Persistent*>(counted.get()) : owned.get(); }
};

void Exercise(common::Persistent* object) {
  using namespace modeller;
  if (auto* layer = dynamic_cast<CNewPcbLayer*>(object)) {
    layer->drawn = 1;
    layer->GetCoverage({0.0, 0.0, 0.01, 0.01});
    layer->UpdateJouleHeat();
  }
  if (auto* node = dynamic_cast<CNodeObj*>(object)) {
    if (CParametricObj* parametric = node->AsParametric()) {
      parametric->ReleaseChildren();
      parametric->Rebuild();
    }
    if (CNewPcbObj* board = node->AsNewPcb()) {
      board->ConvertLegacyBoard();
      board->RecomputeBoard();
      board->UpdateLayers();
      if (CNewPcbBoardGrp* group = board->GetBoardGroup())
        for (std::int32_t i = 0; i < group->GetLayerCount(); ++i) group->GetMetalCoverage(i, 0.0, 0.0, 0.01, 0.01);
    }
  }
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  static const bool classes_linked = (modeller::RegisterParametricKinds(), modeller::RegisterBoardKinds(),
                                      !modeller::TreeClasses().empty()) &&
                                     modeller::CreateCompGeom(-1) == nullptr && modeller::CreateModelProps(-1) == nullptr;
  (void)classes_linked;
  std::unique_ptr<Holder> object;
  try {
    bool is_new = false;
    common::Persistent* read = Loaded(fuzz::AsBytes(data, size), is_new);
    if (read == nullptr || !is_new) return 0;
    object = std::make_unique<Holder>(read);
  } catch (const common::ArchiveError&) {
    return 0;
  }
  const auto first = Stored(object->get());
  bool is_new = false;
  Holder again(Loaded(first, is_new));
  if (Stored(again.get()) != first) {
    std::fprintf(stderr, "board archive: a loaded object does not store back as it was\n");
    std::abort();
  }
  Exercise(again.get());
  return 0;
}

}  // namespace fuzz::board_archive
