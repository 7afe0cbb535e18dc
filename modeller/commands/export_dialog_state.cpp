#include "modeller/commands/export_dialog_state.hpp"

namespace modeller {
namespace {
constexpr int kLength = 9;  // the units table's category of lengths
}  // namespace

CExportStlFileDialog::CExportStlFileDialog(bool step_mode, const common::CUnitsTable& units) : step_(step_mode) {
  const common::CUnitsCategory& lengths = units.Category(kLength);
  for (const common::CUnitDef& unit : lengths.units) units_.push_back(unit.name);
  unit_ = lengths.current >= 0 && static_cast<std::size_t>(lengths.current) < units_.size() ? lengths.current : 0;
  if (!step_) formats_ = {"STL Binary", "STL Ascii"};
}

void CExportStlFileDialog::SelectUnit(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < units_.size()) unit_ = index;
}

void CExportStlFileDialog::SelectFormat(int index) {
  if (!step_ && index >= 0 && static_cast<std::size_t>(index) < formats_.size()) format_ = index;
}

void CExportStlFileDialog::SetSingleFile(bool on) {
  if (!step_) single_ = on;
}

std::string ExportFilePath(const std::string& chosen, const std::string& extension) {
  const std::size_t slash = chosen.find_last_of('/');
  const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  if (name.empty()) return {};
  if (!extension.empty() && name.find('.') == std::string::npos) return chosen + "." + extension;
  return chosen;
}

}  // namespace modeller
