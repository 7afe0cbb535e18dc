#include "testing/flow_case.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "elements/fans.hpp"
#include "elements/openings.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "testing/element_records.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {
namespace {

std::string num12(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  return buffer;
}

void pairs(Lines& lines, const std::vector<std::pair<double, double>>& points, const std::string& count,
           const std::string& first, const std::string& second) {
  lines.push_back(item_line(std::to_string(points.size()), count));
  for (const auto& [a, b] : points) {
    lines.push_back(item_line(num12(a), first));
    lines.push_back(item_line(num12(b), second));
  }
}

std::vector<double> copy_field(DoubleArray a) {
  const PoolView f = Field(a, 1);
  return std::vector<double>(f.data(), f.data() + f.size());
}

std::vector<std::int32_t> copy_field(IntArray a) {
  const auto f = IntField(a, 1);
  return std::vector<std::int32_t>(f.data(), f.data() + f.size());
}

}  // namespace

SideSpec wall() { return {}; }
SideSpec opening(double pressure) {
  SideSpec s;
  s.kind = SideSpec::kOpening;
  s.pressure = pressure;
  return s;
}
SideSpec fan_velocity(double velocity) {
  SideSpec s;
  s.kind = SideSpec::kFan;
  s.velocity = velocity;
  return s;
}
SideSpec fan_curve(std::vector<std::pair<double, double>> points) {
  SideSpec s;
  s.kind = SideSpec::kFan;
  s.curve = std::move(points);
  return s;
}
SideSpec symmetry() {
  SideSpec s;
  s.kind = SideSpec::kSymmetry;
  return s;
}
SideSpec cyclic() {
  SideSpec s;
  s.kind = SideSpec::kCyclic;
  return s;
}

SideSpec heated_wall(double kelvin) {
  SideSpec s;
  s.wall_value = kelvin;
  return s;
}
SideSpec vent(double pressure, double loss) {
  SideSpec s;
  s.kind = SideSpec::kVent;
  s.pressure = pressure;
  s.loss = loss;
  return s;
}

std::vector<double> wall_graded_faces(double length, int cells, double first) {
  // Half the cells span half the length; an odd count puts one middle cell of the largest width.
  const int half = cells / 2;
  const bool odd = cells % 2 != 0;
  auto span = [&](double r) {
    double sum = 0.0, w = first;
    for (int n = 0; n < half; ++n, w *= r) sum += w;
    return 2.0 * sum + (odd ? w : 0.0);
  };
  double lo = 1.0, hi = 2.0;
  while (span(hi) < length) hi *= 2.0;
  for (int it = 0; it < 200; ++it) {
    const double mid = 0.5 * (lo + hi);
    (span(mid) < length ? lo : hi) = mid;
  }
  const double r = 0.5 * (lo + hi);
  std::vector<double> widths;
  for (int n = 0; n < half; ++n) widths.push_back(first * std::pow(r, n));
  std::vector<double> all = widths;
  if (odd) all.push_back(0.0);
  all.insert(all.end(), widths.rbegin(), widths.rend());
  double used = 0.0;
  for (double w : all) used += w;
  if (odd) all[static_cast<std::size_t>(half)] = length - used;
  std::vector<double> faces{0.0};
  for (double w : all) faces.push_back(faces.back() + w);
  faces.back() = length;
  return faces;
}

int FlowResult::cell(int a, double x) const {
  int best = 1;
  for (int i = 1; i <= n[a]; ++i)
    if (std::fabs(centre(a, i) - x) < std::fabs(centre(a, best) - x)) best = i;
  return best;
}

FlowCase::FlowCase(std::array<double, 3> size, std::array<int, 3> cells) : size_(size), cells_(cells) {
  desc_ = minimal_case();
  desc_.grid.blocks[0] = uniform_block(1, {0, 0, 0}, size, cells);
  TaskSpec& t = desc_.task;
  t.g_x = t.g_y = t.g_z = 0.0;
  t.CheckMethod = 0;
  t.MIter = 200;
  t.ConvergPrec = 1e-9;  // the test decides how far the run goes
  block_.counts.max_table_size = 4;
  fluid(1.2, 1.8e-5);
}

