// Module data of the field files: the names of the numbered copies and the write name of the
// current pass (writer side), and the restart flags with the open input file (reader side).
// Start-up calls Build_FieldCopyNames; the main loop calls Rotate_FieldFiles and the writer
// pass; start-up calls the reader per block when the task item ReadFields is set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace solver {

class BinFileSink;
class BinFileSource;

struct FieldFileState {
  // Writer.
  std::vector<std::string> FieldCopyNames;  // 1..FilesKeep at [0..FilesKeep-1]
  std::string FieldWriteName;
  bool rotation_pending = false;  // Rotate_FieldFiles asked; done once the new file is complete
  std::shared_ptr<BinFileSink> out;
  std::string out_temp_name, out_final_name;

  // Reader.
  std::shared_ptr<BinFileSource> in;
  double FieldFileVersion = 0;
  bool FieldsFailed = false;
  bool InterpFields = false;
  bool DistanceDue = false;
  bool ViewFactorsDue = false;
};

FieldFileState& field_files();
// Closes any open file and forgets everything (tests start many runs in one process).
void reset_field_files();

// The names of the numbered copies: name 1 is the trimmed output-fields name, name n the same
// with "-n" inserted before its last five characters.
void Build_FieldCopyNames(const std::string& output_name, std::int32_t files_keep);

// Sets the write name to copy name 1 and asks the next pass to move the existing copies along
// (n -> n+1, the last one dropped) once its new file is complete.
void Rotate_FieldFiles();

}  // namespace solver
