#include "testing/case_writer.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace solver::testing {
namespace {

std::string format(const char* layout, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, layout, values...);
  return buffer;
}

// The modeller's three line forms and its table blocks.
enum class Form { kInt, kChar, kReal, kPlain };

struct TaskLine {
  std::string name;  // override key
  Form form;
  std::string value;
  std::string label;  // text written after the value
};

std::string int_value(std::int64_t v) { return std::to_string(v); }
std::string real_value(double v) { return format("%.9E", v); }
std::string char_value(bool v) { return v ? "T" : "F"; }

std::string render(const TaskLine& line) {
  switch (line.form) {
    case Form::kInt:
      return format("%8s               %s\n", line.value.c_str(), line.label.c_str());
    case Form::kChar:
      return format("%8s               %s\n", line.value.c_str(), line.label.c_str());
    case Form::kReal:
      return format("%17s      %s\n", line.value.c_str(), line.label.c_str());
    case Form::kPlain:
      return line.value + "\n";
  }
  return {};
}

class TaskLines {
 public:
  void i(const std::string& name, std::int64_t v) { lines_.push_back({name, Form::kInt, int_value(v), name}); }
  void c(const std::string& name, bool v) { lines_.push_back({name, Form::kChar, char_value(v), name}); }
  void r(const std::string& name, double v) { lines_.push_back({name, Form::kReal, real_value(v), name}); }
  void plain(const std::string& name, std::string text) { lines_.push_back({name, Form::kPlain, std::move(text), ""}); }
  // A table block: count line, then per point a line with the argument and one with the value.
  void table(const std::string& base, const std::string& arg, const std::string& val,
             const std::vector<std::pair<double, double>>& points) {
    i(base + ".numPoints", static_cast<std::int64_t>(points.size()));
    for (std::size_t n = 0; n < points.size(); ++n) {
      const std::string index = "#" + std::to_string(n) + ": ";
      lines_.push_back({base + "." + arg + index, Form::kReal, real_value(points[n].first), index + base + "." + arg});
      lines_.push_back({base + "." + val + index, Form::kReal, real_value(points[n].second), index + base + "." + val});
    }
  }
  std::string text(const std::map<std::string, std::optional<std::string>>& overrides) const {
    std::string out;
    for (const TaskLine& line : lines_) {
      auto found = overrides.find(line.name);
      if (found == overrides.end()) {
        out += render(line);
      } else if (found->second) {
        TaskLine changed = line;
        changed.value = *found->second;
        out += render(changed);
      }
    }
    return out;
  }

 private:
  std::vector<TaskLine> lines_;
};

std::string header(const TaskSpec& t) {
  std::string out;
  out += "# Project: \"" + t.project_path + "\"\n";
  out += "# OnGoSave: \"" + t.save_path + "\"\n";
  out += "# Version: " + t.version_text + "; " + t.save_date + "\n";
  return out;
}

const char* kCountNames[22] = {"Number of PLATEs",  "Number of PERFs",   "Number of OPENs",    "Number of VENTs",
                               "Number of FANs",    "Number of WALLs",   "Number of HOLEs",    "Number of SYMMs",
                               "Number of CYCLICs", "Number of RADSRFs", "Number of SOLIDs",   "Number of PCMs",
                               "Number of POROUSs", "Number of TRICELLs", "Number of HSRCs",   "Number of FSRs",
                               "Number of SBDOUTs", "Number of REGIONs", "Number of TECs",     "Number of GRDBLK",
                               "Number of BNDELEM", "Max. Table Size"};

std::array<std::int64_t, 22> count_values(const ElementCounts& c) {
  return {c.plate, c.perf,    c.open,    c.vent,  c.fan,  c.wall,   c.hole,   c.symm,
          c.cyclic, c.radsrf, c.solid,   c.pcm,   c.porous, c.tricell, c.hsrc, c.msrc,
          c.sbdout, c.region, c.tec,     c.grdblk, c.bndelem, c.max_table_size};
}


}  // namespace

std::string record_separator(int n) { return format("#\n#-%03d-------------------------\n#", n); }

std::vector<double> uniform_faces(double from, double to, int cells) {
  std::vector<double> faces;
  for (int n = 0; n <= cells; ++n) faces.push_back(from + (to - from) * n / cells);
  return faces;
}

