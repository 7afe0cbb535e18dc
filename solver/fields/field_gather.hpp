// The writer pass over the run's module data: one call per block (the current block) gathers
// its grid, element section, parameter block, solution fields from the pools and wall record,
// and hands them to the writer; the last block adds the radiation matrix of radiation model 2.
#pragma once

#include <cstdint>

#include "fields/field_writer.hpp"

namespace solver {

// The parameter block as it stands now (task items, reference levels, clock and iteration).
StoredParams Gather_StoredParams();

// Writes the current block (grid().CurBlock) to the field file of the pass
// (files().output_fields_name); block 1 starts the pass, the last block completes it.
void Write_Fields();

}  // namespace solver
