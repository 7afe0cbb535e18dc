// The element section of a field file and the element state a restart takes over, mapped onto
// the element store in one place: the writer gathers a block's counts, lists and per-kind
// values from the store; a committed restart puts the few running values back.
#pragma once

#include <cstdint>

#include "fields/field_layout.hpp"

namespace solver {

// Block ib's element section as the writer stores it: the fans and openings created from
// sub-domain boundary data (recognised by their two names) are left out of block 1's counts,
// face list and values.
StoredElements Gather_StoredElements(std::int32_t ib);

// Takes over the stored running state of block ib's elements (operating velocity of fans not
// of type 1, outflow temperature of mass sources with inlets with its density, cooler control
// state, relaxed heat-source power), for elements 1..min(stored, model count) of each kind.
// Stored temperatures are on the file's level; temperature_shift (the file's level minus the
// run's) moves them onto the run's.
void Take_StoredElemData(const StoredElements& stored, std::int32_t ib, double temperature_shift = 0.0);

// Whether the stored radiation data of block ib may still fit the model: every stored HOLE and
// RADSRF face finds its like in the model's face list (the same indices, or on a changed grid
// the same place within the tolerances), and every stored RADSRF has its like in the model
// with the same emissivity (compared in the file's single precision).
struct StoredFaceGeometry {
  bool interpolated = false;
  const StoredGrid* grid = nullptr;  // stored face coordinates
  double tol[3] = {0, 0, 0};         // tolerance per axis
};
bool Stored_RadiationFits(const StoredElements& stored, std::int32_t ib, const StoredFaceGeometry& geometry);

// Puts a restart's staged take-overs in force once the last block has been read: run
// parameters and reference levels of the task (the elements of every block move by the change
// of level, so their absolute values stay), the radiation matrix, the element state.
void Commit_RestartTakeOver();

// Names of the face elements created from sub-domain boundary data.
inline constexpr const char* kSbdFanName = "Fan created from SBD";
inline constexpr const char* kSbdOpenName = "Open created from SBD";
inline constexpr const char* kSbdWallName = "Wall created from SBD";

}  // namespace solver
