// The field-file services the run calls, all built now in solver/fields/; this header only
// forwards to them so existing includes keep working.
#pragma once

#include "fields/field_file_state.hpp"  // Rotate_FieldFiles
#include "fields/field_gather.hpp"      // Write_Fields
#include "fields/field_reader.hpp"      // Read_Fields
#include "fields/sbd_enclosure.hpp"     // Build_SBD_Enclos
#include "fields/sbd_output.hpp"        // outputSBD
