// The two insert tables: plain components (a property-set kind on a geometry kind) and objects
// built by their classes (parametric objects, boards, packages, data-centre units). The rows of
// the second table are fixed here; each class's own code lists the maker of its rows (gathered once
// into a constant table), and a row without a maker stays disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CKelviaDoc;

// -1: the row belongs to no drop-down list of the bars.
inline constexpr std::int32_t kNoDropDown = -1;

struct ComponentInsertRow {
  std::int32_t id;
  const char* tip;
  std::int32_t propsKind;
  std::int32_t geomKind;
  std::int32_t dropDownKind;
};

struct ObjectInsertRow {
  std::int32_t id;
  const char* tip;
  std::int32_t dropDownKind;
  // A board on or around the current object makes the board's own part instead.
  bool boardVariant;
};

std::span<const ComponentInsertRow> ComponentInsertRows();
std::span<const ObjectInsertRow> ObjectInsertRows();
const ComponentInsertRow* FindComponentInsertRow(std::int32_t id);
const ObjectInsertRow* FindObjectInsertRow(std::int32_t id);

// A new object of a row's class, with its defaults for the document (null: none made).
using InsertMaker = std::function<Ref<CNodeObj>(CKelviaDoc& doc)>;
// The makers by row of the object table, as each class's code lists them.
using InsertMakerTable = std::map<std::int32_t, InsertMaker>;
// Null when the row has no maker.
const InsertMaker* FindInsertMaker(std::int32_t id);

}  // namespace modeller
