#include "model_fixture.hpp"

#include <algorithm>

#include "element-input/element_kinds.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "media/moist_air.hpp"
#include "reader_fixture.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver::element_input::testing {
namespace {

using solver::testing::Lines;

// Counts of one block's sections by keyword, as the counting pass finds them.
std::map<std::string, long> count_sections(const Lines& records) {
  std::map<std::string, long> counts;
  // The builders write each keyword alone on its line, in capitals; names are mixed case.
  for (const std::string& line : records)
    for (int k = 0; k < kind_table_size(); ++k)
      if (line == kind_table()[k].keyword) counts[line] += 1;
  return counts;
}

std::map<std::string, long> block_counts(const BlockSetup& b) {
  auto counts = count_sections(b.records);
  for (const auto& [keyword, value] : b.count_overrides) counts[keyword] = value;
  return counts;
}

solver::testing::ElementCounts header_counts(const std::map<std::string, long>& c) {
  auto get = [&](const char* k) { auto it = c.find(k); return it == c.end() ? 0L : it->second; };
  solver::testing::ElementCounts h;
  h.plate = get("PLATE"), h.perf = get("PERF"), h.open = get("OPEN"), h.vent = get("VENT"), h.fan = get("FAN");
  h.wall = get("WALL"), h.hole = get("HOLE"), h.symm = get("SYMM"), h.cyclic = get("CYCLIC"), h.radsrf = get("RADSRF");
  h.solid = get("SOLID"), h.pcm = get("PCM"), h.porous = get("POROUS"), h.tricell = get("TRICELL");
  h.hsrc = get("HSRC"), h.msrc = get("MSRC"), h.sbdout = get("SBDOUT"), h.region = get("REGION"), h.tec = get("TEC");
  h.grdblk = get("GRDBLK");
  return h;
}

}  // namespace

std::string model_file_text(const ModelSetup& setup) {
  if (setup.raw_file) return *setup.raw_file;
  return solver::testing::elements_text(model_elements(setup), solver::testing::GridSpec{});
}

solver::testing::ElementsSpec model_elements(const ModelSetup& setup) {
  solver::testing::ElementsSpec desc;
  for (const BlockSetup& b : setup.blocks) {
    solver::testing::ElementBlockSpec section;
    section.number = b.number;
    section.counts = header_counts(block_counts(b));
    section.counts.max_table_size = b.max_table_size;
    section.records = b.records;
    desc.blocks.push_back(section);
  }
  long probes = 0;
  for (const std::string& line : setup.probes)
    if (line == "PROBE") ++probes;
  desc.probe_count = setup.probe_count >= 0 ? setup.probe_count : probes;
  desc.probe_records = setup.probes;
  long arbprops = 0;
  for (const std::string& line : setup.arbprops)
    if (line == "PROPERTY") ++arbprops;
  desc.tail.push_back(solver::testing::item_line(std::to_string(setup.arbprop_count >= 0 ? setup.arbprop_count : arbprops),
                                                 "Number of ArbProps"));
  desc.tail.insert(desc.tail.end(), setup.arbprops.begin(), setup.arbprops.end());
  return desc;
}