FlowCase& FlowCase::side(int s, SideSpec what) {
  sides_[static_cast<std::size_t>(s)] = std::move(what);
  return *this;
}

FlowCase& FlowCase::fluid(double density, double viscosity) {
  TaskSpec& t = desc_.task;
  t.mediumType = 2;
  t.Rho_FLUID = {{300.0, density}};
  t.mu_FLUID = {{300.0, viscosity}};
  t.lam_FLUID = {{300.0, 0.026}};
  return *this;
}

FlowCase& FlowCase::gas() {
  desc_.task.mediumType = 1;
  return *this;
}

FlowCase& FlowCase::turbulence(int model, double level) {
  desc_.task.TurbModel = model;
  desc_.task.Turb_level = level;
  return *this;
}

FlowCase& FlowCase::faces(int a, std::vector<double> coordinates) {
  GridBlockSpec& b = desc_.grid.blocks[0];
  std::vector<double>* axes[3] = {&b.x, &b.y, &b.z};
  cells_[static_cast<std::size_t>(a)] = static_cast<int>(coordinates.size()) - 1;
  size_[static_cast<std::size_t>(a)] = coordinates.back();
  *axes[a] = std::move(coordinates);
  return *this;
}

const std::vector<double>& FlowCase::axis_faces(int a) const {
  const GridBlockSpec& b = desc_.grid.blocks[0];
  return a == 0 ? b.x : a == 1 ? b.y : b.z;
}

FlowCase& FlowCase::gravity(std::array<double, 3> g) {
  desc_.task.g_x = g[0], desc_.task.g_y = g[1], desc_.task.g_z = g[2];
  return *this;
}

std::array<int, 2> FlowCase::cell_range(int a, double low, double high) const {
  const std::vector<double>& f = axis_faces(a);
  int first = 0, last = -1;
  for (int i = 1; i <= cells_[static_cast<std::size_t>(a)]; ++i) {
    const double c = 0.5 * (f[static_cast<std::size_t>(i - 1)] + f[static_cast<std::size_t>(i)]);
    if (c > low && c < high) {
      if (first == 0) first = i;
      last = i;
    }
  }
  return {first, last};
}

