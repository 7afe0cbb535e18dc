#include "testing/element_records.hpp"

#include <cstdio>

namespace solver::testing {
namespace {

std::string num(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}
std::string num(int value) { return std::to_string(value); }

class Section {
 public:
  explicit Section(const std::string& keyword) { lines_.push_back(keyword); }
  Section& i(int value, const std::string& label) { return add(num(value), label); }
  Section& r(double value, const std::string& label) { return add(num(value), label); }
  Section& l(bool value, const std::string& label) { return add(value ? "T" : "F", label); }
  Section& text(const std::string& value) {
    lines_.push_back(value);
    return *this;
  }
  Section& box(const Box6& b, const std::string& label) {
    append(lines_, box_lines(b, label));
    return *this;
  }
  // A table of pairs: the count line, then first and second value on a line each.
  Section& pairs(const std::vector<std::pair<double, double>>& points, const std::string& count_label,
                 const std::string& first_label, const std::string& second_label) {
    i(static_cast<int>(points.size()), count_label);
    for (const auto& [a, b] : points) r(a, first_label).r(b, second_label);
    return *this;
  }
  // The material items a SOLID record and a PROPERTY record share, in file order; every table
  // holds one point.
  struct SolidProperties {
    int type;
    double lam, lam_point, rho, heat_capacity, emissivity, initial_temperature;
  };
  Section& solid_properties(const SolidProperties& p) {
    i(p.type, "type_SOLID");
    for (const char* axis : {"X", "Y", "Z"}) r(p.lam, std::string("lam_SOLID_") + axis);
    l(false, "isLamTbl_SOLID");
    pairs({{300, p.lam_point}}, "NlamTbl_SOLID", "T for lamTbl_SOLID", "lamTbl_SOLID");
    pairs({{300, p.rho}}, "NrhoTbl_SOLID", "T for rhoTbl_SOLID", "rhoTbl_SOLID");
    pairs({{300, p.heat_capacity}}, "NCTbl_SOLID", "T for CTbl_SOLID", "CTbl_SOLID");
    r(p.emissivity, "emiss_SOLID");
    for (const char* label : {"hRes_SOLID", "thLiq_SOLID", "frLiq_SOLID"}) r(0, label);
    pairs({{0, p.initial_temperature}}, "NthInitTime_SOLID", "thInitTime_SOLID", "thInitTime_SOLID");
    i(-1, "resType_SOLID");
    i(-1, "resPos_SOLID");
    for (const char* label : {"Rb_SOLID", "Rc_SOLID", "Rs_SOLID"}) r(0, label);
    return *this;
  }
  Lines done() const { return lines_; }

 private:
  Section& add(const std::string& value, const std::string& label) {
    lines_.push_back(item_line(value, label));
    return *this;
  }
  Lines lines_;
};

using Points = std::vector<std::pair<double, double>>;

}  // namespace

std::string item_line(const std::string& value, const std::string& label) {
  std::string line = value;
  if (line.size() < 24) line.resize(24, ' ');
  return line + " " + label;
}

Lines box_lines(const Box6& b, const std::string& label) {
  Lines lines;
  for (int pair = 0; pair < 3; ++pair) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%8d%8d", b[2 * pair], b[2 * pair + 1]);
    lines.push_back(std::string(buffer) + "         " + label);
  }
  return lines;
}

bool replace_item(Lines& lines, const std::string& label, const std::string& value, int occurrence) {
  for (std::string& line : lines) {
    if (line.size() < label.size() + 1 || line.compare(line.size() - label.size(), label.size(), label) != 0) continue;
    if (occurrence-- > 0) continue;
    line = item_line(value, label);
    return true;
  }
  return false;
}

void append(Lines& lines, const Lines& tail) { lines.insert(lines.end(), tail.begin(), tail.end()); }

Lines solid_record(int id, const std::string& name, const Box6& box, int type) {
  return Section("SOLID")
      .i(id, "<ID Solid>")
      .text(name)
      .text("12 component text")
      .box(box, "<Block bound indexes>")
      .solid_properties({.type = type, .lam = 200, .lam_point = 200, .rho = 2700, .heat_capacity = 900,
                         .emissivity = 0.8, .initial_temperature = 5})
      .done();
}

