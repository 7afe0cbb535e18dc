// Module data of the element input: the running counters of the block being read, the
// file-wide counters, the listing stream and the run settings derived after the file.
// get_Elms resets the per-block part at every block start; the readers raise the counters.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/offset_vector.hpp"
#include "element-input/element_kinds.hpp"

namespace solver::element_input {

struct ElementInputState {
  // Where the elements file and the listing are; empty / nullptr: the run's file table.
  std::string elements_file;
  std::ostream* listing = nullptr;
  std::int32_t file_version = 34;   // as the counting pass read it

  // Running counters of the current block (reset at every block start).
  std::array<std::int32_t, kKindCount> count{};  // per kind; SOLID is the shared solid counter
  std::int32_t NFaceElem = 0, NVolElem = 0, NTriElem = 0;
  // File-wide counters.
  std::int32_t grdblk_count = 0, stubblk_count = 0, probe_count = 0;
  std::int32_t LastGrdBlk = 0;

  // Settings derived after the file.
  bool FanSwirlLaminar = false, TCtrl_Switch = false;
  std::int32_t FlowTolIter = 0, BicgIterLimit = 0;
  double P_Limit = 1e6;
  std::int32_t N_FailedEnclosureFAN = 0;
};

ElementInputState& input_state();
void reset_input_state();

std::int32_t& counter(Kind kind);

}  // namespace solver::element_input
