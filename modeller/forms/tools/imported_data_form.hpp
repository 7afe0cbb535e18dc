// "Imported Data": the rows of a power file read, before they are applied: each row's name and
// power text, the name marked when it matched no object of the model, the power when it is a
// table. OK applies the matched rows (the caller does); Cancel nothing.
#pragma once

#include <string>
#include <vector>

#include "modeller/forms/tools/tool_dlg_form.hpp"
#include "modeller/imports/power-file/power_file.hpp"

namespace modeller {

namespace imported_data_controls {
inline constexpr int kGrid = 11558;
inline constexpr int kDialog = 1970;
}  // namespace imported_data_controls

struct ImportedDataCell {
  std::string name, power;
  bool unmatched = false;  // shown in red
  bool table = false;      // a power depending on another variable, shown in blue
};

class CImportedDataForm : public CToolDlgForm {
 public:
  // The rows as matched against the model (their targets set, or null).
  CImportedDataForm(FormHost host, const std::vector<PowerImportRow>& rows);
  int DialogId() const override { return imported_data_controls::kDialog; }
  const std::vector<ImportedDataCell>& Cells() const { return cells_; }

 private:
  std::vector<ImportedDataCell> cells_;
};

}  // namespace modeller
