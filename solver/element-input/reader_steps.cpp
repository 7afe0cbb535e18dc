#include "element-input/reader_steps.hpp"

#include <cstdlib>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "element-input/reader_context.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {

void read_id_and_names(ElementHead& head, std::string_view id_item, std::string_view name_item,
                       std::string_view name2_item, std::size_t width) {
  ElementFile& file = current_file();
  head.id = file.read_int(id_item);
  set_element_id(head.id);
  head.name = file.read_text(name_item, width);
  set_element_name(head.name);
  head.name2 = file.read_text(name2_item, width);
}

std::int32_t component_number(std::string_view text, std::string_view item) {
  std::int32_t value = 0;
  if (!leading_integer(text, value)) bad_leading_integer(item);
  return value;
}

std::int32_t cells_along(int axis) {
  const auto& g = grid();
  return axis == 1 ? g.cNi : axis == 2 ? g.cNj : g.cNk;
}

bool box_in_block(const IndexBox& box) {
  for (int axis = 1; axis <= 3; ++axis) {
    const std::int32_t lo = box[2 * axis - 2], hi = box[2 * axis - 1];
    if (lo < 1 || lo > hi || hi > cells_along(axis)) return false;
  }
  return true;
}

bool box_in_block_from_zero(const IndexBox& box) {
  for (int axis = 1; axis <= 3; ++axis) {
    const std::int32_t lo = box[2 * axis - 2], hi = box[2 * axis - 1];
    if (lo < 0 || lo > hi || hi > cells_along(axis)) return false;
  }
  return true;
}

IndexBox read_box_from_zero(std::string_view what) {
  const IndexBox box = current_file().read_box("<bound indexes>");
  if (!box_in_block_from_zero(box)) Input_Error("Incorrect bounds of the " + std::string(what));
  return box;
}

void check_volume_box(const IndexBox& box) {
  if (!box_in_block(box)) Input_Error("Incorrect bounds of the Block");
}

void check_face_placement(const IndexBox& rect, int normal) {
  const bool oriented = normal >= 1 && normal <= 3;
  if (!oriented) Input_Error("Incorrect orientation");
  const std::int32_t plane = rect[1];
  if (plane < 0 || (oriented && plane > cells_along(normal))) Input_Error("Incorrect position of the plane");
  const std::int32_t beg1 = rect[2], end1 = rect[3], beg2 = rect[4], end2 = rect[5];
  bool bad = beg1 <= 0 || beg2 <= 0 || beg1 > end1 || beg2 > end2;
  if (!bad && oriented) {
    const int a = normal % 3 + 1, b = (normal + 1) % 3 + 1;
    bad = end1 > cells_along(a) || end2 > cells_along(b);
  }
  if (bad) Input_Error("Incorrect position of the edges");
}

ElementHead read_face_head(Kind kind, std::int32_t face_kind, std::string_view id_item, std::string_view name_item,
                           bool has_id, bool free_columns) {
  ElementHead head;
  head.n = next_element_index(static_cast<int>(kind));
  head.entry = new_face_entry(face_kind, head.n);
  ElementFile& file = current_file();
  if (has_id) {
    read_id_and_names(head, id_item, name_item, name_item);
  } else {
    head.name = file.read_text(name_item, 180);
    set_element_name(head.name);
    head.name2 = file.read_text(name_item, 180);
  }
  set_face_names(head.entry, head.name, head.name2);
  head.box = free_columns ? file.read_box_free("<bound indexes>") : file.read_box("<bound indexes>");
  set_face_rect(head.entry, head.box);
  check_face_placement(head.box, face_kind == kFaceRadsrf ? std::abs(head.box[0]) : head.box[0]);
  return head;
}

ElementHead read_volume_head(std::int32_t vol_kind, std::int32_t n, std::string_view id_item,
                             std::string_view name_item, std::string_view name2_item) {
  ElementHead head;
  head.n = n;
  head.entry = new_volume_entry(vol_kind, n);
  read_id_and_names(head, id_item, name_item, name2_item);
  set_volume_names(head.entry, head.name, head.name2);
  head.box = current_file().read_box("<Block bound indexes>");
  set_volume_box(head.entry, head.box);
  check_volume_box(head.box);
  return head;
}

SensorRead read_sensor(std::string_view owner, int which, std::size_t name_width) {
  ElementFile& file = current_file();
  const std::string suffix = std::to_string(which) + "_" + std::string(owner);
  SensorRead sensor;
  sensor.kind = file.read_int(" TypeProbe" + suffix);
  if (sensor.kind == 1) sensor.probe = file.read_int(" iProbe" + suffix);
  else sensor.name = file.read_text(" NameProbe" + suffix, name_width);
  return sensor;
}

void check_sensor(std::int32_t kind, std::int32_t probe_number, const std::string& kind_item,
                  const std::string& index_item) {
  if (kind != 1 && kind != 2) Input_Error(kind_item + " must be 1 or 2");
  else if (kind == 1 && (probe_number < 1 || probe_number > grid().NProbes))
    Input_Error(index_item + " names no probe of the model");
}

std::int32_t stored_points(std::int32_t count) {
  const std::int32_t room = table_capacity();
  return count < 0 ? 0 : (count < room ? count : room);
}

void read_pairs(std::int32_t count, std::string_view first_item, std::string_view second_item,
                std::string_view table_name, const PointFn& store, const PointFn& check) {
  if (count > table_capacity())
    Input_Error("Number of points of " + std::string(table_name) + " exceeds Max. Table Size" +
                textio::I(table_capacity(), 6));
  ElementFile& file = current_file();
  for (std::int32_t k = 1; k <= count; ++k) {
    const double first = file.read_real(first_item);
    const double second = file.read_real(second_item);
    if (check) check(k, first, second);
    if (k <= table_capacity()) store(k, first, second);
  }
}

std::int32_t read_counted_table(std::string_view count_item, ElemField<std::int32_t>& count, PointTable& table,
                                std::int32_t n, std::string_view first_item, std::string_view second_item,
                                std::string_view table_name, const PointFn& check) {
  const std::int32_t ib = grid().CurBlock;
  const std::int32_t points = current_file().read_int(count_item);
  count(n, ib) = points;
  if (points < 1) Input_Error(std::string(count_item) + " must be > 0");
  read_pairs(
      points, first_item, second_item, table_name,
      [&](std::int32_t k, double first, double second) {
        table(n, 1, k, ib) = first;
        table(n, 2, k, ib) = second;
      },
      check);
  return points;
}

std::int32_t read_counted_table(std::string_view count_item, ElemField<std::int32_t>& count, PointTable& table,
                                std::int32_t n, std::string_view points_item, const PointFn& check) {
  return read_counted_table(count_item, count, table, n, points_item, points_item, points_item, check);
}

void read_property_table(ElemField<std::int32_t>& count, PointTable& table, std::int32_t n, const std::string& stem,
                         const std::string& value_word) {
  const double T_level = task().T_level;
  read_counted_table("N" + stem, count, table, n, "T for " + stem, stem, stem,
                     [&](std::int32_t, double T, double value) {
                       if (T + T_level < 0) Input_Error("T for " + stem + " must be > 0");
                       if (value < 0) Input_Error(value_word + " value must be >= 0");
                     });
}

}  // namespace solver::element_input
