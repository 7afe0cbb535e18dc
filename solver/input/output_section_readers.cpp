#include "input/output_section_readers.hpp"

#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/task_reports.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {
std::size_t read_flag_columns(const std::string& line, std::size_t first, std::size_t count, bool* flags) {
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t column = first + n;  // 0-based position in the line
    const char c = column < line.size() ? line[column] : ' ';
    if (c == 'T' || c == 't') flags[n] = true;
    else if (c == 'F' || c == 'f' || c == ' ') flags[n] = false;
    else return n;
  }
  return count;
}

void get_PlotPar(textio::FreeFormReader& in) {
  Set_Label("Sbr get_PlotPar");
  OutputSections& sections = output_sections();
  std::string line;
  bool p[18] = {};
  const int status = in.read_line(line);
  error_context().io_status = status;
  if (status != 0 || read_flag_columns(line, 0, 12, p) != 12) task_read_error("<VAR-Plot>");
  // Columns 13 to 18 are optional: a bad one is reported, the rest stay FALSE and reading goes on.
  const std::size_t good = read_flag_columns(line, 12, 6, p + 12);
  if (good != 6) {
    for (std::size_t n = 12 + good; n < 18; ++n) p[n] = false;
    console_line(Label_Line(1));
    console_line(" Input error on item <VAR-Plot>");
  }
  auto& v = sections.PlotVars;
  for (int n = 1; n <= 10; ++n) v[n] = p[n - 1];
  v[11] = v[12] = p[10];
  v[13] = v[14] = p[11];
  for (int n = 15; n <= 18; ++n) v[n] = p[n - 3];
  v[19] = false;
  v[20] = p[17];
}

void get_ListPar(textio::FreeFormReader& in) {
  Set_Label("Sbr get_ListPar");
  OutputSections& sections = output_sections();
  sections.NumPlanes = 0;
  sections.ListPlaneDir.clear();
  sections.ListPlanePos.clear();
  std::string line;
  const int status = in.read_line(line);
  error_context().io_status = status;
  if (status != 0 || read_flag_columns(line, 0, 16, sections.ListVars.data() + 1) != 16)
    task_read_error("<VAR-List>");
  const TaskParams& t = task();
  auto& l = sections.ListVars;
  if (t.Only_Dyn) {
    l[5] = false;
    for (int n = 11; n <= 16; ++n) l[n] = false;
  }
  if (t.turb_model() != TurbulenceModel::differential_subgrid) l[6] = false;
  if (!is_turbulent(t.turb_model()))
    for (int n = 7; n <= 10; ++n) l[n] = false;

  std::int32_t count = 0;
  task_read(in, "NumPlanes", count);
  if (count < 0) task_value_error(" NumPlanes must >= 0");
  const GridBlock& g = grid();  // the current block is the grid file's last one
  for (std::int32_t n = 0; n < count; ++n) {
    std::int32_t d = 0, p = 0;
    error_context().io_status = in.read_values(d, p);
    if (error_context().io_status != 0) task_read_error("<Parameters of a plane>");
    if (d < 0 || d > 3) task_value_error(" Incorrect orientation of plane");
    if (p < 0) continue;
    if ((d == 1 && p > g.cNi) || (d == 2 && p > g.cNj) || (d == 3 && p > g.cNk)) continue;
    sections.ListPlaneDir.push_back(d);
    sections.ListPlanePos.push_back(p);
    ++sections.NumPlanes;
  }
  sections.AllPlanesX = sections.AllPlanesY = sections.AllPlanesZ = 0;
  for (std::int32_t n = 0; n < sections.NumPlanes; ++n) {
    if (sections.ListPlanePos[n] != 0) continue;
    if (sections.ListPlaneDir[n] == 1) sections.AllPlanesX = 1;
    if (sections.ListPlaneDir[n] == 2) sections.AllPlanesY = 1;
    if (sections.ListPlaneDir[n] == 3) sections.AllPlanesZ = 1;
  }
}

void get_OutTime(textio::FreeFormReader& in) {
  Set_Label("Sbr get_OutTime");
  OutputSections& sections = output_sections();
  sections.OutTimeCount = 0;
  sections.OutTime.assign(1, -1.0);
  task_read(in, "NumOutTimes", sections.NumOutTimes);
  if (sections.NumOutTimes < 0) task_value_error(" NumOutTimes must > 0");
  // Times are stored as they are read, so a count beyond the file's contents ends at its end.
  for (std::int32_t n = 1; n <= sections.NumOutTimes; ++n) {
    double time = 0.0;
    task_read(in, "<Time of output>", time);
    sections.OutTime.push_back(time);
    ++sections.OutTimeCount;
    // Times go up, from 0 to the longest run the modeller sets up (1e10 s).
    const bool bad = (n == 1 ? time < 0.0 : !(time > sections.OutTime[n - 1])) || time > 1e10;
    if (bad) task_value_error(" Incorrect value of OutTime");
  }
}

void Adjust_PlotVars() {
  OutputSections& sections = output_sections();
  const TaskParams& t = task();
  auto& v = sections.PlotVars;
  if (t.Only_Heat)
    for (int n = 1; n <= 4; ++n) v[n] = false;
  if (t.Only_Dyn)
    for (int n : {5, 8, 9, 10, 11, 12}) v[n] = false;
  if (t.turb_model() != TurbulenceModel::differential_subgrid) v[6] = false;
  if (!is_turbulent(t.turb_model()))
    for (int n : {7, 13, 14}) v[n] = false;
}

}  // namespace solver
