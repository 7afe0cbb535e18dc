// Module data of the field files: the names of the numbered copies and the write name of the
// current pass (writer side), and the restart flags with the open input file (reader side).
// Start-up calls Build_FieldCopyNames; the main loop calls Rotate_FieldFiles and the writer
// pass; start-up calls the reader per block when the task item ReadFields is set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fields/field_layout.hpp"

namespace solver {

class BinFileSink;
class BinFileSource;

// Model values the restart compares the file with, set by start-up before the first block is
// read (their owners are the run-file list, the properties and the enclosure marking).
struct RestartModelValues {
  std::string input_name;  // input fields of the run-file list
  double P_levelCur = 0, T_levelCur = 0;
  bool ClosedDomain = false;
  std::int32_t NPatch = 0;
  bool AmgHeatSolve = false;  // the second parameter set of amg.in is switched on
};

// What one block of a successful restart hands over besides its fields.
struct BlockTakeOver {
  bool read = false;
  bool interpolated = false;
  bool walls_from_field = false;          // wall temperatures from the cells next to them
  bool wall_values = false;               // Tw, Sc, Sp of every wall entry from the file
  std::vector<double> Tw, Sc, Sp;
  bool clear_wall_coefficients = false;   // radiation model changed: Sc = Sp = 0
  bool shift_boundaries = false;          // boundary elements keep levels of the old reference
  double dP = 0, dT = 0;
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
  std::vector<std::string> FieldCopyNames;  // 1..FilesKeep at [0..FilesKeep-1]
  std::string FieldWriteName;
  bool rotation_pending = false;  // Rotate_FieldFiles asked; done once the new file is complete
  std::shared_ptr<BinFileSink> out;
  std::string out_temp_name, out_final_name;

  // Reader.
  RestartModelValues model;
  RestartTakeOver takeover;
  std::shared_ptr<BinFileSource> in;
  std::int32_t legacy_regions = 0;  // closed-region count of the files that stored it
  double FieldFileVersion = 0;
  bool FieldsFailed = false;
  bool InterpFields = false;
  bool DistanceDue = false;
  bool ViewFactorsDue = false;
};

FieldFileState& field_files();
// Closes any open file and forgets everything (tests start many runs in one process).
void reset_field_files();

// Start-up, after the task file: the input and output field names of the run-file list, the
// copy names, the reference levels in force and the flags of a fresh start (wall distances
// for the eddy-viscosity models, view factors for radiation model 2).
void Start_FieldFiles(const std::string& input_name, const std::string& output_name);

// The names of the numbered copies: name 1 is the trimmed output-fields name, name n the same
// with "-n" inserted before its last five characters.
void Build_FieldCopyNames(const std::string& output_name, std::int32_t files_keep);

// Sets the write name to copy name 1 and asks the next pass to move the existing copies along
// (n -> n+1, the last one dropped) once its new file is complete.
void Rotate_FieldFiles();

}  // namespace solver
