#include "results/tests/model_table.hpp"

#include <functional>
#include <string>
#include <vector>

#include "elements/twins.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "numkit/ic13_kernels.hpp"
#include "results/component_table.hpp"
#include "results/tests/result_model.hpp"
#include "state/run_state.hpp"
#include "stores/hybrid_cells.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {

const std::initializer_list<int> kAllFlags = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20};

namespace {

void finish(double T = 310.0) {
  testing::walls(T);
  testing::temperature(T);
  Init_ObjFncNames();
}

}  // namespace

void one_block() {
  TestModel().box({3, 4, 5}).count(&GridBlock::N_VOLEL, 1, 1).store().build();
  testing::block_entries();
  finish();
}

// Residual arrays of every equation in block 1 (cell layout with its ghost layer).
static void store_residuals() {
  saved_fields().slots.assign(1, grid().NBlocks);
  grid().CurBlock = 1;
  Select_Block(1);
  const GridBlock& g = grid();
  std::vector<double> values(static_cast<std::size_t>((g.Ni[1] + 2) * (g.Nj[1] + 2) * (g.Nk[1] + 2)), 1e-4);
  for (int r = 1; r <= 6; ++r) Get_Scratch3D(r, 0, g.Ni[1] + 1, 0, g.Nj[1] + 1, 0, g.Nk[1] + 1, values.data());
}

// Block 2 nested in block 1, one cell layer on its low x side laid onto the parent's layer.
void nested_blocks() {
  TestModel()
      .box({4, 4, 4})
      .box({4, 4, 4}, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75})
      .count(&GridBlock::N_VOLEL, 1, 1)
      .count(&GridBlock::N_VOLEL, 2, 2)
      .count(&GridBlock::N_SOLID, 2, 1)
      .count(&GridBlock::N_FACEEL, 2, 1)
      .count(&GridBlock::N_WALL, 2, 1)
      .build();
  testing::block_entries();
  Allocate_MarkingData();
  marking().BlkSideOverlap[2][kXLow] = 1;
  marking().BlkSideOverlap[2][kZHigh] = 1;
  zonal().GrdBlk.assign(1, 2);
  zonal().GrdBlk[2].parent = 1;
  // A solid on the trimmed low x layer and a wall on the trimmed boundary plane.
  add_volume(2, 2, kVolSolid, 1, {1, 2, 1, 1, 1, 4}, "edge solid", "7");
  solids().type_SOLID(1, 2) = 2;
  add_face(2, 1, kFaceWall, 1, 1, 0, {1, 2, 1, 2}, "low wall", "8");
  store_residuals();
  finish();
}

