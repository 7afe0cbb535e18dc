// What an undo step holds once read (the trees' copies and the state beside them), and what
// restoring it changed: a restore keeps every node whose record equals the step's, gives changed
// nodes the step's placement, name, label or flags in place, replaces only the other changed
// ones, and tells the views of those alone. Steps of another shape (objects inserted, deleted or
// regrouped) replace the trees whole.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/model-base/obj_base.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/ref_points.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {

struct UndoStepRead {
  std::int32_t mode = 0;
  // The step's copies of the trees; null for a tree the step does not hold.
  Ref<CContainerObj> objects;
  Ref<CPackageObj> root;
  // The active container, the current object, the components group and the insertion group as
  // the step names them (null: none in its trees).
  CNodeObj* named[4] = {nullptr, nullptr, nullptr, nullptr};
  std::unique_ptr<CGlobalSettings> global;
  std::unique_ptr<CProjectSettings> project;
  std::unique_ptr<CSolverSettings> solver;
  std::unique_ptr<CRoomSettings> room;
  std::unique_ptr<CRefPoints> points;
  std::vector<Ref<CMateAnchor>> mates;
};

// The last restore's work, node by node (for the growth checks and the benchmarks).
struct UndoRestoreCounts {
  bool whole = false;           // the trees were replaced whole
  std::int32_t kept = 0;        // nodes left as they were
  std::int32_t changed = 0;     // nodes changed in place
  std::int32_t replaced = 0;    // nodes replaced by the step's copies
  std::int32_t relinked = 0;    // nodes put back into the trees, taken out or regrouped
  std::int64_t records = 0;     // records written to compare
  bool fields = false;          // taken from the step's fields alone, no record compared
};

// An undo or a redo as the history moves: from snapshot `step` to the one after it (an undo
// goes back, a redo forward), landing on snapshot `target`, the history then at `position`.
struct FieldRoad {
  std::int32_t step = 0;
  std::int32_t target = 0;
  std::int32_t position = 0;
  bool undo = true;
};

// One notice a restore sends once it is over.
struct UndoNotice {
  CNodeObj* object;
  std::uint64_t hint;
};

}  // namespace modeller