Lines pcm_record(int id, const std::string& name, const Box6& box) {
  return Section("PCM")
      .i(id, "<ID Solid>")
      .text(name)
      .text("13 wax")
      .box(box, "<Block bound indexes>")
      .pairs({{300, 0.2}}, "NlamTbl_SOLID", "T for lamTbl_SOLID", "lamTbl_SOLID")
      .pairs({{300, 800}}, "NrhoTbl_SOLID", "T for rhoTbl_SOLID", "rhoTbl_SOLID")
      .pairs({{300, 2000}}, "NCTbl_SOLID", "T for CTbl_SOLID", "CTbl_SOLID")
      .r(300, "thInit_PCM")
      .r(330, "TMelting_PCM")
      .r(4, "TMeltingRange_PCM")
      .r(2e5, "LatentHeat_PCM")
      .r(0.9, "emiss_SOLID")
      .done();
}

Lines vsolid_record(int id, const std::string& name, const Box6& box, int component) {
  return Section("VSOLID")
      .i(id, "<ID V_Solid>")
      .text(name)
      .text(std::to_string(component) + " group")
      .box(box, "<Block bound indexes>")
      .done();
}

Lines delphi_record(int id, const std::string& name, const Box6& box, int dir) {
  return Section("DELPHI")
      .i(id, "<ID DELPHI>")
      .text(name)
      .i(21, "<idJex DELPHI>")
      .box(box, "<Block bound indexes>")
      .i(1, "<modelType DELPHI>")
      .i(dir, "<dir DELPHI>")
      .pairs({{0, 2.5}}, "<npq DELPHI>", "<q DELPHI>", "<q DELPHI>")
      .i(2, "<Num Resistances DELPHI>")
      .text("4 5 12.5")
      .text("4 2 0.05")
      .done();
}

Lines porous_record(int id, const std::string& name, const Box6& box) {
  return Section("POROUS")
      .i(id, "<ID Porous>")
      .text(name)
      .text("0 porous")
      .box(box, "<Block bound indexes>")
      .i(2, "type_POROUS")
      .r(1, "muC_POROUS")
      .r(10, "lam_POROUS_X")
      .r(10, "lam_POROUS_Y")
      .r(10, "lam_POROUS_Z")
      .l(false, "isLamTbl_POROUS")
      .pairs({{300, 10}}, "NlamTbl_POROUS", "T for lamTbl_POROUS", "lamTbl_POROUS")
      .pairs({{300, 1000}}, "NrhoTbl_POROUS", "T for rhoTbl_POROUS", "rhoTbl_POROUS")
      .pairs({{300, 500}}, "NCTbl_POROUS", "T for CTbl_POROUS", "CTbl_POROUS")
      .r(0.5, "kpp_POROUS")
      .i(1, "Resistance type")
      .i(1, "dir_POROUS")
      .r(0, "cFlt_POROUS")
      .r(0, "kFlt_POROUS")
      .i(1, "NlamTbl_NResCurve")
      .r(10, "dP for ResCurve_POROUS")
      .r(0.5, "AprVel for ResCurve_POROUS")
      .r(0.9, "emiss_POROUS")
      .pairs({{0, 0}}, "NthInitTime_POROUS", "thInitTime_POROUS", "thInitTime_POROUS")
      .i(0, "numPinsW_POROUS")
      .i(0, "numPinsL_POROUS")
      .r(0, "sizePinsW_POROUS")
      .r(0, "sizePinsL_POROUS")
      .r(0, "offPinsW_POROUS")
      .r(0, "offPinsL_POROUS")
      .i(3, "basePos_POROUS")
      .i(1, "finDir_POROUS")
      .done();
}

