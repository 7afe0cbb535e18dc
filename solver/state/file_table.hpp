// The run's file names (the 16 rows of the run-file list in their fixed order of roles), the
// current output-fields name, the monitor-file and objective-function flags and the listing
// stream. Filled by Files_n_Grid at start-up; read by every reader and writer of the run.
#pragma once

#include <array>
#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "state/listing_stream.hpp"

namespace solver {

// Rows of the run-file list.
enum RunFile : std::size_t {
  kGridFile = 0,
  kTaskFile,
  kElementsFile,
  kInputFieldsFile,
  kOutputFieldsFile,
  kListingFile,
  kResultFile,
  kInstructionsFile,
  kMonitorFile,
  kGuiMessageFile,  // read and echoed only
  kInfoBlockFile,
  kStubFile,
  kSbdInputFile,
  kReportFile,
  kObjFuncFile,
  kBitmapFile,
  kRunFileCount
};

inline constexpr std::size_t kFileNameLength = 260;

struct FileTable {
  // Names without their trailing blanks (each was at most 260 characters in the list).
  std::array<std::string, kRunFileCount> names;
  // The name the field-file writer saves under next; starts as the output-fields name.
  std::string output_fields_name;
  // Rotated copies of the output field file (entry k at [k - 1]), built by get_TASK.
  std::vector<std::string> FieldFileNames;
  bool monitor_file_ok = false;   // the monitor-data file could be created
  bool objective_function_ok = false;
  ListingStream listing;          // held, then open, only when printFields is TRUE

  const std::string& name(RunFile row) const { return names[row]; }
};

FileTable& files();
void reset_file_table();

// Prints the banner, reads the 16 run-file names (from the "-inp:" file, else standard
// input), echoes them, refuses a list whose outputs name one of its inputs, loads the
// result-file header files, creates the monitor-data file empty and reads the block sizes of
// the grid file (get_Bnd_Grid).
void Files_n_Grid();
// The same, reading the list from `list` when no "-inp:" file was given (tests).
void Files_n_Grid(std::istream& list);

// The listing's stream (valid while the listing is open).
std::ostream& listing();

}  // namespace solver
