#include "results/result_names.hpp"

#include <cstdio>

#include "core/run_module.hpp"
#include "errors/error_stop.hpp"
#include "marking/saved_fields.hpp"
#include "results/plot_stream.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {

RunModule<PlotTables> tables;

struct VarRow {
  const char* name;
  const char* quantity;
  std::int32_t kind;
};

// Records 1..20 (record 11's name is built from th_inf).
constexpr VarRow kVarRows[20] = {
    {"p", "Pressure", 5},        {"V_x", "Velocity", 5},
    {"V_y", "Velocity", 5},      {"V_z", "Velocity", 5},
    {"T", "Temperature", 7},     {"k", "Turbulence Kinetic Energy", 5},
    {"vt", "Dimensionless", 5},  {"q_x", "Heat Flux", 7},
    {"q_y", "Heat Flux", 7},     {"q_z", "Heat Flux", 7},
    {"", "Heat Transfer Coefficient", 4},
    {"y+", "Dimensionless", 4},  {"V", "Velocity", 5},
    {"q", "Heat Flux", 7},       {"RHS(p)", "Dimensionless", 5},
    {"RHS(u)", "Dimensionless", 5}, {"RHS(v)", "Dimensionless", 5},
    {"RHS(w)", "Dimensionless", 5}, {"RHS(T)", "Dimensionless", 7},
    {"RHS(nu)", "Dimensionless", 5},
};

constexpr ModelParamName kParams[32] = {
    {"", "", 0},
    {"Total Heat Transfer Rate", "Power", 0},
    {"Convection Heat Transfer Rate", "Power", 0},
    {"Conduction Heat Transfer Rate", "Power", 0},
    {"Radiation Heat Transfer Rate", "Power", 0},
    {"Mass Flow Rate", "Mass Flow Rate", 0},
    {"Volumetric Flow Rate", "Volumetric Flow Rate", 0},
    {"Average Temperature", "Temperature", 0},
    {"Min Gas Temperature", "Temperature", 0},
    {"Max Gas Temperature", "Temperature", 0},
    {"Average Gas Temperature", "Temperature", 0},
    {"Average Pressure", "Pressure", 0},
    {"Gas Volume Fraction", " ", 0},
    {"Total Gas Mass", "Mass", 0},
    {"Number of Iterations", " ", 1},
    {"Temperature Residual", " ", 0},
    {"Pressure Residual", " ", 0},
    {"Velocity X Residual", " ", 0},
    {"Velocity Y Residual", " ", 0},
    {"Velocity Z Residual", " ", 0},
    {"Gravity Vector", "Acceleration", 2},
    {"Min Temperature", "Temperature", 0},
    {"x Min Temperature", "Length", 0},
    {"y Min Temperature", "Length", 0},
    {"z Min Temperature", "Length", 0},
    {"Max Temperature", "Temperature", 0},
    {"x Max Temperature", "Length", 0},
    {"y Max Temperature", "Length", 0},
    {"z Max Temperature", "Length", 0},
    {".HCC File", " ", 3},
    {"Case File Name", " ", 3},
    {"Case File Date, Time", " ", 3},
};

void write_descriptor(PlotStream& out, const VarDescriptor& d) {
  out.put_text(d.name);
  out.put_text(d.quantity);
  out.put_int(d.kind);
  out.put_int(d.vector);
  if (d.vector == 0) return;
  out.put_int(3);
  for (std::int32_t c : d.comps) out.put_int(c);
}

bool residual_array_exists(int r) {
  const auto& slots = saved_fields().slots;
  if (!slots.contains(1)) return false;
  return slots[1][static_cast<std::size_t>(r - 1)].stored;
}

}  // namespace

PlotTables& plot_tables() { return tables; }

bool Plot_Flag(int n) { return n != 12 && output_sections().PlotVars[static_cast<std::size_t>(n)]; }
bool Plot_Residual(int r) { return output_sections().PlotVars[static_cast<std::size_t>(14 + r)]; }

const ModelParamName& Model_ParamName(int slot) { return kParams[slot]; }

void Init_ObjFncNames() {
  const TaskParams& t = task();
  PlotTables& p = tables;
  for (int r = 1; r <= 20; ++r) {
    VarDescriptor& d = p.vars[static_cast<std::size_t>(r)];
    d = VarDescriptor{kVarRows[r - 1].name, kVarRows[r - 1].quantity, kVarRows[r - 1].kind, 0, {}};
    // Without a fluid no variable has fluid values.
    if (t.mediumType == 4) d.kind &= ~1;
  }
  char h_name[32];
  std::snprintf(h_name, sizeof h_name, "h,%7.2f \xB0K", t.th_inf + t.T_level);
  p.vars[11].name = h_name;
  p.vars[13].vector = p.vars[14].vector = 1;
  p.ready = true;
  error_context().stop_on_io_error = true;
}

void Output_VarList(PlotStream& out) {
  Set_Label("Output_VarList");
  PlotTables& p = tables;
  std::int32_t a = 0;
  p.NVar = 0;
  for (int m = 1; m <= 10; ++m) {
    if (Plot_Flag(m)) {
      ++a;
      ++p.NVar;
    }
    if (m >= 2 && m <= 4) p.vars[13].comps[static_cast<std::size_t>(m - 2)] = a;
    if (m >= 8) p.vars[14].comps[static_cast<std::size_t>(m - 8)] = a;
  }
  if (Plot_Flag(11)) ++p.NVar;
  if (Plot_Flag(13)) ++p.NVar;
  std::int32_t count = a + (Plot_Flag(11) ? 1 : 0) + (Plot_Flag(13) ? 1 : 0);
  for (int r = 1; r <= 6; ++r) {
    if (!Plot_Residual(r)) continue;
    if (residual_array_exists(r))
      ++a;
    else
      output_sections().PlotVars[static_cast<std::size_t>(14 + r)] = false;
  }
  p.NVolVars = a;
  const bool vel = Plot_Flag(2) && Plot_Flag(3) && Plot_Flag(4);
  const bool flux = Plot_Flag(8) && Plot_Flag(9) && Plot_Flag(10);
  count += (vel ? 1 : 0) + (flux ? 1 : 0);
  for (int r = 1; r <= 6; ++r) count += Plot_Residual(r) ? 1 : 0;
  out.put_int(count);
  for (int m = 1; m <= 10; ++m)
    if (Plot_Flag(m)) write_descriptor(out, p.vars[static_cast<std::size_t>(m)]);
  if (Plot_Flag(11)) write_descriptor(out, p.vars[11]);
  if (Plot_Flag(13)) write_descriptor(out, p.vars[12]);
  if (vel) write_descriptor(out, p.vars[13]);
  if (flux) write_descriptor(out, p.vars[14]);
  for (int r = 1; r <= 6; ++r)
    if (Plot_Residual(r)) write_descriptor(out, p.vars[static_cast<std::size_t>(14 + r)]);
}

}  // namespace solver