Lines tec_record(int id, const std::string& name, const Box6& box) {
  return Section("TEC")
      .i(id, "<ID Tec>")
      .text(name)
      .text("0 cooler")
      .box(box, "<Block bound indexes>")
      .i(2, "simple_TEC")
      .i(3, "nrmCold_TEC")
      .r(280, "TDesired_TEC")
      .r(2, "I_TEC")
      .r(5, "V_TEC")
      .pairs({{300, 1.5}}, "Number of lam_TEC", "lam_TEC", "lam_TEC")
      .r(7700, "rhoC_TEC")
      .r(200, "CpC_TEC")
      .r(6, "IMax_TEC")
      .r(0.0005, "GFactor_TEC")
      .i(127, "NCouples_TEC")
      .r(0.9, "emiss_TEC")
      .pairs({{300, 1e-5}}, "Number of ElRes_TEC", "ElRes_TEC", "ElRes_TEC")
      .pairs({{300, 2e-4}}, "Number of Seebeck_TEC", "Seebeck_TEC", "Seebeck_TEC")
      .done();
}

Lines grdblk_record(int block, int type, const Box6& box) {
  return Section("GRDBLK").i(block, "Block Number").i(type, "Block Type").box(box, "<Block bound indexes>").done();
}

Lines stubblk_record(int own_block, const Box6& box) {
  return Section("STUBBLK").i(own_block, "Own Block Number").box(box, "<Block bound indexes>").done();
}

Lines tricell_record(int id, const std::string& name, const Box6& box, int type) {
  Section s("TRICELL");
  s.i(id, "<ID Tricell>").text(name).text("31 prism").box(box, "<Block bound indexes>").i(type, "type_TRICELL");
  s.i(type == 2 ? 0 : 1, "id_TRICELL");
  if (type != 5) s.i(1, "id_TRICELL");
  if (type != 5 && type != 7) s.r(1, "X Lambda TRICELL").r(1, "Y Lambda TRICELL").r(1, "Z Lambda TRICELL");
  return s.done();
}

Lines surface_record(int id, const std::string& name, const Box6& box, int triangles, int edges) {
  Section s("SURFACE");
  s.i(id, "<ID Surface>").text(name).text("41 skin").box(box, "<Block bound indexes>");
  s.i(7, "PID_SURFACE").l(true, "CutFieldCP").i(triangles, "NTriangles_SURFACE");
  for (int t = 0; t < triangles; ++t)
    for (double v : {0., 0., 1., 0., 0., 0.5, 1., 0., 0.5, 0., 1., 0.5}) s.r(v, "<triangle>");
  s.i(edges, "NEdges_SURFACE");
  for (int e = 0; e < edges; ++e)
    for (double v : {0., 0., 0.5, 1., 0., 0.5}) s.r(v, "<edge>");
  return s.done();
}

Lines fan_record(int id, const std::string& name, const Box6& rect, int type) {
  Section s("FAN");
  s.i(id, "<ID Fan>").text(name).text(name + " 2").box(rect, "<bound indexes>");
  s.l(false, "failed_FAN").i(type, "type_FAN").r(2, "velocity_FAN").r(0.01, "flowrate_FAN").r(300, "Tc_FAN");
  s.i(1, "TypeProbe1_FAN").i(0, "iProbe1_FAN").i(2, "TypeProbe2_FAN").text("Gauge A");
  if (type == 3) s.pairs({{0, 0.02}, {50, 0.0}}, "Num_p_Q", "<Table of Fan>", "<Table of Fan>");
  else s.i(0, "Num_p_Q");
  s.r(0, "turbOut_FAN").r(0, "turb_FAN").r(0, "omega_FAN").r(1, "iProject_FAN").r(0, "jProject_FAN").r(0, "kProject_FAN");
  s.pairs({{0, 0}}, "NpOutTime_FAN", "pOutTime_FAN", "pOutTime_FAN");
  s.pairs({{0, 293.15}}, "NthOutTime_FAN", "thOutTime_FAN", "thOutTime_FAN");
  s.i(1, "NGauges_FAN").text(" Gauge A");
  return s.done();
}

