// The element input's side of the per-block element lists: entries are taken in file order
// from the block's running positions, and no entry is ever written past the list's room.
#pragma once

#include <cstdint>
#include <string_view>

#include "element-input/element_file.hpp"
#include "elements/element_lists.hpp"

namespace solver::element_input {


// Entry 1 of the current block's volume list (the block itself); the volume position is 1.
void start_volume_list();
// The next entry of the current block's volume list with its kind and element; returns e.
std::int32_t new_volume_entry(std::int32_t kind, std::int32_t elem);
void set_volume_names(std::int32_t e, std::string_view name, std::string_view name2);
void set_volume_box(std::int32_t e, const IndexBox& box);
IndexBox volume_box(std::int32_t e);

std::int32_t new_face_entry(std::int32_t kind, std::int32_t elem);
void set_face_names(std::int32_t e, std::string_view name, std::string_view name2);
void set_face_rect(std::int32_t e, const IndexBox& rect);  // nNorm, plane, beg1, end1, beg2, end2

// The emissivity slot of radiating surface n of the current block (the radiation tables'
// per-block values).
double& radsrf_emissivity(std::int32_t n);

std::int32_t new_tri_entry(std::int32_t elem);
void set_tri_names(std::int32_t e, std::string_view name, std::string_view name2);
void set_tri_box(std::int32_t e, const IndexBox& box);

}  // namespace solver::element_input
