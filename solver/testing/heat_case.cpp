#include "testing/heat_case.hpp"

#include <algorithm>

#include "elements/walls.hpp"
#include "heat/heat_step.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/conductivity.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {

HeatCase::HeatCase(std::array<int, 3> cells, std::array<double, 3> size) : cells_(cells) {
  desc_ = minimal_case();
  desc_.grid.blocks[0] = uniform_block(1, {0, 0, 0}, size, cells);
  desc_.task.MIter = 1000;
  desc_.task.Prec_heat = 1e-6;
}

HeatCase& HeatCase::solid(const Box6& box) {
  append(block_.records, solid_record(++ids_, "Slab", box));
  ++block_.counts.solid;
  return *this;
}

HeatCase& HeatCase::solid(const Box6& box, const std::array<double, 3>& lam) {
  Lines r = solid_record(++ids_, "Slab", box);
  const char* items[3] = {"lam_SOLID_X", "lam_SOLID_Y", "lam_SOLID_Z"};
  for (int d = 0; d < 3; ++d) replace_item(r, items[d], textio::E(lam[static_cast<std::size_t>(d)], 16, 8));
  append(block_.records, r);
  ++block_.counts.solid;
  return *this;
}

HeatCase& HeatCase::porous(const Box6& box) {
  append(block_.records, porous_record(++ids_, "Foam", box));
  ++block_.counts.porous;
  return *this;
}

HeatCase& HeatCase::compact_model(const Box6& box, int dir) {
  append(block_.records, delphi_record(++ids_, "Package", box, dir));
  return *this;
}

HeatCase& HeatCase::walls_all_round(int type) {
  for (int axis = 1; axis <= 3; ++axis)
    for (bool high : {false, true}) {
      const int a = axis % 3, b = (axis + 1) % 3;
      wall({axis, high ? cells_[static_cast<std::size_t>(axis - 1)] : 0, 1, cells_[static_cast<std::size_t>(a)], 1,
            cells_[static_cast<std::size_t>(b)]},
           type);
    }
  return *this;
}

HeatCase& HeatCase::wall(const Box6& rect, int type, double value) {
  const int id = ++ids_;
  Lines w = wall_record(id, "Wall" + std::to_string(id), rect, type);
  // The file holds the value relative to the reference level, which the test may still change:
  // the line is filled in when the description is finished.
  const std::size_t value_line = 2;  // after the point count and the first point's time
  std::size_t seen = 0, at = 0;
  for (std::size_t l = 0; l < w.size(); ++l)
    if (w[l].find("hcndTime_WALL") != std::string::npos && seen++ == value_line) at = l;
  walls_.push_back({block_.records.size() + at, type, value});
  // One film coefficient for all times (the record's own table has two points, which would make
  // the wall's heat depend on time and rule out the direct step of heat-only runs).
  replace_item(w, "NhcndTime_WALL", "1", 1);
  w.resize(w.size() - 2);
  if (film_ > 0) replace_item(w, "alfa_WALL", std::to_string(film_), 0);
  append(block_.records, w);
  ++block_.counts.wall;
  block_.counts.max_table_size = std::max<std::int64_t>(block_.counts.max_table_size, 2);
  return *this;
}

HeatCase& HeatCase::film_coefficient(double h) {
  film_ = h;
  return *this;
}

HeatCase& HeatCase::heat_source(const Box6& box, double watts) {
  append(block_.records, hsrc_record(++ids_, "Source", box, watts));
  ++block_.counts.hsrc;
  return *this;
}

HeatCase& HeatCase::timed_heat_source(const Box6& box, const std::vector<std::pair<double, double>>& table) {
  Lines r = hsrc_record(++ids_, "Timed source", box, 0.0);
  replace_item(r, " Type HSRC", "5");
  replace_item(r, " N time point", std::to_string(table.size()));
  auto at = std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.find(" N time point") != std::string::npos; });
  Lines points;
  for (const auto& [time, watts] : table) {
    points.push_back(item_line(textio::E(time, 16, 8), " Power time"));
    points.push_back(item_line(textio::E(watts, 16, 8), " Power"));
  }
  r.insert(at + 1, points.begin(), points.end());
  append(block_.records, r);
  ++block_.counts.hsrc;
  block_.counts.max_table_size = std::max<std::int64_t>(block_.counts.max_table_size, static_cast<std::int64_t>(table.size()));
  return *this;
}

HeatCase& HeatCase::cooler(const Box6& box, int cold_face, double current) {
  Lines r = tec_record(++ids_, "Cooler", box);
  replace_item(r, "nrmCold_TEC", std::to_string(cold_face));
  replace_item(r, "I_TEC", textio::E(current, 16, 8));
  append(block_.records, r);
  ++block_.counts.tec;
  return *this;
}

HeatCase& HeatCase::radiation_surface(const Box6& rect, double emissivity) {
  append(block_.records, radsrf_record("Surface" + std::to_string(++ids_), rect, emissivity));
  ++block_.counts.radsrf;
  return *this;
}

