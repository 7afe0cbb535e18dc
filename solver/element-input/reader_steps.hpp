// Reading steps that every section reader shares: the element head of volume and face
// elements, the index-box and face-placement checks, and the tables of pairs (count line, then
// argument and value on a line each) whose points never go past the store's table room.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "element-input/element_file.hpp"
#include "element-input/element_kinds.hpp"
#include "state/store_array.hpp"

namespace solver::element_input {

struct ElementHead {
  std::int32_t entry = 0;  // position in the block's volume or face list (0: none)
  std::int32_t n = 0;      // index of the element in its kind's table for this block
  std::int32_t id = 0;
  std::string name, name2;  // as read, blank-padded to their widths
  IndexBox box{};           // cell box, or face rectangle (nNorm, plane, beg1, end1, beg2, end2)
};

// Id ("<ID ...>"), name and second name (whole lines of `width` characters): sets the current
// element id and name of the messages.
void read_id_and_names(ElementHead& head, std::string_view id_item, std::string_view name_item,
                       std::string_view name2_item, std::size_t width = 180);
// The integer at the start of a second name (component number); a text without one stops.
std::int32_t component_number(std::string_view text, std::string_view item);

// 1 <= min <= max <= N on every axis of the current block.
bool box_in_block(const IndexBox& box);
// 0 <= min <= max <= N on every axis (boxes that may reach the ghost layer below).
bool box_in_block_from_zero(const IndexBox& box);
// The box ("<bound indexes>") of an element that may reach the ghost layer below (heat sources,
// regions, sub-domain outputs); outside the block it is a counted input error
// "Incorrect bounds of the <what>".
IndexBox read_box_from_zero(std::string_view what);
// The volume-element box check: a counted input error "Incorrect bounds of the Block".
void check_volume_box(const IndexBox& box);

// The three placement checks of a face rectangle whose normal axis is `normal` (counted input
// errors; radiating surfaces pass the absolute value of their signed normal).
void check_face_placement(const IndexBox& rect, int normal);
// Cell count of the current block along an axis (1..3).
std::int32_t cells_along(int axis);

// The face element head: entry and index, id (unless `has_id` is false), names and the
// rectangle with its checks. `free_columns` reads the rectangle list-directed (walls).
ElementHead read_face_head(Kind kind, std::int32_t face_kind, std::string_view id_item, std::string_view name_item,
                           bool has_id = true, bool free_columns = false);
// The volume element head with a list entry of `vol_kind` (SOLID-family and POROUS readers):
// the list entry, id, names and box with the box check. `n` is the element's index.
ElementHead read_volume_head(std::int32_t vol_kind, std::int32_t n, std::string_view id_item,
                             std::string_view name_item, std::string_view name2_item);

// Boxes kept as iMin..kMax: the members of a record, or per-element fields (n, ib) of a store.
template <class Record>
void set_box_members(Record& r, const IndexBox& b) {
  r.iMin = b[0];
  r.iMax = b[1];
  r.jMin = b[2];
  r.jMax = b[3];
  r.kMin = b[4];
  r.kMax = b[5];
}
template <class Store>
void set_box_fields(Store& s, std::int32_t n, std::int32_t ib, const IndexBox& b) {
  s.iMin(n, ib) = b[0];
  s.iMax(n, ib) = b[1];
  s.jMin(n, ib) = b[2];
  s.jMax(n, ib) = b[3];
  s.kMin(n, ib) = b[4];
  s.kMax(n, ib) = b[5];
}

using PointFn = std::function<void(std::int32_t k, double first, double second)>;
// Reads `count` points of a table, each as two list-directed lines (first, then second value,
// under their item names). Every point goes to `check` (when given); only the points that fit
// the table room go to `store`. A count above the room is a counted input error.
void read_pairs(std::int32_t count, std::string_view first_item, std::string_view second_item,
                std::string_view table_name, const PointFn& store, const PointFn& check = nullptr);

// A two-column table of element n led by its count line: the count goes to `count` (below 1 is
// a counted error "<count_item> must be > 0"), then the points as read_pairs reads them, each
// stored as (first, second) in columns 1 and 2 of `table`.
std::int32_t read_counted_table(std::string_view count_item, ElemField<std::int32_t>& count, PointTable& table,
                                std::int32_t n, std::string_view first_item, std::string_view second_item,
                                std::string_view table_name, const PointFn& check = nullptr);
// The same where both values and the table share one item name.
std::int32_t read_counted_table(std::string_view count_item, ElemField<std::int32_t>& count, PointTable& table,
                                std::int32_t n, std::string_view points_item, const PointFn& check = nullptr);

// A temperature-dependent property table of a body ("N<stem>", then "T for <stem>" and <stem>
// per point): temperatures not below absolute zero, values not negative.
void read_property_table(ElemField<std::int32_t>& count, PointTable& table, std::int32_t n, const std::string& stem,
                         const std::string& value_word);

// A temperature reference of a fan or heat source as read: its kind (" TypeProbe<k>_<OWNER>"),
// then for a probe (kind 1) its 0-based number (" iProbe<k>_<OWNER>"), otherwise a gauge name
// (" NameProbe<k>_<OWNER>", `name_width` characters).
struct SensorRead {
  std::int32_t kind = 0;
  std::int32_t probe = -1;  // as read; -1 when a name was read
  std::string name;
};
SensorRead read_sensor(std::string_view owner, int which, std::size_t name_width);
// The same, kept in the owner's fields of element n of block ib (the probe number 1-based).
template <class NameField>
SensorRead read_sensor_into(std::string_view owner, int which, std::size_t name_width, ElemField<std::int32_t>& kind,
                            ElemField<std::int32_t>& probe, NameField& name, std::int32_t n, std::int32_t ib) {
  SensorRead sensor = read_sensor(owner, which, name_width);
  kind(n, ib) = sensor.kind;
  if (sensor.kind == 1) probe(n, ib) = sensor.probe + 1;
  else name(n, ib) = sensor.name;
  return sensor;
}

// A temperature reference that a fan or heat source uses: kind 1 names a probe by its
// 1-based number (which must exist), kind 2 a gauge by name; other kinds are refused.
void check_sensor(std::int32_t kind, std::int32_t probe_number, const std::string& kind_item,
                  const std::string& index_item);

// Stored point limit of a table: min(count, room) and never below 0.
std::int32_t stored_points(std::int32_t count);

}  // namespace solver::element_input