std::array<int, 2> FlowCase::body_range(int a, double low, double high) const {
  if (body_target_ == 0) return cell_range(a, low, high);
  const GridBlockSpec& b = nested_[static_cast<std::size_t>(body_target_ - 1)];
  const std::vector<double>& f = a == 0 ? b.x : a == 1 ? b.y : b.z;
  int first = 0, last = -1;
  for (std::size_t i = 1; i < f.size(); ++i) {
    const double c = 0.5 * (f[i - 1] + f[i]);
    if (c > low && c < high) {
      if (first == 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
    }
  }
  return {first, last};
}

Box6 FlowCase::body_box(std::array<double, 3> low, std::array<double, 3> high) const {
  const auto x = body_range(0, low[0], high[0]), y = body_range(1, low[1], high[1]), z = body_range(2, low[2], high[2]);
  return {x[0], x[1], y[0], y[1], z[0], z[1]};
}

ElementBlockSpec& FlowCase::body_block() {
  return body_target_ == 0 ? block_ : nested_bodies_[static_cast<std::size_t>(body_target_ - 1)];
}

FlowCase& FlowCase::into_nested(int n) {
  body_target_ = n;
  return *this;
}

FlowCase& FlowCase::solid(std::array<double, 3> low, std::array<double, 3> high) {
  return solid(low, high, 200);  // the conductivity a solid record carries
}

FlowCase& FlowCase::solid(std::array<double, 3> low, std::array<double, 3> high, double conductivity) {
  const int id = next_id_++;
  ElementBlockSpec& dest = body_block();
  Lines r = solid_record(id, "Solid" + std::to_string(id), body_box(low, high));
  for (const char* label : {"lam_SOLID_X", "lam_SOLID_Y", "lam_SOLID_Z"})
    replace_item(r, label, num12(conductivity));
  append(dest.records, r);
  ++dest.counts.solid;
  return *this;
}

FlowCase& FlowCase::porous(std::array<double, 3> low, std::array<double, 3> high, double permeability,
                           double quadratic, int direction) {
  const auto x = cell_range(0, low[0], high[0]), y = cell_range(1, low[1], high[1]), z = cell_range(2, low[2], high[2]);
  const int id = next_id_++;
  Lines r = porous_record(id, "Plug" + std::to_string(id), {x[0], x[1], y[0], y[1], z[0], z[1]});
  replace_item(r, "Resistance type", "2");
  replace_item(r, "dir_POROUS", std::to_string(direction));
  replace_item(r, "cFlt_POROUS", num12(quadratic));
  replace_item(r, "kFlt_POROUS", num12(permeability));
  append(block_.records, r);
  ++block_.counts.porous;
  return *this;
}

FlowCase& FlowCase::hole(int a, double x, std::array<double, 3> low, std::array<double, 3> high,
                          const std::string& name) {
  const double h = size_[static_cast<std::size_t>(a)] / cells_[static_cast<std::size_t>(a)];
  const int plane = static_cast<int>(std::lround(x / h));
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  const auto r1 = cell_range(b1, low[static_cast<std::size_t>(b1)], high[static_cast<std::size_t>(b1)]);
  const auto r2 = cell_range(b2, low[static_cast<std::size_t>(b2)], high[static_cast<std::size_t>(b2)]);
  append(block_.records, hole_record(next_id_++, name, {a + 1, plane, r1[0], r1[1], r2[0], r2[1]}));
  ++block_.counts.hole;
  return *this;
}

FlowCase& FlowCase::perforated_plate(int a, double x, double thickness, double quadratic, double permeability) {
  const std::vector<double>& f = axis_faces(a);
  int plane = 0;
  for (int i = 1; i < static_cast<int>(f.size()); ++i)
    if (std::fabs(f[static_cast<std::size_t>(i)] - x) < std::fabs(f[static_cast<std::size_t>(plane)] - x)) plane = i;
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  const int id = next_id_++;
  Lines r = perf_record(id, "Plate" + std::to_string(id),
                        {a + 1, plane, 1, cells_[static_cast<std::size_t>(b1)], 1, cells_[static_cast<std::size_t>(b2)]});
  replace_item(r, "h_PERF", num12(thickness));
  replace_item(r, "type_PERF", "2");
  replace_item(r, "cFlt_PERF", num12(quadratic));
  replace_item(r, "kFlt_PERF", num12(permeability));
  append(block_.records, r);
  ++block_.counts.perf;
  return *this;
}

int FlowCase::nearest_face(int a, double x) const {
  const std::vector<double>& f = axis_faces(a);
  int plane = 0;
  for (int i = 1; i < static_cast<int>(f.size()); ++i)
    if (std::fabs(f[static_cast<std::size_t>(i)] - x) < std::fabs(f[static_cast<std::size_t>(plane)] - x)) plane = i;
  return plane;
}

std::array<int, 4> FlowCase::patch_range(int a, std::array<double, 3> low, std::array<double, 3> high) const {
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  const auto r1 = cell_range(b1, low[static_cast<std::size_t>(b1)], high[static_cast<std::size_t>(b1)]);
  const auto r2 = cell_range(b2, low[static_cast<std::size_t>(b2)], high[static_cast<std::size_t>(b2)]);
  return {r1[0], r1[1], r2[0], r2[1]};
}

FlowCase& FlowCase::patch(int side, std::array<double, 3> low, std::array<double, 3> high, SideSpec what) {
  patches_.push_back({side, patch_range(side / 2, low, high), std::move(what)});
  return *this;
}

FlowCase& FlowCase::inner_fan(int a, double x, std::array<double, 3> low, std::array<double, 3> high, SideSpec what,
                              int direction) {
  what.kind = SideSpec::kFan;
  const auto [p1, q1, p2, q2] = patch_range(a, low, high);
  ElementCounts counts;
  append(block_.records,
         face_lines(2 * a, what, counts, {a + 1, nearest_face(a, x), p1, q1, p2, q2}, direction < 0 ? -1.0 : 1.0));
  ++block_.counts.fan;
  return *this;
}

FlowCase& FlowCase::mass_source(int a, double x, std::array<double, 3> low, std::array<double, 3> high,
                                const std::string& name, double rate, int side, double turbulence, double kelvin,
                                const std::vector<std::string>& inlets) {
  const auto [p1, q1, p2, q2] = patch_range(a, low, high);
  Lines r = msrc_record(next_id_++, name, {a + 1, nearest_face(a, x), p1, q1, p2, q2});
  replace_item(r, "Mass_Rate_MSRC", textio::E(rate, 16, 8));
  replace_item(r, "iProject_MSRC", side < 0 ? "-1" : "1");
  replace_item(r, "turbOut_MSRC", textio::E(turbulence, 16, 8));
  replace_item(r, "thOut_MSRC", textio::E(kelvin, 16, 8));
  // Return and supply temperatures at the source's own with no slope: a source that names
  // inlets gives its fluid back at `kelvin`, whatever it draws.
  replace_item(r, "T_return_MSRC", textio::E(kelvin, 16, 8));
  replace_item(r, "T_supply_MSRC", textio::E(kelvin, 16, 8));
  replace_item(r, "slope_MSRC", "0");
  replace_item(r, "NInlet_MSRC", std::to_string(inlets.size()));
  const auto after = std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.ends_with("NInlet_MSRC"); });
  r.insert(after + 1, inlets.begin(), inlets.end());
  append(block_.records, r);
  ++block_.counts.msrc;
  return *this;
}