HeatCase& HeatCase::open(const Box6& rect) {
  const int id = ++ids_;
  append(block_.records, open_record(id, "Open" + std::to_string(id), rect));
  ++block_.counts.open;
  block_.counts.max_table_size = std::max<std::int64_t>(block_.counts.max_table_size, 2);
  return *this;
}

HeatCase& HeatCase::mass_source(const Box6& rect) {
  const int id = ++ids_;
  append(block_.records, msrc_record(id, "Source" + std::to_string(id), rect));
  ++block_.counts.msrc;
  return *this;
}

HeatCase& HeatCase::plate(const Box6& rect) {
  const int id = ++ids_;
  append(block_.records, plate_record(id, "Plate" + std::to_string(id), rect));
  ++block_.counts.plate;
  block_.counts.max_table_size = std::max<std::int64_t>(block_.counts.max_table_size, 2);
  return *this;
}

HeatCase& HeatCase::perforated_plate(const Box6& rect) {
  const int id = ++ids_;
  append(block_.records, perf_record(id, "Perf" + std::to_string(id), rect));
  ++block_.counts.perf;
  return *this;
}

HeatCase& HeatCase::region(const Box6& box) {
  const int id = ++ids_;
  append(block_.records, region_record(id, "Region" + std::to_string(id), box));
  ++block_.counts.region;
  block_.counts.max_table_size = std::max<std::int64_t>(block_.counts.max_table_size, 2);
  return *this;
}

HeatCase& HeatCase::symmetry(int axis, bool high) {
  const int a = axis % 3, b = (axis + 1) % 3;  // the in-plane axes in cyclic order (0-based)
  const int plane = high ? cells_[static_cast<std::size_t>(axis - 1)] : 0;
  const int id = ++ids_;
  append(block_.records, symm_record(id, "Symm" + std::to_string(id),
                                     {axis, plane, 1, cells_[static_cast<std::size_t>(a)], 1,
                                      cells_[static_cast<std::size_t>(b)]}));
  ++block_.counts.symm;
  return *this;
}

HeatCase& HeatCase::cyclic(int axis) {
  const int a = axis % 3, b = (axis + 1) % 3;
  for (bool high : {false, true}) {
    const int plane = high ? cells_[static_cast<std::size_t>(axis - 1)] : 0;
    const int id = ++ids_;
    append(block_.records, cyclic_record(id, "Cyclic" + std::to_string(id),
                                         {axis, plane, 1, cells_[static_cast<std::size_t>(a)], 1,
                                          cells_[static_cast<std::size_t>(b)]}));
    ++block_.counts.cyclic;
  }
  return *this;
}

CaseSpec HeatCase::finished_description() {
  desc_.elements.blocks = {block_};
  Lines& records = desc_.elements.blocks[0].records;
  for (const PendingWall& w : walls_) {
    const double level = w.type == 2 ? 0.0 : desc_.task.T_level;
    records[w.line] = item_line(textio::E(w.value - level, 16, 8), "hcndTime_WALL");
  }
  return desc_;
}

Captured HeatCase::start(const RunFolder& folder) {
  finished_description();
  const Captured c = start_up(folder, desc_);
  if (c.stopped) return c;
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    for (auto [a, v] : {std::pair{DoubleArray::rho, 1.2}, std::pair{DoubleArray::lam_GAS, 0.026},
                        std::pair{DoubleArray::lam, 0.026}, std::pair{DoubleArray::mu_GAS, 1.8e-5},
                        std::pair{DoubleArray::mu, 1.8e-5}}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(v));
    }
    for (DoubleArray a : {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z}) {
      const PoolView f = Field(a, ib);
      std::fill_n(f.data(), f.size(), static_cast<PoolReal>(0.026));
    }
  }
  return c;
}

void set_wall(int n, int type, double value) {
  walls().type_WALL(n, 1) = type;
  walls().Value_WALL(n, 1) = value;
}

void set_velocity_x(double u) {
  const PoolView f = Field(DoubleArray::u, 1);
  std::fill_n(f.data(), f.size(), static_cast<PoolReal>(u));
}

void run_heat(int passes) {
  GridBlock& g = grid();
  for (int p = 0; p < passes; ++p) {
    ++run_state().RunPass;
    ++run_state().IterCount;
    for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
      g.CurBlock = ib;
      Select_Block(ib);
      Calc_Conductivity();
      // Plain-fluid conductivity between cells, as the effective-transport step leaves it.
      for (DoubleArray a : {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z}) {
        const PoolView f = Field(a, ib);
        const ConstPoolView src = Field(a == DoubleArray::lam_lin_X   ? DoubleArray::lam_l_X_p
                                        : a == DoubleArray::lam_lin_Y ? DoubleArray::lam_l_Y_p
                                                                      : DoubleArray::lam_l_Z_p,
                                        ib);
        std::copy_n(src.data(), src.size(), f.data());
      }
      Update_ThermElems();
    }
    Solv_Heat();
    if (!task().steady) run_state().ModelTime += task().Tau;
  }
}

}  // namespace solver::testing
