#include "element-input/element_lists.hpp"

#include <string>

#include "element-input/input_state.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"

namespace solver::element_input {
namespace {

// An entry beyond the list's room would be written past the store: the counts of the block
// head have been checked before, so this only guards against an inconsistent store.
std::int32_t take(std::int32_t& position, long upper, const char* list) {
  if (position + 1 > upper) {
    console_line(Label_Line(2));
    console_line(std::string(" No room left in the ") + list + " of the block");
    error_context().input_error_count = 50;
    Error_Stop(39);
  }
  return ++position;
}

// Volume, face and tri-cell entries: the next slot of the current block's list, with its kind
// and element.
template <class Entry>
std::int32_t new_entry(StoreArray<Entry, 2>& list, std::int32_t& position, const char* what, std::int32_t kind,
                       std::int32_t elem) {
  const std::int32_t e = take(position, list.upper(0), what);
  Entry& entry = list(e, grid().CurBlock);
  entry.kind = kind;
  entry.elem = elem;
  return e;
}

template <class Entry>
void write_names(Entry& entry, std::string_view name, std::string_view name2) {
  entry.name = name;
  entry.jexId = name2;
}

// Volume and tri-cell entries share one record.
void write_box(VolElem& entry, const IndexBox& box) {
  entry.iBeg = box[0];
  entry.iEnd = box[1];
  entry.jBeg = box[2];
  entry.jEnd = box[3];
  entry.kBeg = box[4];
  entry.kEnd = box[5];
}

}  // namespace

void start_volume_list() {
  const auto& g = grid();
  auto& s = input_state();
  s.NVolElem = 0;
  const std::int32_t e = new_volume_entry(kVolBlock, 1);
  set_volume_box(e, {1, g.cNi, 1, g.cNj, 1, g.cNk});
}

std::int32_t new_volume_entry(std::int32_t kind, std::int32_t elem) {
  return new_entry(element_lists().VolElemList, input_state().NVolElem, "volume-element list", kind, elem);
}

void set_volume_names(std::int32_t e, std::string_view name, std::string_view name2) {
  write_names(VolElemList(e, grid().CurBlock), name, name2);
}

void set_volume_box(std::int32_t e, const IndexBox& box) { write_box(VolElemList(e, grid().CurBlock), box); }

IndexBox volume_box(std::int32_t e) {
  const VolElem& entry = VolElemList(e, grid().CurBlock);
  return {entry.iBeg, entry.iEnd, entry.jBeg, entry.jEnd, entry.kBeg, entry.kEnd};
}

std::int32_t new_face_entry(std::int32_t kind, std::int32_t elem) {
  return new_entry(element_lists().FaceElemList, input_state().NFaceElem, "face-element list", kind, elem);
}

void set_face_names(std::int32_t e, std::string_view name, std::string_view name2) {
  write_names(FaceElemList(e, grid().CurBlock), name, name2);
}

void set_face_rect(std::int32_t e, const IndexBox& rect) {
  FaceElem& entry = FaceElemList(e, grid().CurBlock);
  entry.orient = rect[0];
  entry.plane = rect[1];
  entry.aMin = rect[2];
  entry.aMax = rect[3];
  entry.bMin = rect[4];
  entry.bMax = rect[5];
}

double& radsrf_emissivity(std::int32_t n) {
  const auto& g = grid();
  auto& values = radiation_tables().RadBlockValues;
  // The position before the slot: take() moves to the slot and refuses one beyond the table.
  std::int32_t position = static_cast<std::int32_t>(g.CurBlock - 1) * g.MaxN_RADSRF + (n - 1) - 1;
  const std::int32_t slot = take(position, static_cast<long>(values.size()) - 1, "radiating-surface table");
  return values[static_cast<std::size_t>(slot)];
}

std::int32_t new_tri_entry(std::int32_t elem) {
  return new_entry(element_lists().TriElemList, input_state().NTriElem, "tri-cell list", kVolTricell, elem);
}

void set_tri_names(std::int32_t e, std::string_view name, std::string_view name2) {
  write_names(TriElemList(e, grid().CurBlock), name, name2);
}

void set_tri_box(std::int32_t e, const IndexBox& box) { write_box(TriElemList(e, grid().CurBlock), box); }

}  // namespace solver::element_input