Box6 FlowCase::source_faces(std::array<double, 3> low, std::array<double, 3> high) const {
  // The solver reads a source's box by grid faces counted from 0, not by cells from 1 as a body's:
  // cells first..last are faces first - 1 to last. The cells' own range, read as faces, lost a
  // cell on each axis and made a box one cell deep a plane on its high face.
  Box6 faces = body_box(low, high);
  for (int a = 0; a < 3; ++a) --faces[static_cast<std::size_t>(2 * a)];
  return faces;
}

FlowCase& FlowCase::heat_source(std::array<double, 3> low, std::array<double, 3> high, double watts) {
  const int id = next_id_++;
  ElementBlockSpec& dest = body_block();
  append(dest.records, hsrc_record(id, "Source" + std::to_string(id), source_faces(low, high), watts));
  ++dest.counts.hsrc;
  return *this;
}

FlowCase& FlowCase::plane_heat_source(int a, double x, std::array<double, 3> low, std::array<double, 3> high,
                                      double watts) {
  const int id = next_id_++;
  ElementBlockSpec& dest = body_block();
  // The faces across the other axes as a box source's; the face itself twice on a.
  Box6 faces = source_faces(low, high);
  const int f = nearest_face(a, x);
  faces[static_cast<std::size_t>(2 * a)] = faces[static_cast<std::size_t>(2 * a + 1)] = f;
  append(dest.records, hsrc_record(id, "Source" + std::to_string(id), faces, watts));
  ++dest.counts.hsrc;
  return *this;
}

FlowCase& FlowCase::plate(int a, double x, std::array<double, 3> low, std::array<double, 3> high) {
  const auto [p1, q1, p2, q2] = patch_range(a, low, high);
  const int id = next_id_++;
  append(block_.records, plate_record(id, "Plate" + std::to_string(id), {a + 1, nearest_face(a, x), p1, q1, p2, q2}));
  ++block_.counts.plate;
  return *this;
}

FlowCase& FlowCase::radiation_sides(double emissivity) {
  for (int s = 0; s < 6; ++s) {
    const int a = s / 2, plane = s % 2 == 0 ? 0 : cells_[static_cast<std::size_t>(a)];
    const int n1 = cells_[static_cast<std::size_t>((a + 1) % 3)], n2 = cells_[static_cast<std::size_t>((a + 2) % 3)];
    // The normal's sign names the side the fluid lies on.
    const int normal = s % 2 == 0 ? a + 1 : -(a + 1);
    append(block_.records, radsrf_record("Surface" + std::to_string(s + 1), {normal, plane, 1, n1, 1, n2}, emissivity));
    ++block_.counts.radsrf;
  }
  return *this;
}

