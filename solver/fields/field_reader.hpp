// The restart: reads the field file block by block (blocks 1..NBlocks in order, one call per
// block), accepting the older layouts, interpolating a block whose grid changed, reconciling
// reference levels and turbulence models and staging the take-overs, which are committed only
// when the last block has been read. On a file that does not fit the model it sets
// FieldsFailed and the caller initialises every block as for a fresh start.
#pragma once

#include <array>
#include <cstdint>

#include "fields/field_writer.hpp"
#include "numkit/field_view.hpp"

namespace solver {

// The arrays of one block that the restart fills or reads.
struct RestartBlockArrays {
  FieldView<std::int32_t> idCell, idFaceX, idFaceY, idFaceZ;
  std::array<FieldView<double>, kFileFieldCount> fields;  // by file field
};

// The block's arrays in the pools.
RestartBlockArrays Pool_RestartArrays(std::int32_t ib);

// Reads the current block's record (grid().CurBlock) into the pools; start-up calls it for
// blocks 1..NBlocks in order while field_files().FieldsFailed stays false.
void Read_Fields();
// Reads block ib's record from the input-field file (the run-file list's input fields) into the
// pools; block 1 opens the file, the last block closes it.
void Read_Fields(std::int32_t ib);
// The same into the given arrays.
void Read_FieldsInto(std::int32_t ib, const RestartBlockArrays& arrays);

// Turbulence values of a block whose stored turbulence model the run changed (every value,
// halo included), from the run's Turb_level and V_scale.
void Reinit_RestartTurbulence(const FieldView<double>& tu);

// Clears the face velocities of solid cells and across plate faces (after interpolation).
void Zero_SolidFaceVel(const RestartBlockArrays& a, std::int32_t ni, std::int32_t nj, std::int32_t nk);

}  // namespace solver
