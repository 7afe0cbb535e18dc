// Rebuilding the geometry of imported bodies after it went stale (an older project, an object
// enabled again): the bodies of a subtree are collected first, then rebuilt one after another
// while a progress window shows the share done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/document/app/batch_progress.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// What an imported body's layout is told while it is rebuilt as one of a batch.
struct ImportBatch {
  std::int32_t index = 0;
  std::int32_t count = 0;
  IBatchProgress* progress = nullptr;
  std::string format;  // the progress text, with one %d for the percentage
};

// The role of an imported body (its object and layout).
class IImportObjRole {
 public:
  virtual ~IImportObjRole() = default;
  // The layout's approximation steps become the object's present resolution.
  virtual void ApplyResolutionToLayout() = 0;
  // A batch rebuild begins (the layout's update-finished flag cleared and the batch handed
  // over), or ends with null (the flag set again).
  virtual void SetBatchUpdate(const ImportBatch* batch) = 0;
  virtual void Rebuild() = 0;
};

class CImpObjUpdater {
 public:
  static constexpr const char* kTitle = "Please Wait..";
  static constexpr const char* kProgressFormat = "Updating imported geometry - %d%%";
  static constexpr const char* kDone = "Done.";

  // Collects the enabled imported bodies of the tree, parents before children.
  void Collect(CNodeObj* tree);
  // Always true: the walk goes on.
  bool Process(CNodeObj* node);
  std::size_t Count() const { return bodies_.size(); }
  // Rebuilds what was collected under the runner's progress window; nothing was collected:
  // no window.
  void Run(const BatchRunner& runner);
  // The worker: every collected body in turn until the user cancels. Always true.
  bool UpdateAll(IBatchProgress& progress);

 private:
  std::vector<IImportObjRole*> bodies_;  // owned by the model tree
};

}  // namespace modeller
