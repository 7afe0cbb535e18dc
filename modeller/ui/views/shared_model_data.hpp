// The model data the model views draw from, one for all of them: the panels that paint after the
// same notification take one build of the document's active container instead of one each.
#pragma once

#include <memory>

namespace modeller {

class CKelviaDoc;
class CPreprocModelData;

namespace ui {

// The data another view took since the last notification, of the same document and container
// (its serial number as it was), or a new one; built by the caller's Rebuild. It lives while a
// view holds it.
std::shared_ptr<CPreprocModelData> SharedModelData(CKelviaDoc& doc);
// A view heard a notification: the next view to ask gets a new build, as it would have had its own.
void ForgetSharedModelData();

}  // namespace ui
}  // namespace modeller
