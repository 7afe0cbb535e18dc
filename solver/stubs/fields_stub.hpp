// PLACEHOLDER (field files and sub-domain files not built yet): the services the run calls.
// The field-file area replaces these here.
#pragma once

namespace solver {

void Build_SBD_Enclos();   // block 1 current
void Read_Fields();        // current block; sets FieldsReadFailed when the file cannot be used
void Write_Fields();       // current block
void Rotate_FieldFiles();
void outputSBD();          // current block

}  // namespace solver