// Every element kind that writes records, in one block.
void every_kind() {
  TestModel m;
  m.box({6, 6, 6});
  const std::pair<BlockTable<std::int32_t> GridBlock::*, int> counts[] = {
      {&GridBlock::N_VOLEL, 8},  {&GridBlock::N_SOLID, 5},  {&GridBlock::N_TEC, 1},    {&GridBlock::N_POROUS, 1},
      {&GridBlock::N_FACEEL, 15}, {&GridBlock::N_FAN, 2},   {&GridBlock::N_OPEN, 1},   {&GridBlock::N_VENT, 1},
      {&GridBlock::N_PERF, 2},   {&GridBlock::N_PLATE, 3},  {&GridBlock::N_WALL, 1},   {&GridBlock::N_SYMM, 1},
      {&GridBlock::N_HOLE, 1},   {&GridBlock::N_RADSRF, 1}, {&GridBlock::N_MSRC, 1},   {&GridBlock::N_CYCLIC, 1},
      {&GridBlock::N_HSRC, 2},   {&GridBlock::N_SBDOUT, 1}, {&GridBlock::N_VSOLID, 1}, {&GridBlock::N_DELPHI, 1}};
  for (const auto& [table, n] : counts) m.count(table, 1, n);
  m.build();
  testing::block_entries();
  SolidStore& s = solids();
  add_volume(1, 2, kVolSolid, 1, {1, 1, 1, 1, 1, 1}, "plain", "1");
  s.type_SOLID(1, 1) = 2;
  s.isLamTbl_SOLID(1, 1) = true;
  add_volume(1, 3, kVolSolid, 2, {3, 3, 1, 1, 1, 1}, "cold plate", "2");
  s.type_SOLID(2, 1) = 3;
  add_volume(1, 4, kVolSolid, 3, {5, 5, 1, 2, 1, 1}, "two resistor", "3");
  s.type_SOLID(3, 1) = 2, s.resType_SOLID(3, 1) = 3, s.resPos_SOLID(3, 1) = 3, s.resArea_SOLID(3, 1) = 1.0 / 36;
  add_volume(1, 5, kVolSolid, 4, {1, 1, 3, 3, 1, 1}, "junction", "4");
  s.type_SOLID(4, 1) = 2, s.resType_SOLID(4, 1) = 4, s.resPos_SOLID(4, 1) = -1;
  add_volume(1, 6, kVolSolid, 5, {1, 1, 5, 5, 1, 1}, "cooler", "5");
  s.type_SOLID(5, 1) = 2, s.idTec_SOLID(5, 1) = 1;
  coolers().I_TEC(1, 1) = 2.0;
  add_volume(1, 7, kVolPorous, 1, {3, 3, 5, 5, 1, 1}, "porous", "6");
  add_volume(1, 8, 7, 1, {5, 5, 5, 5, 5, 5}, "other entry", "");  // no component
  int e = 0;
  add_face(1, ++e, kFaceFan, 1, 1, 3, {2, 3, 2, 3}, "inner fan", "10");
  fans().NGauges_FAN(1, 1) = 2;
  add_face(1, ++e, kFaceFan, 2, 1, 6, {1, 2, 1, 2}, "outer fan", "11");
  fans().isEncl_FAN(2, 1) = true;
  add_face(1, ++e, kFaceOpen, 1, 1, 0, {1, 2, 3, 4}, "open", "12");
  add_face(1, ++e, kFaceVent, 1, 2, 6, {1, 2, 1, 2}, "vent", "13");
  add_face(1, ++e, kFacePerf, 1, 2, 3, {4, 5, 4, 5}, "perf", "14");
  add_face(1, ++e, kFacePerf, 2, 2, 0, {4, 5, 4, 5}, "boundary perf", "15");
  perfs().onBlockBnd_PERF(2, 1) = true;
  add_face(1, ++e, kFacePlate, 1, 3, 3, {4, 5, 1, 2}, "conducting plate", "16");
  plates().type_PLATE(1, 1) = 4;
  add_face(1, ++e, kFacePlate, 2, 3, 4, {1, 2, 4, 5}, "disk", "17");
  plates().isDisk_PLATE(2, 1) = true;
  plates().nonConj_PLATE(2, 1) = true;
  add_face(1, ++e, kFacePlate, 3, 3, 5, {4, 4, 4, 4}, "simple plate", "18");
  plates().nonConj_PLATE(3, 1) = true;
  add_face(1, ++e, kFaceWall, 1, 3, 0, {1, 3, 1, 3}, "wall", "19");
  add_face(1, ++e, kFaceSymm, 1, 3, 6, {4, 6, 4, 6}, "symmetry", "20");
  add_face(1, ++e, kFaceHole, 1, 1, 4, {4, 5, 4, 5}, "hole", "21");
  add_face(1, ++e, kFaceRadsrf, 1, 2, 0, {1, 1, 1, 1}, "radiating", "22");
  add_face(1, ++e, kFaceMsrc, 1, 2, 2, {5, 6, 5, 6}, "mass source", "23");
  add_face(1, ++e, kFaceCyclic, 1, 2, 0, {1, 2, 5, 6}, "cyclic", "24");
  HeatSourceStore& h = heat_sources();
  h.iMin_HSRC(1, 1) = 2, h.iMax_HSRC(1, 1) = 3, h.jMin_HSRC(1, 1) = 2, h.jMax_HSRC(1, 1) = 3, h.kMin_HSRC(1, 1) = 4,
  h.kMax_HSRC(1, 1) = 5;
  h.name_HSRC(1, 1) = "source";
  h.Power_HSRC(1, 1) = 3.5;  // W/m3 as the store keeps it; the file carries 3.5 x 0.5 W
  h.size_HSRC(1, 1) = 0.5;
  h.isPlane_HSRC(2, 1) = true;  // a planar source gives no component
  SbdoutStore& so = sbdouts();
  so.iMin(1, 1) = 1, so.iMax(1, 1) = 6, so.jMin(1, 1) = 1, so.jMax(1, 1) = 6, so.kMin(1, 1) = 1, so.kMax(1, 1) = 6;
  VSolidStore& vs = vsolids();
  vs.i1_VSOLID(1, 1) = 2, vs.i2_VSOLID(1, 1) = 4, vs.j1_VSOLID(1, 1) = 2, vs.j2_VSOLID(1, 1) = 2,
  vs.k1_VSOLID(1, 1) = 2, vs.k2_VSOLID(1, 1) = 3;
  DelphiRecord& d = delphi()(1, 1);
  d.i1_DELPHI = 4, d.i2_DELPHI = 5, d.j1_DELPHI = 4, d.j2_DELPHI = 5, d.k1_DELPHI = 2, d.k2_DELPHI = 2;
  d.power_DELPHI = 1.5;
  // Surfaces with segments, and probes.
  grid().NSurfaces = 2;
  AllocateSurfaces();
  for (std::int32_t p = 1; p <= 2; ++p) {
    SurfaceRecord& r = surfaces()(p);
    r.block_SURFACE = 1;
    r.iMin = r.jMin = r.kMin = 2;
    r.iMax = r.jMax = r.kMax = 3;
    r.linkId = 1;
    r.Name_SURFACE = p == 1 ? "body" : "empty";
    r.CutFieldCP = p == 1;
    if (p == 1) {
      r.Triangles_SURFACE = {{0, 0, 1, 0.3, 0.3, 0.5, 0.5, 0.3, 0.5, 0.3, 0.5, 0.5},
                             {0, 0, 1, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 1.0, 0.2}};
      r.Edges_SURFACE = {{0.3, 0.3, 0.5, 0.5, 0.3, 0.5}};
    }
  }
  grid().NProbes = 2;
  AllocateProbes();
  probes().name(1) = "probe A";
  probes().T(1) = 305;
  store_residuals();
  finish();
}

