// The model data the model views draw from, one for all the views of the program's windows: the
// panels that paint after the same notification take one build of the document's active
// container instead of one each. The application object owns it, so that another program's
// views (tests make several) build their own.
#pragma once

#include <cstdint>
#include <memory>

#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CKelviaDoc;
class CNodeObj;

class SharedModelData {
 public:
  // The data another view took since the last notification, of the same document and container
  // (its serial number as it was), or a new one; built by the caller's Rebuild. It lives while a
  // view holds it.
  std::shared_ptr<CPreprocModelData> For(CKelviaDoc& doc);
  // A view heard a notification: the next view to ask gets a new build, as it would have had its
  // own. The data's last cutting is kept for that build of the same document's model, so an edit
  // cuts again only the objects it changed and their neighbours.
  void Forget();

 private:
  // Only a weak reference: the data goes with the last view that holds it, which tells its nodes
  // whether their document is still there.
  std::weak_ptr<CPreprocModelData> data_;
  const CKelviaDoc* doc_ = nullptr;
  const CNodeObj* container_ = nullptr;
  std::int32_t serial_ = 0;
  CPreprocModelData::Cutting kept_cutting_;
  const CKelviaDoc* kept_doc_ = nullptr;
};

}  // namespace modeller
