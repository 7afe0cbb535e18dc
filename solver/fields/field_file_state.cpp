#include "fields/field_file_state.hpp"

#include "binio/bin_file.hpp"
#include "fields/bin_record_file.hpp"
#include "input/task_params.hpp"
#include "textio/fortran_format.hpp"

namespace solver {
namespace {
FieldFileState state;
}

FieldFileState& field_files() { return state; }

void reset_field_files() {
  if (state.out && !state.out_temp_name.empty()) {
    state.out->close();
    Bin_Delete(state.out_temp_name);
  }
  state = FieldFileState{};
}

void Build_FieldCopyNames(const std::string& output_name, std::int32_t files_keep) {
  const std::string name(textio::trim_right(output_name));
  state.FieldCopyNames.clear();
  state.FieldCopyNames.push_back(name);
  const std::size_t cut = name.size() >= 5 ? name.size() - 5 : 0;
  for (std::int32_t n = 2; n <= files_keep; ++n)
    state.FieldCopyNames.push_back(name.substr(0, cut) + "-" + std::to_string(n) + name.substr(cut));
}

void Start_FieldFiles(const std::string& input_name, const std::string& output_name) {
  const TaskParams& t = task();
  state.model.input_name = std::string(textio::trim_right(input_name));
  state.model.P_levelCur = t.P_level;
  state.model.T_levelCur = t.T_level;
  state.FieldWriteName = std::string(textio::trim_right(output_name));
  state.FieldsFailed = false;
  state.DistanceDue = t.TurbModel >= 3 && !t.ReadFields;
  state.ViewFactorsDue = t.Rad_Model == 2 && !t.ReadFields;
  Build_FieldCopyNames(output_name, t.FilesKeep > 0 ? t.FilesKeep : 1);
}

void Rotate_FieldFiles() {
  if (!state.FieldCopyNames.empty()) state.FieldWriteName = state.FieldCopyNames.front();
  state.rotation_pending = true;
}

}  // namespace solver
