// The result file's name tables: the twenty result variables with their quantities and kinds,
// the selection of the task's plot flags (the variable list of every header), the counts the
// frame sections use, and the thirty model parameters of every frame. Init_ObjFncNames sets
// them up once at the end of start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace solver {

class PlotStream;

struct VarDescriptor {
  std::string name, quantity;
  std::int32_t kind = 0;    // bit 0 fluid, bit 1 solids, bit 2 always
  std::int32_t vector = 0;  // 1: made of the three scalar variables in comps
  std::array<std::int32_t, 3> comps{};
};

struct PlotTables {
  std::array<VarDescriptor, 21> vars;  // records 1..20
  std::int32_t NVar = 0;               // value records per component (flags 1..10, 11, 13)
  std::int32_t NVolVars = 0;           // variable blocks of the volume data section
  bool ready = false;
};

PlotTables& plot_tables();

// Plot flag n (1..13) of the task; flag 12 never selects a record.
bool Plot_Flag(int n);
// Residual flag r (1..6: p, u, v, w, T, nu), cleared for the run once block 1 lacks the array.
bool Plot_Residual(int r);
// The flags that carry object and surface records, in record order: 1..11, then 13.
inline constexpr int kRecordFlags[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};

void Init_ObjFncNames();
// Writes the variable list and sets NVar, NVolVars and the vector component numbers.
void Output_VarList(PlotStream& out);

// Model parameters of a frame: slot names and quantities (slots 1..31; 29 never written).
struct ModelParamName {
  const char* name;
  const char* quantity;
  std::int32_t kind;  // 0 real, 1 integer, 2 three reals, 3 text
};
const ModelParamName& Model_ParamName(int slot);

}  // namespace solver
