// Module data of the field files: the open output file of a pass and the rotation request
// (writer side), the open input file, its version and the staged take-overs (reader side).
// The names come from the run's file table (output_fields_name, FieldFileNames); the flags a
// restart sets are the task's (FieldsReadFailed, InitTurbField, NewViewFactors). The main loop
// calls Rotate_FieldFiles and the writer pass; start-up calls the reader per block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fields/field_layout.hpp"

namespace solver {

class BinFileSink;
class BinFileSource;

// What one block of a successful restart hands over besides its fields.
struct BlockTakeOver {
  bool read = false;
  bool interpolated = false;
  bool walls_from_field = false;          // wall temperatures from the cells next to them
  bool wall_values = false;               // Tw, Sc, Sp of every wall entry from the file
  std::vector<double> Tw, Sc, Sp;
  bool clear_wall_coefficients = false;   // radiation model changed: Sc = Sp = 0
  bool reinit_tu = false;                 // turbulence model changed: tu starts anew
  double stored_T_level = 0;              // the file's temperature level of this block
  StoredElements elements;                // stored element values, bounded by the model's counts
};

// The run parameters a restart takes over. They are staged while the file is read and only
// committed once the last block has been read, so a file that fails part-way leaves the run
// exactly as a fresh start.
struct RestartTakeOver {
  bool committed = false;
  double V_scale = 0;
  bool has_dPlevel_dt = false, has_HeatStepFactor = false;
  double dPlevel_dt = 0, HeatStepFactor = 0;
  double model_time = 0;
  std::int32_t IterNo = 0;
  double StopTime_increase = 0;
  double P_levelCur = 0, T_levelCur = 0;
  bool has_RadMatrix = false;
  std::vector<double> RadMatrix;          // NPatch x NPatch, first index fastest
  std::vector<BlockTakeOver> blocks;      // block ib at [ib - 1]
};

struct FieldFileState {
  // Writer.
  bool rotation_pending = false;  // Rotate_FieldFiles asked; done once the new file is complete
  std::shared_ptr<BinFileSink> out;
  std::string out_temp_name, out_final_name;

  // Reader.
  RestartTakeOver takeover;
  std::shared_ptr<BinFileSource> in;
  std::int32_t legacy_regions = 0;  // closed-region count of the files that stored it
  double FieldFileVersion = 0;
  bool InterpFields = false;

  // A file still being written when the run ends is closed and its temporary copy deleted.
  void end_of_run();
};

FieldFileState& field_files();
// Closes any open file and forgets everything (tests start many runs in one process).
void reset_field_files();

// Sets the write name (files().output_fields_name) to copy name 1 and asks the next pass to move the existing copies along
// (n -> n+1, the last one dropped) once its new file is complete.
void Rotate_FieldFiles();

}  // namespace solver