// Tri cells of every configuration code, a long prism, one of type 7, one too large to be a cut
// solid, one whose code names no shape, a cylinder with its pieces.
void tri_cells_and_cylinders() {
  const int codes = 52;
  TestModel m;
  m.box({12, 12, 14});
  m.count(&GridBlock::N_VOLEL, 1, 1).count(&GridBlock::N_TRICELL, 1, codes + 5).count(&GridBlock::N_TRIEL, 1, codes + 5);
  m.count(&GridBlock::N_SOLID, 1, 1);
  m.build();
  testing::block_entries();
  TricellStore& t = tricells();
  auto tri = [&](int n, std::array<int, 6> box, int type, int code) {
    TriElem& e = TriElemList(n, 1);
    e.iBeg = box[0], e.iEnd = box[1], e.jBeg = box[2], e.jEnd = box[3], e.kBeg = box[4], e.kEnd = box[5];
    e.kind = kVolTricell;
    e.elem = n;
    e.name = "tri " + std::to_string(n);
    t.type_TRICELL(n, 1) = type;
    t.orient_TRICELL(n, 1) = code;
  };
  for (int c = 1; c <= codes; ++c) {
    const int i = 1 + 2 * ((c - 1) % 6), j = 1 + 2 * (((c - 1) / 6) % 6), k = 1 + 2 * ((c - 1) / 36);
    tri(c, {i, i, j, j, k, k}, c <= 12 ? 1 : c <= 20 ? 2 : c <= 44 ? 3 : 4, c);
  }
  tri(codes + 1, {2, 2, 12, 12, 6, 12}, 1, 9);    // a prism along z over seven cells
  tri(codes + 2, {4, 4, 12, 12, 6, 6}, 7, 2);     // type 7: written like its prism
  tri(codes + 3, {6, 7, 12, 12, 6, 6}, 2, 13);    // two cells: shown as a box
  tri(codes + 4, {8, 10, 8, 10, 10, 12}, 5, 0);   // the cylinder's own tri cell
  tri(codes + 5, {12, 12, 2, 2, 2, 2}, 1, 60);     // code 60: no shape
  t.noLam_TRICELL(codes + 3, 1) = true;           // no temperature record
  CylinderStore& cs = cylinders();
  cs.NCylinders = 1;
  CylinderGrid g;
  g.axis = 3, g.elem = codes + 4, g.nx = 4, g.ny = 4, g.nz = 4;
  g.xs = {7.0 / 12, 8.0 / 12, 9.0 / 12, 10.0 / 12};
  g.ys = g.xs;
  g.zs = {9.0 / 14, 10.0 / 14, 11.0 / 14, 12.0 / 14};
  g.semiU = g.semiV = 1.5 / 12, g.xc = g.yc = 8.5 / 12, g.zc = 10.5 / 14;
  g.pieces = {{1, 2, 1, 2, 1, 4, 0}, {2, 3, 1, 2, 1, 4, 2}, {3, 3, 1, 2, 1, 4, 0}};
  g.nPieces = 3;
  for (auto& f : g.fields) f.assign(64, 1.0);
  cs.CylinderGrids = {g};
  store_residuals();
  finish();
}

