// What a staged change of a commit implies: the hint its object's notification carries and
// whether it marks the project modified. One row per kind of change.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/document/app/update_hints.hpp"

namespace modeller {

enum class Change : std::uint8_t {
  kMoved,            // an object's placement
  kResized,          // an object's or the model's size
  kRebuilt,          // an object's parts made anew (a package after its size): the tree below it
  kRenamed,          // an object's name
  kHidden,           // hidden or shown: view state, the project is not marked
  kLook,             // display marks and colours of an object
  kLocked,           // an object's position or size lock
  kInserted,         // new objects with their properties
  kDeleted,          // objects left the tree
  kRestacked,        // objects in another order or grouping within their parent
  kReparented,       // objects moved to another parent (an enclosure side)
  kRearranged,       // objects placed anew by a rule of their own (a part to the board's other side)
  kSelectedObjects,  // the objects of the selection changed together (deleted, disabled, moved, sized)
  kEnabled,          // objects disabled or enabled: the model the solver sees
  kAligned,          // objects moved to line up with others (align, equispace)
  kGridEdited,       // the solver grid's lines edited by hand
  kAdded,            // a finished group added to a tree (an import into the project objects)
  kValuesSet,        // property values of many objects set at once, as their dialogs set them (a power table)
  kProperties,       // an object's property values
  kSettings,         // the project's settings
  kMates,            // the list of mates
  kMated,            // objects moved onto their mates' faces
  kGridSettings,     // the solver grid's settings (its type): the grid and its entry in the tree
  kLayout,           // a board's layout stored by its open dialog: its parts, values and size
  // What an object's open dialog changed on it itself, its fields telling the views as they
  // went: marked at the close, nothing more told.
  kDialogEdits,
  // An action's own edits taken back by hand (a constructor's group cancelled): the step stays
  // in the history, nothing is marked or told.
  kTakenBack,
  kCount
};

struct ChangeRow {
  Change change;
  std::uint64_t hint;
  // Adds the current object's data hint when the object named is current, else the
  // object-properties one (the panels of the current object show more of it).
  bool object_data = false;
  bool marks_modified = true;
};

inline constexpr std::array<ChangeRow, static_cast<std::size_t>(Change::kCount)> kChangeRows{{
    {.change = Change::kMoved, .hint = doc_hints::kMoved},
    {.change = Change::kResized, .hint = doc_hints::kMoved},
    {.change = Change::kRebuilt, .hint = doc_hints::kTree},
    {.change = Change::kRenamed, .hint = 0, .object_data = true},
    {.change = Change::kHidden, .hint = 0, .object_data = true, .marks_modified = false},
    {.change = Change::kLook, .hint = 0, .object_data = true},
    {.change = Change::kLocked, .hint = doc_hints::kGeometry, .object_data = true},
    {.change = Change::kInserted, .hint = doc_hints::kPropertiesDone},
    {.change = Change::kDeleted, .hint = doc_hints::kTree},
    {.change = Change::kRestacked, .hint = doc_hints::kTree},
    {.change = Change::kReparented, .hint = doc_hints::kTree | doc_hints::kObjects},
    {.change = Change::kRearranged, .hint = doc_hints::kObjects},
    {.change = Change::kSelectedObjects, .hint = doc_hints::kTree | doc_hints::kObjects},
    {.change = Change::kEnabled, .hint = doc_hints::kObjectProps | doc_hints::kModel},
    {.change = Change::kAligned, .hint = doc_hints::kObjects | doc_hints::kGeometry},
    {.change = Change::kGridEdited, .hint = doc_hints::kGrid},
    {.change = Change::kAdded, .hint = doc_hints::kTree},
    {.change = Change::kValuesSet, .hint = doc_hints::kPropertiesDone},
    {.change = Change::kProperties, .hint = doc_hints::kObjectProps},
    {.change = Change::kSettings, .hint = doc_hints::kSettings},
    {.change = Change::kMates, .hint = doc_hints::kMates},
    {.change = Change::kMated, .hint = doc_hints::kMates | doc_hints::kObjects},
    {.change = Change::kGridSettings, .hint = doc_hints::kGrid | doc_hints::kTree},
    {.change = Change::kLayout, .hint = doc_hints::kPropertiesDone | doc_hints::kGeometry | doc_hints::kCurrentData},
    {.change = Change::kDialogEdits, .hint = 0},
    {.change = Change::kTakenBack, .hint = 0, .marks_modified = false},
}};

constexpr const ChangeRow& RowOf(Change change) { return kChangeRows[static_cast<std::size_t>(change)]; }

// The hint a change sends; `current`: the object it names is the current one.
constexpr std::uint64_t HintOf(Change change, bool current) {
  const ChangeRow& row = RowOf(change);
  const std::uint64_t data = !row.object_data ? 0 : current ? doc_hints::kCurrentData : doc_hints::kObjectProps;
  return row.hint | data;
}

// The rows stand in the order of the kinds.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kChangeRows.size(); ++i)
    if (static_cast<std::size_t>(kChangeRows[i].change) != i) return false;
  return true;
}
static_assert(RowsInOrder());

}  // namespace modeller