GridBlockSpec uniform_block(int number, std::array<double, 3> low, std::array<double, 3> high,
                            std::array<int, 3> cells) {
  GridBlockSpec block;
  block.number = number;
  block.x = uniform_faces(low[0], high[0], cells[0]);
  block.y = uniform_faces(low[1], high[1], cells[1]);
  block.z = uniform_faces(low[2], high[2], cells[2]);
  return block;
}

std::string grid_text(const GridSpec& grid) {
  if (grid.raw) return *grid.raw;
  TaskSpec header_source;
  std::string out = "# Grid File \n" + header(header_source);
  out += format("%8d               %s\n", grid.block_count.value_or(static_cast<int>(grid.blocks.size())),
                "Total Number of Grids");
  for (const GridBlockSpec& b : grid.blocks) {
    out += format("%8d               %s\n", b.number, "Number of Grid Block");
    out += format("# Grid {X:%d, Y:%d, Z:%d}\n", static_cast<int>(b.x.size()), static_cast<int>(b.y.size()),
                  static_cast<int>(b.z.size()));
    const std::pair<char, const std::vector<double>*> axes[3] = {{'X', &b.x}, {'Y', &b.y}, {'Z', &b.z}};
    const std::optional<int> counts[3] = {b.ni, b.nj, b.nk};
    for (int a = 0; a < 3; ++a) {
      out += format("#-%c---------------------\n", axes[a].first);
      out += format("%8d\n", counts[a].value_or(static_cast<int>(axes[a].second->size()) - 1));
      for (double v : *axes[a].second) out += format("%17.9E\n", v);
    }
  }
  return out;
}

HybridCellSpec closed_box_cell(int kind, int i, int j, int k, std::array<double, 3> lo, std::array<double, 3> hi) {
  HybridCellSpec c;
  c.kind = kind;
  c.i = i;
  c.j = j;
  c.k = k;
  using P = std::array<double, 3>;
  for (std::size_t axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const std::size_t a = (axis + 1) % 3, b = (axis + 2) % 3;
      const double at = side == 0 ? lo[axis] : hi[axis];
      auto corner = [&](double u, double v) {
        P p{};
        p[axis] = at;
        p[a] = u;
        p[b] = v;
        return p;
      };
      const P q[4] = {corner(lo[a], lo[b]), corner(hi[a], lo[b]), corner(hi[a], hi[b]), corner(lo[a], hi[b])};
      for (int t = 0; t < 2; ++t) {
        HybridTriangleSpec tri{{}, q[0], q[1 + t], q[2 + t]};
        const P e1{tri.p2[0] - tri.p1[0], tri.p2[1] - tri.p1[1], tri.p2[2] - tri.p1[2]};
        const P e2{tri.p3[0] - tri.p1[0], tri.p3[1] - tri.p1[1], tri.p3[2] - tri.p1[2]};
        tri.normal = {0.5 * (e1[1] * e2[2] - e1[2] * e2[1]), 0.5 * (e1[2] * e2[0] - e1[0] * e2[2]),
                      0.5 * (e1[0] * e2[1] - e1[1] * e2[0])};
        // Outward: toward +axis on the high side, -axis on the low side.
        if ((tri.normal[axis] > 0) != (side == 1)) {
          std::swap(tri.p2, tri.p3);
          for (double& x : tri.normal) x = -x;
        }
        c.triangles.push_back(tri);
      }
    }
  return c;
}

std::string hybrid_text(const HybridSpec& hybrid) {
  if (hybrid.raw) return *hybrid.raw;
  std::string out = format("%d\n", hybrid.record_count.value_or(static_cast<int>(hybrid.cells.size())));
  auto point = [](const std::array<double, 3>& p) { return format("%.12E %.12E %.12E\n", p[0], p[1], p[2]); };
  for (const HybridCellSpec& c : hybrid.cells) {
    out += format("%d %d %d %d %d\n", c.flag, c.kind, c.i, c.j, c.k);
    out += format("%d\n", c.owner);
    const int t = c.triangle_count.value_or(static_cast<int>(c.triangles.size()));
    out += format("%d\n", t);
    if (t > 0) {
      for (const HybridTriangleSpec& tri : c.triangles)
        out += point(tri.normal) + point(tri.p1) + point(tri.p2) + point(tri.p3);
      out += format("%.12E\n", c.closing_value);
    }
  }
  return out;
}