void prepare_model(const ModelSetup& setup) {
  reset_error_context();
  reset_grid();
  reset_task();
  reset_trackers();
  reset_element_store();
  reset_input_state();
  auto& t = task();
  t.printFields = setup.printFields;
  t.Siunit = setup.Siunit;
  t.steady = setup.steady;
  t.Rad_Model = setup.Rad_Model;
  t.Radiation = setup.Rad_Model != 0;
  t.TurbModel = setup.TurbModel;
  t.turbul = setup.TurbModel != 0;
  t.T_level = 293.15;
  t.P_level = 101325;
  t.Demp_Fan = 0.5;
  t.ConvMode = 0;
  Set_Units(t.Siunit);
  // The fluid's reference properties (the property set-up's values at T_level).
  moist_air().Lam_ref = 0.026;
  moist_air().Mu_ref = 1.8e-5;
  t.Rho_ref = 1.2;

  auto& g = grid();
  g.NBlocks = static_cast<std::int32_t>(setup.blocks.size());
  AllocateNumbers();
  for (std::size_t index = 0; index < setup.blocks.size(); ++index) {
    const BlockSetup& b = setup.blocks[index];
    const int ib = static_cast<int>(index) + 1;
    g.Ni[ib] = b.cells[0];
    g.Nj[ib] = b.cells[1];
    g.Nk[ib] = b.cells[2];
  }
  AllocateMetrics();
  g.MaxTableSize = 0;
  g.NSurfaces = 0;
  g.NStubBlocks = 0;
  for (std::size_t index = 0; index < setup.blocks.size(); ++index) {
    const BlockSetup& b = setup.blocks[index];
    const int ib = static_cast<int>(index) + 1;
    auto& m = g.metrics[ib];
    OffsetVector<double>* faces[3] = {&m.x, &m.y, &m.z};
    OffsetVector<double>* widths[3] = {&m.dx, &m.dy, &m.dz};
    for (int a = 0; a < 3; ++a) {
      const int n = b.cells[a];
      const double h = (b.high[a] - b.low[a]) / n;
      for (int p = 0; p <= n; ++p) (*faces[a])[p] = b.low[a] + h * p;
      (*faces[a])[-1] = b.low[a] - h;
      (*faces[a])[n + 1] = b.high[a] + h;
      for (int c = 1; c <= n; ++c) (*widths[a])[c] = h;
    }
    const auto c = block_counts(b);
    auto get = [&](const char* k) { auto it = c.find(k); return static_cast<std::int32_t>(it == c.end() ? 0 : it->second); };
    g.N_PLATE[ib] = get("PLATE"), g.N_PERF[ib] = get("PERF"), g.N_OPEN[ib] = get("OPEN"), g.N_VENT[ib] = get("VENT");
    g.N_FAN[ib] = get("FAN"), g.N_WALL[ib] = get("WALL"), g.N_HOLE[ib] = get("HOLE"), g.N_SYMM[ib] = get("SYMM");
    g.N_CYCLIC[ib] = get("CYCLIC"), g.N_RADSRF[ib] = get("RADSRF"), g.N_POROUS[ib] = get("POROUS");
    g.N_TRICELL[ib] = get("TRICELL"), g.N_HSRC[ib] = get("HSRC"), g.N_MSRC[ib] = get("MSRC");
    g.N_SBDOUT[ib] = get("SBDOUT"), g.N_REGION[ib] = get("REGION"), g.N_TEC[ib] = get("TEC");
    g.N_GRDBLK[ib] = get("GRDBLK"), g.N_VSOLID[ib] = get("VSOLID"), g.N_DELPHI[ib] = get("DELPHI");
    g.N_STUBBLK[ib] = get("STUBBLK");
    g.N_SOLID[ib] = get("SOLID") + get("PCM") + get("TEC") + get("DELPHI");
    g.NSurfaces += get("SURFACE");
    g.NStubBlocks += g.N_STUBBLK[ib];
    g.MaxTableSize = std::max(g.MaxTableSize, b.max_table_size);
    g.N_VOLEL[ib] = g.N_SOLID[ib] + g.N_STUBBLK[ib] + g.N_POROUS[ib] + g.N_GRDBLK[ib] + 1;
    g.N_FACEEL[ib] = g.N_VENT[ib] + g.N_PERF[ib] + g.N_SYMM[ib] + g.N_HOLE[ib] + g.N_PLATE[ib] + g.N_RADSRF[ib] +
                     g.N_MSRC[ib] + g.N_CYCLIC[ib] + g.N_OPEN[ib] + g.N_FAN[ib] + g.N_WALL[ib];
    g.N_TRIEL[ib] = g.N_TRICELL[ib];
  }
  reset_hybrid_cells();
  for (const HybridCell& cell : setup.hybrid) {
    hybrid_cells().records.push_back(cell);
    if (cell.ntri == 0 && cell.kind == 5) ++hybrid_cells().NFullHybrid;
  }
  hybrid_cells().NHybridCells = static_cast<std::int32_t>(setup.hybrid.size());
  if (g.NBlocks >= 1) {
    g.N_SOLID[1] += hybrid_cells().NFullHybrid;
    g.N_VOLEL[1] += hybrid_cells().NFullHybrid;
  }
  auto raise = [&](std::int32_t& max, const BlockTable<std::int32_t>& table) {
    for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) max = std::max(max, table[ib]);
  };
  raise(g.MaxN_SOLID, g.N_SOLID), raise(g.MaxN_POROUS, g.N_POROUS), raise(g.MaxN_FAN, g.N_FAN);
  raise(g.MaxN_OPEN, g.N_OPEN), raise(g.MaxN_VENT, g.N_VENT), raise(g.MaxN_PERF, g.N_PERF);
  raise(g.MaxN_PLATE, g.N_PLATE), raise(g.MaxN_WALL, g.N_WALL), raise(g.MaxN_SYMM, g.N_SYMM);
  raise(g.MaxN_CYCLIC, g.N_CYCLIC), raise(g.MaxN_RADSRF, g.N_RADSRF), raise(g.MaxN_TRICELL, g.N_TRICELL);
  raise(g.MaxN_HOLE, g.N_HOLE), raise(g.MaxN_HSRC, g.N_HSRC), raise(g.MaxN_MSRC, g.N_MSRC);
  raise(g.MaxN_SBDOUT, g.N_SBDOUT), raise(g.MaxN_REGION, g.N_REGION), raise(g.MaxN_TEC, g.N_TEC);
  raise(g.MaxN_GRDBLK, g.N_GRDBLK), raise(g.MaxN_VSOLID, g.N_VSOLID), raise(g.MaxN_DELPHI, g.N_DELPHI);
  raise(g.MaxN_STUBBLK, g.N_STUBBLK), raise(g.MaxN_VOLEL, g.N_VOLEL), raise(g.MaxN_FACEEL, g.N_FACEEL);
  raise(g.MaxN_TRIEL, g.N_TRIEL);
  g.HasMassSources = g.MaxN_MSRC != 0;
  long probes = 0;
  for (const std::string& line : setup.probes)
    if (line == "PROBE") ++probes;
  g.NProbes = static_cast<std::int32_t>(setup.probe_count >= 0 ? setup.probe_count : probes);
  Allocate_ElementStore([] {
    auto& records = zonal().GrdBlk;
    records.assign(1, static_cast<long>(grid().NBlocks) + grid().NStubBlocks);
    AllocateRadsrfs();
  });
}

