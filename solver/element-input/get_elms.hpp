// Element input: reads the elements file once at start-up into the element store, reporting
// every bad item by section and item. Entry point: get_Elms (after the element counting pass
// and the store's allocators). Owns the per-block reading state of input_state.hpp.
#pragma once

#include <cstdint>

namespace solver::element_input {

void get_Elms();

// Parts of the file walk, exposed for the tests.
void Add_HybridSolids();
void Read_ArbProps();
void Derive_RunSettings();

// Raises the running counter of `kind` in the current block and returns the element's index;
// an element beyond the block head's count of its kind is an input error that stops the run
// (the store has no room for it).
std::int32_t next_element_index(int kind);

// Per-block counters of the element input kept in the block tables (the hidden-element count
// is the store's count of composite parts).
std::int32_t& N_GrdBlkNoVol(std::int32_t ib);
std::int32_t& N_VarThermal(std::int32_t ib);
std::int32_t& N_SolidType3(std::int32_t ib);
std::int32_t& N_HiddenElem(std::int32_t ib);

// The largest number of points a table may hold (the file's largest "Max. Table Size").
std::int32_t table_capacity();

}  // namespace solver::element_input