Lines open_record(int id, const std::string& name, const Box6& rect) {
  return Section("OPEN")
      .i(id, "<ID Open>")
      .text(name)
      .text(name)
      .box(rect, "<bound indexes>")
      .r(0, "turbOut_OPEN")
      .r(0.9, "emiss_OPEN")
      .r(0, "skyT_OPEN")
      .l(false, "use_skyT_OPEN")
      .pairs({{0, 0}, {10, 5}}, "NpOutTime_OPEN", "pOutTime_OPEN", "pOutTime_OPEN")
      .pairs({{0, 293.15}}, "NthOutTime_OPEN", "thOutTime_OPEN", "thOutTime_OPEN")
      .done();
}

Lines vent_record(int id, const std::string& name, const Box6& rect) {
  return Section("VENT")
      .i(id, "<ID Vent>")
      .text(name)
      .text(name)
      .box(rect, "<bound indexes>")
      .r(0.002, "h_VENT")
      .r(0.2, "lam_VENT")
      .r(0.5, "kpp_VENT")
      .i(1, "type_VENT")
      .r(0, "cFlt_VENT")
      .r(0, "kFlt_VENT")
      .i(1, "NResCurve_VENT")
      .r(10, "dP for ResCurve_VENT")
      .r(2, "aVel for ResCurve_VENT")
      .r(0.9, "emiss_VENT")
      .r(1e-5, "turb_VENT")
      .pairs({{0, 0}}, "NpOutTime_VENT", "pOutTime_VENT", "pOutTime_VENT")
      .pairs({{0, 293.15}}, "NthOutTime_VENT", "thOutTime_VENT", "thOutTime_VENT")
      .l(false, "isFailedFan_VENT")
      .done();
}

Lines perf_record(int id, const std::string& name, const Box6& rect) {
  return Section("PERF")
      .i(id, "<ID Perf>")
      .text(name)
      .text(name)
      .box(rect, "<bound indexes>")
      .r(0.002, "h_PERF")
      .r(16, "lam_PERF")
      .r(0.5, "kpp_PERF")
      .i(0, "type_PERF")
      .r(0, "cFlt_PERF")
      .r(0, "kFlt_PERF")
      .i(1, "NResCurve_PERF")
      .r(10, "dP for ResCurve_PERF")
      .r(2, "aVel for ResCurve_PERF")
      .r(0.9, "emiss_PERF")
      .l(true, "Filter_PERF")
      .l(false, "isFailedFan_PERF")
      .done();
}

Lines plate_record(int id, const std::string& name, const Box6& rect, int simple) {
  return Section("PLATE")
      .i(id, "<ID Plate>")
      .text(name)
      .text(name)
      .box(rect, "<bound indexes>")
      .i(simple, "simple_PLATE")
      .l(false, "isDisk_PLATE")
      .r(0.002, "h_PLATE")
      .r(4, "lam_PLATE")
      .r(4, "lam_PLATE_T1")
      .r(4, "lam_PLATE_T2")
      .r(0, "rghn_PLATE")
      .r(0, "rghn_PLATE")
      .r(0.9, "emiss_PLATE")
      .r(0.9, "emiss_PLATE")
      .r(0, "hRes_PLATE")
      .pairs({{0, 10}}, "NthInitTime_PLATE", "thInitTime_PLATE", "thInitTime_PLATE")
      .done();
}

Lines wall_record(int id, const std::string& name, const Box6& rect, int type, double value) {
  Section s("WALL");
  s.i(id, "<ID Wall>").text(name).text(name);
  for (int pair = 0; pair < 3; ++pair)
    s.text(std::to_string(rect[2 * pair]) + " " + std::to_string(rect[2 * pair + 1]) + "   <bound indexes>");
  s.i(type, "type_WALL").r(0.9, "emiss_WALL").l(false, "radToAmb_WALL");
  s.pairs({{0, value}}, "NhcndTime_WALL", "hcndTime_WALL", "hcndTime_WALL");
  s.i(0, "depType_WALL");
  s.pairs({{0, 5}, {400, 10}}, "NhcndTime_WALL", "hcndTime_WALL", "alfa_WALL");
  return s.done();
}

Lines symm_record(int id, const std::string& name, const Box6& rect) {
  return Section("SYMM").i(id, "<ID Symm>").text(name).text(name).box(rect, "<bound indexes>").done();
}