ModelSetup every_kind_model() {
  using namespace solver::testing;
  ModelSetup m;
  m.Rad_Model = 2;
  BlockSetup& b1 = m.blocks[0];
  Lines& r = b1.records;
  append(r, solid_record(101, "Solid 1", {1, 1, 1, 1, 1, 1}));
  append(r, pcm_record(102, "Wax", {2, 2, 1, 1, 1, 1}));
  append(r, vsolid_record(103, "Group", {1, 2, 1, 1, 1, 1}));
  append(r, delphi_record(104, "Package", {1, 3, 1, 3, 2, 4}));
  append(r, porous_record(105, "Filter body", {3, 3, 1, 1, 1, 1}));
  append(r, grdblk_record(2, 1, {3, 4, 3, 4, 3, 4}));
  append(r, stubblk_record(2, {4, 4, 1, 1, 1, 1}));
  append(r, tricell_record(106, "Wedge", {1, 1, 2, 2, 1, 1}));
  append(r, surface_record(107, "Skin", {1, 4, 1, 4, 1, 4}));
  append(r, fan_record(108, "Fan 1", {1, 0, 1, 4, 1, 4}));
  append(r, open_record(109, "Outlet", {1, 4, 1, 4, 1, 4}));
  append(r, vent_record(110, "Grille", {2, 0, 1, 4, 1, 4}));
  append(r, perf_record(111, "Tile", {3, 2, 1, 4, 1, 4}));
  append(r, plate_record(112, "Baffle", {2, 2, 1, 2, 1, 2}));
  append(r, wall_record(113, "Floor", {3, 0, 1, 4, 1, 4}, 1, 20.0));
  append(r, symm_record(114, "Mirror", {2, 4, 1, 4, 1, 4}));
  append(r, cyclic_record(115, "Period A", {3, 0, 1, 4, 1, 4}));
  append(r, cyclic_record(116, "Period B", {3, 4, 1, 4, 1, 4}));
  append(r, hole_record(117, "Gauge A", {1, 2, 1, 2, 1, 2}));
  append(r, hsrc_record(118, "Chip", {1, 2, 1, 2, 1, 2}, 10.0));
  append(r, msrc_record(119, "Supply", {3, 4, 1, 1, 1, 1}));
  append(r, radsrf_record("Lid", {-3, 4, 1, 4, 1, 4}));
  append(r, sbdout_record(120, "Sub", {1, 4, 1, 4, 1, 4}));
  append(r, region_record(121, "Water pocket", {1, 2, 1, 2, 1, 2}));
  append(r, tec_record(122, "Cooler", {1, 4, 1, 4, 4, 4}));
  BlockSetup b2;
  b2.number = 2;
  b2.cells = {2, 2, 2};
  b2.low = {0.5, 0.5, 0.5};
  append(b2.records, solid_record(201, "Inner solid", {1, 1, 1, 1, 1, 1}));
  m.blocks.push_back(b2);
  append(m.probes, probe_record("Probe inner", 0, 0.75, 0.75, 0.75));
  append(m.probes, probe_record("Probe outer", 1, 0.1, 0.1, 0.1));
  append(m.arbprops, arbprop_record(9));
  return m;
}

RunResult run_model(const ModelSetup& setup) {
  prepare_model(setup);
  solver::testing::RunFolder folder;
  folder.write("elements.dat", model_file_text(setup));
  std::ostringstream listing;
  input_state().elements_file = folder.file("elements.dat").string();
  input_state().listing = &listing;
  const Outcome outcome = run_captured([] { get_Elms(); });
  input_state().listing = nullptr;
  return {outcome.console, listing.str(), outcome.status};
}

}  // namespace solver::element_input::testing