std::string task_text(const TaskSpec& t) {
  if (t.raw) return *t.raw;
  std::string out = "# Task File\n" + header(t);
  out += "  " + t.program_versions[0] + "           Kelvia Version\n";
  out += "  " + t.program_versions[1] + "           Vistrane Version\n";
  out += "  " + t.program_versions[2] + "           Solver Version\n";

  TaskLines l;
  l.i("VersionNumber", t.version);
  l.i("GUI type", t.typeGUI);
  l.c("SIunits", t.Siunit);
  l.c("ReadFields", t.ReadFields);
  l.c("WriteFields", t.writeFields);
  l.c("PrintFields", t.printFields);
  l.c("PreGraphics", t.preGraphics);
  l.c("ReadSbdFile", t.ReadSbdFile);
  l.c("Full_History", t.FullHistory);
  l.i("AdvDiag", t.AdvDiag);
  l.c("Only_Dyn", t.Only_Dyn);
  l.c("Only_Heat", t.Only_Heat);
  l.i("Radiation", t.Rad_Model);
  l.r("Patch_Size_Ext", t.Patch_Size_Ext);
  l.r("Patch_Size_Int", t.Patch_Size_Int);
  l.r("Demp_Rad_T", t.Demp_Rad);
  l.i("Med", t.mediumType);
  l.i("MIter", t.MIter);
  l.i("ConvectionMode", t.ConvMode);
  l.c("Auto_HT_Scale", t.autoHeat);
  l.r("MIterHeatBlk", t.MIterHeatBlk);
  l.r("Time_mult", t.Time_Mult);
  l.i("SaveFrqn", t.SaveFrqn);
  l.i("FilesKeep", t.FilesKeep);
  l.i("CheckMethod", t.CheckMethod);
  l.r("ConvergPrec", t.ConvergPrec);
  l.r("IntIterPrec", t.IntIterPrec);
  l.r("Prec_heat", t.Prec_heat);
  l.i("NIterADI", t.NIterADI);
  l.r("PrecADI", t.PrecADI);
  l.c("Steady", t.steady);
  l.c("ResetTimeHist", t.ResetTimeHistory);
  l.i("StopCriterion", t.StopCriterion);
  l.r(t.StopCriterion == 1 ? "StopAtMaxTemperature" : "StopAtPrecision", t.StopCriterionValue);
  l.r("TimeInterval", t.StopTime);
  l.table("TStep", "Time", "TimeStep", t.tSteps);
  l.r("CurNum_0", t.CurNum_0);
  l.r("CurNum_1", t.CurNum_1);
  l.i("CurItr_0", t.CurItr_0);
  l.i("CurItr_1", t.CurItr_1);
  l.c("TauLocal", t.tauLocal);
  l.c("Second", t.second);
  l.c("bDerv3", t.bDerv3);
  l.c("bExtr3", t.bExtr3);
  l.c("AdvOpenBC", t.AdvOpenBC);
  l.c("Project", t.Project);
  l.c("ImplPredict", t.implPredict);
  l.r("A_dpdt", t.Demp_Fan);
  l.r("B_mult", t.B_mult);
  l.r("V_scale", t.V_scale);
  l.r("Mm_GAS", t.MM_GAS);
  l.c("Euken_GAS", t.Euken);
  l.r("Sigma_GAS", t.d_stolk);
  l.r("EpsilonK_GAS", t.param_pf);
  l.r("RelHum_GAS", t.RelHumidity);
  l.table("Vis_FLUID", "Temperature", "Value", t.mu_FLUID);
  l.table("Lam_FLUID", "Temperature", "Value", t.lam_FLUID);
  l.r("HeatCapacity", t.Cp_GAS);
  l.table("Rho_FLUID", "Temperature", "Value", t.Rho_FLUID);
  l.r("P_level", t.P_level);
  l.r("T_level", t.T_level);
  l.r("T_ref_for_HTC", t.th_inf);
  l.r("T_minimum", t.MinAllowT);
  l.r("g_x", t.g_x);
  l.r("g_y", t.g_y);
  l.r("g_z", t.g_z);
  l.i("TurbModel", t.TurbModel);
  l.r("Pr_t", t.Pr_t);
  l.r("Turb_AM_C", t.Turb_AM_C);
  l.r("Turb_kM_C", t.Turb_kM_C);
  l.r("Damper", t.Demp_Sec);
  l.r("Turb_level", t.Turb_level);
  l.r("Damper HSRC", t.Demp_HSRC);
  if (t.version > 16) l.c("TurbCoarseGrid", t.CoarseGridTurb);
  l.r("SA IntIter", t.Tmp1);
  l.r("SA Time Scale", t.Tmp2);
  l.plain("PlotVars", t.plot_vars + "           PlotVars");
  l.plain("ListVars", t.list_vars + "       ListVars");
  l.i("NumListSpecs", t.list_plane_count.value_or(static_cast<int>(t.list_planes.size())));
  for (std::size_t n = 0; n < t.list_planes.size(); ++n)
    l.plain("ListSpec#" + std::to_string(n), format("%8d%8d", t.list_planes[n].first, t.list_planes[n].second));
  l.c("TimeSingleFile", t.TimeSingleFile);
  if (t.out_time_count || !t.steady) {
    l.i("NumOutTimes", t.out_time_count.value_or(static_cast<int>(t.out_times.size())));
    for (std::size_t n = 0; n < t.out_times.size(); ++n) {
      l.r("OutTime#" + std::to_string(n), t.out_times[n]);
    }
  } else {
    l.i("NumOutTimes", 0);
  }
  return out + l.text(t.overrides);
}

