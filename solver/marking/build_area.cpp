#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/block_axes.hpp"
#include "marking/element_links.hpp"
#include "marking/enclosure.hpp"
#include "marking/face_marking.hpp"
#include "marking/fan_setup.hpp"
#include "marking/hybrid_links.hpp"
#include "marking/marking.hpp"
#include "marking/marking_messages.hpp"
#include "marking/probe_cells.hpp"
#include "marking/region_groups.hpp"
#include "marking/tri_cells.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

namespace {

std::int32_t list_count(const BlockTable<std::int32_t>& counts, std::int32_t ib) {
  return counts.contains(ib) ? counts[ib] : 0;
}

// Block 1's outer faces must all carry an element, except beside cells covered by a nested block.
void check_undefined_faces(CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Any_OuterFace(faceX, faceY, faceZ, [&](std::int32_t word, const CellIndex& f, const CellIndex& c) {
    if (Code_Kind(word) != kFaceFree || Code_Kind(idCell(c.i, c.j, c.k)) == kCellCovered) return false;
    Marking_Stop(3, {" Undefined Enclosure Face (" + textio::I(f.i, 3) + "," + textio::I(f.j, 3) + "," +
                         textio::I(f.k, 3) + ")"});
    return false;
  });
}

std::vector<CellBox> region_boxes(std::int32_t ib) {
  std::vector<CellBox> boxes;
  const RegionStore& r = regions();
  for (std::int32_t n = 1; n <= list_count(grid().N_REGION, ib); ++n)
    boxes.push_back({r.iMin(n, ib), r.iMax(n, ib), r.jMin(n, ib), r.jMax(n, ib), r.kMin(n, ib), r.kMax(n, ib)});
  return boxes;
}

}  // namespace

void Build_Area(CodeField idCell, CodeField idFaceX, CodeField idFaceY, CodeField idFaceZ, CodeField idTri,
                CodeField idGrdBlk) {
  Set_Label("Sbr Build_Area");
  GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (ib == 1) {
    Allocate_MarkingData();
    // The last active block (its record not passive): the grid has zonal interfaces exactly
    // when it is above 1. The records are complete once the elements file is read.
    g.MainBlock = 1;
    for (std::int32_t b = 1; b <= g.NBlocks; ++b)
      if (!zonal().GrdBlk.contains(b) || zonal().GrdBlk[b].grid_type() != GridType::passive) g.MainBlock = b;
  }
  if (ib > 1) Snap_BlockBounds();

  for (CodeField* a : {&idCell, &idFaceX, &idFaceY, &idFaceZ, &idTri, &idGrdBlk})
    for (auto& w : a->span()) w = 0;
  for (int k = 0; k <= g.cNk + 1; ++k)
    for (int j = 0; j <= g.cNj + 1; ++j)
      for (int i = 0; i <= g.cNi + 1; ++i)
        if (i == 0 || i == g.cNi + 1 || j == 0 || j == g.cNj + 1 || k == 0 || k == g.cNk + 1)
          idCell(i, j, k) = kGhostCellWord;

  const std::int32_t nVol = list_count(g.N_VOLEL, ib);
  for (std::int32_t kind : {kVolSolid, kVolPorous, kVolGrdblk, kVolStubblk})
    for (std::int32_t e = 2; e <= nVol; ++e) {
      if (VolElemList(e, ib).kind != kind) continue;
      if (kind == kVolSolid) add_SOLID(e, idCell);
      else if (kind == kVolPorous) add_POROUS(e, idCell);
      else if (kind == kVolGrdblk) add_GRDBLK(e, idCell);
      else add_STUBBLK(e, idCell);
    }
  for (std::int32_t e = 1; e <= list_count(g.N_TRIEL, ib); ++e)
    if (TriElemList(e, ib).kind == kVolTricell) add_TRICELL(e, idTri, idCell);

  const std::int32_t nFace = list_count(g.N_FACEEL, ib);
  auto pass = [&](std::int32_t kind, auto&& mark) {
    for (std::int32_t e = 1; e <= nFace; ++e)
      if (FaceElemList(e, ib).kind == kind) mark(e);
  };
  pass(kFaceSymm, [&](std::int32_t e) { add_SYMM(e, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceCyclic, [&](std::int32_t e) { add_CYCLIC(e, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceWall, [&](std::int32_t e) { add_WALL(e, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceOpen, [&](std::int32_t e) { add_OPEN(e, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceVent, [&](std::int32_t e) { add_VENT(e, idFaceX, idFaceY, idFaceZ); });
  pass(kFacePerf, [&](std::int32_t e) { add_PERF(e, idCell, idFaceX, idFaceY, idFaceZ); });
  pass(kFacePlate, [&](std::int32_t e) { add_PLATE(e, idCell, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceFan, [&](std::int32_t e) { add_FAN(e, idCell, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceFan, [&](std::int32_t e) { Setup_Fan(e, idCell, idFaceX, idFaceY, idFaceZ); });
  pass(kFaceMsrc, [&](std::int32_t e) { add_MSRC(e, idCell, idFaceX, idFaceY, idFaceZ); });

  Set_Label("Sbr Build_Area");
  if (ib == 1) check_undefined_faces(idCell, idFaceX, idFaceY, idFaceZ);

  Check_Enclosure(idCell, idFaceX, idFaceY, idFaceZ, idTri);
  Link_MsrcSides(idCell);
  Link_MsrcInlets();
  Link_FanGauges();
  Locate_Probes(idCell, idFaceX, idFaceY, idFaceZ);
  Build_Cylinders();
  Build_VSolid();
  Group_TriMarkers();
  Block_TriCells(idCell, idTri);
  Build_RegionGroups(ib, region_boxes(ib));
  RegionStore& r = regions();
  const RegionGroups& groups = marking().groups[ib];
  if (r.NRegionGroups.contains(ib)) r.NRegionGroups[ib] = groups.nGroups;
  for (std::size_t n = 0; n < groups.iGroup.size(); ++n)
    r.RegionGroup_REGION(static_cast<std::int32_t>(n + 1), ib) = groups.iGroup[n];
  Build_HybridCells(idCell);
  Link_HsrcGauges();
}

void Build_Area() {
  const std::int32_t ib = grid().CurBlock;
  Build_Area(IntField(IntArray::idCell, ib), IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib),
             IntField(IntArray::idFaceZ, ib), IntField(IntArray::idTri, ib), IntField(IntArray::idGrdBlk, ib));
}

void Mark_BlockBounds() {
  const std::int32_t ib = grid().CurBlock;
  Mark_BlockBounds(IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib), IntField(IntArray::idFaceZ, ib));
}

void Mark_ExcludedCells() {
  const std::int32_t ib = grid().CurBlock;
  Mark_ExcludedCells(IntField(IntArray::idCell, ib), IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib),
                     IntField(IntArray::idFaceZ, ib), IntField(IntArray::idGrdBlk, ib));
}

}  // namespace solver
