// A one-block marking case built straight into the element store: volume and face elements
// by kind, box and name; Run() marks the block and returns the console text and stop status.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "elements/element_store.hpp"
#include "marking/marking.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "testing/capture.hpp"

namespace solver::testing_grid {

struct VolSpec {
  std::int32_t kind;
  std::array<int, 6> box;
  std::string name = "body";
};
struct FaceSpec {
  std::int32_t kind;
  int orient, plane, a1, a2, b1, b2;
  std::string name = "face";
};

struct MarkResult {
  std::string text;
  int status = -1;  // -1: no stop
};

class MarkingCase {
 public:
  explicit MarkingCase(int n = 4) : n_(n) {}
  MarkingCase& vol(VolSpec v) {
    vols_.push_back(std::move(v));
    return *this;
  }
  MarkingCase& face(FaceSpec f) {
    faces_.push_back(std::move(f));
    return *this;
  }
  MarkingCase& probes(int count) {
    probes_ = count;
    return *this;
  }
  // Walls over the six sides of the block; skip (0..5) leaves one side without its wall.
  MarkingCase& closed_box(int skip = -1) {
    for (int orient = 1; orient <= 3; ++orient)
      for (int plane : {0, n_})
        if (2 * (orient - 1) + (plane == 0 ? 0 : 1) != skip) face({kFaceWall, orient, plane, 1, n_, 1, n_, "wall"});
    return *this;
  }

  // Sets up grid, pools and store with the elements (element indexes count per kind).
  void Setup() {
    Start_Grid(1);
    Set_Block(1, Uniform(0, 1, n_), Uniform(0, 1, n_), Uniform(0, 1, n_));
    GridBlock& g = grid();
    for (const auto& v : vols_) ++count(v.kind, true)[1];
    for (const auto& f : faces_) ++count(f.kind, false)[1];
    g.N_VOLEL[1] = static_cast<std::int32_t>(vols_.size()) + 1;
    g.N_FACEEL[1] = static_cast<std::int32_t>(faces_.size());
    g.MaxN_VOLEL = g.N_VOLEL[1];
    g.MaxN_FACEEL = g.N_FACEEL[1];
    for (auto [max, table] : {std::pair{&g.MaxN_SOLID, &g.N_SOLID}, {&g.MaxN_POROUS, &g.N_POROUS},
                              {&g.MaxN_FAN, &g.N_FAN}, {&g.MaxN_OPEN, &g.N_OPEN}, {&g.MaxN_VENT, &g.N_VENT},
                              {&g.MaxN_PERF, &g.N_PERF}, {&g.MaxN_PLATE, &g.N_PLATE}, {&g.MaxN_WALL, &g.N_WALL},
                              {&g.MaxN_SYMM, &g.N_SYMM}, {&g.MaxN_CYCLIC, &g.N_CYCLIC}, {&g.MaxN_HOLE, &g.N_HOLE},
                              {&g.MaxN_MSRC, &g.N_MSRC}, {&g.MaxN_TRICELL, &g.N_TRICELL}, {&g.MaxN_GRDBLK, &g.N_GRDBLK}})
      *max = (*table)[1];
    g.MaxN_TRIEL = g.N_TRICELL[1];
    g.N_TRIEL[1] = g.N_TRICELL[1];
    g.MaxTableSize = 2;
    g.NProbes = probes_;
    reset_element_store();
    Start_Pools();
    Allocate_ElementStore();
    Set_Record(1, 0, {1, n_, 1, n_, 1, n_}, 1);
    VolElemList(1, 1) = VolElem{1, n_, 1, n_, 1, n_, kVolBlock, 1, {}, {}};
    std::map<std::int32_t, std::int32_t> volIndex, faceIndex;
    std::int32_t entry = 1, tri = 0;
    for (const auto& v : vols_) {
      const std::int32_t n = ++volIndex[v.kind];
      VolElem e{v.box[0], v.box[1], v.box[2], v.box[3], v.box[4], v.box[5], v.kind, n, Text<180>(v.name), {}};
      if (v.kind == kVolTricell) {
        TriElemList(++tri, 1) = e;
        --g.N_VOLEL[1];
      } else {
        VolElemList(++entry, 1) = e;
      }
    }
    entry = 0;
    for (const auto& f : faces_) {
      const std::int32_t n = ++faceIndex[f.kind];
      FaceElemList(++entry, 1) = FaceElem{f.orient, f.plane, f.a1, f.a2, f.b1, f.b2, f.kind, n, Text<180>(f.name), {}};
      switch (f.kind) {
        case kFaceFan: fans().iFace_FAN(n, 1) = entry; break;
        case kFaceOpen: opens().iFace_OPEN(n, 1) = entry; break;
        case kFaceVent: vents().iFace_VENT(n, 1) = entry; break;
        case kFacePerf: perfs().iFace_PERF(n, 1) = entry; break;
        case kFacePlate: plates().iFace_PLATE(n, 1) = entry; break;
        case kFaceWall: walls().iFace_WALL(n, 1) = entry; break;
        case kFaceHole: holes().iFace_HOLE(n, 1) = entry; break;
        case kFaceMsrc: mass_sources().iFace_MSRC(n, 1) = entry; break;
        default: break;
      }
    }
    set_up_ = true;
  }

  MarkResult Run() {
    if (!set_up_) Setup();
    grid().CurBlock = 1;
    Select_Block(1);
    MarkResult r;
    r.status = solver::testing::stop_status([] { Build_Area(); }, &r.text);
    return r;
  }

 private:
  BlockTable<std::int32_t>& count(std::int32_t kind, bool volume) {
    GridBlock& g = grid();
    if (volume) {
      switch (kind) {
        case kVolSolid: return g.N_SOLID;
        case kVolPorous: return g.N_POROUS;
        case kVolTricell: return g.N_TRICELL;
        default: return g.N_GRDBLK;
      }
    }
    switch (kind) {
      case kFaceFan: return g.N_FAN;
      case kFaceOpen: return g.N_OPEN;
      case kFaceVent: return g.N_VENT;
      case kFacePerf: return g.N_PERF;
      case kFacePlate: return g.N_PLATE;
      case kFaceWall: return g.N_WALL;
      case kFaceSymm: return g.N_SYMM;
      case kFaceCyclic: return g.N_CYCLIC;
      case kFaceHole: return g.N_HOLE;
      default: return g.N_MSRC;
    }
  }

  int n_;
  int probes_ = 0;
  std::vector<VolSpec> vols_;
  std::vector<FaceSpec> faces_;
  bool set_up_ = false;
};

}  // namespace solver::testing_grid
