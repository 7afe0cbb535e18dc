#include "fields/field_file_state.hpp"

#include "binio/bin_file.hpp"
#include "fields/bin_record_file.hpp"
#include "state/file_table.hpp"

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

void Rotate_FieldFiles() {
  if (!files().FieldFileNames.empty()) files().output_fields_name = files().FieldFileNames.front();
  state.rotation_pending = true;
}

}  // namespace solver