Lines cyclic_record(int id, const std::string& name, const Box6& rect) {
  return Section("CYCLIC").i(id, "<ID Cyclic>").text(name).text(name).box(rect, "<bound indexes>").done();
}

Lines hole_record(int id, const std::string& name, const Box6& rect) {
  return Section("HOLE").i(id, "<ID Hole>").text(name).text(name).box(rect, "<bound indexes>").done();
}

Lines radsrf_record(const std::string& name, const Box6& rect, double emissivity) {
  return Section("RADSRF").text(name).text(name).box(rect, "<bound indexes>").r(emissivity, "emiss_RADSRF").done();
}

Lines hsrc_record(int id, const std::string& name, const Box6& box, double power) {
  return Section("HSRC")
      .i(id, "<ID Hsrc>")
      .text(name)
      .text("51 chip")
      .box(box, "<bound indexes>")
      .i(1, " Type HSRC")
      .r(power, " Power_HSRC")
      .r(0, " Tc_HSRC")
      .i(1, " TypeProbe1_HSRC")
      .i(-1, " iProbe1_HSRC")
      .i(1, " TypeProbe2_HSRC")
      .i(-1, " iProbe2_HSRC")
      .i(0, " N time point")
      .r(0, " Current_HSRC")
      .i(3, " CurrDir_HSRC")
      .r(0, " Resist_HSRC")
      .r(0, " Coeff_HSRC")
      .r(0, " Tref_HSRC")
      .r(0, " Tbeg_HSRC")
      .r(0, " Tend_HSRC")
      .done();
}

Lines msrc_record(int id, const std::string& name, const Box6& rect) {
  return Section("MSRC")
      .i(id, "<ID Msrc>")
      .text(name)
      .text(name)
      .box(rect, "<bound indexes>")
      .r(0.001, "Mass_Rate_MSRC")
      .r(1, "iProject_MSRC")
      .r(0, "jProject_MSRC")
      .r(0, "kProject_MSRC")
      .r(0, "turbOut_MSRC")
      .pairs({{0, 300}}, "NthOutTime_MSRC", "thOutTime_MSRC", "thOut_MSRC")
      .i(0, "NInlet_MSRC")
      .r(300, "T_return_MSRC")
      .r(290, "T_supply_MSRC")
      .r(1, "slope_MSRC")
      .r(0, "TCtrl_MSRC")
      .done();
}

Lines sbdout_record(int id, const std::string& name, const Box6& box, const std::string& file) {
  return Section("SBDOUT").i(id, "<ID Sbdout>").text(name).text(name).box(box, "<bound indexes>").text(file).done();
}

Lines region_record(int id, const std::string& name, const Box6& box, int medium) {
  return Section("REGION")
      .i(id, "<ID REGION>")
      .text(name)
      .text(name)
      .box(box, "<bound indexes>")
      .i(medium, "mType_REGION")
      .pairs({{273, 1000}, {373, 960}}, "Number of rho_REGION", "rho_REGION", "rho_REGION")
      .r(4200, "C_REGION")
      .pairs({{273, 1e-3}}, "Number of mu_REGION", "mu_REGION", "mu_REGION")
      .r(0.6, "lam_REGION")
      .r(18, "MM_REGION")
      .l(false, "Euken_REGION")
      .r(2.6, "d_stolk_REGION")
      .r(500, "param_pf_REGION")
      .r(0, "RelHumidity_REGION")
      .r(1000, "Cp_REGION")
      .r(293, "T_init_REGION")
      .done();
}

Lines probe_record(const std::string& name, int index, double x, double y, double z) {
  return Section("PROBE").text(name).i(index, "<index>").r(x, "<x coord>").r(y, "<y coord>").r(z, "<z coord>").i(1, "<vars flag>").done();
}

Lines arbprop_record(int id, int type) {
  return Section("PROPERTY")
      .i(id, "ID")
      .solid_properties({.type = type, .lam = 0, .lam_point = 1, .rho = 1200, .heat_capacity = 1500,
                         .emissivity = 0.9, .initial_temperature = 7})
      .r(4, "Power")
      .done();
}

}  // namespace solver::testing
