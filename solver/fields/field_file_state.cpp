#include "fields/field_file_state.hpp"

#include "core/run_module.hpp"
#include "binio/bin_file.hpp"
#include "fields/bin_record_file.hpp"
#include "state/file_table.hpp"

namespace solver {
namespace {
RunModule<FieldFileState> state;
}

FieldFileState& field_files() { return state; }

void FieldFileState::end_of_run() {
  if (out && !out_temp_name.empty()) {
    out->close();
    Bin_Delete(out_temp_name);
  }
}

void reset_field_files() { state.renew(); }

void Rotate_FieldFiles() {
  if (!files().FieldFileNames.empty()) files().output_fields_name = files().FieldFileNames.front();
  state.rotation_pending = true;
}

}  // namespace solver