FlowCase& FlowCase::nested(std::array<double, 3> low, std::array<double, 3> high, int refine) {
  GridBlockSpec b;
  b.number = static_cast<int>(nested_.size()) + 2;
  Box6 box{};
  std::vector<double>* axes[3] = {&b.x, &b.y, &b.z};
  for (int a = 0; a < 3; ++a) {
    const auto r = cell_range(a, low[static_cast<std::size_t>(a)], high[static_cast<std::size_t>(a)]);
    const double h = size_[static_cast<std::size_t>(a)] / cells_[static_cast<std::size_t>(a)];
    box[static_cast<std::size_t>(2 * a)] = r[0];
    box[static_cast<std::size_t>(2 * a + 1)] = r[1];
    std::vector<double>& f = *axes[a];
    // A side flush with the parent's boundary carries no overlap layer.
    const bool flushLow = r[0] == 1, flushHigh = r[1] == cells_[static_cast<std::size_t>(a)];
    if (!flushLow) f.push_back((r[0] - 2) * h);
    for (int i = r[0] - 1; i < r[1]; ++i)
      for (int q = 0; q < refine; ++q) f.push_back((i + static_cast<double>(q) / refine) * h);
    f.push_back(r[1] * h);
    if (!flushHigh) f.push_back((r[1] + 1) * h);
  }
  std::array<bool, 6> flush{};
  for (int a = 0; a < 3; ++a) {
    flush[static_cast<std::size_t>(2 * a)] = box[static_cast<std::size_t>(2 * a)] == 1;
    flush[static_cast<std::size_t>(2 * a + 1)] = box[static_cast<std::size_t>(2 * a + 1)] == cells_[static_cast<std::size_t>(a)];
  }
  nested_flush_.push_back(flush);
  nested_.push_back(b);
  nested_bodies_.emplace_back();
  append(block_.records, grdblk_record(b.number, 1, box));
  ++block_.counts.grdblk;
  return *this;
}

FlowCase& FlowCase::working_file(std::string name, std::string text) {
  working_files_[std::move(name)] = std::move(text);
  return *this;
}

FlowCase& FlowCase::option(std::string arg) {
  options_.push_back(std::move(arg));
  return *this;
}

FlowCase& FlowCase::keep_file(std::string name) {
  kept_.push_back(std::move(name));
  return *this;
}

FlowCase& FlowCase::copy_files_to(std::filesystem::path folder) {
  copy_to_ = std::move(folder);
  return *this;
}

FlowCase& FlowCase::nested_side_elements() {
  nested_side_elements_ = true;
  return *this;
}

std::vector<std::string> FlowCase::face_lines(int s, const SideSpec& what, ElementCounts& counts) {
  return face_lines(s, what, counts, cells_);
}

std::vector<std::string> FlowCase::face_lines(int s, const SideSpec& what, ElementCounts& counts,
                                              std::array<int, 3> cells) {
  const int a = s / 2, plane = s % 2 == 0 ? 0 : cells[static_cast<std::size_t>(a)];
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  const Box6 rect = {a + 1, plane, 1, cells[static_cast<std::size_t>(b1)], 1, cells[static_cast<std::size_t>(b2)]};
  // Into the box: along +axis on a low side, along -axis on a high side.
  return face_lines(s, what, counts, rect, s % 2 == 0 ? 1.0 : -1.0);
}

