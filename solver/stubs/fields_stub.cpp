// PLACEHOLDER: see fields_stub.hpp. A restart cannot be read yet: the reader reports the
// file as unusable, as for a file that does not match, so the run starts from initial fields.
#include "stubs/fields_stub.hpp"

#include "errors/console.hpp"
#include "input/task_params.hpp"
#include "stubs/placeholder_notice.hpp"

namespace solver {

void Build_SBD_Enclos() {
  Placeholder_Notice("Build_SBD_Enclos", "sub-domain boundary input not built; the file is not read");
}
void Read_Fields() {
  Placeholder_Notice("Read_Fields", "field-file input not built");
  console_line("  Reading fields failed. Fields will be init.");
  task().FieldsReadFailed = true;
}
void Write_Fields() { Placeholder_Notice("Write_Fields", "field-file output not built; no field file written"); }
void Rotate_FieldFiles() {}
void outputSBD() { Placeholder_Notice("outputSBD", "sub-domain boundary output not built"); }

}  // namespace solver
