// PLACEHOLDER (field files and sub-domain files not built yet): the services the run calls.
// The field-file area replaces these here.
#pragma once

#include "fields/field_file_state.hpp"  // Rotate_FieldFiles (built)
#include "fields/field_gather.hpp"      // Write_Fields (built)
#include "fields/field_reader.hpp"      // Read_Fields (built)
#include "fields/sbd_output.hpp"        // outputSBD (built)

namespace solver {

void Build_SBD_Enclos();   // block 1 current

}  // namespace solver