std::string elements_text(const ElementsSpec& e, const GridSpec& grid) {
  if (e.raw) return *e.raw;
  TaskSpec header_source;
  std::string out = "# Elements File\n" + header(header_source);
  out += format("%8d               %s\n", e.version, "VersionNumber");
  std::vector<ElementBlockSpec> blocks = e.blocks;
  if (blocks.empty()) {
    for (const GridBlockSpec& b : grid.blocks) {
      ElementBlockSpec section;
      section.number = b.number;
      blocks.push_back(section);
    }
  }
  for (const ElementBlockSpec& b : blocks) {
    out += b.begin_label + "\n";
    out += format("%8d               %s\n", b.number, "Number of Grid Block");
    const auto values = count_values(b.counts);
    for (int n = 0; n < 22; ++n) out += format("%8lld               %s\n", static_cast<long long>(values[n]), kCountNames[n]);
    for (const std::string& line : b.records) out += line + "\n";
    if (b.end_label) out += "ENDGB\n";
  }
  out += format("%8lld               %s\n", static_cast<long long>(e.probe_count), "Number of PROBEs");
  for (const std::string& line : e.probe_records) out += line + "\n";
  if (e.tail.empty()) {
    if (e.write_tail_count) out += format("%8d               %s\n", 0, "Number of ArbProps");
  } else {
    for (const std::string& line : e.tail) out += line + "\n";
  }
  return out;
}

CaseSpec minimal_case() {
  CaseSpec desc;
  desc.grid.blocks.push_back(uniform_block(1, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
  return desc;
}

std::array<std::string, 16> RunFolder::run_file_paths(const CaseSpec& desc) const {
  std::array<std::string, 16> paths;
  for (std::size_t n = 0; n < paths.size(); ++n) {
    const std::string name = desc.run_files[n].empty() ? kRunFileNames[n] : desc.run_files[n];
    paths[n] = std::filesystem::path(name).is_absolute() ? name : file(name).string();
  }
  return paths;
}

std::filesystem::path RunFolder::write(const CaseSpec& desc) const {
  const auto paths = run_file_paths(desc);
  auto write_path = [](const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << text;
  };
  if (desc.write_grid) write_path(paths[0], grid_text(desc.grid));
  std::string hybrid_path = paths[0];
  hybrid_path.back() = 'h';
  if (desc.hybrid) {
    write_path(hybrid_path, hybrid_text(*desc.hybrid));
  } else {
    std::error_code ignored;  // a folder written twice keeps no hybrid file of the earlier case
    std::filesystem::remove(hybrid_path, ignored);
  }
  if (desc.write_task) write_path(paths[1], task_text(desc.task));
  if (desc.write_elements) write_path(paths[2], elements_text(desc.elements, desc.grid));
  std::string batch;
  if (desc.batch_raw) {
    batch = *desc.batch_raw;
  } else {
    for (const std::string& p : paths) batch += p + "\n";
  }
  write_path(file("batch.dat").string(), batch);
  return file("batch.dat");
}

}  // namespace solver::testing
