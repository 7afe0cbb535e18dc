#include "modeller/ui/views/shared_model_data.hpp"

#include <cstdint>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller::ui {

namespace {

// Only a weak reference: the data goes with the last view that holds it, which tells its nodes
// whether their document is still there.
struct Shared {
  std::weak_ptr<CPreprocModelData> data;
  const CKelviaDoc* doc = nullptr;
  const CNodeObj* container = nullptr;
  std::int32_t serial = 0;
};

// The cutting of the data last forgotten, for the next build of its document's model: an edit
// cuts again only the objects it changed and their neighbours.
struct KeptCutting {
  CPreprocModelData::Cutting cutting;
  const CKelviaDoc* doc = nullptr;
};

KeptCutting& LastCutting() {
  static KeptCutting kept;
  return kept;
}

Shared& Current() {
  static Shared shared;
  return shared;
}

}  // namespace

std::shared_ptr<CPreprocModelData> SharedModelData(CKelviaDoc& doc) {
  Shared& s = Current();
  const CNodeObj* container = doc.GetActiveContainer();
  const std::int32_t serial = container != nullptr ? container->serial() : 0;
  // A document made where a closed one was has other nodes, whose serial numbers are new.
  if (std::shared_ptr<CPreprocModelData> data = s.data.lock())
    if (s.doc == &doc && s.container == container && s.serial == serial) return data;
  auto data = std::make_shared<CPreprocModelData>(&doc);
  if (KeptCutting& kept = LastCutting(); kept.doc == &doc) data->GiveCutting(std::move(kept.cutting));
  LastCutting() = {};
  s = {data, &doc, container, serial};
  return data;
}

void ForgetSharedModelData() {
  Shared& s = Current();
  if (std::shared_ptr<CPreprocModelData> data = s.data.lock()) LastCutting() = {data->TakeCutting(), s.doc};
  s = {};
}

}  // namespace modeller::ui