std::vector<std::string> FlowCase::face_lines(int s, const SideSpec& what, ElementCounts& counts, const Box6& rect,
                                              double sign) {
  if (what.outward) sign = -sign;
  const std::string name = "Side" + std::to_string(s + 1);
  const int id = next_id_++;
  switch (what.kind) {
    case SideSpec::kWall: ++counts.wall; return wall_record(id, name, rect, what.wall_type, what.wall_value);
    case SideSpec::kSymmetry: ++counts.symm; return symm_record(id, name, rect);
    case SideSpec::kCyclic: ++counts.cyclic; return cyclic_record(id, name, rect);
    case SideSpec::kOpening: {
      ++counts.open;
      Lines r = {"OPEN", item_line(std::to_string(id), "<ID Open>"), name, name};
      append(r, box_lines(rect, "<bound indexes>"));
      r.push_back(item_line(num12(what.turbulence), "turbOut_OPEN"));
      r.push_back(item_line("0.9", "emiss_OPEN"));
      r.push_back(item_line("0", "skyT_OPEN"));
      r.push_back(item_line("F", "use_skyT_OPEN"));
      pairs(r, {{0.0, what.pressure}}, "NpOutTime_OPEN", "pOutTime_OPEN", "pOutTime_OPEN");
      pairs(r, {{0.0, 293.15}}, "NthOutTime_OPEN", "thOutTime_OPEN", "thOutTime_OPEN");
      return r;
    }
    case SideSpec::kFan: {
      ++counts.fan;
      const bool curve = !what.curve.empty();
      Lines r = {"FAN", item_line(std::to_string(id), "<ID Fan>"), name, name + " 2"};
      append(r, box_lines(rect, "<bound indexes>"));
      r.push_back(item_line("F", "failed_FAN"));
      r.push_back(item_line(curve ? "3" : "1", "type_FAN"));
      r.push_back(item_line(num12(what.velocity), "velocity_FAN"));
      r.push_back(item_line("0", "flowrate_FAN"));
      r.push_back(item_line("300", "Tc_FAN"));
      r.push_back(item_line("1", " TypeProbe1_FAN"));
      r.push_back(item_line("0", " iProbe1_FAN"));
      r.push_back(item_line("1", " TypeProbe2_FAN"));
      r.push_back(item_line("0", " iProbe2_FAN"));
      pairs(r, what.curve, "Num_p_Q", "<Table of Fan>", "<Table of Fan>");
      r.push_back(item_line(num12(what.turbulence), "turbOut_FAN"));
      for (const char* label : {"turb_FAN", "omega_FAN"}) r.push_back(item_line("0", label));
      r.push_back(item_line(num12(sign), "iProject_FAN"));
      r.push_back(item_line("0", "jProject_FAN"));
      r.push_back(item_line("0", "kProject_FAN"));
      pairs(r, {{0.0, 0.0}}, "NpOutTime_FAN", "pOutTime_FAN", "pOutTime_FAN");
      pairs(r, {{0.0, 293.15}}, "NthOutTime_FAN", "thOutTime_FAN", "thOutTime_FAN");
      r.push_back(item_line(std::to_string(what.gauges.size()), "NGauges_FAN"));
      for (const std::string& g : what.gauges) r.push_back(" " + g);  // the name after one column
      return r;
    }
    case SideSpec::kVent: {
      ++counts.vent;
      Lines r = vent_record(id, name, rect);
      replace_item(r, "dP for ResCurve_VENT", num12(what.loss));
      replace_item(r, "aVel for ResCurve_VENT", "1");
      replace_item(r, "pOutTime_VENT", num12(what.pressure), 1);
      return r;
    }
  }
  return {};
}

