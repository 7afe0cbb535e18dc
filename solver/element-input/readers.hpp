// The section readers of the elements file, one per element kind. Each is entered on the line
// after its keyword and leaves the file on the line after its element's last line.
#pragma once

#include <cstdint>

namespace solver::element_input {

void get_SOLID();
void get_PCM();
void get_V_SOLID();
void get_DELPHI();
void get_POROUS();
void get_GRDBLK();
void get_STUBBLK();
void get_TRICELL();
void get_FAN();
void get_TableFan(std::int32_t n);
void get_OPEN();
void get_VENT();
void get_PERF();
void get_PLATE();
void get_WALL();
void get_SYMM();
void get_CYCLIC();
void get_HOLE();
void get_HSRC();
void get_MSRC();
void get_RADSRF();
void get_SBDOUT();
void get_REGION();
void get_TEC();
void get_SURFACE();
void get_PROBE();

}  // namespace solver::element_input
