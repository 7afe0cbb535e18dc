#include "modeller/app/shared_model_data.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

std::shared_ptr<CPreprocModelData> SharedModelData::For(CKelviaDoc& doc) {
  const CNodeObj* container = doc.GetActiveContainer();
  const std::int32_t serial = container != nullptr ? container->serial() : 0;
  // A document made where a closed one was has other nodes, whose serial numbers are new.
  if (std::shared_ptr<CPreprocModelData> data = data_.lock())
    if (doc_ == &doc && container_ == container && serial_ == serial) return data;
  auto data = std::make_shared<CPreprocModelData>(&doc);
  data_ = data;
  doc_ = &doc;
  container_ = container;
  serial_ = serial;
  return data;
}

}  // namespace modeller
