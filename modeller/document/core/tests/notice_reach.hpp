// Test support: what the views and panels make of the notices an action sent, read through the
// sets they test (update_hints.hpp), so that a test says "the objects manager shows the rows'
// states again" instead of naming bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"

namespace modeller::doc_testing {

enum class Reach {
  kManagerRows,     // the objects manager reads its rows' states again
  kManagerTree,     // it builds its tree anew (the open branches are lost)
  kManagerMates,    // it builds its mates branch anew
  kViewsReread,     // the views drop the model data they draw from
  kViewsRedrawAll,  // the 3D view emits every object again
  kViewsFit,        // the views fit the model again
  kModelCheck,      // the model check runs again
};

inline const char* ReachName(Reach r) {
  switch (r) {
    case Reach::kManagerRows: return "the manager's rows";
    case Reach::kManagerTree: return "the manager's tree";
    case Reach::kManagerMates: return "the manager's mates";
    case Reach::kViewsReread: return "the views' model data";
    case Reach::kViewsRedrawAll: return "every object of the 3D view";
    case Reach::kViewsFit: return "the views' fit";
    case Reach::kModelCheck: return "the model check";
  }
  return "?";
}

// Whether one notice (hint, object named) reaches `r`, as the listener concerned decides.
inline bool Reaches(std::uint64_t hint, const CNodeObj* object, Reach r) {
  using namespace hint_sets;
  switch (r) {
    case Reach::kManagerRows: return (hint & kManagerItemStates) != 0;
    case Reach::kManagerTree: return (hint & kManagerTreeRebuild) != 0;
    case Reach::kManagerMates: return (hint & kManagerMatesRebuild) != 0;
    case Reach::kViewsReread: return hint == 0 || (hint & ~kModelDataKept) != 0;
    case Reach::kViewsRedrawAll: return object == nullptr && (hint & kViewRedrawAll) != 0;
    case Reach::kViewsFit: return (hint & (kResetViews | kDocumentReset)) != 0;
    case Reach::kModelCheck: return (hint & kRecheck) != 0;
  }
  return false;
}

// The listeners reached by any of the notices recorded.
inline std::vector<Reach> ReachedBy(const RecordingListener& listener) {
  std::vector<Reach> out;
  for (Reach r : {Reach::kManagerRows, Reach::kManagerTree, Reach::kManagerMates, Reach::kViewsReread,
                  Reach::kViewsRedrawAll, Reach::kViewsFit, Reach::kModelCheck})
    for (const RecordingListener::Call& c : listener.calls)
      if (Reaches(c.hint, c.object, r)) {
        out.push_back(r);
        break;
      }
  return out;
}

}  // namespace modeller::doc_testing