// A run fed by sub-domain data: its enclosure comes from the boundary file, so every opening,
// the fan on the enclosure and the wall created after the file's own are left out; the file's
// wall and an inner fan stay.
void subdomain_fed() {
  TestModel()
      .box({3, 3, 3})
      .count(&GridBlock::N_VOLEL, 1, 1)
      .count(&GridBlock::N_FACEEL, 1, 6)
      .count(&GridBlock::N_OPEN, 1, 2)
      .count(&GridBlock::N_FAN, 1, 2)
      .count(&GridBlock::N_WALL, 1, 2)
      .build();
  task().ReadSbdFile = true;
  testing::block_entries();
  add_face(1, 1, kFaceOpen, 1, 1, 3, {1, 1, 1, 1}, "own opening", "3");
  add_face(1, 2, kFaceOpen, 2, 1, 0, {1, 1, 1, 1}, "Open created from SBD", "Open created from SBD");
  add_face(1, 3, kFaceFan, 1, 2, 0, {1, 1, 1, 1}, "enclosure fan", "5");
  fans().isEncl_FAN(1, 1) = true;
  add_face(1, 4, kFaceWall, 1, 3, 0, {1, 1, 1, 1}, "own wall", "6");
  add_face(1, 5, kFaceWall, 2, 3, 3, {2, 2, 2, 2}, "Wall created from SBD", "Wall created from SBD");
  solver::walls().LastFileWall = 1;
  add_face(1, 6, kFaceFan, 2, 1, 2, {2, 2, 2, 2}, "inner fan", "8");
  finish();
}

// Block 1 with a cut cell whose triangle touches a node.
void hybrid_cells_model() {
  TestModel().box({4, 4, 4}).count(&GridBlock::N_VOLEL, 1, 1).build();
  testing::block_entries();
  HybridCell rec;
  rec.kind = 1;
  rec.volume = 0.005;
  rec.temperature = 12.0;
  rec.tris.push_back({{0, 0, 1}, {0.5, 0.5, 0.5}, {0.75, 0.5, 0.5}, {0.5, 0.75, 0.5}});
  hybrid_cells().records = {rec};
  grid().CurBlock = 1;
  Select_Block(1);
  const GridBlock& g = grid();
  marking().HybridChain.assign(static_cast<std::size_t>((g.cNi + 2) * (g.cNj + 2) * (g.cNk + 2)), 0);
  FieldView<std::int32_t>(marking().HybridChain.data(), g.cNi, g.cNj, g.cNk)(3, 3, 3) = 1;
  finish();
}




void small_model(const std::filesystem::path& file) {
  testing::start_run();
  testing::plot_flags({1, 2, 3, 4, 5});
  testing::TestModel().box({2, 3, 2}).count(&GridBlock::N_VOLEL, 1, 2).count(&GridBlock::N_SOLID, 1, 1).build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {1, 2, 1, 1, 1, 2}, "board", "3");
  testing::walls(320.0);
  testing::temperature(320.0);
  testing::result_file(file.string());
  Init_ObjFncNames();
}

const std::vector<ModelCase>& ResultModelTable() {
  static const std::vector<ModelCase> table = {
      {"OneBlock", one_block, 0},
      {"NestedBlocks", nested_blocks, 2},
      {"EveryKind", every_kind, 25},
      {"TriCellsAndCylinders", tri_cells_and_cylinders, 59},
      {"SubdomainFed", subdomain_fed, 2},
      {"HybridCells", hybrid_cells_model, 0},
  };
  return table;
}

}  // namespace solver::testing
