// The model export's options beside its file chooser, without the window: the units of length
// in the units table's order (the current one chosen), for STL also the file format and the one
// file for all components. The window shows these and hands its choices back here.
#pragma once

#include <string>
#include <vector>

#include "common/units/units_table.hpp"

namespace modeller {

class CExportStlFileDialog {
 public:
  static constexpr const char* kOkText = "&Export";

  CExportStlFileDialog(bool step_mode, const common::CUnitsTable& units);

  bool IsStepMode() const { return step_; }
  const std::vector<std::string>& UnitNames() const { return units_; }
  // "STL Binary", "STL Ascii"; none for STEP.
  const std::vector<std::string>& FormatNames() const { return formats_; }
  bool ShowsSingleFile() const { return !step_; }

  void SelectUnit(int index);
  void SelectFormat(int index);
  void SetSingleFile(bool on);
  int UnitIndex() const { return unit_; }
  int FormatIndex() const { return format_; }
  bool Binary() const { return format_ == 0; }
  bool SingleFile() const { return single_; }

 private:
  bool step_;
  std::vector<std::string> units_, formats_;
  int unit_ = -1;
  int format_ = 0;
  bool single_ = false;
};

// The file an export writes for the path the chooser gives: empty when the path names no file
// (a folder only); a name without a dot gets the export's extension (none given: as it is).
std::string ExportFilePath(const std::string& chosen, const std::string& extension);

}  // namespace modeller
