// The HVAC import dialog without a window: the three table paths and the inlet merging
// threshold, remembered for the program's run (never stored) from the last import that read
// all three files; the "..." choosers; Import's checks and reads, whose failures keep the dialog
// open with its values.
#pragma once

#include <functional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/imports/hvac/hvac_tables.hpp"

namespace modeller {

namespace hvac_import_controls {
inline constexpr int kBlocks = 10218, kInlets = 10222, kExhausts = 10220, kThreshold = 10224;
inline constexpr int kBrowseBlocks = 10219, kBrowseInlets = 10223, kBrowseExhausts = 10221;
}  // namespace hvac_import_controls

inline constexpr const char* kMsgFileNotReadable = "Unable to read from the specified file.";
inline constexpr const char* kHvacFilesFilter = "HVAC Files (*.csv)|*.csv|All Files (*.*)|*.*|";

// What the last successful import left; empty paths and 0 until then (the program's dialog
// memory keeps one for its run).
struct HvacImportMemory {
  HvacTablePaths paths;
  double threshold = 0.0;
};

class CHvacImportState {
 public:
  using FileCheck = std::function<bool(const std::string&)>;
  // On first use (no blocks path remembered) the paths become `current_folder` followed by
  // "block.csv", "supply.csv" and "exhaust.csv".
  CHvacImportState(HvacImportMemory& memory, const std::string& current_folder, FileCheck readable);

  HvacTablePaths paths;
  double threshold = 0.0;  // m

  // The path an edit or a "..." button stands for; null for any other id.
  std::string* PathOf(int control);
  // The open-file chooser of a "..." button, starting at its edit's text; a cancelled chooser
  // changes nothing. False for an id that is no "..." button.
  bool Browse(int button, common::IUserPrompt& prompt);

  struct Outcome {
    bool ok = false;
    int focus = 0;  // the edit to go back to on a failure
  };
  // Import: each path names a readable file ("Unable to read from the specified file."), then
  // the reads (489, 494, 491, each shown as an error). On success `tables` holds the rows and the
  // threshold, and the values become the remembered ones. Log lines of refused rows go to `log`.
  Outcome Import(common::IUserPrompt& prompt, const std::function<void(const std::string&)>& log, HvacTables& tables);

 private:
  HvacImportMemory& memory_;
  FileCheck readable_;
};

// A regular file that can be opened for reading.
bool IsReadableFile(const std::string& path);

}  // namespace modeller
