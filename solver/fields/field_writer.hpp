// The field-file writer pass: one call per block, blocks 1..NBlocks in order. Block 1 opens a
// temporary file beside the write name and writes the header; the last block writes the
// trailer, completes the file, moves the numbered copies along when a rotation was asked and
// only then renames the new file into place, so a failed pass never costs a good copy.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "fields/field_layout.hpp"
#include "state/array_pools.hpp"

namespace solver {

// Solution fields in their order in the file.
enum FileField : int {
  kF_p, kF_delta_r, kF_u, kF_v, kF_w, kF_th, kF_tu, kF_distance, kF_rho, kF_cond_X, kF_cond_Y, kF_cond_Z, kF_conv_X,
  kF_conv_Y, kF_conv_Z, kF_delta_p, kFileFieldCount
};
// Where each file field sits (cell centres or the faces normal to one axis).
std::int32_t File_FieldPlacement(int field);

// Everything a block record holds, gathered by the caller from module data.
struct FieldBlockRecord {
  std::int32_t ib = 1;
  StoredGrid grid;
  StoredElements elements;
  StoredParams params;  // entry 58 (TurbModel) decides whether tu and distance are written
  std::array<std::span<const PoolReal>, kFileFieldCount> fields;  // pool arrays
  std::span<const std::int32_t> wall_index;
  std::span<const double> Tw, Sc, Sp;
};

// Writes block rec.ib of the pass to the current write name (files().output_fields_name).
// At the last block (rec.ib == nblocks) the radiation matrix, when not empty, ends the file.
void Write_FieldBlock(const FieldBlockRecord& rec, std::int32_t nblocks, std::string_view title,
                      std::span<const double> rad_matrix);

}  // namespace solver