CaseSpec FlowCase::description() {
  CaseSpec desc = desc_;
  ElementBlockSpec block = block_;
  const int saved_id = next_id_;
  for (int s = 0; s < 6; ++s) {
    const SideSpec& own = sides_[static_cast<std::size_t>(s)];
    const Patch* patch = nullptr;
    for (const Patch& p : patches_)
      if (p.side == s) patch = &p;
    if (patch == nullptr) {
      append(block.records, face_lines(s, own, block.counts));
      continue;
    }
    // The side's own element around the patch, in up to four rectangles.
    const int a = s / 2, plane = s % 2 == 0 ? 0 : cells_[static_cast<std::size_t>(a)];
    const int n1 = cells_[static_cast<std::size_t>((a + 1) % 3)], n2 = cells_[static_cast<std::size_t>((a + 2) % 3)];
    const auto [p1, q1, p2, q2] = patch->range;
    const double sign = s % 2 == 0 ? 1.0 : -1.0;
    const Box6 around[4] = {{a + 1, plane, 1, p1 - 1, 1, n2},
                            {a + 1, plane, q1 + 1, n1, 1, n2},
                            {a + 1, plane, p1, q1, 1, p2 - 1},
                            {a + 1, plane, p1, q1, q2 + 1, n2}};
    for (const Box6& r : around)
      if (r[2] <= r[3] && r[4] <= r[5]) append(block.records, face_lines(s, own, block.counts, r, sign));
    append(block.records, face_lines(s, patch->what, block.counts, {a + 1, plane, p1, q1, p2, q2}, sign));
  }
  desc.elements.blocks = {block};
  for (std::size_t n = 0; n < nested_.size(); ++n) {
    const GridBlockSpec& b = nested_[n];
    desc.grid.blocks.push_back(b);
    ElementBlockSpec child = nested_bodies_[n];
    child.number = b.number;
    child.counts.max_table_size = block.counts.max_table_size;
    if (nested_side_elements_) {
      const std::array<int, 3> cells = {static_cast<int>(b.x.size()) - 1, static_cast<int>(b.y.size()) - 1,
                                        static_cast<int>(b.z.size()) - 1};
      for (int s = 0; s < 6; ++s)
        if (nested_flush_[n][static_cast<std::size_t>(s)])
          append(child.records, face_lines(s, sides_[static_cast<std::size_t>(s)], child.counts, cells));
    }
    desc.elements.blocks.push_back(child);
  }
  next_id_ = saved_id;
  return desc;
}

FlowResult FlowCase::run() {
  const CaseSpec desc = description();
  RunFolder folder;
  // The run reads and writes its side files ("amg.in", "prof.txt") in the working folder.
  const numkit::testing::WorkingFolder work("flow-case");
  for (const auto& [name, text] : working_files_) std::ofstream(work.path() / name) << text;
  std::vector<std::string> args = options_;
  args.push_back("-inp:" + folder.write(desc).string());
  const ProgramRun pr = run_program(args);
  FlowResult r;
  r.status = pr.status;
  r.out = pr.out;
  for (const std::string& name : kept_) {
    std::ifstream in(work.path() / name);
    std::ostringstream text;
    text << in.rdbuf();
    r.files[name] = text.str();
  }
  if (!copy_to_.empty()) {
    namespace fs = std::filesystem;
    const std::pair<fs::path, const char*> copies[] = {{folder.path(), "run"}, {work.path(), "work"}};
    for (const auto& [from, name] : copies) {
      fs::create_directories(copy_to_ / name);
      fs::copy(from, copy_to_ / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  const GridBlock& g = grid();
  if (g.NBlocks < 1 || pools().reals.empty()) return r;
  r.n = {g.Ni[1], g.Nj[1], g.Nk[1]};
  const BlockMetrics& m = g.metrics[1];
  const OffsetVector<double>* axes[3] = {&m.x, &m.y, &m.z};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i <= r.n[a]; ++i) r.faces[a].push_back((*axes[a])[i]);
  r.u = copy_field(DoubleArray::u);
  r.v = copy_field(DoubleArray::v);
  r.w = copy_field(DoubleArray::w);
  r.p = copy_field(DoubleArray::p);
  r.delta = copy_field(DoubleArray::delta);
  r.rho = copy_field(DoubleArray::rho);
  r.mu = copy_field(DoubleArray::mu);
  r.mu_GAS = copy_field(DoubleArray::mu_GAS);
  r.tu = copy_field(DoubleArray::tu);
  r.th = copy_field(DoubleArray::th);
  r.distance = copy_field(DoubleArray::distance);
  r.stress = {copy_field(DoubleArray::stressX), copy_field(DoubleArray::stressY), copy_field(DoubleArray::stressZ)};
  r.flags = copy_field(IntArray::Flags);
  for (std::int32_t n = 1; n <= g.N_FAN[1]; ++n) {
    r.fan_mass_flow.push_back(fans().massFlow_FAN(n, 1));
    r.fan_velocity.push_back(fans().velocity_FAN(n, 1));
    r.fan_dp.push_back(fans().dP_FAN(n, 1));
  }
  for (std::int32_t n = 1; n <= g.N_OPEN[1]; ++n) r.open_mass_flow.push_back(opens().massFlow_OPEN(n, 1));
  return r;
}

}  // namespace solver::testing
