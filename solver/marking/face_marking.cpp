#include "marking/face_marking.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "marking/block_axes.hpp"
#include "marking/marking_messages.hpp"
#include "state/grid_block.hpp"

namespace solver {

namespace {

// The faces of one face-element entry: its face array, the box and the cells on both sides.
struct FaceBox {
  const FaceElem& e;
  int axis;
  CodeField faces;

  template <typename Visit>
  void each(Visit visit) const {
    for (int a = e.aMin; a <= e.aMax; ++a)
      for (int b = e.bMin; b <= e.bMax; ++b) visit(Cell_Of(axis, e.plane, a, b), Cell_Of(axis, e.plane + 1, a, b));
  }
  std::int32_t& face(const CellIndex& c) const { return faces(c.i, c.j, c.k); }
  double area(const CellIndex& c) const {
    const std::int32_t ib = grid().CurBlock;
    const int a = First_InPlane(axis), b = Second_InPlane(axis);
    return Widths_Along(ib, a)[Index_Along(c, a)] * Widths_Along(ib, b)[Index_Along(c, b)];
  }
};

FaceBox face_box(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  const FaceElem& e = FaceElemList(entry, grid().CurBlock);
  const int axis = e.orient == 1 ? 1 : e.orient == 2 ? 2 : 3;
  return {e, axis, axis == 1 ? faceX : axis == 2 ? faceY : faceZ};
}

std::string element_text(std::string_view text, const FaceElem& e) {
  return std::string(text) + Num3(e.elem) + " " + std::string(e.name.view());
}

// The boundary-side family: SYMM, CYCLIC, WALL, OPEN, VENT.
struct BoundaryRule {
  const char* label;
  std::int32_t kind;
  const char* notOnEnclosure;
  std::int32_t notOnEnclosureCode;
  bool anyBefore;
  std::initializer_list<std::int32_t> allowed;
  const char* occupied;
  std::int32_t occupiedCode;
};

void add_boundary(const BoundaryRule& rule, std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label(rule.label);
  const FaceBox box = face_box(entry, faceX, faceY, faceZ);
  const std::int32_t n = Cells_Along(grid().CurBlock, box.axis);
  if (box.e.plane != 0 && box.e.plane != n)
    Marking_Stop(rule.notOnEnclosureCode, {element_text(rule.notOnEnclosure, box.e)});
  const std::int32_t word = Make_Code(rule.kind, box.e.elem);
  box.each([&](const CellIndex& f, const CellIndex&) {
    std::int32_t& w = box.face(f);
    if (!rule.anyBefore) {
      const std::int32_t k = Code_Kind(w);
      if (std::find(rule.allowed.begin(), rule.allowed.end(), k) == rule.allowed.end())
        Marking_Stop(rule.occupiedCode, {element_text(rule.occupied, box.e)});
    }
    w = word;
  });
}

// The per-block thin-strip rule of PERF and PLATE in nested blocks: a strip one cell wide along
// an in-plane axis, in the first or last cell row, on a side inside the parent.
bool thin_overlap_strip(const FaceBox& box) {
  const std::int32_t ib = grid().CurBlock;
  auto test = [&](int axis, int lo, int hi) {
    if (lo != hi) return false;
    const bool lowInside = Side_OnParent(ib, Low_Side(axis)) == 0;
    const bool highInside = Side_OnParent(ib, High_Side(axis)) == 0;
    return (lo == 1 && lowInside) || (lo == Cells_Along(ib, axis) && highInside);
  };
  return test(First_InPlane(box.axis), box.e.aMin, box.e.aMax) ||
         test(Second_InPlane(box.axis), box.e.bMin, box.e.bMax);
}

// PERF and PLATE overwrite earlier-listed elements of the listed kinds, and always SYMM/CYCLIC.
void mark_by_list_order(const FaceBox& box, std::int32_t entry, std::int32_t word) {
  box.each([&](const CellIndex& f, const CellIndex&) {
    std::int32_t& w = box.face(f);
    const std::int32_t k = Code_Kind(w);
    switch (k) {
      case kFaceFree:
        w = word;
        break;
      case kFaceFan:
      case kFaceOpen:
      case kFaceVent:
      case kFacePerf:
      case kFacePlate:
      case kFaceWall:
      case kFaceMsrc:
        if (Face_ListEntry(k, Code_Index(w)) < entry) w = word;
        break;
      default:
        w = word;
    }
  });
}

void flag_grouped(Logical& flag) {
  flag = true;
  ++grid().NInComposite[grid().CurBlock];
}

void ensure_cyclic_buffer(StoreArray<double, 3>& buffer, long e1, long e2) {
  if (buffer.exists() && buffer.extent(1) >= e1 && buffer.extent(2) >= e2) return;
  if (buffer.exists()) {
    e1 = std::max(e1, buffer.extent(1));
    e2 = std::max(e2, buffer.extent(2));
  }
  try {
    buffer.create({1, 0, 0}, {2, e1, e2}, 0.0);
  } catch (const StoreAllocationFailure&) {
    Error_Stop(42);
  }
}

}  // namespace

std::int32_t Face_ListEntry(std::int32_t kind, std::int32_t index) {
  const std::int32_t ib = grid().CurBlock;
  if (index < 1) return 0;
  switch (kind) {
    case kFaceFan: return fans().iFace_FAN(index, ib);
    case kFaceOpen: return opens().iFace_OPEN(index, ib);
    case kFaceVent: return vents().iFace_VENT(index, ib);
    case kFacePerf: return perfs().iFace_PERF(index, ib);
    case kFacePlate: return plates().iFace_PLATE(index, ib);
    case kFaceWall: return walls().iFace_WALL(index, ib);
    case kFaceMsrc: return mass_sources().iFace_MSRC(index, ib);
    default: return 0;
  }
}

void add_SYMM(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  add_boundary({"Sbr add_SYMM", kFaceSymm, "Is not on ENCLOS: SYMM ", 11, true, {}, "", 0}, entry, faceX, faceY,
               faceZ);
}

void add_CYCLIC(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  add_boundary({"Sbr add_CYCLIC", kFaceCyclic, "Is not on ENCLOS: CYCLIC ", 12, true, {}, "", 0}, entry, faceX,
               faceY, faceZ);
  const FaceElem& e = FaceElemList(entry, grid().CurBlock);
  const GridBlock& g = grid();
  CyclicStore& c = cyclics();
  // Buffers cover the largest block with cyclic elements of that orientation.
  if (e.orient == 1) {
    c.periodicX = true;
    ensure_cyclic_buffer(c.CyclicCoefX, g.cNj + 2, g.cNk + 2);
  } else if (e.orient == 2) {
    c.periodicY = true;
    ensure_cyclic_buffer(c.CyclicCoefY, g.cNk + 2, g.cNi + 2);
  } else {
    c.periodicZ = true;
    ensure_cyclic_buffer(c.CyclicCoefZ, g.cNi + 2, g.cNj + 2);
  }
}

void add_WALL(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  add_boundary({"Sbr add_WALL", kFaceWall, "Is not on ENCLOS: WALL ", 13, false, {kFaceFree, kFaceFan, kFaceWall},
                "On the occupied place: WALL ", 14},
               entry, faceX, faceY, faceZ);
}

void add_OPEN(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  add_boundary({"Sbr add_OPEN", kFaceOpen, "Is not on ENCLOS: OPEN ", 15, false, {kFaceFree, kFaceWall},
                "On the occupied place: OPEN ", 16},
               entry, faceX, faceY, faceZ);
}

void add_VENT(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ) {
  add_boundary({"Sbr add_VENT", kFaceVent, "Is not on ENCLOS: VENT ", 17, false, {kFaceFree, kFaceWall},
                "On the occupied place: VENT ", 18},
               entry, faceX, faceY, faceZ);
}

void add_PERF(std::int32_t entry, CodeField, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label("Sbr add_PERF");
  const FaceBox box = face_box(entry, faceX, faceY, faceZ);
  mark_by_list_order(box, entry, Make_Code(kFacePerf, box.e.elem));
  if (grid().CurBlock != 1 && thin_overlap_strip(box))
    flag_grouped(perfs().onBlockBnd_PERF(box.e.elem, grid().CurBlock));
}

void add_PLATE(std::int32_t entry, CodeField, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label("Sbr add_PLATE");
  const std::int32_t ib = grid().CurBlock;
  const FaceBox box = face_box(entry, faceX, faceY, faceZ);
  Logical& grouped = plates().onBlockBnd_PLATE(box.e.elem, ib);
  if (box.e.plane == 0 || box.e.plane == Cells_Along(ib, box.axis)) {
    flag_grouped(grouped);
    return;
  }
  mark_by_list_order(box, entry, Make_Code(kFacePlate, box.e.elem));
  if (ib != 1 && thin_overlap_strip(box)) flag_grouped(grouped);
}

void add_FAN(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label("Sbr add_FAN");
  const std::int32_t ib = grid().CurBlock;
  const FaceBox box = face_box(entry, faceX, faceY, faceZ);
  const std::int32_t n = box.e.elem;
  if (fans().failed_FAN(n, ib) && !fans().isEncl_FAN(n, ib)) return;
  const std::int32_t word = Make_Code(kFaceFan, n);
  box.each([&](const CellIndex& f, const CellIndex& high) {
    std::int32_t& w = box.face(f);
    const std::int32_t k = Code_Kind(w);
    if (k == kFacePlate || k == kFaceWall) return;
    bool occupied = k != kFaceFree;
    if (!occupied) {
      const std::int32_t lo = idCell(f.i, f.j, f.k), hi = idCell(high.i, high.j, high.k);
      occupied = Code_Kind(lo) == kCellPorous && Code_Kind(hi) == kCellPorous && Code_Index(lo) == Code_Index(hi);
    }
    if (occupied) Marking_Stop(19, {element_text("On the occupied place: FAN ", box.e)});
    w = word;
  });
}

void add_MSRC(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ) {
  Set_Label("Sbr add_MSRC");
  const std::int32_t ib = grid().CurBlock;
  const FaceBox box = face_box(entry, faceX, faceY, faceZ);
  const std::int32_t n = box.e.elem;
  MassSourceStore& ms = mass_sources();
  const std::int32_t s = ms.Side_MSRC(n, ib) < 0 ? -1 : +1;
  const std::int32_t word = Make_Code(kFaceMsrc, n);
  double sum = 0.0;
  box.each([&](const CellIndex& f, const CellIndex& high) {
    std::int32_t& w = box.face(f);
    const CellIndex& back = s == 1 ? f : high;
    const CellIndex& front = s == 1 ? high : f;
    const std::int32_t fk = Code_Kind(w);
    const std::int32_t bk = Code_Kind(idCell(back.i, back.j, back.k));
    const std::int32_t frk = Code_Kind(idCell(front.i, front.j, front.k));
    if ((fk != kFaceFree && fk != kFacePerf && fk != kFacePlate) || (bk != kCellFluid && bk != kCellSolid) ||
        (frk != kCellFluid && frk != kCellSolid && frk != kCellPorous))
      Marking_Stop(20, {element_text("On the occupied place: MSRC ", box.e)});
    if (frk == kCellSolid) return;
    w = word;
    sum += box.area(f);
  });
  ms.Area_MSRC(n, ib) = sum;
  ms.MassFlux_MSRC(n, ib) = sum > 0.0 ? std::fabs(ms.Mass_Rate_MSRC(n, ib)) / sum : 0.0;
}

}  // namespace solver
